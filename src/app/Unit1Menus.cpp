// Construction of the main window's controls: menus, tool bar, tool panel, central area and
// status bar, with both interface texts.
//
// Every command is present from the start. Commands whose work is done elsewhere are created
// disabled and get enabled by the unit that connects them; RefreshUiState only manages the
// enabled state of actions marked available (see MarkAvailable).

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
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Texts.h"
#include "app/ToolIcons.h"
#include "app/Unit1.h"
#include "editing/LaySpinEdit.h"

namespace {
QAction *NewAction(QObject *owner, const char *name, const QString &caption,
                   const QKeySequence &key = {}) {
  auto *a = new QAction(caption, owner);
  a->setObjectName(name);
  if (!key.isEmpty())
    a->setShortcut(key);
  a->setEnabled(false);
  return a;
}

QMenu *NewMenu(QWidget *parent, const char *name, const QString &caption) {
  auto *m = new QMenu(caption, parent);
  m->setObjectName(name);
  return m;
}

const char *const kLayerNamesDe[4] = {"K1", "B1", "K2", "B2"};
const char *const kLayerNamesEn[4] = {"C1", "S1", "C2", "S2"};
} // namespace

QString LayerCaption(int layer) {
  return QString::fromLatin1(Texts::Language == 1 ? kLayerNamesEn[layer - 1]
                                                  : kLayerNamesDe[layer - 1]);
}

void TForm1::MarkAvailable(QAction *action, bool available) {
  action->setProperty("available", available);
}

