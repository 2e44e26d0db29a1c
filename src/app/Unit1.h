#pragma once
// The main window: menus, tool bar, tool panel, drawing area, board tabs and status bar. It owns
// the document and dispatches commands to the units that do the work; the shell shows the
// messages the core reports.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>

#include "app/Settings.h"
#include "editing/EditorSession.h"
#include "model/Board.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTabBar;
class QToolBar;
class QToolButton;
class QGridLayout;
class TLaySpinEdit;
class TL_Groesse;
class TAutoSaveDlg;
class TBoardView;
class TVerzeichnisDlg;
class TProjektInfoDlg;
class TDrcDlg;
class TGerberDlg;
class TLochDlg;
class TPrint_Dlg;
class TAutoRouter;
class TToolMachine;
class TRasterDlg;
class TMacroPanel;

// Caption of layer 1..4 in the interface language ("K1".."B2" / "C1".."S2").
QString LayerCaption(int layer);

// The editor session of a window. A window given none owns one of its own, held by this virtual
// base: virtual bases are built before and destroyed after every other part of the window, its
// widgets included, so nothing of the window outlives the document it refers to.
class TSessionOwner {
protected:
  explicit TSessionOwner(TEditorSession *session);
  TEditorSession &Session_;

private:
  std::unique_ptr<TEditorSession> Own_;
};

class TForm1 : public QMainWindow, public TDocumentListener, private virtual TSessionOwner {
  Q_OBJECT
public:
  // The start sequence up to the shown window; `args` are the command-line parameters after the
  // program name. showSplash = false skips the title window (tests). `session` must outlive the
  // window; without one the window makes its own.
  explicit TForm1(const QStringList &args = {}, bool showSplash = true, QWidget *parent = nullptr,
                  TEditorSession *session = nullptr);
  ~TForm1() override;

  TEditorSession &Session() { return Session_; }
  TDocument &Document() { return Doc; }
  const TDocument &Document() const { return Doc; }
  TBoardView *BoardView() const { return View; }
  TSettings &Settings() { return *Ini; }
  TOptions &Options() { return Opt; }
  TDirectories &DefaultDirs() { return Dirs; }
  const QStringList &History() const { return HistoryFiles; }
  QTimer &AutoSaveTimer() { return Timer1; }
  std::array<TPresetList, 4> &PresetLists() { return Session_.Presets; }

  // Document and files.
  bool CloseDocument();  // save prompt, then all boards removed; false = do not go on
  bool AskSaveChanges(); // the save prompt alone; false = cancelled or save failed
  void NewDocument();    // "&Neu..."
  // Opens (import = false: replaces the document) or appends the boards of `path`. Shows the
  // messages; returns whether the file was read.
  bool OpenLayout(const QString &path, bool import = false);
  bool SaveLayout();                       // "&Speichern"
  bool SaveLayoutAs();                     // "Speichern &unter..."
  bool WriteLayoutTo(const QString &path); // writes with wait cursor; message on failure
  void OpenCommand(bool import);           // the open dialog, then OpenLayout
  void OpenRecent(int index);              // menu item 0..3
  void AddRecentFile(const QString &path);
  void AutoSaveTick();
  void UpdateTitle();

  // Boards.
  void AddBoardCommand();    // "&Neue Platine..."
  bool BoardProperties();    // "Platine &einrichten..."
  void DeleteBoardCommand(); // "Platine &löschen..."
  void SetActiveLayer(int layer);
  void SetViewLayer(int layer);
  void MoveBoardCommand(void (*move)(TDocument &)); // the four reorder commands
  void ToggleLayerVisibility(int layer);            // SB_K1Click and F5..F8
  // Menus, buttons and the tool panel's cues from the document's state (ComputeUiState). Notices
  // of the document ask for it through RequestUiRefresh: however many arrive, it runs once, from
  // the event loop.
  void RefreshUiState();
  void RequestUiRefresh();
  int UiRefreshCount() const { return UiRefreshes; } // how often RefreshUiState ran
  void ShowClearanceControls();                      // with the active side's ground plane
  void RebuildTabs();
  // The command-line file of the start sequence (run at the first show).
  void OpenStartFile();

