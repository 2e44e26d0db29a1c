// Damaged files are refused as a whole with a message naming the file and the fault, and the
// document stays exactly as it was; reading repairs what the format allows to be repaired.

#include <gtest/gtest.h>

#include "FileTestUtil.h"
#include "files/LayoutFile.h"

namespace {

// pad (partner -1), routed track (2 points), text "AB" with one stroke; project info empty.
std::string SmallFile(std::string comment = "xy") {
  TDocument doc;
  InitDocument(doc);
  Add(doc.Objects(), NewPad({100, -100}, 50, 20, 1, 1));
  TObjekt &track = Add(doc.Objects(), NewTrack(30, 1));
  AddPoint(track, {0, 0});
  AddPoint(track, {10, -10});
  track.Routed = 1;
  TObjekt &text = Add(doc.Objects(), NewText({0, 0}, "AB", false, false, 2, 0, 1, 1, 100));
  auto stroke = NewTrack(10, 2);
  AddPoint(*stroke, {0, 0});
  AddPoint(*stroke, {0, 5});
  text.Strokes.push_back(std::move(stroke));
  doc.ProjectComment = comment;
  return LayoutBytes(doc);
}

// Offsets in SmallFile().
constexpr size_t kBoardCount = 4, kName = 8, kWidth = 39 + 4, kObjectCount = 529,
                 kPadGroups = 533 + 79, kPartner = 616, kTrackPoints = 620 + 83,
                 kTextLength = 723 + 75, kStrokeCount = 808, kConnections = 907, kRouteStart = 911,
                 kCurrent = 919, kTitle = 923, kComment = 1226;

std::string Patch32(std::string bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return bytes;
}

std::string Patch8(std::string bytes, size_t at, uint8_t v) {
  bytes[at] = static_cast<char>(v);
  return bytes;
}

// A document with content of its own, to see that a failed read leaves it alone.
void Prepare(TDocument &doc) {
  BuildSampleDocument(doc);
  doc.Modified = true;
}

void ExpectRefusedAndUnchanged(const std::string &bytes, const std::string &fault,
                               bool import = false) {
  TDocument doc;
  Prepare(doc);
  const std::string before = LayoutBytes(doc);
  const int current = doc.CurrentBoard;
  try {
    ReadLayoutBytes(doc, bytes, "/some/dir/bad\xc3\xa4.lay", import);
    ADD_FAILURE() << "accepted: " << fault;
  } catch (const TPlatorixError &e) {
    EXPECT_NE(e.Text.En.find("\"bad\xc3\xa4.lay\" is damaged"), std::string::npos) << e.Text.En;
    EXPECT_NE(e.Text.De.find("\"bad\xc3\xa4.lay\" ist beschädigt"), std::string::npos);
    EXPECT_NE(e.Text.En.find(fault), std::string::npos) << e.Text.En;
  }
  EXPECT_EQ(LayoutBytes(doc), before);
  EXPECT_EQ(doc.CurrentBoard, current);
  EXPECT_EQ(doc.CurObjects, &doc.Boards[current]->Objects);
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(doc.PaintSuspended);
}

} // namespace