void TForm1::CreateMenus() {
  QMenuBar *bar = menuBar();

  // File.
  MenuDatei = NewMenu(bar, "MenuDatei", Tx("&Datei", "&File"));
  Neu1 = NewAction(this, "Neu1", Tx("&Neu...", "&New..."));
  // The File menu commands have no shortcuts; they are reached through the menu and tool bar.
  Oeffnen1 = NewAction(this, "Oeffnen1", Tx("Ö&ffnen...", "&Open..."));
  Speichern1 = NewAction(this, "Speichern1", Tx("&Speichern", "&Save"));
  Speichernunter1 = NewAction(this, "Speichernunter1", Tx("Speichern &unter...", "S&ave as..."));
  alsMakrospeichern1 =
      NewAction(this, "alsMakrospeichern1", Tx("als &Makro speichern...", "Save as &macro..."));
  Autospeichern1 = NewAction(this, "Autospeichern1", Tx("&Autospeichern...", "&AutoSave..."));
  Exportieren1 = NewMenu(this, "Exportieren1", Tx("&Exportieren", "E&xport"));
  GerberFormat1 = NewAction(this, "GerberFormat1", Tx("&Gerber-Format...", "&Gerber export..."));
  Bohrdaten1 =
      NewAction(this, "Bohrdaten1", Tx("&Bohrdaten (Excellon)...", "&Drill data (Excellon)..."));
  ExportBitmap1 = NewAction(this, "ExportBitmap1", "Bitmap (*.bmp)...");
  ExportGIF1 = NewAction(this, "ExportGIF1", "GIF (*.gif)...");
  ExportEMF1 = NewAction(this, "ExportEMF1", "EMF (*.emf)...");
  Exportieren1->addActions({GerberFormat1, Bohrdaten1, ExportBitmap1, ExportGIF1, ExportEMF1});
  Arbeitsverzeichnisse1 =
      NewAction(this, "Arbeitsverzeichnisse1", Tx("Arbeitsverzeichnisse...", "Directories..."));
  Druckereinrichtung1 =
      NewAction(this, "Druckereinrichtung1", Tx("D&ruckereinrichtung...", "P&rinter Setup..."));
  Drucken1 = NewAction(this, "Drucken1", Tx("&Drucken...", "&Print..."));
  Beenden1 = NewAction(this, "Beenden1", Tx("&Beenden", "E&xit"));
  MenuDatei->addActions({Neu1, Oeffnen1, Speichern1, Speichernunter1, alsMakrospeichern1});
  MenuDatei->addSeparator();
  MenuDatei->addAction(Autospeichern1);
  MenuDatei->addMenu(Exportieren1);
  MenuDatei->addAction(Arbeitsverzeichnisse1);
  MenuDatei->addSeparator();
  MenuDatei->addActions({Druckereinrichtung1, Drucken1});
  MenuDatei->addSeparator();
  for (int i = 0; i < 4; ++i) {
    HistoryItem[i] = NewAction(this, QString("History%1").arg(i + 1).toLatin1().constData(),
                               QString("&%1 ").arg(i + 1));
    HistoryItem[i]->setEnabled(true);
    HistoryItem[i]->setVisible(false);
    MenuDatei->addAction(HistoryItem[i]);
    connect(HistoryItem[i], &QAction::triggered, this, [this, i] { OpenRecent(i); });
  }
  HistorySeparator = MenuDatei->addSeparator();
  HistorySeparator->setVisible(false);
  MenuDatei->addAction(Beenden1);
  bar->addMenu(MenuDatei);
  for (QAction *a : {Neu1, Oeffnen1, Speichern1, Speichernunter1, Autospeichern1,
                     Arbeitsverzeichnisse1, Beenden1})
    a->setEnabled(true);
  connect(Neu1, &QAction::triggered, this, &TForm1::NewDocument);
  connect(Oeffnen1, &QAction::triggered, this, [this] { OpenCommand(false); });
  connect(Speichern1, &QAction::triggered, this, &TForm1::SaveLayout);
  connect(Speichernunter1, &QAction::triggered, this, &TForm1::SaveLayoutAs);
  connect(Autospeichern1, &QAction::triggered, this, &TForm1::ShowAutoSaveDialog);
  connect(Arbeitsverzeichnisse1, &QAction::triggered, this, &TForm1::ShowDirectoriesDialog);
  connect(Beenden1, &QAction::triggered, this, &QWidget::close);

  // Edit (the commands are connected by the editing unit).
  MenuBearbeiten = NewMenu(bar, "MenuBearbeiten", Tx("&Bearbeiten", "&Edit"));
  Rueckgaengig1 =
      NewAction(this, "Rueckgaengig1", Tx("Rückgängig", "&Undo"), QKeySequence("Ctrl+Z"));
  Wiederherstellen1 =
      NewAction(this, "Wiederherstellen1", Tx("Wiederherstellen", "&Redo"), QKeySequence("Ctrl+Y"));
  Kopieren1 = NewAction(this, "Kopieren1", Tx("&Kopieren", "C&opy"), QKeySequence("Ctrl+C"));
  Ausschneiden1 =
      NewAction(this, "Ausschneiden1", Tx("&Ausschneiden", "&Cut"), QKeySequence("Ctrl+X"));
  Einfuegen1 = NewAction(this, "Einfuegen1", Tx("&Einfügen", "&Paste"), QKeySequence("Ctrl+V"));
  Duplizieren1 =
      NewAction(this, "Duplizieren1", Tx("D&uplizieren", "D&uplicate"), QKeySequence("Ctrl+D"));
  Loeschen1 = NewAction(this, "Loeschen1", Tx("&Löschen  [Entf]", "&Delete [Del]"));
  Allesmarkieren1 = NewAction(this, "Allesmarkieren1", Tx("Alles &markieren", "Select &all"),
                              QKeySequence("Ctrl+A"));
  MenuBearbeiten->addActions({Rueckgaengig1, Wiederherstellen1});
  MenuBearbeiten->addSeparator();
  MenuBearbeiten->addActions({Kopieren1, Ausschneiden1, Einfuegen1, Duplizieren1, Loeschen1});
  MenuBearbeiten->addSeparator();
  MenuBearbeiten->addAction(Allesmarkieren1);
  bar->addMenu(MenuBearbeiten);

  // Board; the same actions form the pop-up menu of the tabs.
  MenuPlatine = NewMenu(bar, "MenuPlatine", Tx("&Platine", "&Board"));
  NeuePlatine1 = NewAction(this, "NeuePlatine1", Tx("&Neue Platine...", "&Add new board..."));
  Platineeinrichten1 =
      NewAction(this, "Platineeinrichten1", Tx("Platine &einrichten...", "&Properties..."));
  Platineloeschen1 =
      NewAction(this, "Platineloeschen1", Tx("Platine &löschen...", "&Delete board..."));
  PlatineGanzRechts1 =
      NewAction(this, "PlatineGanzRechts1", Tx("Platine ganz nach &rechts", "Set board to &right"));
  PlatineGanzLinks1 =
      NewAction(this, "PlatineGanzLinks1", Tx("Platine ganz nach lin&ks", "Set board to &left"));
  PlatineEinsRechts1 =
      NewAction(this, "PlatineEinsRechts1", Tx("Platine eins nach rechts", "Move board to &right"));
  PlatineEinsLinks1 =
      NewAction(this, "PlatineEinsLinks1", Tx("Platine eins nach links", "Move board to &left"));
  Platinennachladen1 = NewAction(this, "Platinennachladen1",
                                 Tx("Pla&tinen nachladen...", "&Import boards from file..."));
  TabPopup = NewMenu(this, "TabPopup", QString());
  for (QMenu *m : {MenuPlatine, TabPopup}) {
    m->addActions({NeuePlatine1, Platineeinrichten1, Platineloeschen1});
    m->addSeparator();
    m->addActions({PlatineGanzRechts1, PlatineGanzLinks1, PlatineEinsRechts1, PlatineEinsLinks1});
    m->addSeparator();
    m->addAction(Platinennachladen1);
  }
  bar->addMenu(MenuPlatine);
  for (QAction *a : {NeuePlatine1, Platineeinrichten1, Platinennachladen1})
    a->setEnabled(true);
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

  // Functions (connected by the editing unit).
  MenuFunktionen = NewMenu(bar, "MenuFunktionen", Tx("&Funktionen", "F&unctions"));
  Rotieren1 = NewAction(this, "Rotieren1", Tx("R&otieren", "&Rotate"), QKeySequence("Ctrl+R"));
  HSpiegeln1 = NewAction(this, "HSpiegeln1", Tx("&Horizontal spiegeln", "Mirror &horizontal"),
                         QKeySequence("Ctrl+H"));
  VSpiegeln1 = NewAction(this, "VSpiegeln1", Tx("&Vertikal spiegeln", "Mirror &vertical"),
                         QKeySequence("Ctrl+T"));
  Kreisbogen1 = NewAction(this, "Kreisbogen1", Tx("&Kreisbogen...", "&Segment..."));
  Gruppieren1 =
      NewAction(this, "Gruppieren1", Tx("&Gruppieren", "Build &group"), QKeySequence("Ctrl+G"));
  GruppeAufheben1 = NewAction(this, "GruppeAufheben1", Tx("Gruppierung auf&heben", "Split gro&up"),
                              QKeySequence("Ctrl+U"));
  AndereSeite1 =
      NewAction(this, "AndereSeite1", Tx("Auf andere Platinenseite setzen", "Change board side"),
                QKeySequence("Ctrl+W"));
  SetzeAufLayer1 = NewMenu(this, "SetzeAufLayer1", Tx("Setze auf Layer", "Set to layer"));
  SetzeAufLayer1->setEnabled(false);
  for (int l = 1; l <= 4; ++l) {
    SetzeLayer[l - 1] =
        NewAction(this, QString("SetzeLayer%1").arg(l).toLatin1().constData(), LayerCaption(l));
    SetzeLayer[l - 1]->setData(l);
    SetzeAufLayer1->addAction(SetzeLayer[l - 1]);
  }
  AmRasterAusrichten1 =
      NewAction(this, "AmRasterAusrichten1", Tx("Am &Raster ausrichten", "&Adjust to grid"));
  LuftlinienEntfernen1 =
      NewAction(this, "LuftlinienEntfernen1",
                Tx("&Luftlinien entfernen", "&Remove connections (rubberbands)"));
  LoescheAusserhalb1 = NewAction(this, "LoescheAusserhalb1",
                                 Tx("Lösche Elemente ausserhalb", "Delete elements outside"));
  MenuFunktionen->addActions({Rotieren1, HSpiegeln1, VSpiegeln1, Kreisbogen1});
  MenuFunktionen->addSeparator();
  MenuFunktionen->addActions({Gruppieren1, GruppeAufheben1});
  MenuFunktionen->addSeparator();
  MenuFunktionen->addAction(AndereSeite1);
  MenuFunktionen->addMenu(SetzeAufLayer1);
  MenuFunktionen->addActions({AmRasterAusrichten1, LuftlinienEntfernen1, LoescheAusserhalb1});
  bar->addMenu(MenuFunktionen);

  // Options.
  Optionen1 = NewMenu(bar, "Optionen1", Tx("&Optionen", "&Options"));
  Vorlage1 = NewAction(this, "Vorlage1", Tx("&Vorlage...", "&Scanned copy..."));
  Makrobibliothek1 =
      NewAction(this, "Makrobibliothek1", Tx("&Makrobibliothek anzeigen", "Show &Macro library"));
  Makrobibliothek1->setCheckable(true);
  Makrobibliothek1->setEnabled(true);
  MakroStammverzeichnis1 = NewAction(this, "MakroStammverzeichnis1",
                                     Tx("Makro-Stammverzeichnis...", "Macro directory..."));
  AutoMasse1 = NewAction(this, "AutoMasse1", Tx("&AutoMasse", "&GroundPlane"));
  AutoMasse1->setCheckable(true);
  Linealeinheit1 = NewMenu(this, "Linealeinheit1", Tx("Lineal&einheit", "&Rulers"));
  LinealMM1 = NewAction(this, "LinealMM1", "&MM");
  LinealMM1->setData(1);
  LinealZoll1 = NewAction(this, "LinealZoll1", Tx("&Zoll", "&Inch"));
  LinealZoll1->setData(2);
  for (QAction *a : {LinealMM1, LinealZoll1}) {
    a->setCheckable(true);
    Linealeinheit1->addAction(a);
  }
  LinealMM1->setChecked(true);
  PlatinenZoom1 = NewAction(this, "PlatinenZoom1", Tx("Platinen-Zoom anzeigen", "Show board zoom"));
  PlatinenZoom1->setCheckable(true);
  ZoomPlatine1 = NewAction(this, "ZoomPlatine1", Tx("Zoom &Platine", "Zoom &board"));
  ZoomObjekte1 = NewAction(this, "ZoomObjekte1", Tx("Zoom &Objekte", "Zoom &objects"));
  ZoomMarkierung1 = NewAction(this, "ZoomMarkierung1", Tx("Zoom Mar&kierung", "Zoom &selection"));
  ZoomVorher1 = NewAction(this, "ZoomVorher1", Tx("Zoom vorher", "Zoom previous"));
  Neuzeichnen1 = NewAction(this, "Neuzeichnen1", Tx("&Neuzeichnen", "&Repaint"));
  Farbendefinieren1 =
      NewAction(this, "Farbendefinieren1", Tx("&Farben definieren...", "Define colors..."));
  Projektinfo1 = NewAction(this, "Projektinfo1", Tx("Projektinfo...", "Project info..."));
  Projektinfo1->setEnabled(true);
  Hinweistexte1 = NewAction(this, "Hinweistexte1", Tx("&Hinweistexte", "Show &hints"));
  Hinweistexte1->setCheckable(true);
  Hinweistexte1->setEnabled(true);
  Optionen1->addActions({Vorlage1, Makrobibliothek1, MakroStammverzeichnis1, AutoMasse1});
  Optionen1->addMenu(Linealeinheit1);
  Optionen1->addAction(PlatinenZoom1);
  Optionen1->addSeparator();
  Optionen1->addActions({ZoomPlatine1, ZoomObjekte1, ZoomMarkierung1, ZoomVorher1, Neuzeichnen1});
  Optionen1->addSeparator();
  Optionen1->addActions({Farbendefinieren1, Projektinfo1, Hinweistexte1});
  bar->addMenu(Optionen1);
  connect(Makrobibliothek1, &QAction::triggered, this, &TForm1::SetMacroPanelVisible);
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
  MenuLayer = NewMenu(bar, "MenuLayer", "&Layer");
  AktiverLayer1 = NewMenu(this, "AktiverLayer1", Tx("&Aktiver Layer", "&Active layer"));
  SichtbareLayer1 = NewMenu(this, "SichtbareLayer1", Tx("&Sichtbare Layer", "&Visible layers"));
  const char *const layerDe[4] = {"&Kupferseite  (1)", "&Bestückung  (1)", "K&upferseite  (2)",
                                  "B&estückung  (2)"};
  const char *const layerEn[4] = {"&Copper (1)", "&Silk screen (1)", "&Copper (2)",
                                  "&Silk screen (2)"};
  auto *activeGroup = new QActionGroup(this);
  for (int l = 1; l <= 4; ++l) {
    AktivLayer[l - 1] = NewAction(this, QString("AktivLayer%1").arg(l).toLatin1().constData(),
                                  Tx(layerDe[l - 1], layerEn[l - 1]));
    SichtbarLayer[l - 1] = NewAction(this, QString("SichtbarLayer%1").arg(l).toLatin1().constData(),
                                     Tx(layerDe[l - 1], layerEn[l - 1]));
    for (QAction *a : {AktivLayer[l - 1], SichtbarLayer[l - 1]}) {
      a->setData(l);
      a->setCheckable(true);
      a->setEnabled(true);
    }
    activeGroup->addAction(AktivLayer[l - 1]);
    AktiverLayer1->addAction(AktivLayer[l - 1]);
    SichtbareLayer1->addAction(SichtbarLayer[l - 1]);
    // B2Click / SB2Click
    connect(AktivLayer[l - 1], &QAction::triggered, this, [this, l] { SetActiveLayer(l); });
    connect(SichtbarLayer[l - 1], &QAction::triggered, this, [this, l] {
      SetViewLayer(l);
      UpdateLayerControls();
    });
  }
  MenuLayer->addMenu(AktiverLayer1);
  MenuLayer->addMenu(SichtbareLayer1);
  connect(MenuLayer, &QMenu::aboutToShow, this, &TForm1::UpdateLayerControls); // MenuLayerClick
  bar->addMenu(MenuLayer);

  // Help.
  MenuHilfe = NewMenu(bar, "MenuHilfe", "&?");
  Hilfethemen1 = NewAction(this, "Hilfethemen1", Tx("&Hilfethemen...", "&Index..."));
  Info1 = NewAction(this, "Info1", "I&nfo...");
  Info1->setEnabled(true);
  MenuHilfe->addActions({Hilfethemen1, Info1});
  bar->addMenu(MenuHilfe);
  connect(Info1, &QAction::triggered, this, &TForm1::ShowAbout);
  connect(Hilfethemen1, &QAction::triggered, this, &TForm1::ShowHelp);
}

