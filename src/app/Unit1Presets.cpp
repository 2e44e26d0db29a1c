// The preset menus of the main window: stored track widths, pad pairs and SMD sizes in the
// drop-down buttons beside their fields, and the user's grid values in the grid menu. The lists
// live in the editor session; the menus show them before their fixed items and are built anew
// whenever a list changes. The settings file gives them at the start and keeps them at the close.

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

#include "app/BoardView.h"
#include "app/MsgBox.h"
#include "app/RasterDlg.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "editing/UndoStep.h"
#include "view/ViewTransform.h"

namespace {
constexpr TPresetKind kContainerKinds[3] = {pkTrack, pkPad, pkSmd};

// The index of a container kind in the window's per-container arrays.
size_t ContainerIndex(TPresetKind kind) { return kind == pkTrack ? 0 : kind == pkPad ? 1 : 2; }

// A field's value as the field writes it: a text being typed ("1", "0.") counts with its value,
// so every caption has the field's own number format and reads back.
QString FieldText(const TLaySpinEdit *f) {
  return QLocale::c().toString(f->Value(), 'f', f->NachkommaStellen);
}
} // namespace

QToolButton *TForm1::CreateContainerButton(const char *name, QMenu *menu, const QString &hint) {
  auto *b = new QToolButton;
  b->setObjectName(name);
  b->setArrowType(Qt::DownArrow);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setPopupMode(QToolButton::InstantPopup);
  b->setMenu(menu);
  b->setFixedSize(14, 20);
  SetHint(b, hint);
  return b;
}

void TForm1::ConnectPresetCommands() {
  for (TPresetKind kind : kContainerKinds) {
    const size_t i = ContainerIndex(kind);
    QMenu *menu = i == 0 ? LinienPopup : i == 1 ? LA_Popup : SMD_Popup;
    connect(menu, &QMenu::aboutToShow, this, [this, kind] { ContainerPopup(kind); });
    connect(PresetAdd[i], &QAction::triggered, this, [this, kind] { AddContainerPreset(kind); });
    connect(PresetRemove[i], &QAction::triggered, this,
            [this, kind] { RemoveContainerPreset(kind); });
  }
  // The user's grids are chosen like the fixed ones, through the grid menu's Tag handler.
  connect(RasterPopup, &QMenu::aboutToShow, this, &TForm1::RasterPopupPopup);
  connect(NeuesRaster1, &QAction::triggered, this, &TForm1::R_HinzufuegenClick);
  connect(RasterEntfernen1, &QAction::triggered, this, &TForm1::R_EntfernenClick);
}

void TForm1::LoadPresets() {
  for (TPresetKind kind : {pkTrack, pkGrid, pkPad, pkSmd}) {
    const bool withValues = kind == pkTrack || kind == pkGrid;
    Session_.Presets[kind] = LoadedPresets(
        kind, Ini->ReadPresets(PresetSection(kind), withValues, PresetFirstNumber(kind)));
    SyncPresetMenu(kind);
  }
}

void TForm1::SavePresets() {
  for (TPresetKind kind : {pkTrack, pkGrid, pkPad, pkSmd})
    Ini->WritePresets(PresetSection(kind), Session_.Presets[kind], PresetFirstNumber(kind));
}

void TForm1::SyncPresetMenu(TPresetKind kind) {
  QMenu *menu = kind == pkGrid    ? RasterPopup
                : kind == pkTrack ? LinienPopup
                : kind == pkPad   ? LA_Popup
                                  : SMD_Popup;
  QAction *before = kind == pkGrid ? R_Trenner : PresetSeparator[ContainerIndex(kind)];
  for (QAction *a : PresetItems[kind])
    delete a;
  PresetItems[kind].clear();
  const TPresetList &list = Session_.Presets[kind];
  for (int i = 0; i < int(list.size()); ++i) {
    auto *a = new QAction(list[i].Caption, menu);
    a->setCheckable(true);
    if (kind == pkGrid)
      a->setData(list[i].Value); // RasterPopupClick sets the grid of the Tag
    else
      connect(a, &QAction::triggered, this, [this, kind, i] { ChoosePreset(kind, i); });
    menu->insertAction(before, a);
    PresetItems[kind] << a;
  }
  if (kind == pkGrid)
    R_Trenner->setVisible(!list.isEmpty());
  else
    before->setVisible(!list.isEmpty());
}

void TForm1::ContainerPopup(TPresetKind kind) {
  SyncPresetMenu(kind);
  const TPresetMenuState st = PresetMenuState(kind, Session_.Presets[kind], Tool);
  for (size_t i = 0; i < st.Checked.size(); ++i)
    PresetItems[kind][qsizetype(i)]->setChecked(st.Checked[i]);
  const size_t c = ContainerIndex(kind);
  PresetSeparator[c]->setVisible(st.SeparatorVisible);
  PresetAdd[c]->setEnabled(st.AddEnabled);
  PresetRemove[c]->setEnabled(st.RemoveEnabled);
}

