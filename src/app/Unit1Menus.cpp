// Construction of the main window's controls: menus, tool bar, tool panel, central area and
// status bar, with both interface texts.
//
// Every command is present from the start: the actions and menus come from the command table
// (app/CommandTable.cpp) with their captions, shortcuts, hints and enabling rules. This unit
// places them in the window and connects the commands the shell runs itself; the other units
// connect theirs.

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CommandTable.h"
#include "app/MacroPanel.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/widgets/HintLabel.h"
#include "app/widgets/LaySpinEdit.h"

namespace {
const char *const kLayerNamesDe[4] = {"K1", "B1", "K2", "B2"};
const char *const kLayerNamesEn[4] = {"C1", "S1", "C2", "S2"};
} // namespace

QString LayerCaption(int layer) {
  return QString::fromLatin1(Texts::Language == 1 ? kLayerNamesEn[layer - 1]
                                                  : kLayerNamesDe[layer - 1]);
}

void TForm1::CreateMenus() {
  BuildCommands(*this);

  // File. The recent files are shown once there are some; the separator after them too.
  const QList<QAction *> file = MenuDatei->actions();
  HistorySeparator = file[file.indexOf(Beenden1) - 1];
  HistorySeparator->setVisible(false);
  for (int i = 0; i < 4; ++i) {
    HistoryItem[i]->setVisible(false);
    connect(HistoryItem[i], &QAction::triggered, this, [this, i] { OpenRecent(i); });
  }
  connect(Neu1, &QAction::triggered, this, &TForm1::NewDocument);
  connect(Oeffnen1, &QAction::triggered, this, [this] { OpenCommand(false); });
  connect(Speichern1, &QAction::triggered, this, &TForm1::SaveLayout);
  connect(Speichernunter1, &QAction::triggered, this, &TForm1::SaveLayoutAs);
  connect(Autospeichern1, &QAction::triggered, this, &TForm1::ShowAutoSaveDialog);
  connect(Arbeitsverzeichnisse1, &QAction::triggered, this, &TForm1::ShowDirectoriesDialog);
  connect(Beenden1, &QAction::triggered, this, &QWidget::close);

  // Edit and Functions are connected by the editing unit, but for the design-rule check.
  connect(DesignRegeln1, &QAction::triggered, this, &TForm1::ShowDesignRuleCheck);

  // Board.
  connect(NeuePlatine1, &QAction::triggered, this, &TForm1::AddBoardCommand);
  connect(Platineeinrichten1, &QAction::triggered, this, &TForm1::BoardProperties);
  connect(Platineloeschen1, &QAction::triggered, this, &TForm1::DeleteBoardCommand);
  connect(PlatineGanzRechts1, &QAction::triggered, this,
          [this] { MoveBoardCommand(MoveBoardLast); });
  connect(PlatineGanzLinks1, &QAction::triggered, this,
          [this] { MoveBoardCommand(MoveBoardFirst); });
  connect(PlatineEinsRechts1, &QAction::triggered, this,
          [this] { MoveBoardCommand(MoveBoardRight); });
  connect(PlatineEinsLinks1, &QAction::triggered, this,
          [this] { MoveBoardCommand(MoveBoardLeft); });
  connect(Platinennachladen1, &QAction::triggered, this, [this] { OpenCommand(true); });

  // Options.
  LinealMM1->setChecked(true);
  connect(Makrobibliothek1, &QAction::triggered, this, &TForm1::SetMacroPanelVisible);
  connect(MakroStammverzeichnis1, &QAction::triggered, this, [this] {
    if (MacroPanel)
      MacroPanel->MakroVerzeichnis1Click();
  });
  connect(alsMakrospeichern1, &QAction::triggered, this, [this] {
    if (MacroPanel)
      MacroPanel->Makrospeichern1Click();
  });
  connect(Projektinfo1, &QAction::triggered, this, &TForm1::ShowProjectInfo);
  connect(Hinweistexte1, &QAction::triggered, this, &TForm1::SetHintsEnabled);
  // Optionen1Click: the check marks follow the state just before the menu opens.
  connect(Optionen1, &QMenu::aboutToShow, this, [this] {
    Makrobibliothek1->setChecked(P_Makro->isVisibleTo(this));
    Hinweistexte1->setChecked(Opt.Kurzhilfe);
    const int side = IsSide1(Doc.Cur.ActiveLayer) ? Doc.Cur.GroundPlane1 : Doc.Cur.GroundPlane2;
    AutoMasse1->setChecked(side != 0);
  });

  // Layer.
  auto *activeGroup = new QActionGroup(this);
  for (int l = 1; l <= 4; ++l) {
    activeGroup->addAction(AktivLayer[l - 1]);
    // B2Click / SB2Click
    connect(AktivLayer[l - 1], &QAction::triggered, this, [this, l] { SetActiveLayer(l); });
    connect(SichtbarLayer[l - 1], &QAction::triggered, this, [this, l] {
      SetViewLayer(l);
      UpdateLayerControls();
    });
  }
  connect(MenuLayer, &QMenu::aboutToShow, this, &TForm1::UpdateLayerControls); // MenuLayerClick

  // Help.
  connect(Info1, &QAction::triggered, this, &TForm1::ShowAbout);
  connect(Hilfethemen1, &QAction::triggered, this, &TForm1::ShowHelp);
}

