// The command vocabulary of the main window as the user sees it: every menu, sub-menu, pop-up
// menu, tool-bar and tool-panel entry with caption, shortcut, order and separators, in German and
// English.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"

namespace {
// One line per visible entry: indentation for sub-menus, "-" for a separator, the caption and,
// after a tab, the shortcut.
void DumpMenu(const QMenu *menu, const QString &indent, QStringList &out) {
  for (QAction *a : menu->actions()) {
    if (!a->isVisible())
      continue;
    if (a->isSeparator()) {
      out << indent + "-";
      continue;
    }
    QString line = indent + a->text();
    if (!a->shortcut().isEmpty())
      line += "\t" + a->shortcut().toString();
    out << line;
    if (a->menu())
      DumpMenu(a->menu(), indent + "  ", out);
  }
}

// Caption, tooltip and status text of each tool-bar button; "-" for a separator.
QStringList DumpToolBar(const QToolBar *bar) {
  QStringList out;
  for (QAction *a : bar->actions())
    out << (a->isSeparator() ? QString("-")
                             : a->text() + " | " + a->toolTip() + " | " + a->statusTip());
  return out;
}

QStringList DumpModes(const TForm1 &f) {
  QStringList out;
  for (QAction *a : f.ModeGroup->actions())
    out << a->text() + " | " + a->toolTip() + " | " + a->statusTip();
  out << f.SB_RealAnsicht->text() + " | " + f.SB_RealAnsicht->toolTip() + " | " +
             f.SB_RealAnsicht->statusTip();
  return out;
}

QStringList Dump(TForm1 &f) {
  QStringList out;
  for (QAction *a : f.menuBar()->actions()) {
    out << "MENU " + a->text();
    DumpMenu(a->menu(), "  ", out);
  }
  for (QMenu *m : {f.PopupMenu, f.NodePopup, f.RasterPopup, f.TabPopup, f.PadFormPopup,
                   f.LinienPopup, f.LA_Popup, f.SMD_Popup}) {
    out << "POPUP " + m->objectName();
    DumpMenu(m, "  ", out);
  }
  out << "TOOLBAR";
  out << DumpToolBar(f.ToolBar1);
  out << "PANEL";
  out << DumpModes(f);
  out << "GROUND PLANE";
  for (const QAction *a : {f.SB_AutoMasse, f.SB_Sperrflaeche})
    out << a->text() + " | " + a->toolTip() + " | " + a->statusTip();
  out << f.SE_FreistanzOffset->toolTip() + " | " + f.SE_FreistanzOffset->statusTip();
  return out;
}

struct TLanguageCase {
  int language;
  QStringList expected;
};

// clang-format off
const TLanguageCase kCases[] = {
  {0, {
    "MENU &Datei",
    "  &Neu...",
    "  Ö&ffnen...",
    "  &Speichern",
    "  Speichern &unter...",
    "  als &Makro speichern...",
    "  -",
    "  &Autospeichern...",
    "  &Exportieren",
    "    &Gerber-Format...",
    "    &Bohrdaten (Excellon)...",
    "    &Fertigungsdaten...",
    "    Bitmap (*.bmp)...",
    "    GIF (*.gif)...",
    "    EMF (*.emf)...",
    "  Arbeitsverzeichnisse...",
    "  -",
    "  D&ruckereinrichtung...",
    "  &Drucken...",
    "  -",
    "  &Beenden",
    "MENU &Bearbeiten",
    "  Rückgängig\tCtrl+Z",
    "  Wiederherstellen\tCtrl+Y",
    "  -",
    "  &Kopieren\tCtrl+C",
    "  &Ausschneiden\tCtrl+X",
    "  &Einfügen\tCtrl+V",
    "  D&uplizieren\tCtrl+D",
    "  &Löschen  [Entf]",
    "  -",
    "  Alles &markieren\tCtrl+A",
    "MENU &Platine",
    "  &Neue Platine...",
    "  Platine &einrichten...",
    "  Platine &löschen...",
    "  -",
    "  Platine ganz nach &rechts",
    "  Platine ganz nach lin&ks",
    "  Platine eins nach rechts",
    "  Platine eins nach links",
    "  -",
    "  Pla&tinen nachladen...",
    "MENU &Funktionen",
    "  R&otieren\tCtrl+R",
    "  &Horizontal spiegeln\tCtrl+H",
    "  &Vertikal spiegeln\tCtrl+T",
    "  &Kreisbogen...",
    "  -",
    "  &Gruppieren\tCtrl+G",
    "  Gruppierung auf&heben\tCtrl+U",
    "  -",
    "  Auf andere Platinenseite setzen\tCtrl+W",
    "  Setze auf Layer",
    "    K1", "    B1", "    K2", "    B2",
    "  Am &Raster ausrichten",
    "  &Luftlinien entfernen",
    "  Lösche Elemente ausserhalb",
    "  -",
    "  Design-Regeln prüfen...",
    "MENU &Optionen",
    "  &Vorlage...",
    "  &Makrobibliothek anzeigen",
    "  Makro-Stammverzeichnis...",
    "  &AutoMasse",
    "  Lineal&einheit",
    "    &MM",
    "    &Zoll",
    "  Platinen-Zoom anzeigen",
    "  -",
    "  Zoom &Platine",
    "  Zoom &Objekte",
    "  Zoom Mar&kierung",
    "  Zoom vorher",
    "  &Neuzeichnen",
    "  -",
    "  &Farben definieren...",
    "  Projektinfo...",
    "  &Hinweistexte",
    "MENU &Layer",
    "  &Aktiver Layer",
    "    &Kupferseite  (1)", "    &Bestückung  (1)", "    K&upferseite  (2)", "    B&estückung  (2)",
    "  &Sichtbare Layer",
    "    &Kupferseite  (1)", "    &Bestückung  (1)", "    K&upferseite  (2)", "    B&estückung  (2)",
    "MENU &?",
    "  &Hilfethemen...",
    "  I&nfo...",
    "POPUP PopupMenu",
    "  Kopieren", "  Ausschneiden", "  Einfügen", "  Duplizieren", "  Löschen",
    "  -",
    "  Rotieren", "  Horizontal spiegeln", "  Vertikal spiegeln",
    "  Auf andere Platinenseite setzen",
    "  Setze auf Layer",
    "    K1", "    B1", "    K2", "    B2",
    "  -",
    "  Gruppieren", "  Gruppierung aufheben", "  Kreisbogen...",
    "  -",
    "  Nullpunkt setzen",
    "POPUP NodePopup",
    "  Knoten entfernen", "  Neuer Knoten", "  Knoten am Raster ausrichten",
    "  Leiterbahn auftrennen",
    "POPUP RasterPopup",
    "  0.079375 mm (1/32 RM)",
    "    0.15875 mm (1/16 RM)",
    "      0.3175 mm (1/8 RM)",
    "        0.635 mm (1/4 RM)",
    "          1.27 mm (1/2 RM)",
    "          2.54 mm (RM)",
    "          5.08 mm (2 RM)",
    "  -", // no grid values of the user: R_Trenner is hidden
    "  Neues Raster hinzufügen...",
    "  Akuelles Raster entfernen",
    "  -",
    "  Rastermarkierung",
    "    Aus", "    2", "    4", "    5", "    10",
    "  Raster sichtbar",
    "POPUP TabPopup",
    "  &Neue Platine...", "  Platine &einrichten...", "  Platine &löschen...",
    "  -",
    "  Platine ganz nach &rechts", "  Platine ganz nach lin&ks", "  Platine eins nach rechts",
    "  Platine eins nach links",
    "  -",
    "  Pla&tinen nachladen...",
    "POPUP PadFormPopup",
    "  Rund", "  Octagon", "  Quadratisch", "  Abgegrundet, quer", "  Octagon, quer",
    "  Rechteck, quer", "  Abgerundet, hoch", "  Octagon, hoch", "  Rechteck, hoch",
    "  -",
    "  Durchkontaktierung\tF12",
    "POPUP LinienPopup", "  Hinzufügen", "  Entfernen",
    "POPUP LA_Popup", "  Hinzufügen", "  Entfernen",
    "POPUP SMD_Popup", "  Hinzufügen", "  Entfernen",
    "TOOLBAR",
    "Neu | Neu | Beginnt ein neues Layout",
    "Öffnen | Öffnen | Öffnet ein bestehendes Layout",
    "Speichern | Speichern | Speichert das aktuelle Layout",
    "Drucken | Drucken | Ausdruck des aktuellen Layouts",
    "-",
    "Rückgängig | Rückgängig | Macht die letzte Aktion rückgängig",
    "Redo | Wiederherstellen | Wiederherstellen",
    "-",
    "Ausschneiden | Ausschneiden | Ausschneiden",
    "Kopieren | Kopieren | Kopieren",
    "Einfügen | Einfügen | Einfügen",
    "Löschen | Löschen | Löschen",
    "-",
    "Duplizieren | Duplizieren | Duplizieren",
    "Rotieren | Rotieren | Dreht alle markierten Objekte um 90°",
    "H-Spiegeln | Horizontal spiegeln | Horizontal spiegeln",
    "V-Spiegeln | Vertikal spiegeln | Vertikal spiegeln",
    "Ausrichten | Ausrichten | Ausrichten",
    "Raster | Am Raster ausrichten | Am Raster ausrichten",
    "-",
    "Luftlinien | Luftlinien entfernen | Entfernt alle Luftlinien, die bereits durch das Layout "
    "verbunden sind",
    "-",
    "Gruppieren | Gruppieren | Gruppieren",
    "Auflösen | Gruppierung aufheben | Gruppierung aufheben",
    "-",
    "Zoom | Zoomfunktionen | Zoomfunktionen",
    "-",
    "Neuzeichnen | Neuzeichnen | Neuzeichnen",
    "-",
    "Vorlage | Vorlage | Ruft den Dialog zum Einstellen einer Layout-Vorlage auf",
    "-",
    "Makros | Makros | Zeigt oder versteckt die Makrobibliothek",
    "-",
    "Info | Projektinfo | Zeigt das Projektinfo-Fenster an",
    "PANEL",
    "Standard | Standard | Standard",
    "Zoom | Zoom | Zoom",
    "Leiterbahn | Leiterbahnen ziehen | Leiterbahn-Modus zum Ziehen von Leiterbahnen",
    "Lötauge | Lötaugen setzen | Klicken Sie auf den Pfeil, um eine Lötaugenform zu wählen.",
    "SMD-Pad | SMD-Pads setzen | SMD-Pads setzen",
    "Kreisring | Kreisringe/Bögen | Kreisringe/Bögen",
    "Fläche | Gefüllte Flächen zeichnen | Gefüllte Flächen zeichnen",
    "Vieleck | Ein Vieleck erzeugen | Ein Vieleck erzeugen",
    "Text | Text setzen | Text setzen",
    "Luftlinie | Luftlinien | Luftlinien zeichnen, um Verbindungen zu markieren",
    "Autoroute | Autorouter | Autorouter zum Verlegen der Luftlinien",
    "Test | Test-Modus | Zeigt alle verbundenen Elemente an",
    "Messen | Messen | Modus zum Messen von Abständen und Winkeln",
    "Fotoansicht | Fotoansicht | Zeigt die Platine wie gefertigt",
    "GROUND PLANE",
    "AutoMasse | AutoMasse | Schaltet die AutoMasse für das Layout ein/aus",
    "Sperrflächen | Sperrflächen | Sperrflächen in der AutoMasse erzeugen",
    "Freistanzbreite | Breite der Freistanzung in der AutoMasse",
  }},
  {1, {
    "MENU &File",
    "  &New...",
    "  &Open...",
    "  &Save",
    "  S&ave as...",
    "  Save as &macro...",
    "  -",
    "  &AutoSave...",
    "  E&xport",
    "    &Gerber export...",
    "    &Drill data (Excellon)...",
    "    &Fabrication data...",
    "    Bitmap (*.bmp)...",
    "    GIF (*.gif)...",
    "    EMF (*.emf)...",
    "  Directories...",
    "  -",
    "  P&rinter Setup...",
    "  &Print...",
    "  -",
    "  E&xit",
    "MENU &Edit",
    "  &Undo\tCtrl+Z",
    "  &Redo\tCtrl+Y",
    "  -",
    "  C&opy\tCtrl+C",
    "  &Cut\tCtrl+X",
    "  &Paste\tCtrl+V",
    "  D&uplicate\tCtrl+D",
    "  &Delete [Del]",
    "  -",
    "  Select &all\tCtrl+A",
    "MENU &Board",
    "  &Add new board...",
    "  &Properties...",
    "  &Delete board...",
    "  -",
    "  Set board to &right",
    "  Set board to &left",
    "  Move board to &right",
    "  Move board to &left",
    "  -",
    "  &Import boards from file...",
    "MENU F&unctions",
    "  &Rotate\tCtrl+R",
    "  Mirror &horizontal\tCtrl+H",
    "  Mirror &vertical\tCtrl+T",
    "  &Segment...",
    "  -",
    "  Build &group\tCtrl+G",
    "  Split gro&up\tCtrl+U",
    "  -",
    "  Change board side\tCtrl+W",
    "  Set to layer",
    "    C1", "    S1", "    C2", "    S2",
    "  &Adjust to grid",
    "  &Remove connections (rubberbands)",
    "  Delete elements outside",
    "  -",
    "  Check design rules...",
    "MENU &Options",
    "  &Scanned copy...",
    "  Show &Macro library",
    "  Macro directory...",
    "  &GroundPlane",
    "  &Rulers",
    "    &MM",
    "    &Inch",
    "  Show board zoom",
    "  -",
    "  Zoom &board",
    "  Zoom &objects",
    "  Zoom &selection",
    "  Zoom previous",
    "  &Repaint",
    "  -",
    "  Define colors...",
    "  Project info...",
    "  Show &hints",
    "MENU &Layer",
    "  &Active layer",
    "    &Copper (1)", "    &Silk screen (1)", "    &Copper (2)", "    &Silk screen (2)",
    "  &Visible layers",
    "    &Copper (1)", "    &Silk screen (1)", "    &Copper (2)", "    &Silk screen (2)",
    "MENU &?",
    "  &Index...",
    "  I&nfo...",
    "POPUP PopupMenu",
    "  Copy", "  Cut", "  Paste", "  Duplicate", "  Delete",
    "  -",
    "  Rotate", "  Mirror horizontal", "  Mirror vertical", "  Change board side",
    "  Set to layer",
    "    C1", "    S1", "    C2", "    S2",
    "  -",
    "  Build group", "  Split group", "  Segment...",
    "  -",
    "  Set origin",
    "POPUP NodePopup",
    "  Remove corner", "  Add corner", "  Adjust corner to grid", "  Split track",
    "POPUP RasterPopup",
    "  0.079375 mm (1/32 RM)",
    "    0.15875 mm (1/16 RM)",
    "      0.3175 mm (1/8 RM)",
    "        0.635 mm (1/4 RM)",
    "          1.27 mm (1/2 RM)",
    "          2.54 mm (RM)",
    "          5.08 mm (2 RM)",
    "  -", // no grid values of the user: R_Trenner is hidden
    "  Add new grid value...",
    "  Remove current grid value",
    "  -",
    "  Subdivisions",
    "    Off", "    2", "    4", "    5", "    10",
    "  Show grid",
    "POPUP TabPopup",
    "  &Add new board...", "  &Properties...", "  &Delete board...",
    "  -",
    "  Set board to &right", "  Set board to &left", "  Move board to &right",
    "  Move board to &left",
    "  -",
    "  &Import boards from file...",
    "POPUP PadFormPopup",
    "  Circular", "  Octagon", "  Square", "  Rounded, horizontal", "  Octagon, horizontal",
    "  Rectangle, horizontal", "  Rounded, vertical", "  Octagon, vertical",
    "  Rectangle, vertical",
    "  -",
    "  Through pad\tF12",
    "POPUP LinienPopup", "  Add", "  Remove",
    "POPUP LA_Popup", "  Add", "  Remove",
    "POPUP SMD_Popup", "  Add", "  Remove",
    "TOOLBAR",
    "New | New | New",
    "Open | Open | Open",
    "Save | Save | Save",
    "Print | Print | Print",
    "-",
    "Undo | Undo | Undo",
    "Redo | Redo | Redo",
    "-",
    "Cut | Cut | Cut",
    "Copy | Copy | Copy",
    "Paste | Paste | Paste",
    "Delete | Delete | Delete",
    "-",
    "Duplicate | Duplicate | Duplicate",
    "Rotate | Rotate | Rotate",
    "Mirror H | Mirror horizontal | Mirror horizontal",
    "Mirror V | Mirror vertical | Mirror vertical",
    "Align | Align | Align",
    "Grid | Snap to grid | Snap to grid",
    "-",
    "Rubberbands | Remove connections | Removes all rubberbands already connected by the layout",
    "-",
    "Group | Build group | Build group",
    "Ungroup | Split group | Split group",
    "-",
    "Zoom | Zoom functions | Zoom functions",
    "-",
    "Repaint | Repaint | Repaint",
    "-",
    "Scanned copy | Scanned copy... | Scanned copy...",
    "-",
    "Macros | Show/hide Macro library | Show/hide Macro library",
    "-",
    "Info | Show project-info | Show project-info",
    "PANEL",
    "Edit | Edit mode | Edit mode",
    "Zoom | Zoom mode | Zoom mode",
    "Track | Draw tracks | Draw tracks",
    "Pad | Add pads | Click to the arrow to select a pad shape.",
    "SMD-Pad | Add SMD-pads | Add SMD-pads",
    "Circle | Circle/Arcs | Circle/Arcs",
    "Zone | Draw filled areas | Draw filled areas",
    "Polygon | Create a polygon | Create a polygon",
    "Text | Add text | Add text",
    "Connections | Connections | Draw rubberbands to mark connections",
    "Autoroute | Autorouter | Autorouter for routing rubberband connections",
    "Test | Test mode | Display all connected elements",
    "Measure | Measure | Mode for measuring distances and angles",
    "Photoview | Photoview | Display the board as WYSIWYG",
    "GROUND PLANE",
    "GroundPlane | Enable/disable ground plane | Enable/disable ground plane",
    "Cutout | Cutout | Generate cutout-areas in the ground plane",
    "Distance | Distance from ground plane",
  }},
};
// clang-format on
} // namespace

TEST(MenuTexts, EveryCommandShowsItsCaptionShortcutAndPlaceInBothLanguages) {
  for (const TLanguageCase &c : kCases) {
    TAppFixture fx;
    fx.SetLanguage(c.language);
    auto form = fx.MakeForm();
    const QStringList got = Dump(*form);
    const qsizetype n = std::max(got.size(), c.expected.size());
    for (qsizetype i = 0; i < n; ++i)
      ASSERT_EQ(got.value(i).toStdString(), c.expected.value(i).toStdString())
          << "language " << c.language << ", line " << i;
  }
}

TEST(MenuTexts, FixedGridsSetTheSnapGrid) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  const double grids[7] = {7.9375, 15.875, 31.75, 63.5, 127.0, 254.0, 508.0};
  for (int i : {0, 3, 6, 5}) {
    ASSERT_TRUE(form->FixedGrid[size_t(i)]->isEnabled());
    form->FixedGrid[size_t(i)]->trigger();
    EXPECT_DOUBLE_EQ(form->Document().Cur.Grid, grids[i]) << i;
  }
  EXPECT_EQ(form->SB_Raster->text().trimmed(), "2.54 mm");
}
