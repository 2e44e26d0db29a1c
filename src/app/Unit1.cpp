// Main window: start sequence, window title, settings, close sequence, event routing and the
// document listener.

#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QUrl>
#include <utility>

#include "app/Dialogs.h"
#include "app/MacroPanel.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/widgets/LaySpinEdit.h"
#include "editing/EditCommands.h"
#include "editing/TransformCommands.h"
#include "files/ConfigPaths.h"
#include "files/LayoutFile.h"
#include "files/SafeFile.h"

namespace {
// The macro root beside the executable when it exists, else the shipped starter library, else
// in the config folder.
QString DefaultMacroRoot() {
  QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("Makros");
  if (QFileInfo(beside).isDir())
    return beside;
  if (const std::string library = MacroLibraryDir(); !library.empty())
    return QString::fromStdString(library);
  return QDir(QString::fromStdString(ConfigDir())).filePath("Makros");
}
} // namespace

TSessionOwner::TSessionOwner(TEditorSession *session)
    : Session_(session ? *session : *new TEditorSession), Own_(session ? nullptr : &Session_) {}

TForm1::TForm1(const QStringList &args, bool showSplash, QWidget *parent, TEditorSession *session)
    : TSessionOwner(session), QMainWindow(parent), Tool(Session_.Tools.Tool),
      Remembered(Session_.Tools.Remembered), CurrentClearance(Session_.Tools.CurrentClearance),
      Doc(Session_.Doc), StartArgs(args) {
  setObjectName("Form1");
  // Language byte first: every caption below is built in that language.
  Texts::SetLanguage(ReadLanguageByte());
  Doc.Language = Texts::Language;
  ProgramDir = QCoreApplication::applicationDirPath();

  TInfoDlg *splash = nullptr;
  if (showSplash) {
    splash = new TInfoDlg(nullptr, true);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QApplication::processEvents();
  }

  CreateMenus();
  CreateToolBar();
  CreateToolPanel();
  CreateCentralArea();
  CreateStatusBar();
  CreatePopupMenus();

  // The document: one board "Platine 1" / "Board 1".
  Doc.AddListener(this);
  InitDocument(Doc);
  CreateDrawingArea();
  MacroPanel->AttachCanvas(PaintBox1);
  UpdateTitle();

  Timer1.setObjectName("Timer1");
  Timer1.setInterval(300000);
  connect(&Timer1, &QTimer::timeout, this, &TForm1::AutoSaveTick);

  // Settings file. Directories default to the home folder: the executable's folder is
  // usually not writable for the user.
  Ini = std::make_unique<TSettings>(QString::fromStdString(ConfigFile("PLATRX40.INI")),
                                    QDir::homePath(), DefaultMacroRoot());
  ApplySettings();
  Doc.LayoutDir = Dirs.Layout.toStdString();
  GerberDir = Dirs.Gerber;
  BitmapDir = Dirs.Bitmap;
  VorlageDir = Dirs.Vorlage;

  // Initial tool values; they are also the remembered values of the tool panel.
  Session_.Tools = TToolState{};
  SE_Breite->SetValue(Tool.TrackWidth / 100.0);
  SE_Aussen->SetValue(Tool.OuterDiameter / 100.0);
  SE_Innen->SetValue(Tool.DrillDiameter / 100.0);
  SE_SMDPad_X->SetValue(Tool.SmdWidth / 100.0);
  SE_SMDPad_Y->SetValue(Tool.SmdHeight / 100.0);
  SE_FreistanzOffset->SetValue(0.4);
  CurrentClearance = 40;

  // Help: a help file in the config folder, opened by the desktop's viewer.
  for (const char *name : {"PLATRX40.CHM", "platorix-help.html"}) {
    QString p = QString::fromStdString(ConfigFile(name));
    if (QFileInfo::exists(p)) {
      HelpFile = p;
      HelpAvailable = true;
      break;
    }
  }
  Hilfethemen1->setEnabled(HelpAvailable);

  qApp->installEventFilter(this);
  ConnectViewCommands();
  ConnectEditCommands();
  ConnectFabCommand();
  ConnectToolCommands();
  ConnectPresetCommands();
  ConnectExportCommands();
  ConnectPrintCommands();
  ConnectConnectionCommands();
  UpdateLayerControls();
  UpdateSizeLabel();
  RefreshUiState();
  resize(1100, 760);

  if (splash) {
    Splash = splash;
    QTimer::singleShot(1000, splash, &QWidget::close);
  }
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  Doc.RemoveListener(this);
  // The window's handlers end with this destructor, its parts go after it: what they signal
  // while being destroyed (a field losing the focus, ...) must reach no handler.
  for (QObject *part : findChildren<QObject *>())
    part->blockSignals(true);
  // A window still shown is closed by the base destructor, after this one: the deactivation
  // events of that close would reach event filters that use the window's members (the macro
  // panel's on the drawing area). Hidden here, the window is still whole when they run.
  hide();
}

