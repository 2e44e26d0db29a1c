// The drawing area and the view commands of the main window: zoom, grid, rulers, overview,
// ground plane, photoview, scanned copy, colours.

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/BoardView.h"
#include "app/ColorDlg.h"
#include "app/LayerInfoDlg.h"
#include "app/MsgBox.h"
#include "app/RealAnsichtDlg.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "app/VorlageDlg.h"
#include "app/widgets/LaySpinEdit.h"
#include "editing/EditCommands.h"
#include "model/Common.h"
#include "model/Rounding.h"
#include "view/GroundPlane.h"

namespace {
bool GroundPlaneOfActiveSide(const TDocument &doc) {
  return GroundPlaneOn(doc.Cur, doc.Cur.ActiveLayer);
}
void SetGroundPlaneOfActiveSide(TDocument &doc, bool on) {
  SetGroundPlane(doc.Cur, doc.Cur.ActiveLayer, on);
}
} // namespace

void TForm1::CreateDrawingArea() {
  // The view listens to the document for its repaint notices itself.
  auto *view = new TBoardView(Doc, ScrollBoxEx1, this);
  View = view;
  view->Language = Texts::Language;
  PaintBox1 = view->Canvas;
  ViewGrid->addWidget(view->HScalePaintBox, 0, 0, 1, 2);
  ViewGrid->addWidget(view->VScalePaintbox, 1, 0);
  if (auto *tools = qobject_cast<QVBoxLayout *>(P_Tools->layout()))
    tools->addWidget(view->Overview, 0, Qt::AlignHCenter);
  // The pointer position: x above y, in the status bar's first place.
  auto *position = new QWidget;
  position->setObjectName("P_Position");
  auto *pl = new QVBoxLayout(position);
  pl->setContentsMargins(2, 0, 2, 0);
  pl->setSpacing(0);
  pl->addWidget(view->L_XPos);
  pl->addWidget(view->L_YPos);
  statusBar()->insertWidget(0, position);
  view->UiStateChanged = [this] { RequestUiRefresh(); };
  // The tools get the drawing area's mouse events and the tool mode of the panel.
  auto *tools = new TViewToolHost(*view, L_Hilfetext);
  tools->Machine.AttachTools(Session().Tools);
  tools->Machine.AttachNodeContext(Session().NodeContext);
  RegisterTools(tools->Machine);
  // A tool button: the selection is dropped and the button's mode starts.
  connect(ModeGroup, &QActionGroup::triggered, tools, [this, tools](QAction *a) {
    const int mode = a->data().toInt();
    if (mode < 0) // a button of the panel that is no tool mode
      return;
    DeselectAll(Doc);
    tools->Machine.SetMode(TToolMode(mode));
    RequestUiRefresh();
  });
  // A tool leaving for another mode presses that mode's button; a mode without one (or whose
  // button is not enabled, as the zoom tool held by the space bar) is only marked.
  tools->ModeSelector = [this, tools](TToolMode mode) {
    for (QAction *a : ModeGroup->actions())
      if (a->data().toInt() == int(mode)) {
        if (a->isEnabled()) {
          a->trigger();
          return;
        }
        a->setChecked(true);
        break;
      }
    tools->Machine.SetMode(mode);
    RequestUiRefresh();
  };

  connect(this, &TForm1::BoardGeometryChanged, view, [view] { view->SyncFromDocument(); });
  connect(this, &TForm1::BoardViewRestored, view, [this, view, tools] {
    tools->Machine.Cancel(); // what a tool had begun belongs to the board that went
    view->SyncFromDocument();
    view->ReloadScannedCopies(isVisible());
    if (SB_Raster)
      SB_Raster->setText(GridCaption(Doc.Cur.Grid));
    if (SB_AutoMasse)
      SB_AutoMasse->setChecked(GroundPlaneOfActiveSide(Doc));
  });
  view->SyncFromDocument();
}

// The clearance field and the keep-out button are shown while the active side's ground plane
// is on.
void TForm1::ShowClearanceControls() {
  const bool plane = GroundPlaneOfActiveSide(Doc);
  if (SE_FreistanzOffset)
    SE_FreistanzOffset->setVisible(plane);
  if (SperrflaecheButton)
    SperrflaecheButton->setVisible(plane);
}