  // Options.
  void ShowAutoSaveDialog();
  void ShowDirectoriesDialog();
  void ShowProjectInfo();
  // "Design-Regeln prüfen...": the list of violations of the current board, checked anew.
  void ShowDesignRuleCheck();
  TDrcDlg *DesignRuleList() const { return DrcList; }
  // Printing: the print dialog (made with the window), the printer set-up; a file was opened.
  void SB_PrintClick();
  void Druckereinrichten1Click();
  void PrintFileOpened();
  TPrint_Dlg *PrintDialog() const { return PrintDlg; }
  void ShowAbout();
  void ShowHelp();
  // A dialog's help request with its help context; does nothing while no help file exists.
  void ShowHelpContext(int context);
  void SetMacroPanelVisible(bool visible);
  void SetHintsEnabled(bool on);
  bool HintsEnabled() const { return Opt.Kurzhilfe; }

  // Tool values and their remembered copies (the session's).
  TToolValues &Tool;
  TToolValues &Remembered;
  int32_t &CurrentClearance;

  // The folder of the executable (fallback of the default directories).
  QString ProgramDir;
  // Current directories (initially the defaults); LayoutDir lives in the document.
  QString GerberDir, BitmapDir, VorlageDir;

  // --- controls (objectName = member name) ---
  // File menu.
  QMenu *MenuDatei = nullptr;
  QAction *Neu1 = nullptr, *Oeffnen1 = nullptr, *Speichern1 = nullptr, *Speichernunter1 = nullptr,
          *alsMakrospeichern1 = nullptr, *Autospeichern1 = nullptr,
          *Arbeitsverzeichnisse1 = nullptr, *Druckereinrichtung1 = nullptr, *Drucken1 = nullptr,
          *Beenden1 = nullptr, *HistorySeparator = nullptr;
  QMenu *Exportieren1 = nullptr;
  QAction *GerberFormat1 = nullptr, *Bohrdaten1 = nullptr, *ExportBitmap1 = nullptr,
          *ExportGIF1 = nullptr, *ExportEMF1 = nullptr;
  QAction *Fertigungsdaten1 = nullptr; // the fabrication package (Unit1Fab.cpp)
  std::array<QAction *, 4> HistoryItem{};
  // Edit menu.
  QMenu *MenuBearbeiten = nullptr;
  QAction *Rueckgaengig1 = nullptr, *Wiederherstellen1 = nullptr, *Kopieren1 = nullptr,
          *Ausschneiden1 = nullptr, *Einfuegen1 = nullptr, *Duplizieren1 = nullptr,
          *Loeschen1 = nullptr, *Allesmarkieren1 = nullptr;
  // Board menu (also the pop-up menu of the tabs).
  QMenu *MenuPlatine = nullptr;
  QMenu *TabPopup = nullptr;
  QAction *NeuePlatine1 = nullptr, *Platineeinrichten1 = nullptr, *Platineloeschen1 = nullptr,
          *PlatineGanzRechts1 = nullptr, *PlatineGanzLinks1 = nullptr,
          *PlatineEinsRechts1 = nullptr, *PlatineEinsLinks1 = nullptr,
          *Platinennachladen1 = nullptr;
  // Functions menu.
  QMenu *MenuFunktionen = nullptr;
  QAction *Rotieren1 = nullptr, *HSpiegeln1 = nullptr, *VSpiegeln1 = nullptr,
          *Kreisbogen1 = nullptr, *Gruppieren1 = nullptr, *GruppeAufheben1 = nullptr,
          *AndereSeite1 = nullptr, *AmRasterAusrichten1 = nullptr, *LuftlinienEntfernen1 = nullptr,
          *LoescheAusserhalb1 = nullptr, *DesignRegeln1 = nullptr;
  QMenu *SetzeAufLayer1 = nullptr;
  std::array<QAction *, 4> SetzeLayer{};
  // Options menu.
  QMenu *Optionen1 = nullptr;
  QAction *Vorlage1 = nullptr, *Makrobibliothek1 = nullptr, *MakroStammverzeichnis1 = nullptr,
          *AutoMasse1 = nullptr, *PlatinenZoom1 = nullptr, *ZoomPlatine1 = nullptr,
          *ZoomObjekte1 = nullptr, *ZoomMarkierung1 = nullptr, *ZoomVorher1 = nullptr,
          *Neuzeichnen1 = nullptr, *Farbendefinieren1 = nullptr, *Projektinfo1 = nullptr,
          *Hinweistexte1 = nullptr;
  QMenu *Linealeinheit1 = nullptr;
  QAction *LinealMM1 = nullptr, *LinealZoll1 = nullptr;
  // Layer menu.
  QMenu *MenuLayer = nullptr, *AktiverLayer1 = nullptr, *SichtbareLayer1 = nullptr;
  std::array<QAction *, 4> AktivLayer{};    // Tags 1..4
  std::array<QAction *, 4> SichtbarLayer{}; // Tags 1..4
  // Help menu.
  QMenu *MenuHilfe = nullptr;
  QAction *Hilfethemen1 = nullptr, *Info1 = nullptr;