void TForm1::UpdateTitle() {
  QString t = "Platorix 4.0";
  if (!Doc.FileName.empty())
    t += " - [" + QString::fromStdString(Doc.FileName) + "]";
  setWindowTitle(t);
}

void TForm1::ApplySettings() {
  Ini->Read(Opt, Dirs, HistoryFiles);
  SetHintsEnabled(Opt.Kurzhilfe);
  Timer1.setInterval(Opt.AutoSaveTime);
  if (Opt.AutoSave)
    Timer1.start();
  else
    Timer1.stop();
  PlatinenZoom1->setChecked(Opt.PlatinenZoom);
  RasterSichtbar1->setChecked(Opt.RasterSichtbar);
  for (QAction *a : RasterMarkierung)
    a->setChecked(a->data().toInt() == Opt.RasterMarkierung);
  LoadPresets();
  UpdateHistoryMenu();
  MacroPanel->SetRoot(Dirs.Makro, Dirs.MakroOrdner);
  SetMacroPanelVisible(Opt.Makro);
}

void TForm1::WriteSettings() {
  Opt.Makro = P_Makro->isVisibleTo(this);
  Dirs.Makro = MacroPanel->Root;
  Dirs.MakroOrdner = MacroPanel->SubFolder;
  Opt.AutoSave = Timer1.isActive();
  Opt.AutoSaveTime = Timer1.interval();
  Opt.PlatinenZoom = PlatinenZoom1->isChecked();
  Opt.RasterSichtbar = RasterSichtbar1->isChecked();
  for (QAction *a : RasterMarkierung)
    if (a->isChecked())
      Opt.RasterMarkierung = a->data().toInt();
  Ini->WriteOptions(Opt);
  Ini->WriteDirectories(Dirs);
  SavePresets();
  Ini->WriteHistory(HistoryFiles);
}

void TForm1::closeEvent(QCloseEvent *event) {
  if (Closing) {
    event->accept();
    return;
  }
  if (!CloseDocument()) {
    event->ignore();
    return;
  }
  Closing = true;
  WriteSettings();
  Timer1.stop();
  event->accept();
}

void TForm1::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (!FirstShow)
    return;
  FirstShow = false;
  if (Splash) // the title window stays in front until it closes
    Splash->raise();
  emit BoardViewRestored();
  // Open the command-line file now, with the window laid out at its size but before anything of
  // it is painted: the first picture is that board, not an empty default board.
  OpenStartFile();
}

void TForm1::OpenStartFile() {
  QString path = StartArgs.join(' ');
  StartArgs.clear();
  if (!path.isEmpty() && QFileInfo(path).isFile())
    OpenLayout(QFileInfo(path).absoluteFilePath());
  else if (const auto why = path.isEmpty() ? std::nullopt
                                           : NotARegularFile(QFile::encodeName(path).toStdString()))
    // A folder, a named pipe or a device is not opened as an empty layout: the user learns why.
    ShowMessage(this, QMessageBox::Warning, Pick(OpenTitleText()), Pick(*why));
  if (PaintBox1)
    PaintBox1->setFocus();
}

void TForm1::SetMacroPanelVisible(bool visible) {
  P_Makro->setVisible(visible);
  Makrobibliothek1->setChecked(visible);
  TB_Makros->setChecked(visible);
}

void TForm1::SetHintsEnabled(bool on) {
  Opt.Kurzhilfe = on;
  Hinweistexte1->setChecked(on);
}

namespace {
void OpenHelpUrl(const QUrl &url) {
  if (Dialogs::HelpHook)
    Dialogs::HelpHook(url);
  else
    QDesktopServices::openUrl(url);
}
} // namespace

void TForm1::ShowHelp() {
  if (HelpAvailable)
    OpenHelpUrl(QUrl::fromLocalFile(HelpFile));
}

void TForm1::ShowHelpContext(int context) {
  if (!HelpAvailable)
    return;
  QUrl url = QUrl::fromLocalFile(HelpFile);
  url.setFragment(QString::number(context));
  OpenHelpUrl(url);
}

