// Board commands of the main window (new, properties, delete, reorder, tabs), the active and
// visible layers, the tool-panel fields and the enabled state of commands.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include "app/CommandTable.h"
#include "app/Dialogs.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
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
  RefreshUiState();
}

void TForm1::AddBoardCommand() {
  NewBoard(Doc, DefaultBoardName(Texts::Language, int(Doc.Boards.size()) + 1));
  RebuildTabs();
  CurrentBoardChanged();
  BoardProperties();
  Doc.Modified = true;
  RefreshUiState();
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
  RebuildTabs();
  UpdateSizeLabel();
  emit BoardGeometryChanged();
  Doc.NotifyView();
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
  RebuildTabs();
  CurrentBoardChanged();
}

void TForm1::MoveBoardCommand(void (*move)(TDocument &)) {
  move(Doc);
  RebuildTabs();
  CurrentBoardChanged();
}

void TForm1::SetActiveLayer(int layer) {
  if (layer < 1 || layer > 4)
    return;
  ::SetActiveLayer(Doc, layer);
  UpdateLayerControls();
  RefreshUiState();
  Doc.NotifyView();
}

void TForm1::SetViewLayer(int layer) {
  if (layer < 1 || layer > 4)
    return;
  ::SetViewLayer(Doc, layer);
  UpdateLayerControls();
  RefreshUiState(); // hiding a layer deselects its objects
  Doc.NotifyView();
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
  RefreshUiState();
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
  const TUiState st = ComputeUiState(Doc);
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

  // With nothing selected the fields show the values the user typed last.
  if (!anySelected) {
    if (Tool.TrackWidth != Remembered.TrackWidth)
      SE_Breite->SetValue(Remembered.TrackWidth / 100.0);
    if (Tool.OuterDiameter != Remembered.OuterDiameter)
      SE_Aussen->SetValue(Remembered.OuterDiameter / 100.0);
    if (Tool.DrillDiameter != Remembered.DrillDiameter)
      SE_Innen->SetValue(Remembered.DrillDiameter / 100.0);
    if (Tool.SmdWidth != Remembered.SmdWidth)
      SE_SMDPad_X->SetValue(Remembered.SmdWidth / 100.0);
    if (Tool.SmdHeight != Remembered.SmdHeight)
      SE_SMDPad_Y->SetValue(Remembered.SmdHeight / 100.0);
  }
}

void TForm1::SE_Change(TLaySpinEdit *field) {
  const double v = field->Value();
  const int32_t hundredths = int32_t(std::nearbyint(v * 100.0));
  if (field == SE_Breite) {
    Tool.TrackWidth = hundredths;
  } else if (field == SE_Aussen || field == SE_Innen) {
    // Diameters are kept in 1/100 mm here; the pad radii are half of them.
    if (field == SE_Aussen)
      Tool.OuterDiameter = hundredths;
    else
      Tool.DrillDiameter = hundredths;
    if (Tool.DrillDiameter > Tool.OuterDiameter) {
      TLaySpinEdit *other = field == SE_Aussen ? SE_Innen : SE_Aussen;
      if (field == SE_Aussen)
        Tool.DrillDiameter = hundredths;
      else
        Tool.OuterDiameter = hundredths;
      QSignalBlocker block(other);
      other->SetValue(v);
    }
  } else if (field == SE_SMDPad_X) {
    Tool.SmdWidth = hundredths;
  } else if (field == SE_SMDPad_Y) {
    Tool.SmdHeight = hundredths;
  } else if (field == SE_FreistanzOffset) {
    CurrentClearance = hundredths;
    return;
  }
  // Typed or spun values are remembered for when the selection becomes empty.
  if (field->Edit()->hasFocus()) {
    if (field == SE_Breite)
      Remembered.TrackWidth = Tool.TrackWidth;
    if (field == SE_Aussen || field == SE_Innen) {
      Remembered.OuterDiameter = Tool.OuterDiameter;
      Remembered.DrillDiameter = Tool.DrillDiameter;
    }
    if (field == SE_SMDPad_X || field == SE_SMDPad_Y) {
      Remembered.SmdWidth = Tool.SmdWidth;
      Remembered.SmdHeight = Tool.SmdHeight;
    }
  }
}