void TForm1::ConnectViewCommands() {
  TBoardView *view = View;
  // Options read at start-up.
  view->GridVisible = Opt.RasterSichtbar;
  view->GridSubdivision = Opt.RasterMarkierung;
  view->SetOverviewShown(Opt.PlatinenZoom);
  view->SchemeIndex = std::clamp(Opt.Farbschema, 0, 3);
  // The layer buttons show their layer's colour on the background colour.
  auto layerButtonColors = [this, view] {
    const TColorScheme &c = view->Colors();
    for (int l = 1; l <= 4; ++l)
      if (QToolButton *b = SB_Layer[size_t(l - 1)])
        b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background-color: %2; }")
                             .arg(c.LayerColor(l).name(), c.Color(csBackground).name()));
  };
  view->SetColors(view->Schemes.Schemes[size_t(view->SchemeIndex)]);
  layerButtonColors();

  // Zoom commands; each remembers the view it leaves.
  auto zoom = [this, view](void (TBoardView::*cmd)()) {
    return [this, view, cmd] {
      view->PushViewHistory();
      (view->*cmd)();
    };
  };
  for (QAction *a : {ZoomPlatine1, TB_ZoomPlatine})
    connect(a, &QAction::triggered, this, zoom(&TBoardView::ZoomBoard));
  for (QAction *a : {ZoomObjekte1, TB_ZoomAlle})
    connect(a, &QAction::triggered, this, zoom(&TBoardView::ZoomObjects));
  for (QAction *a : {ZoomMarkierung1, TB_ZoomMarkierung})
    connect(a, &QAction::triggered, this, zoom(&TBoardView::ZoomSelection));
  for (QAction *a : {ZoomVorher1, TB_ZoomVorher})
    connect(a, &QAction::triggered, this, [view] { view->ZoomPrevious(); });
  for (QAction *a : {Neuzeichnen1, TB_Neuzeichnen})
    connect(a, &QAction::triggered, this, [view] { view->RedrawView(); });
  // The tool bar's zoom button offers these commands: a click opens its menu.
  if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(TB_Zoom)))
    b->setPopupMode(QToolButton::InstantPopup);

  // Grid: value from the grid menu's items (Tag in nanometres), lines and subdivisions.
  connect(RasterPopup, &QMenu::triggered, this, [this, view](QAction *a) {
    bool ok = false;
    const qlonglong tag = a->data().toLongLong(&ok);
    if (!ok || a == NeuesRaster1 || a == RasterEntfernen1 || a == RasterSichtbar1 ||
        std::find(RasterMarkierung.begin(), RasterMarkierung.end(), a) != RasterMarkierung.end())
      return;
    view->SetGrid(GridFromTag(tag));
    SB_Raster->setText(GridCaption(Doc.Cur.Grid));
  });
  SB_Raster->setText(GridCaption(Doc.Cur.Grid));
  // Opening the grid menu marks the entries of the current grid (RasterPopupPopup).
  connect(RasterSichtbar1, &QAction::toggled, this, [this, view](bool on) {
    view->GridVisible = on;
    Opt.RasterSichtbar = on;
    view->RedrawView();
  });
  for (QAction *a : RasterMarkierung)
    connect(a, &QAction::triggered, this, [this, view, a] {
      a->setChecked(true);
      view->GridSubdivision = a->data().toInt();
      Opt.RasterMarkierung = view->GridSubdivision;
      view->RedrawView();
    });

  // Rulers and overview.
  for (QAction *a : {LinealMM1, LinealZoll1})
    connect(a, &QAction::triggered, this, [view, a] { view->SetInchUnit(a->data().toInt() == 2); });
  connect(view->SB_Einheit, &QToolButton::clicked, this, [this, view] {
    LinealZoll1->setChecked(view->InchUnit);
    LinealMM1->setChecked(!view->InchUnit);
  });
  connect(PlatinenZoom1, &QAction::toggled, this, [this, view](bool on) {
    view->SetOverviewShown(on);
    Opt.PlatinenZoom = on;
  });

  // "Nullpunkt setzen": the origin at the point where the pop-up menu was opened.
  connect(PM_Nullpunkt, &QAction::triggered, this,
          [view] { view->SetOrigin(view->ScreenToBoard(view->Canvas->LastContextPos, true)); });

  // Ground plane of the active side: the button marks the document modified, the menu not.
  connect(SB_AutoMasse, &QAction::triggered, this, [this, view](bool on) {
    SetGroundPlaneOfActiveSide(Doc, on);
    SB_Sperrflaeche->setChecked(false);
    ShowClearanceControls();
    view->RedrawView();
    Doc.Modified = true;
    UpdateTitle();
  });
  connect(AutoMasse1, &QAction::triggered, this, [this, view] {
    SetGroundPlaneOfActiveSide(Doc, !GroundPlaneOfActiveSide(Doc));
    SB_AutoMasse->setChecked(GroundPlaneOfActiveSide(Doc));
    ShowClearanceControls();
    view->RedrawView();
  });
  SB_AutoMasse->setChecked(GroundPlaneOfActiveSide(Doc));
  ShowClearanceControls();

  // Keep-out areas: the button selects the area tool and stays down while new areas are to
  // become keep-out areas; every tool button releases it.
  connect(SB_Sperrflaeche, &QAction::triggered, this, [this](bool on) {
    if (!on)
      return;
    SB_Polygon->trigger();
    SB_Sperrflaeche->setChecked(true);
  });
  connect(ModeGroup, &QActionGroup::triggered, this,
          [this] { SB_Sperrflaeche->setChecked(false); });

  // Clearance of the selected objects: 0..5 mm in steps of 0.1 mm; one undo step per visit of
  // the field.
  SE_FreistanzOffset->Min = 0.0;
  SE_FreistanzOffset->Max = 5.0;
  SE_FreistanzOffset->Step = 0.1;
  auto firstChange = std::make_shared<bool>(false);
  connect(SE_FreistanzOffset, &TLaySpinEdit::OnEditEnter, this,
          [firstChange] { *firstChange = true; });
  connect(SE_FreistanzOffset, &TLaySpinEdit::OnEditExit, this,
          [firstChange] { *firstChange = false; });
  connect(SE_FreistanzOffset, &TLaySpinEdit::OnEditChange, this, [this, view, firstChange] {
    const int32_t clearance = rnd(SE_FreistanzOffset->Value() * 100.0);
    CurrentClearance = clearance;
    if (ApplyClearanceToSelection(Doc, clearance, *firstChange,
                                  [view](size_t i) { view->InvalidateObject(i); }))
      UpdateTitle();
  });

  // Photoview.
  auto *photo = new TRealAnsichtDlg(this);
  auto photoChanged = [this, view, photo](bool showHide) {
    const bool side2 = photo->Side() == 2;
    view->PhotoSide = photo->Side();
    view->PhotoSilk = photo->CB_Bestueckung->isChecked();
    view->PhotoXRay = photo->CB_XRay->isChecked();
    view->V.SetClientSize(ScrollBoxEx1->viewport()->width(), ScrollBoxEx1->viewport()->height());
    const bool mirrored = view->Photoview && side2;
    if (mirrored != view->V.T.Mirrored || (showHide && side2))
      view->SetMirrored(mirrored);
    view->PlaceOriginMarker();
    view->RedrawView();
    view->UpdateBoardOverview();
  };
  connect(photo, &TRealAnsichtDlg::OptionsChanged, this, [photoChanged] { photoChanged(false); });
  connect(SB_RealAnsicht, &QAction::triggered, this, [this, view, photo, photoChanged] {
    if (SB_Zoom)
      SB_Zoom->setChecked(true);
    DeselectAll(Doc);
    view->Photoview = true;
    photo->show();
    photoChanged(true);
  });
  auto endPhotoview = [view, photo, photoChanged] {
    if (!view->Photoview)
      return;
    view->Photoview = false;
    photo->hide();
    photoChanged(true);
  };
  connect(ModeGroup, &QActionGroup::triggered, this, [endPhotoview] { endPhotoview(); });
  connect(photo, &TRealAnsichtDlg::ClosedByUser, this, [this, endPhotoview] {
    endPhotoview();
    if (SB_Standard)
      SB_Standard->setChecked(true);
  });

  // Colours.
  connect(Farbendefinieren1, &QAction::triggered, this, [this, view, layerButtonColors] {
    TColor_Dlg dlg(
        view->Schemes, [view](const TColorScheme &s) { view->SetColors(s); }, this);
    TColorScheme current = view->Colors();
    dlg.Run(current, view->SchemeIndex);
    view->SetColors(current);
    Opt.Farbschema = view->SchemeIndex;
    layerButtonColors();
  });

  // Layer legend.
  auto *info = new QToolButton;
  info->setObjectName("SB_LayerInfo");
  info->setText("?");
  statusBar()->addPermanentWidget(info);
  connect(info, &QToolButton::clicked, this, [this, view] {
    TLayerInfo dlg(view->Colors(), this);
    ExecDialog(dlg);
  });

  // Scanned copy.
  auto *copyDlg = new TVorlageDlg(*view, this);
  copyDlg->LastFolder = VorlageDir;
  connect(copyDlg, &TVorlageDlg::Changed, this, [this, view](int side) {
    if ((side == 2) == IsSide2(Doc.Cur.ActiveLayer))
      view->RedrawView();
  });
  for (QAction *a : {Vorlage1, TB_Vorlage})
    connect(a, &QAction::triggered, this, [this, copyDlg] {
      copyDlg->Execute(IsSide2(Doc.Cur.ActiveLayer) ? 2 : 1);
      Doc.Modified = true;
      UpdateTitle();
    });
}
