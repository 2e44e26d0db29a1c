// Files of the older versions, built byte by byte here, and the conversions applied to them.

#include <gtest/gtest.h>

#include "FileTestUtil.h"
#include "files/LayoutFile.h"

namespace {
TLayoutReadInfo Open(TDocument &doc, const std::string &bytes, int language = 0) {
  InitDocument(doc);
  doc.Language = language;
  return ReadLayoutBytes(doc, bytes, "old.lay");
}
} // namespace

TEST(LayoutVersions, Version2BoardOpensAsOneBoardWithCopperSidesExchanged) {
  TOldRecord track;
  track.Typ = okTrack;
  track.Layer = 1;
  track.Dim3 = 80;
  track.Points = {{100, -200}, {-300, -32000}};
  track.Groups = {3, -9};
  TOldRecord silk = track;
  silk.Layer = 2;
  silk.Groups = {};
  for (int language : {0, 1}) {
    TDocument doc;
    const TLayoutReadInfo info =
        Open(doc, OldLayoutBytes(2, 16000, 10000, {track, silk}), language);
    EXPECT_EQ(info.Version, 2);
    EXPECT_TRUE(info.NeedsZoomToFit);
    ASSERT_EQ(doc.Boards.size(), 1u);
    EXPECT_EQ(doc.Boards[0]->Name, language ? "Board 1" : "Platine 1");
    EXPECT_EQ(doc.Cur.Width, 16000);
    EXPECT_EQ(doc.Cur.Height, 10000);
    EXPECT_EQ(doc.Cur.Origin, (TPoint{0, 0}));
    ASSERT_EQ(doc.Objects().size(), 2u);
    const TObjekt &t = *doc.Objects()[0];
    EXPECT_EQ(t.Layer, 3);
    EXPECT_EQ(doc.Objects()[1]->Layer, 2);
    EXPECT_EQ(t.Points, (std::vector<TPoint>{{100, -200}, {-300, -32000}}));
    EXPECT_EQ(t.Clearance, 40);
    // Group ids -9 and 3 renumbered 1, 2 in their order.
    EXPECT_EQ(t.Groups, (std::vector<int32_t>{2, 1}));
    EXPECT_TRUE(t.Connections.empty());
  }
}

TEST(LayoutVersions, ImportedVersion2BoardBecomesCurrentAsANewBoardDoes) {
  TOldRecord pad;
  TDocument doc;
  InitDocument(doc);
  NewBoard(doc, "B2");
  SwitchBoard(doc, 0);
  doc.ProjectTitle = "kept";
  ReadLayoutBytes(doc, OldLayoutBytes(2, 5000, 4000, {pad}), "old.lay", true);
  ASSERT_EQ(doc.Boards.size(), 3u);
  EXPECT_EQ(doc.CurrentBoard, 2);
  EXPECT_EQ(doc.Cur.Width, 5000);
  EXPECT_EQ(doc.Objects().size(), 1u);
  EXPECT_EQ(doc.ProjectTitle, "kept");
  EXPECT_TRUE(doc.Modified);
}

TEST(LayoutVersions, Version0And1RecordsAreWidenedWithDefaults) {
  TOldRecord ring;
  ring.Typ = okCircle;
  ring.X = -5;
  ring.Y = -30000;
  ring.Dim1 = 300;
  ring.Dim2 = 200;
  ring.Dim3 = 90; // stop angle of old files has no meaning: a full ring
  ring.Angle = 45;
  ring.Layer = 3;
  ring.Mark = 3; // the scratch mark is kept as stored, also where old groups are converted
  TOldRecord legacy;
  legacy.Typ = okFontText;
  legacy.Text = "Hallo";
  legacy.Dim3 = -24;
  legacy.Angle = 270;
  legacy.Layer = 2;
  TOldRecord pad;
  pad.Text = "ignored";
  // The text field has no meaning for a pad: a length byte beyond the field is passed over.
  TOldRecord garbage;
  garbage.TextLengthByte = 0xC8;
  for (int version : {0, 1, 2}) {
    TDocument doc;
    const TLayoutReadInfo info =
        Open(doc, OldLayoutBytes(version, 5000, 4000, {ring, legacy, pad, garbage}));
    EXPECT_EQ(info.FontTextCount, 1);
    ASSERT_EQ(doc.Objects().size(), 4u);
    const TObjekt &r = *doc.Objects()[0];
    EXPECT_EQ(r.X, -5);
    EXPECT_EQ(r.Y, -30000);
    EXPECT_EQ(r.Layer, 1);
    EXPECT_EQ(r.Dim3, 0);
    EXPECT_EQ(r.Angle, 0);
    EXPECT_EQ(r.Filled, 0);
    EXPECT_EQ(r.Clearance, 40);
    EXPECT_EQ(r.Mark, 3);
    EXPECT_EQ(doc.Objects()[1]->Text, "Hallo");
    EXPECT_EQ(doc.Objects()[1]->Angle, 270);
    EXPECT_EQ(doc.Objects()[1]->Dim3, -24);
    EXPECT_EQ(doc.Objects()[2]->Text, "");
    EXPECT_EQ(doc.Objects()[2]->Partner, nullptr);
    EXPECT_EQ(doc.Objects()[3]->Text, "");
  }
}

