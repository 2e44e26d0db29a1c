// The texts' property dialogs in the real window: a double-click on a stroke text edits it as one
// undo step, one on a legacy text opens "Texteingabe" with its values; the dialog in both
// languages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/CreateDialogs.h"
#include "app/Texts.h"
#include "app/TxtDlg.h"
#include "app/Unit1.h"
#include "app/widgets/MySpinEdit.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"

namespace {
// A board with a stroke text "R1" 3 mm high at (20 mm, -20 mm) and a legacy text "ALT" of
// height -300 at (50 mm, -30 mm).
struct TWindow {
  TAppFixture Fx;
  std::unique_ptr<TForm1> Form;
  TBoardView *View = nullptr;
  QWidget *Canvas = nullptr;
  TWindow() {
    TDocument doc;
    InitDocument(doc);
    auto text = NewText({2000, -2000}, "R1", false, false, lySilk1, 0, tsNormal, twNormal, 300);
    GenerateTextStrokes(*text, kDefaultClearance);
    doc.Objects().push_back(std::move(text));
    auto legacy = std::make_unique<TObjekt>();
    legacy->Typ = okFontText;
    legacy->Layer = lySilk1;
    legacy->X = 5000;
    legacy->Y = -3000;
    legacy->Dim1 = 6000;
    legacy->Dim2 = -3400;
    legacy->Dim3 = -300;
    legacy->Text = "ALT";
    doc.Objects().push_back(std::move(legacy));
    const QString source = Fx.File("texts.lay");
    WriteLayout(doc, source.toStdString());
    Fx.Answers = {QMessageBox::No}; // the legacy text stays one
    Form = Fx.MakeForm({source});
    Form->resize(1200, 800);
    Form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    View = Form->BoardView();
    Canvas = Form->PaintBox1;
    QCoreApplication::processEvents();
  }
  TDocument &Doc() { return Form->Document(); }
  TObjektList &List() { return *Doc().CurObjects; }
  QPoint Px(TPoint b) const { return View->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint(); }
  // A double-click as the mouse gives it: a click, then the double-click and its release.
  void DoubleClick(TPoint at) {
    const QPoint px = Px(at);
    QTest::mouseClick(Canvas, Qt::LeftButton, Qt::NoModifier, px);
    QTest::mouseDClick(Canvas, Qt::LeftButton, Qt::NoModifier, px);
    QTest::mouseRelease(Canvas, Qt::LeftButton, Qt::NoModifier, px);
  }
};
} // namespace

TEST(TextPropertiesWindow, ADoubleClickedStrokeTextIsEditedAndOneUndoRestoresIt) {
  TWindow w;
  const std::string before = LayoutBytes(w.Doc());
  int shown = 0;
  w.Fx.OnDialog = [&shown](QDialog &d) {
    auto *dlg = qobject_cast<TLinienText_Dlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    ++shown;
    EXPECT_EQ(dlg->E_Text->text(), "R1");
    EXPECT_EQ(dlg->SE_Hoehe->text(), "3.0");
    dlg->E_Text->setText("NEU");
    return int(QDialog::Accepted);
  };
  // On the stem of the R.
  w.DoubleClick({2000, -1900});
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(w.List().size(), 2u);
  const TObjekt &t = *w.List()[1];
  EXPECT_EQ(t.Typ, okText);
  EXPECT_EQ(t.Text, "NEU");
  EXPECT_EQ(t.Dim1, 300);
  EXPECT_FALSE(t.Strokes.empty());
  // The next click is a click again: on the empty board it deselects.
  QTest::mouseClick(w.Canvas, Qt::LeftButton, Qt::NoModifier, w.Px({7000, -4500}));
  EXPECT_EQ(shown, 1);

  QCoreApplication::processEvents(); // the menus follow the new undo step
  ASSERT_TRUE(w.Form->Rueckgaengig1->isEnabled());
  w.Form->Rueckgaengig1->trigger();
  EXPECT_TRUE(LayoutBytes(w.Doc()) == before);
}

