// Board commands of the main window (new, properties, delete, reorder, tabs), the active and
// visible layers, the tool-panel fields and the enabled state of commands.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include "app/Dialogs.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "editing/UiState.h"
#include "editing/LaySpinEdit.h"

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
  const TUiState st = ComputeUiState(Doc);
  const bool anySelected = st.AnySelected, ringSelected = st.RingSelected;
  const bool grouped = st.Grouped, connection = st.HasConnections;
  const bool clipboard = st.ClipboardFull, canUndo = st.CanUndo, canRedo = st.CanRedo;
  const bool history = st.HasViewHistory, hasObjects = st.HasObjects;

  // Only commands whose work is connected change their state here.
  auto gate = [](QAction *a, bool on) {
    if (a && a->property("available").toBool())
      a->setEnabled(on);
  };
  for (QAction *a : {TB_Copy,         TB_Cut,          TB_Delete,         TB_Duplizieren,
                     TB_Rotieren,     TB_HSpiegeln,    TB_VSpiegeln,      TB_AmRasterAusrichten,
                     Kopieren1,       Duplizieren1,    Ausschneiden1,     Loeschen1,
                     HSpiegeln1,      VSpiegeln1,      AndereSeite1,      AmRasterAusrichten1,
                     Rotieren1,       ZoomMarkierung1, TB_ZoomMarkierung, PM_Kopieren,
                     PM_Ausschneiden, PM_Duplizieren,  PM_Loeschen,       PM_Rotieren,
                     PM_HSpiegeln,    PM_VSpiegeln,    PM_AndereSeite})
    gate(a, anySelected);
  for (QMenu *m : {SetzeAufLayer1, PM_SetzeAufLayer})
    if (m->menuAction()->property("available").toBool())
      m->setEnabled(anySelected);
  for (QAction *a : {TB_Paste, Einfuegen1, PM_Einfuegen})
    gate(a, clipboard);
  for (QAction *a : {TB_Gruppieren, TB_Ausrichten, Gruppieren1, PM_Gruppieren})
    gate(a, st.CanGroup);
  for (QAction *a : {TB_GruppeAufloesen, GruppeAufheben1, PM_GruppeAufheben})
    gate(a, grouped);
  for (QAction *a : {TB_ClearConnections, LuftlinienEntfernen1})
    gate(a, connection);
  gate(TB_Undo, canUndo);
  gate(Rueckgaengig1, canUndo);
  gate(TB_Redo, canRedo);
  gate(Wiederherstellen1, canRedo);
  for (QAction *a : {TB_ZoomAlle, ZoomObjekte1, Allesmarkieren1})
    gate(a, hasObjects);
  for (QAction *a : {ZoomVorher1, TB_ZoomVorher})
    gate(a, history);
  gate(Kreisbogen1, ringSelected);
  gate(PM_Kreisbogen, ringSelected);

  // Board commands are the shell's own.
  const bool several = st.SeveralBoards;
  for (QAction *a : {Platineloeschen1, PlatineGanzRechts1, PlatineGanzLinks1, PlatineEinsRechts1,
                     PlatineEinsLinks1})
    a->setEnabled(several);
  const bool board = st.HasBoard;
  for (QAction *a : {Platineeinrichten1, Speichern1, Speichernunter1, TB_Speichern})
    a->setEnabled(board);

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

  // With nothing selected the fields show the values the user typed last.
  if (!anySelected)
    for (const auto &[field, value] : RememberedFieldValues(Session_.Tools))
      ToolFieldEdit(field)->SetValue(value / 100.0);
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
  // becomes empty.
  const double v = edit->Value();
  if (const auto coupled = ChangeToolField(Session_.Tools, field, v, edit->Edit()->hasFocus())) {
    TLaySpinEdit *other = ToolFieldEdit(*coupled);
    QSignalBlocker block(other);
    other->SetValue(v);
  }
}