// Every object but the last is visited: its number becomes a group with the later objects of
// the same number and is then cleared; the last object keeps its number as stored, also when it
// belongs to no group.
TEST(LayoutVersions, Version1OldGroupNumbersBecomeGroups) {
  struct TCase {
    std::vector<int16_t> Olds;
    std::vector<std::vector<int32_t>> Groups;
    std::vector<int16_t> OldsAfter;
  };
  const TCase cases[] = {
      {{5, 7, 5, 0, 5}, {{1}, {}, {1}, {}, {1}}, {0, 0, 0, 0, 5}},
      {{0, 3, 9}, {{}, {}, {}}, {0, 0, 9}},
      {{4}, {{}}, {4}},
  };
  for (const TCase &c : cases) {
    std::vector<TOldRecord> records(c.Olds.size());
    for (size_t i = 0; i < records.size(); ++i) {
      records[i].X = static_cast<int32_t>(i) * 100;
      records[i].OldGroup = c.Olds[i];
    }
    TDocument doc;
    Open(doc, OldLayoutBytes(1, 5000, 4000, records));
    const auto &list = doc.Objects();
    ASSERT_EQ(list.size(), c.Olds.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]->Groups, c.Groups[i]) << i;
      EXPECT_EQ(list[i]->OldGroup, c.OldsAfter[i]) << i;
    }
  }
}

TEST(LayoutVersions, Version3BoardsAreConvertedAndTheDocumentOriginKept) {
  TOldRecord pad;
  pad.Layer = 1;
  pad.Dim1 = 90;
  pad.Partner = 1;
  pad.Connections = {-1, 2}; // -1 is none
  TOldRecord twin = pad;
  twin.Layer = 3;
  twin.Partner = 0;
  twin.Connections = {};
  TOldRecord smd;
  smd.Typ = okSmdPad;
  smd.Layer = 1;
  smd.TextLengthByte = 0xFF; // meaningless text field of a non-text kind
  TOldRecord legacy;
  legacy.Typ = okFontText;
  legacy.Text = "ABCDEFGHIJKLMNO";
  legacy.Clearance = 55;
  legacy.Filled = 1;
  TBoard3 a{"Erste", {}, {pad, twin, smd}};
  a.Header.Width = 12000;
  a.Header.Zoom = 0.5;
  a.Header.ActiveLayer = 1;
  a.Header.CopyFile1 = "scan.bmp";
  a.Header.CopyDpi1 = 1200;
  a.Header.CopyColor2 = 123;
  TBoard3 b{"Zweite", {}, {legacy}};
  b.Header.Grid = 50.0;
  const std::string bytes = Layout3Bytes({a, b}, 1, {250, -350});

  TDocument doc;
  const TLayoutReadInfo info = Open(doc, bytes);
  EXPECT_EQ(info.Version, 3);
  ASSERT_EQ(doc.Boards.size(), 2u);
  EXPECT_EQ(doc.CurrentBoard, 1);
  EXPECT_EQ(doc.Boards[0]->Name, "Erste");
  const TBoardSettings &h = doc.Boards[0]->Settings;
  EXPECT_EQ(h.Width, 12000);
  EXPECT_EQ(h.Zoom, 0.5);
  EXPECT_EQ(h.ActiveLayer, 1);
  EXPECT_EQ(h.LayerVisible, (std::array<uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(h.CopyFile1, "scan.bmp");
  EXPECT_EQ(h.CopyDpi1, 1200);
  EXPECT_EQ(h.CopyColor2, 123);
  EXPECT_EQ(h.Origin, (TPoint{250, -350}));
  EXPECT_EQ(doc.Cur.Origin, (TPoint{250, -350}));
  EXPECT_EQ(doc.Cur.Grid, 50.0);

  const auto &l = doc.Boards[0]->Objects;
  EXPECT_EQ(l[0]->Layer, 3);
  EXPECT_EQ(l[1]->Layer, 1);
  EXPECT_EQ(l[0]->Partner, l[1].get());
  EXPECT_EQ(l[1]->Partner, l[0].get());
  EXPECT_EQ(l[0]->Connections, std::vector<TObjekt *>{l[2].get()});
  EXPECT_TRUE(l[2]->Connections.empty()); // version 3 stores no SMD connections
  const TObjekt &t = *doc.Boards[1]->Objects[0];
  EXPECT_EQ(t.Text, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(t.Clearance, 55);
  EXPECT_EQ(t.Filled, 1);
  EXPECT_EQ(t.Routed, 0);
}

TEST(LayoutVersions, Version3ImportNeedsNoTrailerAndCutsLongScanNames) {
  TBoard3 a{"Erste", {}, {}};
  a.Header.CopyFile1 = std::string(200, 'x');
  TByteWriter w;
  w.U32(0xFFAA3303u);
  w.I32(1);
  w.ShortString(a.Name, 30);
  WriteHeader3(w, a.Header, 230); // length byte larger than the 200-character field
  WriteObjectList3(w, {});
  TDocument doc;
  InitDocument(doc);
  ReadLayoutBytes(doc, w.Out, "v3.lay", true);
  ASSERT_EQ(doc.Boards.size(), 2u);
  EXPECT_EQ(doc.CurrentBoard, 0);
  EXPECT_EQ(doc.Boards[1]->Settings.CopyFile1, std::string(200, 'x'));
  // Opening the same bytes needs the current-board index, which is missing.
  TDocument opened;
  InitDocument(opened);
  EXPECT_THROW(ReadLayoutBytes(opened, w.Out, "v3.lay"), TPlatorixError);
}