void TForm1::LinienPopupPopup() { ContainerPopup(pkTrack); }
void TForm1::LA_PopupPopup() { ContainerPopup(pkPad); }
void TForm1::SMD_PopupPopup() { ContainerPopup(pkSmd); }
void TForm1::L_HinzufuegenClick() { AddContainerPreset(pkTrack); }
void TForm1::LA_HinzufuegenClick() { AddContainerPreset(pkPad); }
void TForm1::SMD_HinzufuegenClick() { AddContainerPreset(pkSmd); }
void TForm1::L_EntfernenClick() { RemoveContainerPreset(pkTrack); }
void TForm1::LA_EntfernenClick() { RemoveContainerPreset(pkPad); }
void TForm1::SMD_EntfernenClick() { RemoveContainerPreset(pkSmd); }

void TForm1::AddContainerPreset(TPresetKind kind) {
  TPresetEntry e;
  if (kind == pkTrack)
    e = {true, Tool.TrackWidth, TrackPresetCaption(FieldText(SE_Breite))};
  else if (kind == pkPad)
    e.Caption = PairPresetCaption(FieldText(SE_Aussen), FieldText(SE_Innen));
  else
    e.Caption = PairPresetCaption(FieldText(SE_SMDPad_X), FieldText(SE_SMDPad_Y));
  AddPreset(kind, Session_.Presets[kind], e, Tool);
  SyncPresetMenu(kind);
}

void TForm1::RemoveContainerPreset(TPresetKind kind) {
  if (RemovePreset(kind, Session_.Presets[kind], Tool))
    SyncPresetMenu(kind);
}

void TForm1::ChoosePreset(TPresetKind kind, int index) {
  const TPresetList &list = Session_.Presets[kind];
  if (index < 0 || index >= int(list.size()))
    return;
  // The fields to set, in order: a pad pair sets outer, drill, outer, drill, so that the
  // coupling of the diameters cannot leave the drill of the old outer diameter.
  std::vector<std::pair<TLaySpinEdit *, double>> sets;
  if (kind == pkTrack) {
    sets = {{SE_Breite, list[index].Value / 100.0}};
  } else {
    const auto pair = PairFromCaption(list[index].Caption);
    if (!pair)
      return; // a caption that holds no sizes sets nothing
    const double a = pair->first / 100.0, b = pair->second / 100.0;
    if (kind == pkPad)
      sets = {{SE_Aussen, a}, {SE_Innen, b}, {SE_Aussen, a}, {SE_Innen, b}};
    else
      sets = {{SE_SMDPad_X, a}, {SE_SMDPad_Y, b}};
  }
  ApplyingPreset = true;
  PresetChanged = false;
  {
    TUndoStep step(Doc);
    step.Run([&] {
      for (const auto &[field, mm] : sets)
        field->SetValue(mm); // its change handler runs when the text changes
      // Then the change handler of each field once more, for a text that stayed the same.
      SE_Change(sets[0].first);
      if (sets.size() > 1)
        SE_Change(sets[1].first);
      return PresetChanged;
    });
  }
  ApplyingPreset = false;
  // The chosen values stay when the selection goes.
  if (kind == pkTrack)
    Remembered.TrackWidth = Tool.TrackWidth;
  else if (kind == pkPad) {
    Remembered.OuterDiameter = Tool.OuterDiameter;
    Remembered.DrillDiameter = Tool.DrillDiameter;
  } else {
    Remembered.SmdWidth = Tool.SmdWidth;
    Remembered.SmdHeight = Tool.SmdHeight;
  }
  UpdateTitle();
  RequestUiRefresh();
}

void TForm1::RasterPopupPopup() {
  SyncPresetMenu(pkGrid);
  const TGridMenuState st = GridMenuState(Session_.Presets[pkGrid], Doc.Cur.Grid);
  for (size_t i = 0; i < FixedGrid.size(); ++i) {
    FixedGrid[i]->setCheckable(true);
    FixedGrid[i]->setChecked(st.FixedChecked[i]);
  }
  for (size_t i = 0; i < st.UserChecked.size(); ++i)
    PresetItems[pkGrid][qsizetype(i)]->setChecked(st.UserChecked[i]);
  RasterEntfernen1->setEnabled(st.RemoveEnabled);
  R_Trenner->setVisible(st.UserSeparatorVisible);
}

void TForm1::ChooseGridTag(int64_t tag) {
  View->SetGrid(GridFromTag(tag));
  SB_Raster->setText(GridCaption(Doc.Cur.Grid));
}

void TForm1::R_HinzufuegenClick() {
  if (!RasterDlg)
    RasterDlg = new TRasterDlg(this);
  if (ExecDialog(*RasterDlg) != QDialog::Accepted)
    return;
  TPresetList &list = Session_.Presets[pkGrid];
  const int at = AddGridPreset(list, RasterDlg->ValueMm(), RasterDlg->ValueText());
  SyncPresetMenu(pkGrid);
  ChooseGridTag(list[at].Value);
}

void TForm1::R_EntfernenClick() {
  if (RemoveGridPreset(Session_.Presets[pkGrid], Doc.Cur.Grid))
    SyncPresetMenu(pkGrid);
}
