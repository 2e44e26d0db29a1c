#include <gtest/gtest.h>

#include "FileTestUtil.h"
#include "files/LegacyText.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"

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

// The strokes come from the height as computed, not from the height the text stores (rounded to
// 1/100 mm: 0.81675 mm stored as 0.82 mm moved the later letters of a long text by up to
// 0.22 mm), and take the active layer and the current clearance setting as any new text does;
// the legacy text's clearance (which moved the whole text through the corner rule) is not used.
// The text itself then takes the legacy layer and groups.
TEST(LegacyText, StrokesFromTheUnroundedHeightWithTheSettingsOfANewText) {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.ActiveLayer = 1;
  auto legacy = Legacy(0, std::string(12, 'W'));
  legacy->Dim3 = -121; // 121 pixels at 96 pixels per inch: 0.81675 mm
  legacy->Clearance = 80;
  legacy->Layer = 2;
  doc.Objects().push_back(std::move(legacy));
  ASSERT_EQ(ConvertDocumentLegacyTexts(doc, 96.0, 25), 1);
  ASSERT_EQ(doc.Objects().size(), 1u);
  const TObjekt &t = *doc.Objects()[0];
  EXPECT_EQ(t.Dim1, 82);
  EXPECT_EQ(t.Layer, 2);
  EXPECT_EQ(t.Clearance, 25);
  EXPECT_EQ(t.Groups, (std::vector<int32_t>{3, 5}));
  for (const auto &s : t.Strokes) {
    EXPECT_EQ(s->Layer, 1);
    EXPECT_EQ(s->Clearance, 25);
  }
  // The same letter twelve times: the first stroke of the last letter lies eleven advances
  // right of the first stroke of the first letter.
  TObjektList one;
  GenerateStrokes({0, 0}, "W", 1.0, twThick, tsNormal, one, 1, 0);
  const size_t perLetter = one.size();
  ASSERT_EQ(t.Strokes.size(), 12 * perLetter);
  auto advance = [](double heightMm) {
    const double f = heightMm * 100 / 90;
    return rnd(AdvanceWidth('W') * f * 1.2) + rnd(f * 28);
  };
  ASSERT_NE(advance(0.81675), advance(0.82)); // the fixture tells the two heights apart
  EXPECT_EQ(t.Strokes[11 * perLetter]->Points[0].X - t.Strokes[0]->Points[0].X,
            11 * advance(0.81675));
  // The box, grown by the setting's clearance, has its left and top edge on the legacy origin.
  const TRect r = ObjektBounds(t);
  EXPECT_EQ(r.Left, 1000);
  EXPECT_EQ(r.Bottom, -2000);
}
