// The rows of the command table and the menus built from them.
//
// Rules: erNotBuilt marks a command whose feature does not exist yet; it is shown, disabled.
// Where the command will follow the selection or another state once built, the comment of its
// group says which rule it takes then.

#include "app/CommandTable.h"

#include <QStyle>

#include "app/Unit1.h"

namespace {
template <auto M> auto &Ref(TForm1 &f) { return f.*M; }
template <auto M, size_t I> auto &RefAt(TForm1 &f) { return (f.*M)[I]; }

#define CMD(member) .Name = #member, .Slot = &Ref<&TForm1::member>
#define CMD_AT(array, index, name) .Name = name, .Slot = &RefAt<&TForm1::array, index>
#define MENU(member) .Name = #member, .Slot = &Ref<&TForm1::member>

// clang-format off
const TCommand kCommands[] = {
  // File.
  {CMD(Neu1), .De = "&Neu...", .En = "&New...", .Rule = erAlways},
  {CMD(Oeffnen1), .De = "Ö&ffnen...", .En = "&Open...", .Rule = erAlways},
  {CMD(Speichern1), .De = "&Speichern", .En = "&Save", .Rule = erBoard},
  {CMD(Speichernunter1), .De = "Speichern &unter...", .En = "S&ave as...", .Rule = erBoard},
  {CMD(alsMakrospeichern1), .De = "als &Makro speichern...", .En = "Save as &macro..."},
  {CMD(Autospeichern1), .De = "&Autospeichern...", .En = "&AutoSave...", .Rule = erAlways},
  {CMD(GerberFormat1), .De = "&Gerber-Format...", .En = "&Gerber export..."},
  {CMD(Bohrdaten1), .De = "&Bohrdaten (Excellon)...", .En = "&Drill data (Excellon)..."},
  {CMD(ExportBitmap1), .De = "Bitmap (*.bmp)..."},
  {CMD(ExportGIF1), .De = "GIF (*.gif)..."},
  {CMD(ExportEMF1), .De = "EMF (*.emf)..."},
  {CMD(Arbeitsverzeichnisse1), .De = "Arbeitsverzeichnisse...", .En = "Directories...",
   .Rule = erAlways},
  {CMD(Druckereinrichtung1), .De = "D&ruckereinrichtung...", .En = "P&rinter Setup..."},
  {CMD(Drucken1), .De = "&Drucken...", .En = "&Print..."},
  // The recent files: captions and visibility follow the file history.
  {CMD_AT(HistoryItem, 0, "History1"), .De = "&1 ", .Rule = erAlways},
  {CMD_AT(HistoryItem, 1, "History2"), .De = "&2 ", .Rule = erAlways},
  {CMD_AT(HistoryItem, 2, "History3"), .De = "&3 ", .Rule = erAlways},
  {CMD_AT(HistoryItem, 3, "History4"), .De = "&4 ", .Rule = erAlways},
  {CMD(Beenden1), .De = "&Beenden", .En = "E&xit", .Rule = erAlways},

  // Edit. Paste takes erClipboard and duplicate erSelection with the paste tool.
  {CMD(Rueckgaengig1), .De = "Rückgängig", .En = "&Undo", .Key = "Ctrl+Z", .Rule = erUndo},
  {CMD(Wiederherstellen1), .De = "Wiederherstellen", .En = "&Redo", .Key = "Ctrl+Y",
   .Rule = erRedo},
  {CMD(Kopieren1), .De = "&Kopieren", .En = "C&opy", .Key = "Ctrl+C", .Rule = erSelection},
  {CMD(Ausschneiden1), .De = "&Ausschneiden", .En = "&Cut", .Key = "Ctrl+X",
   .Rule = erSelection},
  {CMD(Einfuegen1), .De = "&Einfügen", .En = "&Paste", .Key = "Ctrl+V"},
  {CMD(Duplizieren1), .De = "D&uplizieren", .En = "D&uplicate", .Key = "Ctrl+D"},
  {CMD(Loeschen1), .De = "&Löschen  [Entf]", .En = "&Delete [Del]", .Rule = erSelection},
  {CMD(Allesmarkieren1), .De = "Alles &markieren", .En = "Select &all", .Key = "Ctrl+A",
   .Rule = erObjects},

  // Board (also the pop-up menu of the tabs).
  {CMD(NeuePlatine1), .De = "&Neue Platine...", .En = "&Add new board...", .Rule = erAlways},
  {CMD(Platineeinrichten1), .De = "Platine &einrichten...", .En = "&Properties...",
   .Rule = erBoard},
  {CMD(Platineloeschen1), .De = "Platine &löschen...", .En = "&Delete board...",
   .Rule = erSeveralBoards},
  {CMD(PlatineGanzRechts1), .De = "Platine ganz nach &rechts", .En = "Set board to &right",
   .Rule = erSeveralBoards},
  {CMD(PlatineGanzLinks1), .De = "Platine ganz nach lin&ks", .En = "Set board to &left",
   .Rule = erSeveralBoards},
  {CMD(PlatineEinsRechts1), .De = "Platine eins nach rechts", .En = "Move board to &right",
   .Rule = erSeveralBoards},
  {CMD(PlatineEinsLinks1), .De = "Platine eins nach links", .En = "Move board to &left",
   .Rule = erSeveralBoards},
  {CMD(Platinennachladen1), .De = "Pla&tinen nachladen...", .En = "&Import boards from file...",
   .Rule = erAlways},

  // Functions. Rotating, mirroring, the other side, the layer and the grid take erSelection,
  // removing connections erConnections once built.
  {CMD(Rotieren1), .De = "R&otieren", .En = "&Rotate", .Key = "Ctrl+R"},
  {CMD(HSpiegeln1), .De = "&Horizontal spiegeln", .En = "Mirror &horizontal", .Key = "Ctrl+H"},
  {CMD(VSpiegeln1), .De = "&Vertikal spiegeln", .En = "Mirror &vertical", .Key = "Ctrl+T"},
  {CMD(Kreisbogen1), .De = "&Kreisbogen...", .En = "&Segment...", .Rule = erRing},
  {CMD(Gruppieren1), .De = "&Gruppieren", .En = "Build &group", .Key = "Ctrl+G",
   .Rule = erCanGroup},
  {CMD(GruppeAufheben1), .De = "Gruppierung auf&heben", .En = "Split gro&up", .Key = "Ctrl+U",
   .Rule = erGrouped},
  {CMD(AndereSeite1), .De = "Auf andere Platinenseite setzen", .En = "Change board side",
   .Key = "Ctrl+W"},
  {CMD_AT(SetzeLayer, 0, "SetzeLayer1"), .De = "K1", .En = "C1", .Tag = 1},
  {CMD_AT(SetzeLayer, 1, "SetzeLayer2"), .De = "B1", .En = "S1", .Tag = 2},
  {CMD_AT(SetzeLayer, 2, "SetzeLayer3"), .De = "K2", .En = "C2", .Tag = 3},
  {CMD_AT(SetzeLayer, 3, "SetzeLayer4"), .De = "B2", .En = "S2", .Tag = 4},
  {CMD(AmRasterAusrichten1), .De = "Am &Raster ausrichten", .En = "&Adjust to grid"},
  {CMD(LuftlinienEntfernen1), .De = "&Luftlinien entfernen",
   .En = "&Remove connections (rubberbands)"},
  {CMD(LoescheAusserhalb1), .De = "Lösche Elemente ausserhalb", .En = "Delete elements outside"},

  // Options.
  {CMD(Vorlage1), .De = "&Vorlage...", .En = "&Scanned copy...", .Rule = erAlways},
  {CMD(Makrobibliothek1), .De = "&Makrobibliothek anzeigen", .En = "Show &Macro library",
   .Rule = erAlways, .Checkable = true},
  {CMD(MakroStammverzeichnis1), .De = "Makro-Stammverzeichnis...", .En = "Macro directory..."},
  {CMD(AutoMasse1), .De = "&AutoMasse", .En = "&GroundPlane", .Rule = erAlways,
   .Checkable = true},
  {CMD(LinealMM1), .De = "&MM", .Rule = erAlways, .Checkable = true, .Tag = 1},
  {CMD(LinealZoll1), .De = "&Zoll", .En = "&Inch", .Rule = erAlways, .Checkable = true,
   .Tag = 2},
  {CMD(PlatinenZoom1), .De = "Platinen-Zoom anzeigen", .En = "Show board zoom",
   .Rule = erAlways, .Checkable = true},
  {CMD(ZoomPlatine1), .De = "Zoom &Platine", .En = "Zoom &board", .Rule = erAlways},
  {CMD(ZoomObjekte1), .De = "Zoom &Objekte", .En = "Zoom &objects", .Rule = erObjects},
  {CMD(ZoomMarkierung1), .De = "Zoom Mar&kierung", .En = "Zoom &selection",
   .Rule = erSelection},
  {CMD(ZoomVorher1), .De = "Zoom vorher", .En = "Zoom previous", .Rule = erViewHistory},
  {CMD(Neuzeichnen1), .De = "&Neuzeichnen", .En = "&Repaint", .Rule = erAlways},
  {CMD(Farbendefinieren1), .De = "&Farben definieren...", .En = "Define colors...",
   .Rule = erAlways},
  {CMD(Projektinfo1), .De = "Projektinfo...", .En = "Project info...", .Rule = erAlways},
  {CMD(Hinweistexte1), .De = "&Hinweistexte", .En = "Show &hints", .Rule = erAlways,
   .Checkable = true},

  // Layer.
  {CMD_AT(AktivLayer, 0, "AktivLayer1"), .De = "&Kupferseite  (1)", .En = "&Copper (1)",
   .Rule = erAlways, .Checkable = true, .Tag = 1},
  {CMD_AT(AktivLayer, 1, "AktivLayer2"), .De = "&Bestückung  (1)", .En = "&Silk screen (1)",
   .Rule = erAlways, .Checkable = true, .Tag = 2},
  {CMD_AT(AktivLayer, 2, "AktivLayer3"), .De = "K&upferseite  (2)", .En = "&Copper (2)",
   .Rule = erAlways, .Checkable = true, .Tag = 3},
  {CMD_AT(AktivLayer, 3, "AktivLayer4"), .De = "B&estückung  (2)", .En = "&Silk screen (2)",
   .Rule = erAlways, .Checkable = true, .Tag = 4},
  {CMD_AT(SichtbarLayer, 0, "SichtbarLayer1"), .De = "&Kupferseite  (1)", .En = "&Copper (1)",
   .Rule = erAlways, .Checkable = true, .Tag = 1},
  {CMD_AT(SichtbarLayer, 1, "SichtbarLayer2"), .De = "&Bestückung  (1)",
   .En = "&Silk screen (1)", .Rule = erAlways, .Checkable = true, .Tag = 2},
  {CMD_AT(SichtbarLayer, 2, "SichtbarLayer3"), .De = "K&upferseite  (2)", .En = "&Copper (2)",
   .Rule = erAlways, .Checkable = true, .Tag = 3},
  {CMD_AT(SichtbarLayer, 3, "SichtbarLayer4"), .De = "B&estückung  (2)",
   .En = "&Silk screen (2)", .Rule = erAlways, .Checkable = true, .Tag = 4},

  // Help: the index needs a help file.
  {CMD(Hilfethemen1), .De = "&Hilfethemen...", .En = "&Index...", .Rule = erOwner},
  {CMD(Info1), .De = "I&nfo...", .Rule = erAlways},

  // Tool bar. Paste, duplicate, rotate, mirror, grid and clear-connections take the rules of
  // their menu entries once built, align erCanGroup.
  {CMD(TB_Neu), .De = "Neu", .En = "New", .HintDe = "Neu|Beginnt ein neues Layout",
   .HintEn = "New", .Rule = erAlways, .StandardIcon = QStyle::SP_FileIcon},
  {CMD(TB_Oeffnen), .De = "Öffnen", .En = "Open", .HintDe = "Öffnen|Öffnet ein bestehendes Layout",
   .HintEn = "Open", .Rule = erAlways, .StandardIcon = QStyle::SP_DialogOpenButton},
  {CMD(TB_Speichern), .De = "Speichern", .En = "Save",
   .HintDe = "Speichern|Speichert das aktuelle Layout", .HintEn = "Save", .Rule = erBoard,
   .StandardIcon = QStyle::SP_DialogSaveButton},
  {CMD(TB_Drucken), .De = "Drucken", .En = "Print",
   .HintDe = "Drucken|Ausdruck des aktuellen Layouts", .HintEn = "Print", .Icon = "print"},
  {CMD(TB_Undo), .De = "Rückgängig", .En = "Undo",
   .HintDe = "Rückgängig|Macht die letzte Aktion rückgängig", .HintEn = "Undo", .Rule = erUndo,
   .StandardIcon = QStyle::SP_ArrowBack},
  {CMD(TB_Redo), .De = "Redo", .HintDe = "Wiederherstellen", .HintEn = "Redo", .Rule = erRedo,
   .StandardIcon = QStyle::SP_ArrowForward},
  {CMD(TB_Cut), .De = "Ausschneiden", .En = "Cut", .HintDe = "Ausschneiden", .HintEn = "Cut",
   .Rule = erSelection, .Icon = "cut"},
  {CMD(TB_Copy), .De = "Kopieren", .En = "Copy", .HintDe = "Kopieren", .HintEn = "Copy",
   .Rule = erSelection, .Icon = "copy"},
  {CMD(TB_Paste), .De = "Einfügen", .En = "Paste", .HintDe = "Einfügen", .HintEn = "Paste",
   .Icon = "paste"},
  {CMD(TB_Delete), .De = "Löschen", .En = "Delete", .HintDe = "Löschen", .HintEn = "Delete",
   .Rule = erSelection, .StandardIcon = QStyle::SP_TrashIcon},
  {CMD(TB_Duplizieren), .De = "Duplizieren", .En = "Duplicate", .HintDe = "Duplizieren",
   .HintEn = "Duplicate", .Icon = "duplicate"},
  {CMD(TB_Rotieren), .De = "Rotieren", .En = "Rotate",
   .HintDe = "Rotieren|Dreht alle markierten Objekte um 90°", .HintEn = "Rotate",
   .Icon = "rotate"},
  {CMD(TB_HSpiegeln), .De = "H-Spiegeln", .En = "Mirror H", .HintDe = "Horizontal spiegeln",
   .HintEn = "Mirror horizontal", .Icon = "mirrorh"},
  {CMD(TB_VSpiegeln), .De = "V-Spiegeln", .En = "Mirror V", .HintDe = "Vertikal spiegeln",
   .HintEn = "Mirror vertical", .Icon = "mirrorv"},
  {CMD(TB_Ausrichten), .De = "Ausrichten", .En = "Align", .HintDe = "Ausrichten",
   .HintEn = "Align", .Icon = "align"},
  {CMD_AT(Ausrichten, 0, "Ausrichten1"), .De = "Oben ausrichten", .En = "Align top", .Tag = 1},
  {CMD_AT(Ausrichten, 1, "Ausrichten2"), .De = "Unten ausrichten", .En = "Align bottom",
   .Tag = 2},
  {CMD_AT(Ausrichten, 2, "Ausrichten3"), .De = "Links ausrichten", .En = "Align left", .Tag = 3},
  {CMD_AT(Ausrichten, 3, "Ausrichten4"), .De = "Rechts ausrichten", .En = "Align right",
   .Tag = 4},
  {CMD_AT(Ausrichten, 4, "Ausrichten5"), .De = "Horizontal-Mittig ausrichten",
   .En = "Align horizontal-centre", .Tag = 5},
  {CMD_AT(Ausrichten, 5, "Ausrichten6"), .De = "Vertikal-Mittig ausrichten",
   .En = "Align vertical-centre", .Tag = 6},
  {CMD(TB_AmRasterAusrichten), .De = "Raster", .En = "Grid", .HintDe = "Am Raster ausrichten",
   .HintEn = "Snap to grid", .Icon = "grid"},
  {CMD(TB_ClearConnections), .De = "Luftlinien", .En = "Rubberbands",
   .HintDe = "Luftlinien entfernen|Entfernt alle Luftlinien, die bereits durch das Layout "
             "verbunden sind",
   .HintEn = "Remove connections|Removes all rubberbands already connected by the layout",
   .Icon = "rubberband"},
  {CMD(TB_Gruppieren), .De = "Gruppieren", .En = "Group", .HintDe = "Gruppieren",
   .HintEn = "Build group", .Rule = erCanGroup, .Icon = "group"},
  {CMD(TB_GruppeAufloesen), .De = "Auflösen", .En = "Ungroup", .HintDe = "Gruppierung aufheben",
   .HintEn = "Split group", .Rule = erGrouped, .Icon = "ungroup"},
  {CMD(TB_Zoom), .De = "Zoom", .HintDe = "Zoomfunktionen", .HintEn = "Zoom functions",
   .Rule = erAlways, .Icon = "zoom"},
  {CMD(TB_ZoomVorher), .De = "Zoom vorher", .En = "Zoom previous", .Rule = erViewHistory},
  {CMD(TB_ZoomPlatine), .De = "Zoom Platine", .En = "Zoom board", .Rule = erAlways},
  {CMD(TB_ZoomAlle), .De = "Zoom alle Objekte", .En = "Zoom objects", .Rule = erObjects},
  {CMD(TB_ZoomMarkierung), .De = "Zoom auf Markierung", .En = "Zoom selection",
   .Rule = erSelection},
  {CMD(TB_Neuzeichnen), .De = "Neuzeichnen", .En = "Repaint", .HintDe = "Neuzeichnen",
   .HintEn = "Repaint", .Rule = erAlways, .StandardIcon = QStyle::SP_BrowserReload},
  {CMD(TB_Vorlage), .De = "Vorlage", .En = "Scanned copy",
   .HintDe = "Vorlage|Ruft den Dialog zum Einstellen einer Layout-Vorlage auf",
   .HintEn = "Scanned copy...", .Rule = erAlways, .Icon = "template"},
  {CMD(TB_Makros), .De = "Makros", .En = "Macros",
   .HintDe = "Makros|Zeigt oder versteckt die Makrobibliothek",
   .HintEn = "Show/hide Macro library", .Rule = erAlways, .Icon = "macro"},
  {CMD(TB_Projektinfo), .De = "Info", .HintDe = "Projektinfo|Zeigt das Projektinfo-Fenster an",
   .HintEn = "Show project-info", .Rule = erAlways,
   .StandardIcon = QStyle::SP_FileDialogInfoView},

  // Tool panel: the tool modes (tag = mode number), photoview, pad shapes, ground plane, grid.
  // A mode is enabled once its tool exists.
  {CMD(SB_Standard), .De = "Standard", .En = "Edit", .HintDe = "Standard", .HintEn = "Edit mode",
   .Rule = erAlways, .Checkable = true, .Tag = 0},
  {CMD(SB_Zoom), .De = "Zoom", .HintDe = "Zoom", .HintEn = "Zoom mode", .Checkable = true,
   .Tag = 3},
  {CMD(SB_Line), .De = "Leiterbahn", .En = "Track",
   .HintDe = "Leiterbahnen ziehen|Leiterbahn-Modus zum Ziehen von Leiterbahnen",
   .HintEn = "Draw tracks", .Rule = erAlways, .Checkable = true, .Tag = 1},
  {CMD(SB_Circle), .De = "Lötauge", .En = "Pad",
   .HintDe = "Lötaugen setzen|Klicken Sie auf den Pfeil, um eine Lötaugenform zu wählen.",
   .HintEn = "Add pads|Click to the arrow to select a pad shape.", .Rule = erAlways,
   .Checkable = true, .Tag = 2},
  {CMD(SB_SMDPad), .De = "SMD-Pad", .HintDe = "SMD-Pads setzen", .HintEn = "Add SMD-pads",
   .Rule = erAlways, .Checkable = true, .Tag = 14},
  {CMD(SB_Ring), .De = "Kreisring", .En = "Circle", .HintDe = "Kreisringe/Bögen",
   .HintEn = "Circle/Arcs", .Rule = erAlways, .Checkable = true, .Tag = 6},
  {CMD(SB_Polygon), .De = "Fläche", .En = "Zone", .HintDe = "Gefüllte Flächen zeichnen",
   .HintEn = "Draw filled areas", .Rule = erAlways, .Checkable = true, .Tag = 5},
  {CMD(SB_Vieleck), .De = "Vieleck", .En = "Polygon", .HintDe = "Ein Vieleck erzeugen",
   .HintEn = "Create a polygon", .Rule = erAlways, .Checkable = true, .Tag = 10},
  {CMD(SB_LineText), .De = "Text", .HintDe = "Text setzen", .HintEn = "Add text",
   .Rule = erAlways, .Checkable = true, .Tag = 7},
  {CMD(SB_Connect), .De = "Luftlinie", .En = "Connections",
   .HintDe = "Luftlinien|Luftlinien zeichnen, um Verbindungen zu markieren",
   .HintEn = "Connections|Draw rubberbands to mark connections", .Checkable = true, .Tag = 9},
  {CMD(SB_AutoRoute), .De = "Autoroute",
   .HintDe = "Autorouter|Autorouter zum Verlegen der Luftlinien",
   .HintEn = "Autorouter|Autorouter for routing rubberband connections", .Checkable = true,
   .Tag = 11},
  {CMD(SB_Test), .De = "Test", .HintDe = "Test-Modus|Zeigt alle verbundenen Elemente an",
   .HintEn = "Test mode|Display all connected elements", .Checkable = true, .Tag = 8},
  {CMD(SB_Messen), .De = "Messen", .En = "Measure",
   .HintDe = "Messen|Modus zum Messen von Abständen und Winkeln",
   .HintEn = "Measure|Mode for measuring distances and angles", .Checkable = true, .Tag = 13},
  {CMD(SB_RealAnsicht), .De = "Fotoansicht", .En = "Photoview",
   .HintDe = "Fotoansicht|Zeigt die Platine wie gefertigt",
   .HintEn = "Photoview|Display the board as WYSIWYG", .Rule = erAlways},
  {CMD_AT(PadForm, 0, "PadForm1"), .De = "Rund", .En = "Circular", .Rule = erAlways, .Tag = 1},
  {CMD_AT(PadForm, 1, "PadForm2"), .De = "Octagon", .Rule = erAlways, .Tag = 2},
  {CMD_AT(PadForm, 2, "PadForm3"), .De = "Quadratisch", .En = "Square", .Rule = erAlways, .Tag = 3},
  {CMD_AT(PadForm, 3, "PadForm4"), .De = "Abgegrundet, quer", .En = "Rounded, horizontal",
   .Rule = erAlways, .Tag = 4},
  {CMD_AT(PadForm, 4, "PadForm5"), .De = "Octagon, quer", .En = "Octagon, horizontal", .Rule = erAlways, .Tag = 5},
  {CMD_AT(PadForm, 5, "PadForm6"), .De = "Rechteck, quer", .En = "Rectangle, horizontal",
   .Rule = erAlways, .Tag = 6},
  {CMD_AT(PadForm, 6, "PadForm7"), .De = "Abgerundet, hoch", .En = "Rounded, vertical", .Rule = erAlways, .Tag = 7},
  {CMD_AT(PadForm, 7, "PadForm8"), .De = "Octagon, hoch", .En = "Octagon, vertical", .Rule = erAlways, .Tag = 8},
  {CMD_AT(PadForm, 8, "PadForm9"), .De = "Rechteck, hoch", .En = "Rectangle, vertical", .Rule = erAlways, .Tag = 9},
  {CMD(Durchkontaktierung1), .De = "Durchkontaktierung", .En = "Through pad", .Key = "F12",
   .Rule = erAlways, .Checkable = true},
  {CMD(SB_AutoMasse), .De = "AutoMasse", .En = "GroundPlane",
   .HintDe = "AutoMasse|Schaltet die AutoMasse für das Layout ein/aus",
   .HintEn = "Enable/disable ground plane", .Rule = erAlways, .Checkable = true},
  // Keep-out areas are drawn with the area tool.
  {CMD(SB_Sperrflaeche), .De = "Sperrflächen", .En = "Cutout",
   .HintDe = "Sperrflächen|Sperrflächen in der AutoMasse erzeugen",
   .HintEn = "Cutout|Generate cutout-areas in the ground plane", .Rule = erAlways,
   .Checkable = true},
  {CMD(SB_Raster), .De = "2.54 mm", .HintDe = "Raster|Fangraster wählen",
   .HintEn = "Grid|Select the snap grid", .Rule = erAlways},

  // Pop-up menu of the drawing area: each entry takes the rule of its menu entry once built.
  {CMD(PM_Kopieren), .De = "Kopieren", .En = "Copy", .Rule = erSelection},
  {CMD(PM_Ausschneiden), .De = "Ausschneiden", .En = "Cut", .Rule = erSelection},
  {CMD(PM_Einfuegen), .De = "Einfügen", .En = "Paste"},
  {CMD(PM_Duplizieren), .De = "Duplizieren", .En = "Duplicate"},
  {CMD(PM_Loeschen), .De = "Löschen", .En = "Delete", .Rule = erSelection},
  {CMD(PM_Rotieren), .De = "Rotieren", .En = "Rotate"},
  {CMD(PM_HSpiegeln), .De = "Horizontal spiegeln", .En = "Mirror horizontal"},
  {CMD(PM_VSpiegeln), .De = "Vertikal spiegeln", .En = "Mirror vertical"},
  {CMD(PM_AndereSeite), .De = "Auf andere Platinenseite setzen", .En = "Change board side"},
  {CMD_AT(PM_SetzeLayer, 0, "PM_SetzeLayer1"), .De = "K1", .En = "C1", .Tag = 1},
  {CMD_AT(PM_SetzeLayer, 1, "PM_SetzeLayer2"), .De = "B1", .En = "S1", .Tag = 2},
  {CMD_AT(PM_SetzeLayer, 2, "PM_SetzeLayer3"), .De = "K2", .En = "C2", .Tag = 3},
  {CMD_AT(PM_SetzeLayer, 3, "PM_SetzeLayer4"), .De = "B2", .En = "S2", .Tag = 4},
  {CMD(PM_Gruppieren), .De = "Gruppieren", .En = "Build group", .Rule = erCanGroup},
  {CMD(PM_GruppeAufheben), .De = "Gruppierung aufheben", .En = "Split group",
   .Rule = erGrouped},
  {CMD(PM_Kreisbogen), .De = "Kreisbogen...", .En = "Segment...", .Rule = erRing},
  {CMD(PM_Nullpunkt), .De = "Nullpunkt setzen", .En = "Set origin", .Rule = erAlways},

  // Corners of tracks and areas.
  {CMD(KnotenEntfernen1), .De = "Knoten entfernen", .En = "Remove corner"},
  {CMD(NeuerKnoten1), .De = "Neuer Knoten", .En = "Add corner"},
  {CMD(KnotenAmRaster1), .De = "Knoten am Raster ausrichten", .En = "Adjust corner to grid"},
  {CMD(LeiterbahnAuftrennen1), .De = "Leiterbahn auftrennen", .En = "Split track"},

  // Grid menu: the fixed grids indented by size (tag: the grid in 1/10000 of a board unit).
  {CMD_AT(FixedGrid, 0, "FixedGrid1"), .De = "0.079375 mm (1/32 RM)", .Rule = erAlways,
   .Tag = 79375},
  {CMD_AT(FixedGrid, 1, "FixedGrid2"), .De = "  0.15875 mm (1/16 RM)", .Rule = erAlways,
   .Tag = 158750},
  {CMD_AT(FixedGrid, 2, "FixedGrid3"), .De = "    0.3175 mm (1/8 RM)", .Rule = erAlways,
   .Tag = 317500},
  {CMD_AT(FixedGrid, 3, "FixedGrid4"), .De = "      0.635 mm (1/4 RM)", .Rule = erAlways,
   .Tag = 635000},
  {CMD_AT(FixedGrid, 4, "FixedGrid5"), .De = "        1.27 mm (1/2 RM)", .Rule = erAlways,
   .Tag = 1270000},
  {CMD_AT(FixedGrid, 5, "FixedGrid6"), .De = "        2.54 mm (RM)", .Rule = erAlways,
   .Tag = 2540000},
  {CMD_AT(FixedGrid, 6, "FixedGrid7"), .De = "        5.08 mm (2 RM)", .Rule = erAlways,
   .Tag = 5080000},
  {CMD(NeuesRaster1), .De = "Neues Raster hinzufügen...", .En = "Add new grid value..."},
  {CMD(RasterEntfernen1), .De = "Akuelles Raster entfernen", .En = "Remove current grid value"},
  {CMD_AT(RasterMarkierung, 0, "RasterMarkierung0"), .De = "Aus", .En = "Off", .Rule = erAlways,
   .Checkable = true, .Tag = 0},
  {CMD_AT(RasterMarkierung, 1, "RasterMarkierung2"), .De = "2", .Rule = erAlways,
   .Checkable = true, .Tag = 2},
  {CMD_AT(RasterMarkierung, 2, "RasterMarkierung4"), .De = "4", .Rule = erAlways,
   .Checkable = true, .Tag = 4},
  {CMD_AT(RasterMarkierung, 3, "RasterMarkierung5"), .De = "5", .Rule = erAlways,
   .Checkable = true, .Tag = 5},
  {CMD_AT(RasterMarkierung, 4, "RasterMarkierung10"), .De = "10", .Rule = erAlways,
   .Checkable = true, .Tag = 10},
  {CMD(RasterSichtbar1), .De = "Raster sichtbar", .En = "Show grid", .Rule = erAlways,
   .Checkable = true},

  // Preset containers of tracks, pads and SMD pads.
  {CMD_AT(PresetAdd, 0, "L_Hinzufuegen"), .De = "Hinzufügen", .En = "Add"},
  {CMD_AT(PresetRemove, 0, "L_Entfernen"), .De = "Entfernen", .En = "Remove"},
  {CMD_AT(PresetAdd, 1, "LA_Hinzufuegen"), .De = "Hinzufügen", .En = "Add"},
  {CMD_AT(PresetRemove, 1, "LA_Entfernen"), .De = "Entfernen", .En = "Remove"},
  {CMD_AT(PresetAdd, 2, "SMD_Hinzufuegen"), .De = "Hinzufügen", .En = "Add"},
  {CMD_AT(PresetRemove, 2, "SMD_Entfernen"), .De = "Entfernen", .En = "Remove"},
};

const TMenuDef kMenus[] = {
  {MENU(MenuDatei), .De = "&Datei", .En = "&File", .OnBar = true,
   .Items = "Neu1 Oeffnen1 Speichern1 Speichernunter1 alsMakrospeichern1 | Autospeichern1 "
            ">Exportieren1 Arbeitsverzeichnisse1 | Druckereinrichtung1 Drucken1 | History1 "
            "History2 History3 History4 | Beenden1"},
  {MENU(Exportieren1), .De = "&Exportieren", .En = "E&xport",
   .Items = "GerberFormat1 Bohrdaten1 ExportBitmap1 ExportGIF1 ExportEMF1"},
  {MENU(MenuBearbeiten), .De = "&Bearbeiten", .En = "&Edit", .OnBar = true,
   .Items = "Rueckgaengig1 Wiederherstellen1 | Kopieren1 Ausschneiden1 Einfuegen1 Duplizieren1 "
            "Loeschen1 | Allesmarkieren1"},
  {MENU(MenuPlatine), .De = "&Platine", .En = "&Board", .OnBar = true,
   .Items = "NeuePlatine1 Platineeinrichten1 Platineloeschen1 | PlatineGanzRechts1 "
            "PlatineGanzLinks1 PlatineEinsRechts1 PlatineEinsLinks1 | Platinennachladen1"},
  {MENU(TabPopup), .De = "",
   .Items = "NeuePlatine1 Platineeinrichten1 Platineloeschen1 | PlatineGanzRechts1 "
            "PlatineGanzLinks1 PlatineEinsRechts1 PlatineEinsLinks1 | Platinennachladen1"},
  {MENU(MenuFunktionen), .De = "&Funktionen", .En = "F&unctions", .OnBar = true,
   .Items = "Rotieren1 HSpiegeln1 VSpiegeln1 Kreisbogen1 | Gruppieren1 GruppeAufheben1 | "
            "AndereSeite1 >SetzeAufLayer1 AmRasterAusrichten1 LuftlinienEntfernen1 "
            "LoescheAusserhalb1"},
  // Takes erSelection once setting the layer is built.
  {MENU(SetzeAufLayer1), .De = "Setze auf Layer", .En = "Set to layer", .Rule = erNotBuilt,
   .Items = "SetzeLayer1 SetzeLayer2 SetzeLayer3 SetzeLayer4"},
  {MENU(Optionen1), .De = "&Optionen", .En = "&Options", .OnBar = true,
   .Items = "Vorlage1 Makrobibliothek1 MakroStammverzeichnis1 AutoMasse1 >Linealeinheit1 "
            "PlatinenZoom1 | ZoomPlatine1 ZoomObjekte1 ZoomMarkierung1 ZoomVorher1 Neuzeichnen1 "
            "| Farbendefinieren1 Projektinfo1 Hinweistexte1"},
  {MENU(Linealeinheit1), .De = "Lineal&einheit", .En = "&Rulers",
   .Items = "LinealMM1 LinealZoll1"},
  {MENU(MenuLayer), .De = "&Layer", .OnBar = true, .Items = ">AktiverLayer1 >SichtbareLayer1"},
  {MENU(AktiverLayer1), .De = "&Aktiver Layer", .En = "&Active layer",
   .Items = "AktivLayer1 AktivLayer2 AktivLayer3 AktivLayer4"},
  {MENU(SichtbareLayer1), .De = "&Sichtbare Layer", .En = "&Visible layers",
   .Items = "SichtbarLayer1 SichtbarLayer2 SichtbarLayer3 SichtbarLayer4"},
  {MENU(MenuHilfe), .De = "&?", .OnBar = true, .Items = "Hilfethemen1 Info1"},
  {.Name = "AusrichtenPopup", .Slot = nullptr, .De = "", .AttachTo = "TB_Ausrichten",
   .Items = "Ausrichten1 Ausrichten2 Ausrichten3 Ausrichten4 Ausrichten5 Ausrichten6"},
  {.Name = "ZoomPopup", .Slot = nullptr, .De = "", .AttachTo = "TB_Zoom",
   .Items = "TB_ZoomVorher TB_ZoomPlatine TB_ZoomAlle TB_ZoomMarkierung"},
  {MENU(PadFormPopup), .De = "",
   .Items = "PadForm1 PadForm2 PadForm3 PadForm4 PadForm5 PadForm6 PadForm7 PadForm8 PadForm9 | "
            "Durchkontaktierung1"},
  {MENU(PopupMenu), .De = "",
   .Items = "PM_Kopieren PM_Ausschneiden PM_Einfuegen PM_Duplizieren PM_Loeschen | PM_Rotieren "
            "PM_HSpiegeln PM_VSpiegeln PM_AndereSeite >PM_SetzeAufLayer | PM_Gruppieren "
            "PM_GruppeAufheben PM_Kreisbogen | PM_Nullpunkt"},
  {MENU(PM_SetzeAufLayer), .De = "Setze auf Layer", .En = "Set to layer", .Rule = erNotBuilt,
   .Items = "PM_SetzeLayer1 PM_SetzeLayer2 PM_SetzeLayer3 PM_SetzeLayer4"},
  {MENU(NodePopup), .De = "",
   .Items = "KnotenEntfernen1 NeuerKnoten1 KnotenAmRaster1 LeiterbahnAuftrennen1"},
  // The user's grid values go between N17 and R_Trenner.
  {MENU(RasterPopup), .De = "", .AttachTo = "SB_Raster",
   .Items = "FixedGrid1 FixedGrid2 FixedGrid3 FixedGrid4 FixedGrid5 FixedGrid6 FixedGrid7 |N17 "
            "|R_Trenner NeuesRaster1 RasterEntfernen1 | >RasterMarkierung1 RasterSichtbar1"},
  {MENU(RasterMarkierung1), .De = "Rastermarkierung", .En = "Subdivisions",
   .Items = "RasterMarkierung0 RasterMarkierung2 RasterMarkierung4 RasterMarkierung5 "
            "RasterMarkierung10"},
  // The user's presets go before the separator.
  {MENU(LinienPopup), .De = "", .Items = "|L_Trenner L_Hinzufuegen L_Entfernen"},
  {MENU(LA_Popup), .De = "", .Items = "|LA_Trenner LA_Hinzufuegen LA_Entfernen"},
  {MENU(SMD_Popup), .De = "", .Items = "|SMD_Trenner SMD_Hinzufuegen SMD_Entfernen"},
};

const char *const kToolBarItems =
    "TB_Neu TB_Oeffnen TB_Speichern TB_Drucken | TB_Undo TB_Redo | TB_Cut TB_Copy TB_Paste "
    "TB_Delete | TB_Duplizieren TB_Rotieren TB_HSpiegeln TB_VSpiegeln TB_Ausrichten "
    "TB_AmRasterAusrichten | TB_ClearConnections | TB_Gruppieren TB_GruppeAufloesen | TB_Zoom | "
    "TB_Neuzeichnen | TB_Vorlage | TB_Makros | TB_Projektinfo";
// clang-format on
} // namespace

std::span<const TCommand> CommandTable() { return kCommands; }
std::span<const TMenuDef> MenuTable() { return kMenus; }
const char *ToolBarItems() { return kToolBarItems; }