void TForm1::CreateToolBar() {
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  QStyle *st = style();
  auto add = [this](QAction *&slot, const char *name, const QString &caption, const QString &hint,
                    const QIcon &icon = {}) {
    slot = NewAction(this, name, caption);
    if (!icon.isNull())
      slot->setIcon(icon);
    SetHint(slot, hint);
    ToolBar1->addAction(slot);
  };
  add(TB_Neu, "TB_Neu", Tx("Neu", "New"), Tx("Neu|Beginnt ein neues Layout", "New"),
      st->standardIcon(QStyle::SP_FileIcon));
  add(TB_Oeffnen, "TB_Oeffnen", Tx("Öffnen", "Open"),
      Tx("Öffnen|Öffnet ein bestehendes Layout", "Open"),
      st->standardIcon(QStyle::SP_DialogOpenButton));
  add(TB_Speichern, "TB_Speichern", Tx("Speichern", "Save"),
      Tx("Speichern|Speichert das aktuelle Layout", "Save"),
      st->standardIcon(QStyle::SP_DialogSaveButton));
  add(TB_Drucken, "TB_Drucken", Tx("Drucken", "Print"),
      Tx("Drucken|Ausdruck des aktuellen Layouts", "Print"), ToolIcon("print"));
  ToolBar1->addSeparator();
  add(TB_Undo, "TB_Undo", Tx("Rückgängig", "Undo"),
      Tx("Rückgängig|Macht die letzte Aktion rückgängig", "Undo"),
      st->standardIcon(QStyle::SP_ArrowBack));
  add(TB_Redo, "TB_Redo", "Redo", Tx("Wiederherstellen", "Redo"),
      st->standardIcon(QStyle::SP_ArrowForward));
  ToolBar1->addSeparator();
  add(TB_Cut, "TB_Cut", Tx("Ausschneiden", "Cut"), Tx("Ausschneiden", "Cut"), ToolIcon("cut"));
  add(TB_Copy, "TB_Copy", Tx("Kopieren", "Copy"), Tx("Kopieren", "Copy"), ToolIcon("copy"));
  add(TB_Paste, "TB_Paste", Tx("Einfügen", "Paste"), Tx("Einfügen", "Paste"), ToolIcon("paste"));
  add(TB_Delete, "TB_Delete", Tx("Löschen", "Delete"), Tx("Löschen", "Delete"),
      st->standardIcon(QStyle::SP_TrashIcon));
  ToolBar1->addSeparator();
  add(TB_Duplizieren, "TB_Duplizieren", Tx("Duplizieren", "Duplicate"),
      Tx("Duplizieren", "Duplicate"));
  add(TB_Rotieren, "TB_Rotieren", Tx("Rotieren", "Rotate"),
      Tx("Rotieren|Dreht alle markierten Objekte um 90°", "Rotate"));
  add(TB_HSpiegeln, "TB_HSpiegeln", Tx("H-Spiegeln", "Mirror H"),
      Tx("Horizontal spiegeln", "Mirror horizontal"));
  add(TB_VSpiegeln, "TB_VSpiegeln", Tx("V-Spiegeln", "Mirror V"),
      Tx("Vertikal spiegeln", "Mirror vertical"));
  add(TB_Ausrichten, "TB_Ausrichten", Tx("Ausrichten", "Align"), Tx("Ausrichten", "Align"));
  {
    auto *menu = NewMenu(this, "AusrichtenPopup", QString());
    const char *const de[6] = {"Oben ausrichten",
                               "Unten ausrichten",
                               "Links ausrichten",
                               "Rechts ausrichten",
                               "Horizontal-Mittig ausrichten",
                               "Vertikal-Mittig ausrichten"};
    const char *const en[6] = {"Align top",
                               "Align bottom",
                               "Align left",
                               "Align right",
                               "Align horizontal-centre",
                               "Align vertical-centre"};
    for (int i = 0; i < 6; ++i) {
      Ausrichten[i] = NewAction(this, QString("Ausrichten%1").arg(i + 1).toLatin1().constData(),
                                Tx(de[i], en[i]));
      Ausrichten[i]->setData(i + 1);
      menu->addAction(Ausrichten[i]);
    }
    TB_Ausrichten->setMenu(menu);
  }
  add(TB_AmRasterAusrichten, "TB_AmRasterAusrichten", Tx("Raster", "Grid"),
      Tx("Am Raster ausrichten", "Snap to grid"));
  ToolBar1->addSeparator();
  add(TB_ClearConnections, "TB_ClearConnections", Tx("Luftlinien", "Rubberbands"),
      Tx("Luftlinien entfernen|Entfernt alle Luftlinien, die bereits durch das Layout verbunden "
         "sind",
         "Remove connections|Removes all rubberbands already connected by the layout"));
  ToolBar1->addSeparator();
  add(TB_Gruppieren, "TB_Gruppieren", Tx("Gruppieren", "Group"), Tx("Gruppieren", "Build group"));
  add(TB_GruppeAufloesen, "TB_GruppeAufloesen", Tx("Auflösen", "Ungroup"),
      Tx("Gruppierung aufheben", "Split group"));
  ToolBar1->addSeparator();
  add(TB_Zoom, "TB_Zoom", "Zoom", Tx("Zoomfunktionen", "Zoom functions"));
  {
    auto *menu = NewMenu(this, "ZoomPopup", QString());
    TB_ZoomVorher = NewAction(this, "TB_ZoomVorher", Tx("Zoom vorher", "Zoom previous"));
    TB_ZoomPlatine = NewAction(this, "TB_ZoomPlatine", Tx("Zoom Platine", "Zoom board"));
    TB_ZoomAlle = NewAction(this, "TB_ZoomAlle", Tx("Zoom alle Objekte", "Zoom objects"));
    TB_ZoomMarkierung =
        NewAction(this, "TB_ZoomMarkierung", Tx("Zoom auf Markierung", "Zoom selection"));
    menu->addActions({TB_ZoomVorher, TB_ZoomPlatine, TB_ZoomAlle, TB_ZoomMarkierung});
    TB_Zoom->setMenu(menu);
  }
  ToolBar1->addSeparator();
  add(TB_Neuzeichnen, "TB_Neuzeichnen", Tx("Neuzeichnen", "Repaint"), Tx("Neuzeichnen", "Repaint"),
      st->standardIcon(QStyle::SP_BrowserReload));
  ToolBar1->addSeparator();
  add(TB_Vorlage, "TB_Vorlage", Tx("Vorlage", "Scanned copy"),
      Tx("Vorlage|Ruft den Dialog zum Einstellen einer Layout-Vorlage auf", "Scanned copy..."));
  ToolBar1->addSeparator();
  add(TB_Makros, "TB_Makros", Tx("Makros", "Macros"),
      Tx("Makros|Zeigt oder versteckt die Makrobibliothek", "Show/hide Macro library"));
  ToolBar1->addSeparator();
  add(TB_Projektinfo, "TB_Projektinfo", Tx("Info", "Info"),
      Tx("Projektinfo|Zeigt das Projektinfo-Fenster an", "Show project-info"),
      st->standardIcon(QStyle::SP_FileDialogInfoView));
  const std::pair<QAction *, const char *> pictures[] = {{TB_Duplizieren, "duplicate"},
                                                         {TB_Rotieren, "rotate"},
                                                         {TB_HSpiegeln, "mirrorh"},
                                                         {TB_VSpiegeln, "mirrorv"},
                                                         {TB_Ausrichten, "align"},
                                                         {TB_AmRasterAusrichten, "grid"},
                                                         {TB_ClearConnections, "rubberband"},
                                                         {TB_Gruppieren, "group"},
                                                         {TB_GruppeAufloesen, "ungroup"},
                                                         {TB_Zoom, "zoom"},
                                                         {TB_Vorlage, "template"},
                                                         {TB_Makros, "macro"}};
  for (const auto &[action, picture] : pictures)
    if (action->icon().isNull())
      action->setIcon(ToolIcon(picture));
  for (QAction *a : {TB_Ausrichten, TB_Zoom})
    if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(a)))
      b->setPopupMode(QToolButton::MenuButtonPopup);

  for (QAction *a : {TB_Neu, TB_Oeffnen, TB_Speichern, TB_Makros, TB_Projektinfo})
    a->setEnabled(true);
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

  ModeGroup = new QActionGroup(this);
  ModeGroup->setExclusive(true);
  auto mode = [this, lay](QAction *&slot, const char *name, const QString &caption,
                          const QString &hint, int tag) {
    slot = NewAction(this, name, caption);
    slot->setCheckable(true);
    slot->setData(tag);
    SetHint(slot, hint);
    ModeGroup->addAction(slot);
    auto *b = new QToolButton;
    b->setObjectName(QString(name) + "Button");
    b->setDefaultAction(slot);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addWidget(b);
    return b;
  };
  mode(SB_Standard, "SB_Standard", Tx("Standard", "Edit"), Tx("Standard", "Edit mode"), 0);
  mode(SB_Zoom, "SB_Zoom", "Zoom", Tx("Zoom", "Zoom mode"), 3);
  mode(SB_Line, "SB_Line", Tx("Leiterbahn", "Track"),
       Tx("Leiterbahnen ziehen|Leiterbahn-Modus zum Ziehen von Leiterbahnen", "Draw tracks"), 1);
  QToolButton *pad =
      mode(SB_Circle, "SB_Circle", Tx("Lötauge", "Pad"),
           Tx("Lötaugen setzen|Klicken Sie auf den Pfeil, um eine Lötaugenform zu wählen.",
              "Add pads|Click to the arrow to select a pad shape."),
           2);
  mode(SB_SMDPad, "SB_SMDPad", "SMD-Pad", Tx("SMD-Pads setzen", "Add SMD-pads"), 14);
  mode(SB_Ring, "SB_Ring", Tx("Kreisring", "Circle"), Tx("Kreisringe/Bögen", "Circle/Arcs"), 6);
  mode(SB_Polygon, "SB_Polygon", Tx("Fläche", "Zone"),
       Tx("Gefüllte Flächen zeichnen", "Draw filled areas"), 10);
  mode(SB_Vieleck, "SB_Vieleck", Tx("Vieleck", "Polygon"),
       Tx("Ein Vieleck erzeugen", "Create a polygon"), -1);
  mode(SB_LineText, "SB_LineText", "Text", Tx("Text setzen", "Add text"), 7);
  mode(SB_Connect, "SB_Connect", Tx("Luftlinie", "Connections"),
       Tx("Luftlinien|Luftlinien zeichnen, um Verbindungen zu markieren",
          "Connections|Draw rubberbands to mark connections"),
       9);
  mode(SB_AutoRoute, "SB_AutoRoute", "Autoroute",
       Tx("Autorouter|Autorouter zum Verlegen der Luftlinien",
          "Autorouter|Autorouter for routing rubberband connections"),
       11);
  mode(SB_Test, "SB_Test", "Test",
       Tx("Test-Modus|Zeigt alle verbundenen Elemente an",
          "Test mode|Display all connected elements"),
       8);
  mode(SB_Messen, "SB_Messen", Tx("Messen", "Measure"),
       Tx("Messen|Modus zum Messen von Abständen und Winkeln",
          "Measure|Mode for measuring distances and angles"),
       13);
  SB_RealAnsicht = NewAction(this, "SB_RealAnsicht", Tx("Fotoansicht", "Photoview"));
  SetHint(SB_RealAnsicht, Tx("Fotoansicht|Zeigt die Platine wie gefertigt",
                             "Photoview|Display the board as WYSIWYG"));
  {
    auto *b = new QToolButton;
    b->setObjectName("SB_RealAnsichtButton");
    b->setDefaultAction(SB_RealAnsicht);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addWidget(b);
  }
  // Hovering a creation tool shows which fields it uses (SB_LineMouseEnter and friends).
  for (QAction *a : {SB_Line, SB_Ring, SB_Polygon, SB_Circle, SB_SMDPad})
    if (auto *b = P_Tools->findChild<QToolButton *>(a->objectName() + "Button"))
      b->installEventFilter(this);
  // The edit mode is the resting mode and needs no tool.
  SB_Standard->setEnabled(true);
  SB_Standard->setChecked(true);

  // Pad shapes (drop-down of the pad button).
  PadFormPopup = NewMenu(this, "PadFormPopup", QString());
  const char *const formDe[9] = {
      "Rund",           "Octagon",          "Quadratisch",   "Abgegrundet, quer", "Octagon, quer",
      "Rechteck, quer", "Abgerundet, hoch", "Octagon, hoch", "Rechteck, hoch"};
  const char *const formEn[9] = {"Circular",
                                 "Octagon",
                                 "Square",
                                 "Rounded, horizontal",
                                 "Octagon, horizontal",
                                 "Rectangle, horizontal",
                                 "Rounded, vertical",
                                 "Octagon, vertical",
                                 "Rectangle, vertical"};
  for (int i = 0; i < 9; ++i) {
    PadForm[i] = NewAction(this, QString("PadForm%1").arg(i + 1).toLatin1().constData(),
                           Tx(formDe[i], formEn[i]));
    PadForm[i]->setData(i + 1);
    PadFormPopup->addAction(PadForm[i]);
  }
  PadFormPopup->addSeparator();
  Durchkontaktierung1 = NewAction(this, "Durchkontaktierung1",
                                  Tx("Durchkontaktierung", "Through pad"), QKeySequence("F12"));
  Durchkontaktierung1->setCheckable(true);
  PadFormPopup->addAction(Durchkontaktierung1);
  // The drop-down menu is a window of its own that is only shown on demand; F12 must also work
  // while it is closed.
  addAction(Durchkontaktierung1);
  pad->setMenu(PadFormPopup);
  pad->setPopupMode(QToolButton::MenuButtonPopup);

  // Fields.
  auto field = [lay](TLaySpinEdit *&slot, const char *name, const QString &label,
                     const QString &hint) {
    auto *l = new QLabel(label);
    l->setObjectName(QString("L_") + name);
    lay->addWidget(l);
    slot = new TLaySpinEdit;
    slot->setObjectName(name);
    slot->SetCaptionLabel(l);
    SetHint(slot, hint);
    lay->addWidget(slot);
  };
  lay->addSpacing(6);
  field(SE_Breite, "SE_Breite", Tx("Breite [mm]", "Width [mm]"),
        Tx("|Breite von Leiterbahnen, Flächenrändern und Kreisringen",
           "|Width of tracks, area outlines and circles"));
  field(SE_Aussen, "SE_Aussen", Tx("Lötauge [mm]", "Pad [mm]"),
        Tx("|Aussendurchmesser der Lötaugen", "|Outer diameter of pads"));
  field(SE_Innen, "SE_Innen", Tx("Bohrung [mm]", "Drill [mm]"),
        Tx("|Bohrdurchmesser der Lötaugen", "|Drill diameter of pads"));
  field(SE_SMDPad_X, "SE_SMDPad_X", Tx("SMD X [mm]", "SMD X [mm]"),
        Tx("|Breite der SMD-Pads", "|Width of SMD pads"));
  field(SE_SMDPad_Y, "SE_SMDPad_Y", Tx("SMD Y [mm]", "SMD Y [mm]"),
        Tx("|Höhe der SMD-Pads", "|Height of SMD pads"));
  lay->addSpacing(6);
  SB_AutoMasse = NewAction(this, "SB_AutoMasse", Tx("AutoMasse", "GroundPlane"));
  SB_AutoMasse->setCheckable(true);
  SetHint(SB_AutoMasse, Tx("AutoMasse|Schaltet die AutoMasse für das Layout ein/aus",
                           "Enable/disable ground plane"));
  {
    auto *b = new QToolButton;
    b->setObjectName("SB_AutoMasseButton");
    b->setDefaultAction(SB_AutoMasse);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addWidget(b);
  }
  field(SE_FreistanzOffset, "SE_FreistanzOffset", Tx("Abstand [mm]", "Clearance [mm]"),
        Tx("Freistanzbreite|Breite der Freistanzung in der AutoMasse",
           "Distance|Distance from ground plane"));
  // Keep-out areas: pressing it selects the area tool; shown only with the clearance field.
  SB_Sperrflaeche = NewAction(this, "SB_Sperrflaeche", Tx("Sperrflächen", "Cutout"));
  SB_Sperrflaeche->setCheckable(true);
  SetHint(SB_Sperrflaeche, Tx("Sperrflächen|Sperrflächen in der AutoMasse erzeugen",
                              "Cutout|Generate cutout-areas in the ground plane"));
  {
    auto *b = new QToolButton;
    b->setObjectName("SB_SperrflaecheButton");
    b->setDefaultAction(SB_Sperrflaeche);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addWidget(b);
    SperrflaecheButton = b;
  }
  SB_Raster = NewAction(this, "SB_Raster", "2.54 mm");
  SetHint(SB_Raster, Tx("Raster|Fangraster wählen", "Grid|Select the snap grid"));
  {
    auto *b = new QToolButton;
    b->setObjectName("SB_RasterButton");
    b->setDefaultAction(SB_Raster);
    b->setPopupMode(QToolButton::InstantPopup); // a click opens the grid menu
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addSpacing(6);
    lay->addWidget(b);
  }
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
}