TEST(TextPropertiesWindow, ADoubleClickedLegacyTextOpensTexteingabeWithItsValues) {
  TWindow w;
  TTXT_Dlg *first = nullptr;
  const double ppi = w.Canvas->screen()->logicalDotsPerInch();
  int calls = 0;
  w.Fx.OnDialog = [&](QDialog &d) {
    auto *dlg = qobject_cast<TTXT_Dlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    ++calls;
    EXPECT_TRUE(!first || dlg == first); // one dialog for the run
    if (first)
      return int(QDialog::Rejected);
    first = dlg;
    EXPECT_EQ(dlg->Edit1->text(), "ALT");
    if (ppi == 96.0)
      EXPECT_EQ(dlg->SE_Hoehe->text(), "2.3"); // 2.25, one decimal
    dlg->Edit1->setText("NEU");
    dlg->SE_Hoehe->SetValue(2.4);
    dlg->RB_90->setChecked(true);
    return int(QDialog::Accepted);
  };
  w.DoubleClick({5500, -3200});
  ASSERT_NE(first, nullptr);
  const TObjekt &t = *w.List()[1];
  EXPECT_EQ(t.Text, "NEU");
  EXPECT_EQ(t.Angle, 90);
  EXPECT_EQ(t.Dim3, -rnd(ppi * 240 / 72));
  EXPECT_TRUE(w.Doc().Modified);
  EXPECT_TRUE(w.Doc().Current()->UndoStack.empty());
  // Kept values: the numbering box stays ticked for the next use.
  first->CB_WillsteZahl->setChecked(true);
  const std::string edited = LayoutBytes(w.Doc());
  // Turned by 90 degrees, the text now lies left of and below its anchor.
  w.DoubleClick({4950, -3100});
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(first->CB_WillsteZahl->isChecked());
  EXPECT_EQ(first->Edit1->text(), "NEU");
  EXPECT_TRUE(LayoutBytes(w.Doc()) == edited); // cancelled: nothing changed
}

// The design texts and the English ones; the text field has the focus when the dialog shows.
TEST(TextPropertiesWindow, TexteingabeSpeaksBothLanguagesAndFocusesTheText) {
  struct TCase {
    int Language;
    const char *Title, *Height, *Orientation, *Automatic, *Number;
  } cases[] = {
      {0, "Texteingabe", "Hoehe [mm]", "Ausrichtung", "Automatik", "Zahl an Text anhängen"},
      {1, "Text input", "Height (mm)", "Orientation", "Automatic", "Add number"},
  };
  for (const TCase &c : cases) {
    Texts::SetLanguage(c.Language);
    TTXT_Dlg dlg;
    Texts::SetLanguage(0);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.Title));
    QStringList groups;
    for (const QGroupBox *g : dlg.findChildren<QGroupBox *>())
      groups << g->title();
    EXPECT_EQ(groups,
              QStringList({"Text", QString::fromUtf8(c.Height), QString::fromUtf8(c.Orientation),
                           QString::fromUtf8(c.Automatic)}))
        << c.Language;
    EXPECT_EQ(dlg.CB_WillsteZahl->text(), QString::fromUtf8(c.Number));
    EXPECT_EQ(dlg.Edit1->text(), "Text");
    EXPECT_EQ(dlg.Edit1->maxLength(), 15);
    EXPECT_TRUE(dlg.RB_0->isChecked());
    dlg.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_TRUE(dlg.Edit1->hasFocus());
  }
}

// The text properties dialog's English texts replace the German design texts.
TEST(TextPropertiesWindow, TextPropertiesSpeakBothLanguages) {
  struct TCase {
    int Language;
    QStringList Texts; // title, groups in order, then the weight buttons and the numbering box
  } cases[] = {
      {0,
       {"Texteigenschaften", "Text", "Hoehe [mm]", "Stärke", "Stil", "Ausrichtung", "Spiegeln",
        "Automatik", "Dünn", "Dick", "Zahl an Text anhängen"}},
      {1,
       {"Text", "Text", "Height (mm)", "Width", "Style", "Orientation", "Mirror", "Automatic",
        "&Thin", "&Bold", "Add number"}},
  };
  for (const TCase &c : cases) {
    Texts::SetLanguage(c.Language);
    TLinienText_Dlg dlg;
    Texts::SetLanguage(0);
    QStringList shown{dlg.windowTitle()};
    for (const QGroupBox *g : dlg.findChildren<QGroupBox *>())
      shown << g->title();
    shown << dlg.RB_Duenn->text() << dlg.RB_Dick->text() << dlg.CB_WillsteZahl->text();
    EXPECT_EQ(shown, c.Texts) << c.Language;
  }
}
