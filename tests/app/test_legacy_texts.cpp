// Legacy font texts in an opened file are offered for conversion into stroke texts.

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "files/LayoutFile.h"
#include "model/Geometry.h"

namespace {
std::unique_ptr<TObjekt> LegacyText(TPoint at, int angle, uint8_t layer, int32_t group) {
  auto o = std::make_unique<TObjekt>();
  o->Typ = okFontText;
  o->X = at.X;
  o->Y = at.Y;
  o->Dim3 = -20; // font height in pixels
  o->Angle = angle;
  o->Layer = layer;
  o->Clearance = 40;
  o->Text = "R12";
  if (group > 0)
    o->Groups.push_back(group);
  return o;
}

QString WriteLegacyFile(const TAppFixture &fx) {
  TDocument doc;
  InitDocument(doc);
  const int angles[4] = {0, 90, 180, 270};
  for (int i = 0; i < 4; ++i)
    doc.CurObjects->push_back(
        LegacyText({2000 + 2000 * i, -3000}, angles[i], i % 2 ? 2 : 4, i + 1));
  doc.CurObjects->push_back(NewSmdPad({500, -500}, 90, 180, 1));
  const QString path = fx.File("legacy.lay");
  WriteLayout(doc, path.toStdString());
  return path;
}
} // namespace

TEST(LegacyTexts, YesReplacesThemByStrokeTextsAnchoredAtTheirCorner) {
  TAppFixture fx;
  const QString path = WriteLegacyFile(fx);
  auto form = fx.MakeForm();
  // The clearance setting of the tool panel, which every new text takes.
  form->SE_FreistanzOffset->SetValue(0.25);
  emit form->SE_FreistanzOffset->OnEditChange();
  fx.Answers = {QMessageBox::Yes, QMessageBox::Ok};
  ASSERT_TRUE(form->OpenLayout(path));
  ASSERT_EQ(fx.Messages.size(), 2u);
  EXPECT_TRUE(fx.Messages[0].Text.startsWith("Sie haben 4 Font-Text Elemente auf dem Layout.\n"));
  EXPECT_EQ(fx.Messages[1].Text, "Texte wurden konvertiert");
  TDocument &doc = form->Document();
  EXPECT_TRUE(doc.Modified);
  ASSERT_EQ(doc.CurObjects->size(), 5u);
  EXPECT_EQ((*doc.CurObjects)[0]->Typ, okSmdPad); // the new texts are appended
  for (int i = 0; i < 4; ++i) {
    const TObjekt &t = *(*doc.CurObjects)[1 + i];
    ASSERT_EQ(t.Typ, okText);
    EXPECT_EQ(t.Text, "R12");
    EXPECT_EQ(t.Layer, i % 2 ? 2 : 4);
    EXPECT_EQ(t.Groups, std::vector<int32_t>{i + 1});
    EXPECT_EQ(t.Angle, i);
    EXPECT_FALSE(t.Strokes.empty());
    EXPECT_EQ(t.Clearance, 25);
    for (const auto &stroke : t.Strokes) {
      EXPECT_EQ(stroke->Clearance, 25);
      EXPECT_EQ(stroke->Layer, doc.Cur.ActiveLayer); // strokes of a new text: the active layer
    }
    // The legacy anchor is the box corner the text grows away from.
    const TRect b = ObjektBounds(t);
    const int32_t x = 2000 + 2000 * i, y = -3000;
    const int32_t cornerX[4] = {b.Left, b.Right, b.Right, b.Left};
    const int32_t cornerY[4] = {b.Bottom, b.Bottom, b.Top, b.Top};
    EXPECT_EQ(cornerX[i], x) << "angle " << i * 90;
    EXPECT_EQ(cornerY[i], y) << "angle " << i * 90;
  }
}

TEST(LegacyTexts, NoKeepsThemAndTheDocumentUnmodified) {
  TAppFixture fx;
  const QString path = WriteLegacyFile(fx);
  fx.SetLanguage(1);
  auto form = fx.MakeForm();
  fx.Answers = {QMessageBox::No};
  ASSERT_TRUE(form->OpenLayout(path));
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text,
            "There are 4 Font-Text elements on the layout.\nThese elements will not be supported "
            "anymore.\n\nReplace these elements with Layout-Text elements?");
  EXPECT_FALSE(form->Document().Modified);
  EXPECT_EQ((*form->Document().CurObjects)[0]->Typ, okFontText);
}