  // Pop-up menus: objects of the drawing area, corners of tracks and areas, the grid button and
  // the three preset containers.
  QMenu *PopupMenu = nullptr;
  QAction *PM_Kopieren = nullptr, *PM_Ausschneiden = nullptr, *PM_Einfuegen = nullptr,
          *PM_Duplizieren = nullptr, *PM_Loeschen = nullptr, *PM_Rotieren = nullptr,
          *PM_HSpiegeln = nullptr, *PM_VSpiegeln = nullptr, *PM_AndereSeite = nullptr,
          *PM_Gruppieren = nullptr, *PM_GruppeAufheben = nullptr, *PM_Kreisbogen = nullptr,
          *PM_Nullpunkt = nullptr;
  QMenu *PM_SetzeAufLayer = nullptr;
  std::array<QAction *, 4> PM_SetzeLayer{};
  QMenu *NodePopup = nullptr;
  QAction *KnotenEntfernen1 = nullptr, *NeuerKnoten1 = nullptr, *KnotenAmRaster1 = nullptr,
          *LeiterbahnAuftrennen1 = nullptr;
  QMenu *RasterPopup = nullptr;
  QAction *NeuesRaster1 = nullptr, *RasterEntfernen1 = nullptr, *RasterSichtbar1 = nullptr;
  QMenu *RasterMarkierung1 = nullptr;
  std::array<QAction *, 5> RasterMarkierung{}; // "Aus", "2", "4", "5", "10"
  std::array<QAction *, 7> FixedGrid{};        // the seven fixed grids of RasterPopup
  QAction *R_Trenner = nullptr;                // separator after the user's grid values
  QMenu *LinienPopup = nullptr, *LA_Popup = nullptr, *SMD_Popup = nullptr;
  // Tracks, pads, SMD pads: separator before the fixed items (L_Trenner, LA_Trenner,
  // SMD_Trenner), "Hinzufügen" (L_Hinzufuegen, ...) and "Entfernen" (L_Entfernen, ...).
  std::array<QAction *, 3> PresetSeparator{}, PresetAdd{}, PresetRemove{};
  // The user's entries of LinienPopup, RasterPopup, LA_Popup and SMD_Popup (TPresetKind order),
  // built from the session's preset lists.
  std::array<QList<QAction *>, 4> PresetItems;
  // The drop-down buttons of the track, pad and SMD pad presets beside their fields.
  QToolButton *SB_LineContainer = nullptr, *SB_LoetaugenContainer = nullptr,
              *SB_SMDContainer = nullptr;
  TRasterDlg *RasterDlg = nullptr; // "Raster definieren", made on first use and kept

  // Presets (Unit1Presets.cpp). Opening a menu marks the entries of the current settings;
  // "Hinzufügen" stores the fields' values, "Entfernen" deletes the marked entry.
  void LinienPopupPopup();
  void LA_PopupPopup();
  void SMD_PopupPopup();
  void L_HinzufuegenClick();
  void LA_HinzufuegenClick();
  void SMD_HinzufuegenClick();
  void L_EntfernenClick();
  void LA_EntfernenClick();
  void SMD_EntfernenClick();
  // A track width, pad pair or SMD size of a menu: the fields and the selected objects of the
  // entry's kind take it, as one undo step.
  void ChoosePreset(TPresetKind kind, int index);
  void RasterPopupPopup();
  void R_HinzufuegenClick(); // the grid dialog; the value becomes an entry and the grid
  void R_EntfernenClick();   // the current grid's user entry goes, the grid stays

