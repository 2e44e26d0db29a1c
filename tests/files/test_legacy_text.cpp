#include <gtest/gtest.h>

#include "FileTestUtil.h"
#include "files/LegacyText.h"
#include "model/Geometry.h"

namespace {
std::unique_ptr<TObjekt> Legacy(int32_t angle, const std::string &text = "Abc") {
  auto o = std::make_unique<TObjekt>();
  o->Typ = okFontText;
  o->X = 1000;
  o->Y = -2000;
  o->Dim3 = -40; // 40 pixels at 100 pixels per inch: 0.2592 mm
  o->Angle = angle;
  o->Layer = 4;
  o->Clearance = 30;
  o->Text = text;
  o->Groups = {3, 5};
  return o;
}
} // namespace

TEST(LegacyText, EachAngleBecomesAStrokeTextWithTheMatchingCornerOnTheOrigin) {
  struct Case {
    int32_t angle;
    bool right, top;
  } cases[] = {{0, false, true}, {90, true, true}, {180, true, false}, {270, false, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.angle);
    TObjektList list;
    list.push_back(NewPad({0, 0}, 50, 20, 1, 1));
    list.push_back(Legacy(c.angle));
    EXPECT_EQ(ConvertLegacyTexts(list, 100.0), 1);
    ASSERT_EQ(list.size(), 2u);
    const TObjekt &t = *list[1];
    EXPECT_EQ(t.Typ, okText);
    EXPECT_EQ(t.Text, "Abc");
    EXPECT_EQ(t.Dim1, 26); // 0.2592 mm
    EXPECT_EQ(t.Dim2, 2);  // thick
    EXPECT_EQ(t.Dim3, 1);  // normal spacing
    EXPECT_EQ(t.Angle, c.angle / 90);
    EXPECT_EQ(t.Layer, 4);
    EXPECT_EQ(t.Groups, (std::vector<int32_t>{3, 5}));
    ASSERT_FALSE(t.Strokes.empty());
    EXPECT_EQ(t.Strokes[0]->Layer, 4);
    const TRect r = ObjektBounds(t);
    EXPECT_EQ(c.right ? r.Right : r.Left, 1000);
    EXPECT_EQ(c.top ? r.Bottom : r.Top, -2000);
  }
}

TEST(LegacyText, TextWithoutStrokesIsDeletedAndEveryBoardConverted) {
  TObjektList list;
  list.push_back(Legacy(0, ""));
  EXPECT_EQ(ConvertLegacyTexts(list, 96.0), 1);
  EXPECT_TRUE(list.empty());
  // Damaged values whose strokes would leave the coordinate range stay unconverted.
  list.push_back(Legacy(0));
  list.back()->X = 2000000000;
  list.push_back(Legacy(0));
  list.back()->Dim3 = -2000000000;
  list.push_back(Legacy(0));
  list.back()->Dim3 = 805306369;
  EXPECT_EQ(ConvertLegacyTexts(list, 96.0), 0);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]->Typ, okFontText);
  list.clear();

  TDocument doc;
  InitDocument(doc);
  doc.Objects().push_back(Legacy(0));
  NewBoard(doc, "B2");
  NewBoard(doc, "B3");
  doc.Objects().push_back(Legacy(90));
  doc.Objects().push_back(Legacy(180));
  SwitchBoard(doc, 1);
  doc.Modified = false;
  EXPECT_EQ(ConvertDocumentLegacyTexts(doc, 96.0), 3);
  EXPECT_EQ(doc.CurrentBoard, 1);
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(doc.SnapshotsSuspended);
  for (const auto &b : doc.Boards)
    for (const auto &o : b->Objects)
      EXPECT_EQ(o->Typ, okText);
  EXPECT_EQ(doc.Boards[2]->Objects.size(), 2u);
}