void TForm1::CreateCentralArea() {
  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setObjectName("Splitter1");
  P_Makro = new QWidget;
  P_Makro->setObjectName("P_Makro");
  P_Makro->setMinimumWidth(160);
  auto *ml = new QVBoxLayout(P_Makro);
  ml->setContentsMargins(2, 2, 2, 2);
  auto *caption = new QLabel(Tx("Makrobibliothek", "Macro library"));
  caption->setObjectName("L_Makro");
  ml->addWidget(caption);
  ml->addStretch(1);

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
  Splitter1->addWidget(P_Makro);
  Splitter1->addWidget(left);
  Splitter1->setStretchFactor(1, 1);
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
  auto *box = new QWidget;
  auto *hl = new QHBoxLayout(box);
  hl->setContentsMargins(2, 0, 2, 0);
  hl->setSpacing(3);
  L_Aktiv = new QLabel(Tx("aktiv", "active"));
  L_Aktiv->setObjectName("L_Aktiv");
  hl->addWidget(L_Aktiv);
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
    hl->addWidget(rb);
    // RB_K1Click
    connect(rb, &QRadioButton::clicked, this, [this, l] { SetActiveLayer(l); });
  }
  hl->addSpacing(8);
  L_Sichtbar = new QLabel(Tx("sichtbar", "visible"));
  L_Sichtbar->setObjectName("L_Sichtbar");
  hl->addWidget(L_Sichtbar);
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
    hl->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, l] { ToggleLayerVisibility(l); });
  }
  sb->addWidget(box);
  L_Groesse = new QLabel;
  L_Groesse->setObjectName("L_Groesse");
  L_Groesse->setFrameShape(QFrame::StyledPanel);
  L_Groesse->setMinimumWidth(110);
  L_Groesse->setAlignment(Qt::AlignCenter);
  sb->addWidget(L_Groesse);
  L_Hilfetext = new QLabel;
  L_Hilfetext->setObjectName("L_Hilfetext");
  L_Hilfetext->setFrameShape(QFrame::StyledPanel);
  L_Hilfetext->setMinimumWidth(100);
  L_Hilfetext->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sb->addWidget(L_Hilfetext, 1);
}

