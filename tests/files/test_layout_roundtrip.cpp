#include <gtest/gtest.h>

#include "FileTestUtil.h"
#include "files/LayoutFile.h"

TEST(LayoutRoundTrip, WrittenFileReadsBackIdenticallyAndRewritesSameBytes) {
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string path = TestTmp("roundtrip.lay");
  WriteLayout(doc, path);
  const std::string first = ReadBytes(path);

  TDocument back;
  InitDocument(back);
  const TLayoutReadInfo info = ReadLayout(back, path);
  EXPECT_EQ(info.Version, 4);
  EXPECT_EQ(info.FontTextCount, 2);
  EXPECT_FALSE(info.Repaired);
  EXPECT_FALSE(back.Modified);
  ExpectSameDocument(doc, back);

  WriteLayout(back, TestTmp("roundtrip2.lay"));
  EXPECT_EQ(ReadBytes(TestTmp("roundtrip2.lay")), first);
}

TEST(LayoutRoundTrip, StoredFormIsLittleEndianWithZeroSlotsAndFiller) {
  TDocument doc;
  InitDocument(doc);
  doc.Boards[0]->Name = "AB";
  TObjekt &pad = Add(doc.Objects(), NewPad({0x01020304, -2}, 90, 40, 1, 1));
  pad.Selected = 1;
  doc.Cur.Grid = 2.0; // 0x4000000000000000
  doc.Cur.LayerVisible = {1, 0, 1, 0};
  doc.Cur.CopyShown2 = 1;
  doc.Cur.CopyFile1 = "ab";
  doc.Cur.CopyDpi2 = 0x0102;
  doc.Cur.CopyColor2 = 0x0A0B0C;
  doc.Cur.Origin = {7, -8};
  const std::string b = LayoutBytes(doc);
  auto at = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
  EXPECT_EQ(b.substr(0, 4), std::string("\x04\x33\xAA\xFF", 4));
  EXPECT_EQ(at(4), 1); // one board
  EXPECT_EQ(at(8), 2); // name length, then "AB" and 28 zero filler bytes
  EXPECT_EQ(b.substr(9, 2), "AB");
  EXPECT_EQ(b.substr(11, 28), std::string(28, '\0'));
  const size_t header = 8 + 31;
  EXPECT_EQ(b.substr(header, 4), std::string(4, '\0')); // Objects slot
  EXPECT_EQ(at(header + 4), 0x80);                      // width 16000 = 0x3E80
  EXPECT_EQ(at(header + 5), 0x3E);
  EXPECT_EQ(at(header + 38), 3);                                             // active layer
  EXPECT_EQ(b.substr(header + 14, 8), std::string("\0\0\0\0\0\0\0\x40", 8)); // grid
  EXPECT_EQ(b.substr(header + 42, 6), std::string("\1\0\1\0\0\1", 6));       // visible, shown
  // Scanned-copy names: length byte, the name, zero filler up to 200 characters.
  EXPECT_EQ(at(header + 48), 2);
  EXPECT_EQ(b.substr(header + 49, 2), "ab");
  EXPECT_EQ(b.substr(header + 51, 198), std::string(198, '\0'));
  EXPECT_EQ(b.substr(header + 249, 201), std::string(201, '\0'));
  EXPECT_EQ(b.substr(header + 454, 4), std::string("\x02\x01\0\0", 4));   // dpi 2
  EXPECT_EQ(b.substr(header + 478, 4), std::string("\x0C\x0B\x0A\0", 4)); // colour 2
  EXPECT_EQ(b.substr(header + 482, 8), std::string("\x07\0\0\0\xF8\xFF\xFF\xFF", 8));
  const size_t obj = header + 490 + 4;
  EXPECT_EQ(at(obj - 4), 1); // one object
  EXPECT_EQ(at(obj), okPad);
  EXPECT_EQ(b.substr(obj + 1, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(at(obj + 21), 0); // the selection is not saved
  for (size_t slot : {24, 35, 45, 49})
    EXPECT_EQ(b.substr(obj + slot, 4), std::string(4, '\0')) << slot;
  // text length 0, no groups, partner -1, no connections, current board 0, empty project info.
  EXPECT_EQ(b.substr(obj + 75, 12), std::string(8, '\0') + std::string(4, '\xFF'));
  EXPECT_EQ(b.size(), obj + 75 + 12 + 4 + 4 + 3 * 101 + 4);
}

TEST(LayoutRoundTrip, ImportAppendsBoardsAndKeepsCurrentBoardAndProjectInfo) {
  TDocument source;
  BuildSampleDocument(source);
  const std::string path = TestTmp("import.lay");
  WriteLayout(source, path);

  TDocument doc;
  InitDocument(doc);
  NewBoard(doc, "B2");
  NewBoard(doc, "B3");
  SwitchBoard(doc, 1);
  doc.ProjectTitle = "mine";
  doc.Modified = false;
  ReadLayout(doc, path, true);
  ASSERT_EQ(doc.Boards.size(), 5u);
  EXPECT_EQ(doc.Boards[3]->Name, source.Boards[0]->Name);
  EXPECT_EQ(doc.Boards[4]->Name, source.Boards[1]->Name);
  EXPECT_EQ(doc.CurrentBoard, 1);
  EXPECT_EQ(doc.ProjectTitle, "mine");
  EXPECT_TRUE(doc.Modified);
  ExpectSameObjects(doc.Boards[4]->Objects, source.Boards[1]->Objects);
}

TEST(LayoutRoundTrip, OpeningSelectsStoredBoardAndRestoresItsState) {
  TDocument source;
  BuildSampleDocument(source);
  SwitchBoard(source, 0);
  const std::string path = TestTmp("current.lay");
  WriteLayout(source, path);
  TDocument doc;
  InitDocument(doc);
  ReadLayout(doc, path);
  EXPECT_EQ(doc.CurrentBoard, 0);
  EXPECT_EQ(doc.Cur.Zoom, 0.25);
  EXPECT_EQ(doc.Cur.Origin, (TPoint{500, -600}));
  EXPECT_EQ(doc.CurObjects, &doc.Boards[0]->Objects);
  EXPECT_EQ(doc.ProjectComment, "line 1\r\nline 2");
}
