// The preset menus of the main window driven as the user does: the containers beside the tool
// fields and the grid menu, opened with a click on their buttons, their entries clicked.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "AppTestSupport.h"
#include "app/RasterDlg.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "model/Common.h"

namespace {
void WriteIni(const TAppFixture &fx, const char *text) {
  QFile f(fx.File("PLATRX40.INI"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

QString IniText(const TAppFixture &fx) {
  QFile f(fx.File("PLATRX40.INI"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Clicks `button`, which opens `menu`; `inMenu` looks at the open menu and may click one of its
// entries (ClickEntry); the menu is closed if it is still open.
void WithMenu(QToolButton *button, QMenu *menu, const std::function<void()> &inMenu) {
  ASSERT_NE(button, nullptr);
  bool shown = false;
  QTimer::singleShot(0, button, [&] {
    shown = QApplication::activePopupWidget() == menu;
    if (shown)
      inMenu();
    if (menu->isVisible())
      menu->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(shown) << menu->objectName().toStdString();
}

void ClickEntry(QMenu *menu, QAction *a) {
  ASSERT_TRUE(a->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

// Opens the menu and clicks the entry with this caption (or this action).
void Choose(QToolButton *button, QMenu *menu, const QString &caption) {
  WithMenu(button, menu, [&] {
    for (QAction *a : menu->actions())
      if (a->text() == caption)
        return ClickEntry(menu, a);
    ADD_FAILURE() << "no entry " << caption.toStdString();
  });
}

// The user types a value into a tool field (it is remembered for an empty selection).
void Type(TLaySpinEdit *field, const QString &text) {
  QApplication::setActiveWindow(field->window()); // a closed menu leaves no window active
  field->Edit()->setFocus();
  ASSERT_TRUE(field->Edit()->hasFocus());
  field->Edit()->setText(text);
}

QToolButton *GridButton(TForm1 &f) { return f.findChild<QToolButton *>("SB_RasterButton"); }

QStringList Entries(TForm1 &f, TPresetKind kind) {
  QStringList out;
  for (QAction *a : f.PresetItems[kind])
    out << a->text();
  return out;
}

// Answers the grid dialog with `mm`, noting the value it showed.
void AnswerGridDialog(TAppFixture &fx, double mm, QString *shown = nullptr) {
  fx.OnDialog = [mm, shown](QDialog &d) {
    auto *dlg = qobject_cast<TRasterDlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    if (shown)
      *shown = dlg->SE_Raster->Text();
    dlg->SE_Raster->SetValue(mm);
    return int(QDialog::Accepted);
  };
}
} // namespace

TEST(PresetsWindow, StoredWidthIsMarkedAndOnlyRemoveIsOffered) {
  TAppFixture fx;
  // One track entry: T1 = -1 ends the section.
  WriteIni(fx, "[L_POPUP]\nT0=80\nS0=0.8 mm\nT1=-1\nS1=1.0 mm\n");
  auto form = fx.MakeForm();
  ASSERT_EQ(Entries(*form, pkTrack), QStringList{"0.8 mm"});
  EXPECT_EQ(form->SE_Breite->Text(), "0.8");
  bool checked = false, removeOn = false, addOn = true, separator = false;
  WithMenu(form->SB_LineContainer, form->LinienPopup, [&] {
    checked = form->PresetItems[pkTrack][0]->isChecked();
    removeOn = form->PresetRemove[0]->isEnabled();
    addOn = form->PresetAdd[0]->isEnabled();
    separator = form->PresetSeparator[0]->isVisible();
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(removeOn);
  EXPECT_FALSE(addOn);
  EXPECT_TRUE(separator);

  // Another width: nothing marked, only "Hinzufügen"; removing the entry hides the separator.
  Type(form->SE_Breite, "0.4");
  WithMenu(form->SB_LineContainer, form->LinienPopup, [&] {
    checked = form->PresetItems[pkTrack][0]->isChecked();
    removeOn = form->PresetRemove[0]->isEnabled();
    addOn = form->PresetAdd[0]->isEnabled();
  });
  EXPECT_FALSE(checked);
  EXPECT_FALSE(removeOn);
  EXPECT_TRUE(addOn);
  Type(form->SE_Breite, "0.8");
  Choose(form->SB_LineContainer, form->LinienPopup, "Entfernen");
  EXPECT_TRUE(Entries(*form, pkTrack).isEmpty());
  WithMenu(form->SB_LineContainer, form->LinienPopup,
           [&] { separator = form->PresetSeparator[0]->isVisible(); });
  EXPECT_FALSE(separator);
}

TEST(PresetsWindow, PadPairsAreListedByOuterDiameterThenDrill) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  for (auto [outer, drill] : {std::pair{1.8, 0.6}, {1.6, 0.8}, {1.8, 0.4}}) {
    Type(form->SE_Aussen, QString::number(outer, 'f', 1));
    Type(form->SE_Innen, QString::number(drill, 'f', 1));
    Choose(form->SB_LoetaugenContainer, form->LA_Popup, "Hinzufügen");
  }
  EXPECT_EQ(Entries(*form, pkPad), (QStringList{"1.6 x 0.8 mm", "1.8 x 0.4 mm", "1.8 x 0.6 mm"}));
  // SMD sizes keep their two decimals.
  Type(form->SE_SMDPad_X, "0.9");
  Type(form->SE_SMDPad_Y, "1.8");
  Choose(form->SB_SMDContainer, form->SMD_Popup, "Hinzufügen");
  EXPECT_EQ(Entries(*form, pkSmd), QStringList{"0.90 x 1.80 mm"});
}

TEST(PresetsWindow, PadPairReachesTheSelectedPadsInOneUndoStep) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  // Texts being typed are stored in the fields' own format, so the caption reads back.
  Type(form->SE_Aussen, "2");
  Type(form->SE_Innen, "1");
  Choose(form->SB_LoetaugenContainer, form->LA_Popup, "Hinzufügen");
  ASSERT_EQ(Entries(*form, pkPad), QStringList{"2.0 x 1.0 mm"});
  Type(form->SE_Innen, "0.6");
  Type(form->SE_Aussen, "0.8");
  TDocument &doc = form->Document();
  TObjektList &list = *doc.CurObjects;
  list.push_back(NewPad({1000, -1000}, 40, 30, 3, 1));
  list.push_back(NewPad({3000, -1000}, 40, 30, 3, 1));
  list.push_back(NewPad({5000, -1000}, 40, 30, 3, 1)); // not selected
  list[0]->Selected = 1;
  list[1]->Selected = 1;
  form->RefreshUiState();
  const size_t steps = doc.Current()->UndoStack.size();

  Choose(form->SB_LoetaugenContainer, form->LA_Popup, "2.0 x 1.0 mm");
  EXPECT_EQ(form->SE_Aussen->Text(), "2.0");
  EXPECT_EQ(form->SE_Innen->Text(), "1.0");
  for (int i : {0, 1}) {
    EXPECT_EQ(list[size_t(i)]->Dim1, 100) << i;
    EXPECT_EQ(list[size_t(i)]->Dim2, 50) << i;
  }
  EXPECT_EQ(list[2]->Dim1, 40);
  EXPECT_EQ(doc.Current()->UndoStack.size(), steps + 1);
  Undo(doc);
  TObjektList &back = *doc.CurObjects;
  for (int i : {0, 1}) {
    EXPECT_EQ(back[size_t(i)]->Dim1, 40) << i;
    EXPECT_EQ(back[size_t(i)]->Dim2, 30) << i;
  }

  // From a large pad to a small pair the drill follows the outer diameter down, not up to it.
  Type(form->SE_Aussen, "0.8");
  Type(form->SE_Innen, "0.6");
  Choose(form->SB_LoetaugenContainer, form->LA_Popup, "Hinzufügen");
  Type(form->SE_Aussen, "2.0");
  Type(form->SE_Innen, "1.8");
  Choose(form->SB_LoetaugenContainer, form->LA_Popup, "0.8 x 0.6 mm");
  EXPECT_EQ(form->Tool.OuterDiameter, 80);
  EXPECT_EQ(form->Tool.DrillDiameter, 60);

  // The chosen values outlive the selection.
  DeselectAll(doc);
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Aussen->Text(), "0.8");
  EXPECT_EQ(form->SE_Innen->Text(), "0.6");
}

TEST(PresetsWindow, CaptionWithoutSizesChangesNothing) {
  TAppFixture fx;
  // Hand-edited entries: a comma instead of the point, and no sizes at all.
  WriteIni(fx, "[LA_POPUP]\nS0=1,5 x 2,0\nS1=pad preset\n");
  auto form = fx.MakeForm();
  ASSERT_EQ(Entries(*form, pkPad), (QStringList{"1,5 x 2,0", "pad preset"}));
  TDocument &doc = form->Document();
  doc.CurObjects->push_back(NewPad({1000, -1000}, 90, 30, 3, 1));
  (*doc.CurObjects)[0]->Selected = 1;
  form->RefreshUiState();
  for (const char *caption : {"1,5 x 2,0", "pad preset"}) {
    Choose(form->SB_LoetaugenContainer, form->LA_Popup, caption);
    EXPECT_EQ((*doc.CurObjects)[0]->Dim1, 90) << caption;
    EXPECT_EQ((*doc.CurObjects)[0]->Dim2, 30) << caption;
    EXPECT_EQ(form->SE_Aussen->Text(), "1.8") << caption;
    EXPECT_TRUE(doc.Current()->UndoStack.empty()) << caption;
  }
}

TEST(PresetsWindow, GridAddedTwiceIsOneEntryAndCurrentBothTimes) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QString shown;
  AnswerGridDialog(fx, 0.5, &shown);
  Choose(GridButton(*form), form->RasterPopup, "Neues Raster hinzufügen...");
  EXPECT_EQ(shown, "0.50");
  EXPECT_EQ(form->Document().Cur.Grid, 50.0);
  EXPECT_EQ(form->SB_Raster->text(), "   0.5 mm");
  Choose(GridButton(*form), form->RasterPopup, "        2.54 mm (RM)");
  EXPECT_EQ(form->Document().Cur.Grid, 254.0);
  Choose(GridButton(*form), form->RasterPopup, "Neues Raster hinzufügen...");
  EXPECT_EQ(form->Document().Cur.Grid, 50.0);
  ASSERT_EQ(Entries(*form, pkGrid), QStringList{"      0.50 mm"});
  // Between the separators, both shown; the entry is marked and removable.
  const QList<QAction *> items = form->RasterPopup->actions();
  const qsizetype at = items.indexOf(form->PresetItems[pkGrid][0]);
  EXPECT_EQ(items[at - 1]->objectName(), "N17");
  EXPECT_EQ(items[at + 1], form->R_Trenner);
  bool marked = false, removeOn = false, trenner = false;
  WithMenu(GridButton(*form), form->RasterPopup, [&] {
    marked = form->PresetItems[pkGrid][0]->isChecked();
    removeOn = form->RasterEntfernen1->isEnabled();
    trenner = form->R_Trenner->isVisible();
  });
  EXPECT_TRUE(marked);
  EXPECT_TRUE(removeOn);
  EXPECT_TRUE(trenner);

  // The dialog shows the value of its last use; a larger grid goes after the smaller one.
  AnswerGridDialog(fx, 1.25, &shown);
  Choose(GridButton(*form), form->RasterPopup, "Neues Raster hinzufügen...");
  EXPECT_EQ(shown, "0.50");
  EXPECT_EQ(Entries(*form, pkGrid), (QStringList{"      0.50 mm", "      1.25 mm"}));
  EXPECT_EQ(form->Document().Cur.Grid, 125.0);
  Choose(GridButton(*form), form->RasterPopup, "      0.50 mm");
  EXPECT_EQ(form->Document().Cur.Grid, 50.0);
}

TEST(PresetsWindow, FixedGridIsChosenAndMarkedRemovingAUserGridKeepsTheGrid) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  Choose(GridButton(*form), form->RasterPopup, "        1.27 mm (1/2 RM)");
  EXPECT_EQ(form->Document().Cur.Grid, 127.0);
  std::vector<bool> marks;
  bool removeOn = true, trenner = true;
  WithMenu(GridButton(*form), form->RasterPopup, [&] {
    for (QAction *a : form->FixedGrid)
      marks.push_back(a->isChecked());
    removeOn = form->RasterEntfernen1->isEnabled();
    trenner = form->R_Trenner->isVisible();
  });
  EXPECT_EQ(marks, (std::vector<bool>{false, false, false, false, true, false, false}));
  EXPECT_FALSE(removeOn); // a fixed grid is current
  EXPECT_FALSE(trenner);  // no user grids: one separator only

  AnswerGridDialog(fx, 0.5);
  Choose(GridButton(*form), form->RasterPopup, "Neues Raster hinzufügen...");
  ASSERT_EQ(form->Document().Cur.Grid, 50.0);
  Choose(GridButton(*form), form->RasterPopup, "Akuelles Raster entfernen");
  EXPECT_TRUE(Entries(*form, pkGrid).isEmpty());
  EXPECT_EQ(form->Document().Cur.Grid, 50.0);
  EXPECT_EQ(form->SB_Raster->text(), "   0.5 mm");
  WithMenu(GridButton(*form), form->RasterPopup, [&] {
    removeOn = form->RasterEntfernen1->isEnabled();
    trenner = form->R_Trenner->isVisible();
  });
  EXPECT_FALSE(removeOn);
  EXPECT_FALSE(trenner);
}

TEST(PresetsWindow, PresetsSurviveRestarts) {
  TAppFixture fx;
  {
    auto form = fx.MakeForm();
    Type(form->SE_Breite, "0.4");
    Choose(form->SB_LineContainer, form->LinienPopup, "Hinzufügen");
    Choose(form->SB_LoetaugenContainer, form->LA_Popup, "Hinzufügen");
    Choose(form->SB_SMDContainer, form->SMD_Popup, "Hinzufügen");
    AnswerGridDialog(fx, 0.5);
    Choose(GridButton(*form), form->RasterPopup, "Neues Raster hinzufügen...");
    ASSERT_TRUE(form->close());
  }
  const QString ini = IniText(fx);
  EXPECT_TRUE(ini.contains("[R_POPUP]")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("T8=50")) << ini.toStdString();
  for (int run = 0; run < 2; ++run) {
    auto form = fx.MakeForm();
    EXPECT_EQ(Entries(*form, pkTrack), QStringList{"0.4 mm"}) << run;
    EXPECT_EQ(form->Session().Presets[pkTrack].value(0).Value, 40) << run;
    EXPECT_EQ(Entries(*form, pkPad), QStringList{"1.8 x 0.6 mm"}) << run;
    EXPECT_EQ(Entries(*form, pkSmd), QStringList{"0.90 x 1.80 mm"}) << run;
    // The grid entry keeps its six blanks, no more, between the separators.
    EXPECT_EQ(Entries(*form, pkGrid), QStringList{"      0.50 mm"}) << run;
    bool trenner = false;
    WithMenu(GridButton(*form), form->RasterPopup, [&] { trenner = form->R_Trenner->isVisible(); });
    EXPECT_TRUE(trenner);
    ASSERT_TRUE(form->close());
  }
}