bool TForm1::event(QEvent *e) {
  // The long part of every hint goes to the status hint label.
  if (e->type() == QEvent::StatusTip) {
    L_Hilfetext->setText(static_cast<QStatusTipEvent *>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

bool TForm1::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() == QEvent::ToolTip) {
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && w->window() == this && (!Opt.Kurzhilfe || w->toolTip().trimmed().isEmpty())) {
      // Tool buttons show their action's tooltip; a blank one means "no tooltip".
      return true;
    }
    return false;
  }
  if ((e->type() == QEvent::Enter || e->type() == QEvent::Leave) && P_Tools &&
      watched->parent() == P_Tools) {
    ToolButtonHover(watched->objectName(), e->type() == QEvent::Enter);
    return false;
  }
  // F1 in a dialog of this window opens the help page the dialog names.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1) {
    auto *w = qobject_cast<QWidget *>(watched);
    QWidget *dlg = w ? w->window() : nullptr;
    if (dlg && dlg != this && dlg->parentWidget() && dlg->parentWidget()->window() == this) {
      const int context = dlg->property(Dialogs::kHelpContext).toInt();
      if (context > 0) {
        ShowHelpContext(context);
        return true;
      }
    }
  }
  // Compared by stored pointers: filters also see events of widgets being destroyed.
  if (e->type() == QEvent::KeyPress && (watched == ScrollBoxEx1 || watched == ScrollViewport)) {
    auto *ke = static_cast<QKeyEvent *>(e);
    if (ke->modifiers() & Qt::AltModifier)
      return false;
    int k = ke->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F4) {
      SetActiveLayer(k - Qt::Key_F1 + 1);
      return true;
    }
    if (k >= Qt::Key_F5 && k <= Qt::Key_F8) {
      ToggleLayerVisibility(k - Qt::Key_F5 + 1);
      return true;
    }
    // DELETE removes the selected objects, as the menu entry does.
    if (k == Qt::Key_Delete) {
      if (Loeschen1 && Loeschen1->isEnabled())
        Loeschen1->trigger();
      return true;
    }
    // The arrows nudge the selection, one undo step each, instead of scrolling the view: by
    // the grid, or by one unit with CTRL.
    static constexpr std::pair<int, TNudgeDirection> kArrows[] = {{Qt::Key_Left, ndLeft},
                                                                  {Qt::Key_Right, ndRight},
                                                                  {Qt::Key_Up, ndUp},
                                                                  {Qt::Key_Down, ndDown}};
    for (const auto &[key, direction] : kArrows)
      if (k == key) {
        const bool fine = ke->modifiers() & Qt::ControlModifier;
        RunEditCommand(
            Doc, [direction, fine](TDocument &d) { return NudgeSelection(d, direction, fine); });
        UpdateTitle();
        return true;
      }
  }
  return QMainWindow::eventFilter(watched, e);
}

void TForm1::ToolButtonHover(const QString &button, bool entered) {
  if (!entered) {
    RefreshUiState(); // SB_LineMouseExit: the selection cue comes back
    return;
  }
  std::vector<TLaySpinEdit *> fields;
  if (button == "SB_LineButton" || button == "SB_RingButton" || button == "SB_PolygonButton")
    fields = {SE_Breite};
  else if (button == "SB_CircleButton")
    fields = {SE_Innen, SE_Aussen};
  else if (button == "SB_SMDPadButton")
    fields = {SE_SMDPad_X, SE_SMDPad_Y};
  for (TLaySpinEdit *f : fields)
    f->SetColors(Qt::white, Qt::red);
}

// --- document listener ---

void TForm1::BoardListChanged() { RebuildTabs(); }

void TForm1::CurrentBoardChanged() {
  if (Doc.CurrentBoard >= 0 && TabControl1->currentIndex() != Doc.CurrentBoard) {
    QSignalBlocker block(TabControl1);
    TabControl1->setCurrentIndex(Doc.CurrentBoard);
  }
  UpdateSizeLabel();
  UpdateLayerControls();
  emit BoardViewRestored();
  RequestUiRefresh();
}

void TForm1::UiStateChanged() { RequestUiRefresh(); }

void TForm1::LayersChanged() {
  UpdateLayerControls();
  ShowClearanceControls();
}

void TForm1::RequestUiRefresh() {
  if (UiRefreshPending)
    return;
  UiRefreshPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (UiRefreshPending)
          RefreshUiState();
      },
      Qt::QueuedConnection);
}
