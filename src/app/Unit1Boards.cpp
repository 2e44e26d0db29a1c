// Board commands of the main window (new, properties, delete, reorder, tabs), the active and
// visible layers, the tool-panel fields and the enabled state of commands.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include "app/BoardView.h"
#include "app/CommandTable.h"
#include "app/Dialogs.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/ToolIcons.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "editing/ApplyToolValue.h"
#include "editing/PadCommands.h"
#include "editing/ToolMachine.h"
#include "editing/UiState.h"

void TForm1::RebuildTabs() {
  RebuildingTabs = true;
  {
    QSignalBlocker block(TabControl1);
    while (TabControl1->count() > int(Doc.Boards.size()))
      TabControl1->removeTab(TabControl1->count() - 1);
    for (int i = 0; i < int(Doc.Boards.size()); ++i) {
      QString name = FromAnsi(Doc.Boards[i]->Name);
      if (i < TabControl1->count())
        TabControl1->setTabText(i, name);
      else
        TabControl1->addTab(name);
    }
    if (Doc.CurrentBoard >= 0)
      TabControl1->setCurrentIndex(Doc.CurrentBoard);
  }
  RebuildingTabs = false;
  RequestUiRefresh();
}

void TForm1::AddBoardCommand() {
  NewBoard(Doc, DefaultBoardName(Texts::Language, int(Doc.Boards.size()) + 1));
  BoardProperties();
  Doc.Modified = true;
}

bool TForm1::BoardProperties() {
  if (!Doc.Current())
    return false;
  if (!BoardDlg)
    BoardDlg = new TL_Groesse(this);
  BoardDlg->E_Breite->setText(QString::number(Doc.Cur.Width / 100));
  BoardDlg->E_Hoehe->setText(QString::number(Doc.Cur.Height / 100));
  BoardDlg->E_Name->setText(FromAnsi(Doc.Current()->Name));
  if (ExecDialog(*BoardDlg) != QDialog::Accepted)
    return false;
  Doc.Cur.Width = BoardDlg->WidthMm * 100;
  Doc.Cur.Height = BoardDlg->HeightMm * 100;
  std::string name = ToAnsi(BoardDlg->E_Name->text());
  if (name.size() > kMaxBoardName)
    name.resize(kMaxBoardName);
  Doc.Current()->Name = name;
  Doc.Modified = true;
  Doc.NotifyBoardList(); // the tab shows the new name
  UpdateSizeLabel();
  emit BoardGeometryChanged();
  return true;
}