void TForm1::CreateToolBar() {
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  FillToolBar(*this, ToolBar1);
  for (QAction *a : {TB_Ausrichten, TB_Zoom})
    if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(a)))
      b->setPopupMode(QToolButton::MenuButtonPopup);

  connect(TB_Neu, &QAction::triggered, this, &TForm1::NewDocument);
  connect(TB_Oeffnen, &QAction::triggered, this, [this] { OpenCommand(false); });
  connect(TB_Speichern, &QAction::triggered, this, &TForm1::SaveLayout);
  connect(TB_Makros, &QAction::triggered, this,
          [this] { SetMacroPanelVisible(!P_Makro->isVisibleTo(this)); });
  connect(TB_Projektinfo, &QAction::triggered, this, &TForm1::ShowProjectInfo);
}

void TForm1::CreateToolPanel() {
  P_Tools = new QWidget;
  P_Tools->setObjectName("P_Tools");
  auto *lay = new QVBoxLayout(P_Tools);
  lay->setContentsMargins(2, 2, 2, 2);
  lay->setSpacing(1);

  // A button of the panel for an action, named after it with "Button" appended.
  auto button = [lay](QAction *action, bool textOnly) {
    auto *b = new QToolButton;
    b->setObjectName(action->objectName() + "Button");
    b->setDefaultAction(action);
    if (textOnly)
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addWidget(b);
    return b;
  };
  ModeGroup = new QActionGroup(this);
  ModeGroup->setExclusive(true);
  QToolButton *pad = nullptr;
  for (QAction *a : {SB_Standard, SB_Zoom, SB_Line, SB_Circle, SB_SMDPad, SB_Ring, SB_Polygon,
                     SB_Vieleck, SB_LineText, SB_Connect, SB_AutoRoute, SB_Test, SB_Messen}) {
    ModeGroup->addAction(a);
    QToolButton *b = button(a, true);
    if (a == SB_Circle)
      pad = b;
  }
  button(SB_RealAnsicht, true);
  // Hovering a creation tool shows which fields it uses (SB_LineMouseEnter and friends).
  for (QAction *a : {SB_Line, SB_Ring, SB_Polygon, SB_Circle, SB_SMDPad})
    if (auto *b = P_Tools->findChild<QToolButton *>(a->objectName() + "Button"))
      b->installEventFilter(this);
  // The edit mode is the resting mode.
  SB_Standard->setChecked(true);

  // Pad shapes (drop-down of the pad button). The drop-down menu is a window of its own that
  // is only shown on demand; F12 must also work while it is closed.
  addAction(Durchkontaktierung1);
  pad->setMenu(PadFormPopup);
  pad->setPopupMode(QToolButton::MenuButtonPopup);

  // Fields; a preset container's drop-down button beside its first field.
  auto field = [lay](TLaySpinEdit *&slot, const char *name, const QString &label,
                     const QString &hint, QToolButton *container = nullptr) {
    auto *l = new QLabel(label);
    l->setObjectName(QString("L_") + name);
    lay->addWidget(l);
    slot = new TLaySpinEdit;
    slot->setObjectName(name);
    slot->SetCaptionLabel(l);
    SetHint(slot, hint);
    if (!container) {
      lay->addWidget(slot);
      return;
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(slot, 1);
    row->addWidget(container);
    lay->addLayout(row);
  };
  lay->addSpacing(6);
  SB_LineContainer =
      CreateContainerButton("SB_LineContainer", LinienPopup,
                            Tx("|Containerfunktion für Leiterbahnen", "|Track container"));
  SB_LoetaugenContainer = CreateContainerButton(
      "SB_LoetaugenContainer", LA_Popup, Tx("|Containerfunktion für Lötaugen", "|Pad container"));
  SB_SMDContainer = CreateContainerButton(
      "SB_SMDContainer", SMD_Popup, Tx("|Containerfunktion für SMD-Pads", "|SMD pad container"));
  field(SE_Breite, "SE_Breite", Tx("Breite [mm]", "Width [mm]"),
        Tx("|Breite von Leiterbahnen, Flächenrändern und Kreisringen",
           "|Width of tracks, area outlines and circles"),
        SB_LineContainer);
  field(SE_Aussen, "SE_Aussen", Tx("Lötauge [mm]", "Pad [mm]"),
        Tx("|Aussendurchmesser der Lötaugen", "|Outer diameter of pads"), SB_LoetaugenContainer);
  field(SE_Innen, "SE_Innen", Tx("Bohrung [mm]", "Drill [mm]"),
        Tx("|Bohrdurchmesser der Lötaugen", "|Drill diameter of pads"));
  field(SE_SMDPad_X, "SE_SMDPad_X", Tx("SMD X [mm]", "SMD X [mm]"),
        Tx("|Breite der SMD-Pads", "|Width of SMD pads"), SB_SMDContainer);
  field(SE_SMDPad_Y, "SE_SMDPad_Y", Tx("SMD Y [mm]", "SMD Y [mm]"),
        Tx("|Höhe der SMD-Pads", "|Height of SMD pads"));
  lay->addSpacing(6);
  button(SB_AutoMasse, false);
  field(SE_FreistanzOffset, "SE_FreistanzOffset", Tx("Abstand [mm]", "Clearance [mm]"),
        Tx("Freistanzbreite|Breite der Freistanzung in der AutoMasse",
           "Distance|Distance from ground plane"));
  // Keep-out areas: pressing it selects the area tool; shown only with the clearance field.
  SperrflaecheButton = button(SB_Sperrflaeche, false);
  // The clearance field and the keep-out button come and go with the ground plane; their room
  // stays, so that neither the controls below them nor the window move or grow.
  for (QWidget *w : {static_cast<QWidget *>(SE_FreistanzOffset),
                     static_cast<QWidget *>(SE_FreistanzOffset->CaptionLabel()),
                     static_cast<QWidget *>(SperrflaecheButton)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  lay->addSpacing(6);
  button(SB_Raster, false)->setPopupMode(QToolButton::InstantPopup); // a click opens the menu
  lay->addStretch(1);

  for (TLaySpinEdit *f :
       {SE_Breite, SE_Aussen, SE_Innen, SE_SMDPad_X, SE_SMDPad_Y, SE_FreistanzOffset}) {
    f->Min = 0.0;
    f->Max = 99.9;
    f->Step = 0.1;
    f->NachkommaStellen = f == SE_FreistanzOffset ? 2 : 1;
    connect(f, &TLaySpinEdit::OnEditEnter, this, [this] { EditInProgress = true; }); // SE_Enter
    connect(f, &TLaySpinEdit::OnEditChange, this, [this, f] { SE_Change(f); });
    connect(f, &TLaySpinEdit::OnEditExit, this, [this, f] {
      SE_Change(f);
      EditInProgress = false;
    });
  }
  SE_FreistanzOffset->Step = 0.05;
  // SMD pads in hundredths up to 9.99 mm, so that their sizes keep the 3 or 4 characters the
  // SMD presets are read back with; a pad has an outer diameter of at least 0.1 mm.
  for (TLaySpinEdit *f : {SE_SMDPad_X, SE_SMDPad_Y}) {
    f->Min = 0.01;
    f->Max = 9.99;
    f->Step = 0.01;
    f->NachkommaStellen = 2;
  }
  SE_Aussen->Min = 0.1;
}

void TForm1::CreateCentralArea() {
  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setObjectName("Splitter1");
  // The macro library, right of the drawing area; at least 143 pixels wide.
  P_Makro = new QWidget;
  P_Makro->setObjectName("P_Makro");
  P_Makro->setMinimumWidth(143);
  auto *ml = new QVBoxLayout(P_Makro);
  ml->setContentsMargins(2, 2, 2, 2);
  MacroPanel = new TMacroPanel(*this, P_Makro);
  ml->addWidget(MacroPanel);

  P_View = new QWidget;
  P_View->setObjectName("P_View");
  auto *vl = new QVBoxLayout(P_View);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->setSpacing(0);
  ViewGrid = new QGridLayout;
  ViewGrid->setContentsMargins(0, 0, 0, 0);
  ViewGrid->setSpacing(0);
  ScrollBoxEx1 = new QScrollArea;
  ScrollBoxEx1->setObjectName("ScrollBoxEx1");
  ScrollBoxEx1->setBackgroundRole(QPalette::Dark);
  ScrollBoxEx1->setFocusPolicy(Qt::StrongFocus);
  ViewGrid->addWidget(ScrollBoxEx1, 1, 1);
  ViewGrid->setRowStretch(1, 1);
  ViewGrid->setColumnStretch(1, 1);
  vl->addLayout(ViewGrid, 1);
  TabControl1 = new QTabBar;
  TabControl1->setObjectName("TabControl1");
  TabControl1->setShape(QTabBar::RoundedSouth);
  TabControl1->setExpanding(false);
  TabControl1->setContextMenuPolicy(Qt::CustomContextMenu);
  vl->addWidget(TabControl1);
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index < int(Doc.Boards.size()) && index != Doc.CurrentBoard &&
        !RebuildingTabs)
      SwitchBoard(Doc, index);
  });
  connect(TabControl1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
    RefreshUiState();
    TabPopup->popup(TabControl1->mapToGlobal(p));
  });

  auto *left = new QWidget;
  auto *hl = new QHBoxLayout(left);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->setSpacing(0);
  hl->addWidget(P_Tools);
  hl->addWidget(P_View, 1);
  Splitter1->addWidget(left);
  Splitter1->addWidget(P_Makro);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setCollapsible(0, false);
  Splitter1->setCollapsible(1, false);
  setCentralWidget(Splitter1);
  P_Makro->hide();

  ScrollViewport = ScrollBoxEx1->viewport();
  ScrollBoxEx1->installEventFilter(this);
  ScrollViewport->installEventFilter(this);
}