  // Tool bar.
  QToolBar *ToolBar1 = nullptr;
  QAction *TB_Neu = nullptr, *TB_Oeffnen = nullptr, *TB_Speichern = nullptr, *TB_Drucken = nullptr,
          *TB_Undo = nullptr, *TB_Redo = nullptr, *TB_Cut = nullptr, *TB_Copy = nullptr,
          *TB_Paste = nullptr, *TB_Delete = nullptr, *TB_Duplizieren = nullptr,
          *TB_Rotieren = nullptr, *TB_HSpiegeln = nullptr, *TB_VSpiegeln = nullptr,
          *TB_Ausrichten = nullptr, *TB_AmRasterAusrichten = nullptr,
          *TB_ClearConnections = nullptr, *TB_Gruppieren = nullptr, *TB_GruppeAufloesen = nullptr,
          *TB_Zoom = nullptr, *TB_Neuzeichnen = nullptr, *TB_Vorlage = nullptr,
          *TB_Makros = nullptr, *TB_Projektinfo = nullptr;
  std::array<QAction *, 6> Ausrichten{}; // Tags 1..6
  QAction *TB_ZoomVorher = nullptr, *TB_ZoomPlatine = nullptr, *TB_ZoomAlle = nullptr,
          *TB_ZoomMarkierung = nullptr;

  // Tool panel.
  QWidget *P_Tools = nullptr;
  QActionGroup *ModeGroup = nullptr;
  QAction *SB_Standard = nullptr, *SB_Zoom = nullptr, *SB_Line = nullptr, *SB_Circle = nullptr,
          *SB_SMDPad = nullptr, *SB_Ring = nullptr, *SB_Polygon = nullptr, *SB_Vieleck = nullptr,
          *SB_LineText = nullptr, *SB_Connect = nullptr, *SB_AutoRoute = nullptr,
          *SB_Test = nullptr, *SB_Messen = nullptr, *SB_RealAnsicht = nullptr;
  QMenu *PadFormPopup = nullptr;
  std::array<QAction *, 9> PadForm{}; // Tags 1..9
  QAction *Durchkontaktierung1 = nullptr;
  QAction *SB_AutoMasse = nullptr;    // ground plane of the active side
  QAction *SB_Sperrflaeche = nullptr; // new areas become keep-out areas (area tool)
  QToolButton *SperrflaecheButton = nullptr;
  QAction *SB_Raster = nullptr; // grid value and grid menu
  TLaySpinEdit *SE_Breite = nullptr, *SE_Aussen = nullptr, *SE_Innen = nullptr,
               *SE_SMDPad_X = nullptr, *SE_SMDPad_Y = nullptr, *SE_FreistanzOffset = nullptr;

  // Central area.
  QSplitter *Splitter1 = nullptr;
  QWidget *P_Makro = nullptr;        // macro panel container
  TMacroPanel *MacroPanel = nullptr; // the macro library inside it
  QWidget *P_View = nullptr;
  QGridLayout *ViewGrid = nullptr; // ScrollBoxEx1 at (1, 1); rulers may take row 0 / column 0
  QScrollArea *ScrollBoxEx1 = nullptr;
  QWidget *ScrollViewport = nullptr; // ScrollBoxEx1's viewport
  QWidget *PaintBox1 = nullptr;
  QTabBar *TabControl1 = nullptr;

  // Status bar.
  QLabel *L_Aktiv = nullptr, *L_Sichtbar = nullptr, *L_Groesse = nullptr, *L_Hilfetext = nullptr;
  std::array<QRadioButton *, 4> RB_Layer{}; // RB_K1, RB_B1, RB_K2, RB_B2
  std::array<QToolButton *, 4> SB_Layer{};  // SB_K1, SB_B1, SB_K2, SB_B2

  // Automatic saving.
  QTimer Timer1;

signals:
  // Board size or zoom changed (properties, switch, read): the drawing area must be resized.
  void BoardGeometryChanged();
  // Another board became current or a file was read: zoom and scroll positions come from
  // Document().Cur.
  void BoardViewRestored();

protected:
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