TEST(LayoutDamaged, SmallFileHasTheExpectedShape) {
  const std::string b = SmallFile();
  ASSERT_EQ(b.size(), kComment + 4 + 2);
  EXPECT_EQ(static_cast<uint8_t>(b[kTextLength]), 2);
  EXPECT_EQ(static_cast<uint8_t>(b[kPartner]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(b[kStrokeCount]), 1);
  EXPECT_EQ(static_cast<uint8_t>(b[kTrackPoints]), 2);
  EXPECT_EQ(static_cast<uint8_t>(b[kObjectCount]), 3);
  EXPECT_EQ(static_cast<uint8_t>(b[kComment]), 2);
  EXPECT_EQ(b.substr(kRouteStart, 8), std::string(8, '\xFF'));
}

TEST(LayoutDamaged, EveryTruncationIsRefused) {
  TDocument doc;
  BuildSampleDocument(doc);
  TOldRecord track;
  track.Typ = okTrack;
  track.Points = {{1, 2}, {3, 4}};
  track.Groups = {1};
  TBoard3 board{"B", {}, {track, TOldRecord{}}};
  board.Records[1].Connections = {0};
  const std::string files[] = {LayoutBytes(doc), OldLayoutBytes(2, 100, 100, {track, track}),
                               Layout3Bytes({board}, 0, {0, 0})};
  for (const std::string &full : files) {
    TDocument fresh;
    InitDocument(fresh);
    EXPECT_NO_THROW(ReadLayoutBytes(fresh, full, "full.lay"));
    for (size_t n = 0; n < full.size(); ++n) {
      // Version 0..2 files end after the object list; nothing shorter is complete.
      TDocument target;
      InitDocument(target);
      EXPECT_THROW(ReadLayoutBytes(target, full.substr(0, n), "cut.lay"), TPlatorixError) << n;
      EXPECT_EQ(target.Boards.size(), 1u);
      EXPECT_TRUE(target.Objects().empty());
    }
  }
  ExpectRefusedAndUnchanged(SmallFile().substr(0, kConnections + 2), "ends early at byte 909");
}

TEST(LayoutDamaged, CorruptFieldsAreRefusedAndTheDocumentKept) {
  const std::string b = SmallFile();
  struct Case {
    std::string bytes;
    std::string fault;
  } cases[] = {
      {Patch32(b, kBoardCount, 0x7FFFFFFF), "count of boards"},
      {Patch32(b, kBoardCount, 0), "board count 0"},
      {Patch8(b, kName, 31), "text length 31 exceeds its field (30"},
      {Patch32(b, kWidth, 0), "board size 0 x 10000"},
      {Patch32(b, kObjectCount, 1 << 30), "count of objects"},
      {Patch32(b, kPadGroups, 200), "count of group ids (200)"},
      {Patch32(b, kTrackPoints, 0x10000000), "count of points"},
      {Patch32(b, kTextLength, 256), "text length 256 exceeds 255"},
      {Patch32(b, kStrokeCount, 1000), "count of strokes"},
      {Patch32(b, kPartner, 3), "partner refers to object 3 of a list of 3 (board 1, object 1)"},
      {Patch32(Patch32(b, kConnections, 1), kConnections + 4, 7), "connection refers to object 7"},
      {Patch32(b, kRouteStart, 3), "route start refers to object 3"},
      {Patch32(b, kCurrent, 1), "current board index 1 outside 0..0"},
      {Patch8(b, kTitle, 101), "text length 101 exceeds its field (100"},
      {Patch32(SmallFile(std::string(2001, 'c')), kComment, 2001), "comment length 2001"},
      {Patch32(b, kComment, -1), "comment length -1 is negative"},
      {Patch32(SmallFile(""), kComment, INT32_MIN), "comment length -2147483648 is negative"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.fault);
    ExpectRefusedAndUnchanged(c.bytes, c.fault);
  }
  // Importing reads the same fields and refuses the same way.
  ExpectRefusedAndUnchanged(cases[9].bytes, "partner refers", true);
  // A connection index of -1 is none, as every reference: the file is read, the pad joined to
  // nothing.
  TDocument doc;
  InitDocument(doc);
  const std::string withNone =
      Patch32(Patch32(b.substr(0, kConnections) + std::string(4, '\0') + b.substr(kConnections),
                      kConnections, 1),
              kConnections + 4, -1);
  ReadLayoutBytes(doc, withNone, "c.lay");
  ASSERT_EQ(doc.Objects().size(), 3u);
  EXPECT_TRUE(doc.Objects()[0]->Connections.empty());
}

TEST(LayoutDamaged, ForeignHeadersAreNotLayoutFiles) {
  const std::string path = TestTmp("foreign.lay");
  for (uint32_t header : {0xFFAA3305u, 0xFFAA32FFu, 0x00000000u}) {
    TByteWriter w;
    w.U32(header);
    w.I32(1);
    WriteBytes(path, w.Out);
    EXPECT_FALSE(IsLayoutFile(path)) << header;
    TDocument doc;
    InitDocument(doc);
    EXPECT_THROW(ReadLayout(doc, path), TPlatorixError);
  }
  WriteBytes(path, "\x04\x33\xAA");
  EXPECT_FALSE(IsLayoutFile(path));
  EXPECT_FALSE(IsLayoutFile(TestTmp("does-not-exist.lay")));
  WriteBytes(path, SmallFile());
  EXPECT_TRUE(IsLayoutFile(path));

  EXPECT_EQ(NotALayoutFileText("/a/b/x.lay").De, "\"x.lay\" ist keine Platorix Datei.");
  EXPECT_EQ(NotALayoutFileText("/a/b/x.lay").En, "\"x.lay\" is not a Platorix file.");
  EXPECT_EQ(LegacyTextQuestion(3).En.substr(0, 45),
            "There are 3 Font-Text elements on the layout.");
}

TEST(LayoutRepairs, CurrentBoardLosesOneSidedPartnersAndDegenerateFigures) {
  TDocument doc;
  InitDocument(doc);
  for (int board = 0; board < 2; ++board) {
    if (board == 1)
      NewBoard(doc, "B2");
    TObjektList &l = doc.Objects();
    TObjekt &a = Add(l, NewPad({0, 0}, 50, 20, 1, 1));
    TObjekt &b = Add(l, NewPad({0, 0}, 50, 20, 3, 1));
    a.Partner = &b; // b's partner stays none
    TObjekt &zone = Add(l, NewZone(10, 1));
    AddPoint(zone, {1, 1});
    Add(l, NewTrack(10, 1)); // no points at all
    TObjekt &c = Add(l, NewPad({5, 5}, 50, 20, 1, 1));
    TObjekt &d = Add(l, NewPad({5, 5}, 50, 20, 3, 1));
    c.Partner = &d;
    d.Partner = &c;
    AddGroup(c, 4);
    AddGroup(d, 9);
    // A third pad pointing at one pad of the pair c, d loses its reference; the pair stays.
    Add(l, NewPad({5, 5}, 50, 20, 1, 1)).Partner = &c;
  }
  SwitchBoard(doc, 0);
  const std::string bytes = LayoutBytes(doc);
  TDocument back;
  InitDocument(back);
  const TLayoutReadInfo info = ReadLayoutBytes(back, bytes, "r.lay");
  EXPECT_TRUE(info.Repaired);
  const TObjektList &cur = back.Boards[0]->Objects;
  ASSERT_EQ(cur.size(), 5u);
  EXPECT_EQ(cur[0]->Partner, nullptr);
  EXPECT_EQ(cur[1]->Partner, nullptr);
  EXPECT_EQ(cur[2]->Partner, cur[3].get());
  EXPECT_EQ(cur[3]->Partner, cur[2].get());
  EXPECT_EQ(cur[4]->Partner, nullptr);
  EXPECT_EQ(cur[2]->Groups, std::vector<int32_t>{1});
  EXPECT_EQ(cur[3]->Groups, std::vector<int32_t>{2});
  // The other board is read as stored.
  const TObjektList &other = back.Boards[1]->Objects;
  ASSERT_EQ(other.size(), 7u);
  EXPECT_EQ(other[0]->Partner, other[1].get());
  EXPECT_EQ(other[4]->Groups, std::vector<int32_t>{4});
}