void TForm1::CreatePopupMenus() {
  PopupMenu = NewMenu(this, "PopupMenu", QString());
  PM_Kopieren = NewAction(this, "PM_Kopieren", Tx("Kopieren", "Copy"));
  PM_Ausschneiden = NewAction(this, "PM_Ausschneiden", Tx("Ausschneiden", "Cut"));
  PM_Einfuegen = NewAction(this, "PM_Einfuegen", Tx("Einfügen", "Paste"));
  PM_Duplizieren = NewAction(this, "PM_Duplizieren", Tx("Duplizieren", "Duplicate"));
  PM_Loeschen = NewAction(this, "PM_Loeschen", Tx("Löschen", "Delete"));
  PM_Rotieren = NewAction(this, "PM_Rotieren", Tx("Rotieren", "Rotate"));
  PM_HSpiegeln = NewAction(this, "PM_HSpiegeln", Tx("Horizontal spiegeln", "Mirror horizontal"));
  PM_VSpiegeln = NewAction(this, "PM_VSpiegeln", Tx("Vertikal spiegeln", "Mirror vertical"));
  PM_AndereSeite =
      NewAction(this, "PM_AndereSeite", Tx("Auf andere Platinenseite setzen", "Change board side"));
  PM_SetzeAufLayer = NewMenu(this, "PM_SetzeAufLayer", Tx("Setze auf Layer", "Set to layer"));
  PM_SetzeAufLayer->setEnabled(false);
  for (int l = 1; l <= 4; ++l) {
    PM_SetzeLayer[l - 1] =
        NewAction(this, QString("PM_SetzeLayer%1").arg(l).toLatin1().constData(), LayerCaption(l));
    PM_SetzeLayer[l - 1]->setData(l);
    PM_SetzeAufLayer->addAction(PM_SetzeLayer[l - 1]);
  }
  PM_Gruppieren = NewAction(this, "PM_Gruppieren", Tx("Gruppieren", "Build group"));
  PM_GruppeAufheben =
      NewAction(this, "PM_GruppeAufheben", Tx("Gruppierung aufheben", "Split group"));
  PM_Kreisbogen = NewAction(this, "PM_Kreisbogen", Tx("Kreisbogen...", "Segment..."));
  PM_Nullpunkt = NewAction(this, "PM_Nullpunkt", Tx("Nullpunkt setzen", "Set origin"));
  PopupMenu->addActions({PM_Kopieren, PM_Ausschneiden, PM_Einfuegen, PM_Duplizieren, PM_Loeschen});
  PopupMenu->addSeparator();
  PopupMenu->addActions({PM_Rotieren, PM_HSpiegeln, PM_VSpiegeln, PM_AndereSeite});
  PopupMenu->addMenu(PM_SetzeAufLayer);
  PopupMenu->addSeparator();
  PopupMenu->addActions({PM_Gruppieren, PM_GruppeAufheben, PM_Kreisbogen});
  PopupMenu->addSeparator();
  PopupMenu->addAction(PM_Nullpunkt);

  NodePopup = NewMenu(this, "NodePopup", QString());
  KnotenEntfernen1 = NewAction(this, "KnotenEntfernen1", Tx("Knoten entfernen", "Remove corner"));
  NeuerKnoten1 = NewAction(this, "NeuerKnoten1", Tx("Neuer Knoten", "Add corner"));
  KnotenAmRaster1 = NewAction(this, "KnotenAmRaster1",
                              Tx("Knoten am Raster ausrichten", "Adjust corner to grid"));
  LeiterbahnAuftrennen1 =
      NewAction(this, "LeiterbahnAuftrennen1", Tx("Leiterbahn auftrennen", "Split track"));
  NodePopup->addActions({KnotenEntfernen1, NeuerKnoten1, KnotenAmRaster1, LeiterbahnAuftrennen1});

  RasterPopup = NewMenu(this, "RasterPopup", QString());
  NeuesRaster1 =
      NewAction(this, "NeuesRaster1", Tx("Neues Raster hinzufügen...", "Add new grid value..."));
  RasterEntfernen1 = NewAction(this, "RasterEntfernen1",
                               Tx("Akuelles Raster entfernen", "Remove current grid value"));
  RasterMarkierung1 = NewMenu(this, "RasterMarkierung1", Tx("Rastermarkierung", "Subdivisions"));
  const int subdivisions[5] = {0, 2, 4, 5, 10};
  auto *subGroup = new QActionGroup(this);
  for (int i = 0; i < 5; ++i) {
    RasterMarkierung[i] =
        NewAction(this, QString("RasterMarkierung%1").arg(subdivisions[i]).toLatin1().constData(),
                  i == 0 ? Tx("Aus", "Off") : QString::number(subdivisions[i]));
    RasterMarkierung[i]->setData(subdivisions[i]);
    RasterMarkierung[i]->setCheckable(true);
    subGroup->addAction(RasterMarkierung[i]);
    RasterMarkierung1->addAction(RasterMarkierung[i]);
  }
  RasterSichtbar1 = NewAction(this, "RasterSichtbar1", Tx("Raster sichtbar", "Show grid"));
  RasterSichtbar1->setCheckable(true);
  // The fixed grids, indented by size; the tag is the grid in 1/10000 of a board unit.
  struct TFixedGrid {
    const char *caption;
    int blanks;
    int tag;
  };
  const TFixedGrid fixedGrids[7] = {
      {"0.079375 mm (1/32 RM)", 0, 79375}, {"0.15875 mm (1/16 RM)", 2, 158750},
      {"0.3175 mm (1/8 RM)", 4, 317500},   {"0.635 mm (1/4 RM)", 6, 635000},
      {"1.27 mm (1/2 RM)", 8, 1270000},    {"2.54 mm (RM)", 8, 2540000},
      {"5.08 mm (2 RM)", 8, 5080000}};
  for (int i = 0; i < 7; ++i) {
    FixedGrid[i] = NewAction(this, QString("FixedGrid%1").arg(i + 1).toLatin1().constData(),
                             QString(fixedGrids[i].blanks, ' ') + fixedGrids[i].caption);
    FixedGrid[i]->setData(fixedGrids[i].tag);
    FixedGrid[i]->setEnabled(true);
    RasterPopup->addAction(FixedGrid[i]);
  }
  RasterPopup->addSeparator()->setObjectName("N17");
  // The user's grid values go between N17 and R_Trenner.
  R_Trenner = RasterPopup->addSeparator();
  R_Trenner->setObjectName("R_Trenner");
  RasterPopup->addActions({NeuesRaster1, RasterEntfernen1});
  RasterPopup->addSeparator();
  RasterPopup->addMenu(RasterMarkierung1);
  RasterPopup->addAction(RasterSichtbar1);
  SB_Raster->setMenu(RasterPopup);

  // Preset containers: the user's entries go before the separator, which is shown only while
  // there are entries.
  const char *const names[3] = {"LinienPopup", "LA_Popup", "SMD_Popup"};
  const char *const prefixes[3] = {"L_", "LA_", "SMD_"};
  QMenu **menus[3] = {&LinienPopup, &LA_Popup, &SMD_Popup};
  for (int i = 0; i < 3; ++i) {
    *menus[i] = NewMenu(this, names[i], QString());
    const QString prefix = prefixes[i];
    PresetSeparator[i] = (*menus[i])->addSeparator();
    PresetSeparator[i]->setObjectName(prefix + "Trenner");
    PresetSeparator[i]->setVisible(false);
    PresetAdd[i] =
        NewAction(this, (prefix + "Hinzufuegen").toLatin1().constData(), Tx("Hinzufügen", "Add"));
    PresetRemove[i] =
        NewAction(this, (prefix + "Entfernen").toLatin1().constData(), Tx("Entfernen", "Remove"));
    (*menus[i])->addActions({PresetAdd[i], PresetRemove[i]});
  }
}