void TForm1::DeleteBoardCommand() {
  if (Doc.Boards.size() <= 1) {
    ShowMessage(this, QMessageBox::Information, Msg::Title(), Msg::LastBoard());
    return;
  }
  QString question = Pick(DeleteBoardQuestion(Doc.Current()->Name));
  if (ShowMessage(this, QMessageBox::Question, Msg::Title(), question,
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
    return;
  TBiText refusal;
  if (!DeleteBoard(Doc, Doc.CurrentBoard, &refusal)) {
    ShowMessage(this, QMessageBox::Information, Msg::Title(), Pick(refusal));
    return;
  }
  Doc.Modified = true;
}

void TForm1::MoveBoardCommand(void (*move)(TDocument &)) { move(Doc); }

void TForm1::SetActiveLayer(int layer) {
  if (layer < 1 || layer > 4)
    return;
  ::SetActiveLayer(Doc, layer);
  UpdateLayerControls(); // also when the layer was active already
}

void TForm1::SetViewLayer(int layer) {
  if (layer < 1 || layer > 4)
    return;
  ::SetViewLayer(Doc, layer);
  UpdateLayerControls(); // also when the layer refused the toggle
}

void TForm1::ToggleLayerVisibility(int layer) {
  // The active layer always stays visible; hiding another deselects the whole board.
  if (layer < 1 || layer > 4 || layer == Doc.Cur.ActiveLayer) {
    UpdateLayerControls();
    return;
  }
  if (Doc.CurObjects)
    for (auto &o : *Doc.CurObjects)
      o->Selected = 0;
  SetViewLayer(layer);
}

void TForm1::UpdateLayerControls() {
  const int active = Doc.Cur.ActiveLayer;
  for (int l = 1; l <= 4; ++l) {
    const bool visible = Doc.Cur.LayerVisible[l - 1] != 0 || l == active;
    if (RB_Layer[l - 1]->isChecked() != (l == active))
      RB_Layer[l - 1]->setChecked(l == active);
    QFont f = SB_Layer[l - 1]->font();
    f.setBold(visible);
    SB_Layer[l - 1]->setFont(f);
    AktivLayer[l - 1]->setChecked(l == active);
    SichtbarLayer[l - 1]->setChecked(visible);
  }
  const bool plane = (IsSide1(active) ? Doc.Cur.GroundPlane1 : Doc.Cur.GroundPlane2) != 0;
  SB_AutoMasse->setChecked(plane);
}

void TForm1::UpdateSizeLabel() {
  L_Groesse->setText(QString::number(Doc.Cur.Width / 100) + " x " +
                     QString::number(Doc.Cur.Height / 100) + " mm");
}

void TForm1::RefreshUiState() {
  UiRefreshPending = false;
  ++UiRefreshes;
  const TToolMachine *machine = ToolMachine();
  const TUiState st =
      ComputeUiState(Doc, machine ? machine->Mode() : tmStandard, Session_.NodeContext);
  const bool anySelected = st.AnySelected;
  ApplyCommandRules(*this, st);

  // Selection cue: a field shows white on red while objects of its kind are selected.
  const bool plane = st.GroundPlaneOn;
  auto cue = [](TLaySpinEdit *f, bool on) {
    f->SetColors(on ? QColor(Qt::white) : QColor(Qt::yellow),
                 on ? QColor(Qt::red) : QColor(Qt::black));
  };
  cue(SE_Breite, st.WidthKindSelected);
  cue(SE_Aussen, st.PadSelected);
  cue(SE_Innen, st.PadSelected);
  cue(SE_SMDPad_X, st.SmdSelected);
  cue(SE_SMDPad_Y, st.SmdSelected);
  cue(SE_FreistanzOffset, st.ClearanceKindSelected && plane);

  // With nothing selected the fields show the values the user typed last; otherwise the values
  // the selection shares.
  if (!anySelected)
    for (const auto &[field, value] : RememberedFieldValues(Session_.Tools))
      ToolFieldEdit(field)->SetValue(value / 100.0);
  else
    AdoptSelectionValues();
}

void TForm1::AdoptSelectionValues() {
  const TAdoptedValues a = ::AdoptSelectionValues(Doc, Session_.Tools);
  AdoptingValues = true;
  // A field the user is typing in keeps its text; its value reached the selection already.
  auto show = [](TLaySpinEdit *f, double mm) {
    if (!f->Edit()->hasFocus())
      f->SetValue(mm);
  };
  for (const auto &[field, value] : a.Fields)
    show(ToolFieldEdit(field), value / 100.0);
  if (a.Clearance)
    show(SE_FreistanzOffset, *a.Clearance / 100.0);
  AdoptingValues = false;
  TToolState &tools = Session_.Tools;
  if (a.PadShape && (*a.PadShape != tools.PadShape || a.ThroughPlated != tools.ThroughPlating)) {
    tools.PadShape = *a.PadShape;
    tools.ThroughPlating = a.ThroughPlated;
    SB_Circle->setIcon(PadShapeIcon(PadShapeImage(tools.PadShape, tools.ThroughPlating)));
    for (QAction *act : PadForm)
      act->setIcon(PadShapeIcon(PadShapeImage(act->data().toInt(), tools.ThroughPlating)));
    Durchkontaktierung1->setChecked(tools.ThroughPlating);
  }
}

TLaySpinEdit *TForm1::ToolFieldEdit(TToolField field) const {
  switch (field) {
  case tfTrackWidth:
    return SE_Breite;
  case tfOuterDiameter:
    return SE_Aussen;
  case tfDrillDiameter:
    return SE_Innen;
  case tfSmdWidth:
    return SE_SMDPad_X;
  case tfSmdHeight:
    return SE_SMDPad_Y;
  case tfClearance:
    break;
  }
  return SE_FreistanzOffset;
}

void TForm1::SE_Change(TLaySpinEdit *edit) {
  TToolField field = tfClearance;
  for (TToolField f :
       {tfTrackWidth, tfOuterDiameter, tfDrillDiameter, tfSmdWidth, tfSmdHeight, tfClearance})
    if (ToolFieldEdit(f) == edit)
      field = f;
  // Typed or spun values (the field has the focus) are remembered for when the selection
  // becomes empty; values taken over from the selection only become the tool values.
  const double v = edit->Value();
  const bool typed = !AdoptingValues && !ApplyingPreset && edit->Edit()->hasFocus();
  TFieldChange change;
  if (AdoptingValues)
    change.Coupled = ChangeToolField(Session_.Tools, field, v, false);
  else {
    // A value set while the user is not in the field is a step of its own; a preset opens one
    // step for all the fields it sets.
    bool ownStep = !ApplyingPreset;
    change =
        ToolFieldChanged(Doc, Session_.Tools, typed ? EditInProgress : ownStep, field, v, typed);
  }
  if (change.Coupled) {
    TLaySpinEdit *other = ToolFieldEdit(*change.Coupled);
    QSignalBlocker block(other);
    other->SetValue(v);
  }
  if (change.Changed.empty())
    return;
  PresetChanged = PresetChanged || ApplyingPreset;
  for (const TRect &r : change.Changed)
    View->InvalidateBoardRect(r);
  UpdateTitle();
  RequestUiRefresh();
}