void TForm1::CreateStatusBar() {
  QStatusBar *sb = statusBar();
  sb->setObjectName("StatusBar1");
  sb->setSizeGripEnabled(true);
  // Two rows, as tall as the hint label's two lines: the captions "aktiv" and "sichtbar" above
  // their layer buttons, so that the hint keeps the room for its text.
  auto *box = new QWidget;
  auto *grid = new QGridLayout(box);
  grid->setContentsMargins(2, 0, 2, 0);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(0);
  L_Aktiv = new QLabel(Tx("aktiv", "active"));
  L_Aktiv->setObjectName("L_Aktiv");
  grid->addWidget(L_Aktiv, 0, 0, 1, 4);
  auto *radios = new QButtonGroup(this);
  const char *const rbNames[4] = {"RB_K1", "RB_B1", "RB_K2", "RB_B2"};
  const char *const sbNames[4] = {"SB_K1", "SB_B1", "SB_K2", "SB_B2"};
  for (int l = 1; l <= 4; ++l) {
    auto *rb = new QRadioButton(LayerCaption(l));
    rb->setObjectName(rbNames[l - 1]);
    rb->setFocusPolicy(Qt::NoFocus);
    SetHint(rb, Tx("|Aktiver Layer (F1..F4)", "|Active layer (F1..F4)"));
    radios->addButton(rb, l);
    RB_Layer[l - 1] = rb;
    grid->addWidget(rb, 1, l - 1);
    // RB_K1Click
    connect(rb, &QRadioButton::clicked, this, [this, l] { SetActiveLayer(l); });
  }
  grid->setColumnMinimumWidth(4, 8);
  L_Sichtbar = new QLabel(Tx("sichtbar", "visible"));
  L_Sichtbar->setObjectName("L_Sichtbar");
  grid->addWidget(L_Sichtbar, 0, 5, 1, 4);
  for (int l = 1; l <= 4; ++l) {
    auto *b = new QToolButton;
    b->setObjectName(sbNames[l - 1]);
    b->setText(LayerCaption(l));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, l % 2 == 1 ? Qt::black : Qt::red);
    b->setPalette(pal);
    SetHint(b, Tx("|Sichtbarkeit des Layers (F5..F8); fett = sichtbar",
                  "|Visibility of the layer (F5..F8); bold = visible"));
    SB_Layer[l - 1] = b;
    grid->addWidget(b, 1, 4 + l);
    connect(b, &QToolButton::clicked, this, [this, l] { ToggleLayerVisibility(l); });
  }
  sb->addWidget(box);
  L_Groesse = new QLabel;
  L_Groesse->setObjectName("L_Groesse");
  L_Groesse->setFrameShape(QFrame::StyledPanel);
  L_Groesse->setMinimumWidth(110);
  L_Groesse->setAlignment(Qt::AlignCenter);
  sb->addWidget(L_Groesse);
  // Two lines: a hint's two pieces each get one.
  L_Hilfetext = new THintLabel;
  L_Hilfetext->setObjectName("L_Hilfetext");
  L_Hilfetext->setFrameShape(QFrame::StyledPanel);
  L_Hilfetext->setMinimumWidth(100);
  L_Hilfetext->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sb->addWidget(L_Hilfetext, 1);
}

void TForm1::CreatePopupMenus() {
  // The menus come with the command table; here the parts that change at run time.
  auto separator = [](QMenu *menu, const char *name) {
    return menu->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
  };
  R_Trenner = separator(RasterPopup, "R_Trenner");
  auto *subGroup = new QActionGroup(this);
  for (QAction *a : RasterMarkierung)
    subGroup->addAction(a);
  QMenu *const presets[3] = {LinienPopup, LA_Popup, SMD_Popup};
  const char *const separators[3] = {"L_Trenner", "LA_Trenner", "SMD_Trenner"};
  for (int i = 0; i < 3; ++i) {
    PresetSeparator[i] = separator(presets[i], separators[i]);
    PresetSeparator[i]->setVisible(false); // shown while there are entries
  }
}