  // TDocumentListener
  void BoardListChanged() override;
  void CurrentBoardChanged() override;
  void UiStateChanged() override;
  void LayersChanged() override;

private:
  friend class TMacroPanel; // a dropped macro is selected: the tool panel takes over its values
  void CreateMenus();
  void CreateToolBar();
  void CreateToolPanel();
  void CreateCentralArea();
  void CreateStatusBar();
  void CreatePopupMenus();
  void CreateDrawingArea();   // the drawing area inside ScrollBoxEx1
  void ConnectViewCommands(); // view commands (zoom, grid, photoview, colours, ...)
  void ConnectEditCommands(); // undo, redo, select all, delete, copy, cut, group, ungroup
  // Rotate, mirror, align, grid, side, layer, delete outside and the node commands.
  void ConnectFunctionCommands();
  void ConnectPrintCommands(); // print, printer set-up
  // The drawing area's tool machine.
  TToolMachine *ToolMachine() const;
  void ConnectFabCommand();
  void ExportFabricationData();
  void ConnectToolCommands(); // tool modes, pad shapes, through-plating, keep-out, arc
  // The preset containers and the grid menu's own entries (Unit1Presets.cpp).
  QToolButton *CreateContainerButton(const char *name, QMenu *menu, const QString &hint);
  void ConnectPresetCommands();
  void LoadPresets(); // from the settings file, into the lists and menus
  void SavePresets();
  void SyncPresetMenu(TPresetKind kind); // the menu's user entries from its list
  void ContainerPopup(TPresetKind kind);
  void AddContainerPreset(TPresetKind kind);
  void RemoveContainerPreset(TPresetKind kind);
  void ChooseGridTag(int64_t tag);
  // File > Export: Gerber, drill data, bitmap, GIF and metafile (Unit1Export.cpp).
  enum TPictureExportKind { pfkBitmap, pfkGif, pfkEmf };
  void ConnectExportCommands();
  void Gerber274Xerzeugen1Click();
  void Bohrdaten1Click();
  void ExportPicture(TPictureExportKind kind);
  QString ExportFileName(const QString &dir, const QString &suffix) const;
  void ApplySettings();
  void WriteSettings();
  void UpdateHistoryMenu();
  void UpdateLayerControls();
  void UpdateSizeLabel();
  void ZoomToFit();
  bool CheckLayoutFile(const QString &path);
  void SE_Change(TLaySpinEdit *field);
  TLaySpinEdit *ToolFieldEdit(TToolField field) const;
  // The fields take over the values the selected objects share (not the field being typed in).
  void AdoptSelectionValues();
  void ToolButtonHover(const QString &button, bool entered);
  // "Luftlinien entfernen" and the autorouter's tool window (Unit1Connections.cpp).
  void ConnectConnectionCommands();

public:
  // "Luftlinien entfernen": removes every connection already joined by copper and reports the
  // counts.
  void TB_ClearConnectionsClick();
  // The autorouter's tool window, shown while the autoroute mode is current.
  TAutoRouter *AutoRouter = nullptr;

private:
  TDocument &Doc;             // the session's
  TBoardView *View = nullptr; // the drawing area (a child object of the window)
  std::unique_ptr<TSettings> Ini;
  TOptions Opt;
  TDirectories Dirs;
  QStringList HistoryFiles;
  QStringList StartArgs;
  bool FirstShow = true;
  bool Closing = false;
  bool EditInProgress = true;
  bool AdoptingValues = false; // fields set from the selection: nothing is applied to it
  bool ApplyingPreset = false; // fields set from a preset: the preset's undo step holds it all
  bool PresetChanged = false;  // ... and it changed selected objects
  bool HelpAvailable = false;
  bool RebuildingTabs = false;
  bool UiRefreshPending = false;
  int UiRefreshes = 0;
  QString HelpFile;

  QPointer<QWidget> Splash; // the title window while it is shown
  TL_Groesse *BoardDlg = nullptr;
  TProjektInfoDlg *ProjektInfo = nullptr;
  TDrcDlg *DrcList = nullptr;      // the design-rule list, made on first use
  TGerberDlg *GerberDlg = nullptr; // the export dialogs, made on first use and kept
  TLochDlg *LochDlg = nullptr;
  TPrint_Dlg *PrintDlg = nullptr;
};
