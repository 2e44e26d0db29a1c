#include "app/MacroPanel.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/BoardView.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "files/MacroFile.h"
#include "model/Geometry.h"
#include "view/BoardPainter.h"
#include "view/ColorScheme.h"

namespace {

std::string Local(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString Local(const std::string &path) { return QFile::decodeName(path.c_str()); }

// A menu caption shows "&" as it is.
QString MenuCaption(const std::string &name) { return Local(name).replace('&', "&&"); }

QToolButton *Button(QWidget *parent, const char *name, const QString &text, const QString &hint,
                    bool checkable = false) {
  auto *b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  SetHint(b, hint);
  return b;
}

TViewToolHost *ToolHostOf(TForm1 &form) { return form.findChild<TViewToolHost *>("ToolHost"); }

} // namespace

// --- the preview ---

TMacroPreview::TMacroPreview(TMacroPanel &panel) : QWidget(&panel), Panel_(panel) {
  setObjectName("PB_Makro");
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(120);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  SetHint(this, Tx("Makrovorschau|Makro anklicken und in das Layout ziehen.",
                   "Preview|Drag & drop the macro to your layout"));
}

void TMacroPreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  TForm1 *form = qobject_cast<TForm1 *>(window());
  const TBoardView *view = form ? form->BoardView() : nullptr;
  const TColorScheme colors = view ? view->Colors() : BuiltInScheme();
  p.fillRect(rect(), colors.Color(csBackground));
  const TObjektList &list = Panel_.Library.Objects();
  if (list.empty())
    return;
  TRect box{};
  bool first = true;
  for (const auto &o : list) {
    const TRect b = ObjektBounds(*o);
    box = first ? b : UnionRect(box, b);
    first = false;
  }
  const double bw = std::max<double>(box.Width(), 1), bh = std::max<double>(box.Height(), 1);
  const double scale = std::max(0.01, std::min((width() - 10) / bw, (height() - 10) / bh));
  // y up: the box's upper left corner (less a margin of 10 units) goes to the pixel that
  // centres the box in the preview.
  const double left = box.Left - 10.0, top = box.Bottom + 10.0;
  const double px = (width() - bw * scale) / 2, py = (height() - bh * scale) / 2;
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(QTransform(scale, 0, 0, -scale, px - left * scale, py + top * scale));
  const int active = form ? form->Document().Cur.ActiveLayer : lyCopper2;
  PaintMacroPreview(p, list, colors, view ? view->Painter.Hatches : THatches{}, active,
                    Panel_.Library.Options().SideChanged);
}

void TMacroPreview::mousePressEvent(QMouseEvent *e) {
  Pressed_ = e->button() == Qt::LeftButton;
  Press_ = e->position().toPoint();
}

void TMacroPreview::mouseMoveEvent(QMouseEvent *e) {
  if (!Pressed_ || !(e->buttons() & Qt::LeftButton))
    return;
  if ((e->position().toPoint() - Press_).manhattanLength() < QApplication::startDragDistance())
    return;
  Pressed_ = false;
  Panel_.StartDrag();
}

// --- the list ---

TMacroList::TMacroList(TMacroPanel &panel) : QListWidget(&panel), Panel_(panel) {
  setObjectName("LB_Makro");
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
  SetHint(this, Tx("|Liste aller Makros im aktuellen Ordner",
                   "|List of all macros in the current folder"));
}

void TMacroList::startDrag(Qt::DropActions) { Panel_.StartDrag(); }

// --- the panel ---

TMacroPanel::TMacroPanel(TForm1 &form, QWidget *parent)
    : QWidget(parent), Form_(form), Doc_(form.Document()) {
  setObjectName("MacroPanel");
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);

  // Title bar with the close button.
  P_MakroTitle = new QWidget(this);
  P_MakroTitle->setObjectName("P_MakroTitle");
  P_MakroTitle->setAutoFillBackground(true);
  P_MakroTitle->setBackgroundRole(QPalette::Highlight);
  auto *tl = new QHBoxLayout(P_MakroTitle);
  tl->setContentsMargins(4, 1, 1, 1);
  L_MakroTitle = new QLabel(Tx("Makros", "Macros"), P_MakroTitle);
  L_MakroTitle->setObjectName("L_MakroTitle");
  L_MakroTitle->setForegroundRole(QPalette::HighlightedText);
  QFont bold = L_MakroTitle->font();
  bold.setBold(true);
  L_MakroTitle->setFont(bold);
  tl->addWidget(L_MakroTitle, 1);
  SpeedButton1 = Button(P_MakroTitle, "SpeedButton1", QString(),
                        Tx("Ausblenden|Makrobibliothek ausblenden", "Hide|Hide the macro library"));
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  SpeedButton1->setIconSize(QSize(10, 10));
  tl->addWidget(SpeedButton1);
  lay->addWidget(P_MakroTitle);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Form_.SetMacroPanelVisible(false); });

  // Folder button with its menu, root button.
  auto *folders = new QHBoxLayout;
  folders->setSpacing(1);
  SB_MakroDir = Button(this, "SB_MakroDir", QString(),
                       Tx("Makro-Unterverzeichnisse|Liste aller Makro-Unterverzeichnisse",
                          "Macro folders|List of all macro sub-folders"));
  SB_MakroDir->setPopupMode(QToolButton::InstantPopup);
  SB_MakroDir->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SB_MakroDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  SB_MakroDir->setMinimumWidth(60);
  // The menu is one of the window's (made with its commands); a panel made alone has its own.
  MakroPopup = form.findChild<QMenu *>("MakroPopup");
  if (!MakroPopup) {
    MakroPopup = new QMenu(SB_MakroDir);
    MakroPopup->setObjectName("MakroPopup");
  }
  SB_MakroDir->setMenu(MakroPopup);
  folders->addWidget(SB_MakroDir, 1);
  SB_MakroDirSelect = Button(this, "SB_MakroDirSelect", "...",
                             Tx("Makro-Stammverzeichnis|Auswählen eines neuen "
                                "Makro-Stammverzeichnisses",
                                "Macro directory|Choose a new macro root folder"));
  folders->addWidget(SB_MakroDirSelect);
  lay->addLayout(folders);
  connect(SB_MakroDirSelect, &QToolButton::clicked, this, &TMacroPanel::MakroVerzeichnis1Click);

  LB_Makro = new TMacroList(*this);
  lay->addWidget(LB_Makro, 2);
  connect(LB_Makro, &QListWidget::currentRowChanged, this, [this] { LB_MakroChange(); });

  // Button row.
  auto *row = new QHBoxLayout;
  row->setSpacing(1);
  SB_MakroSave = Button(this, "SB_MakroSave", Tx("Sp", "Sv"),
                        Tx("Als Makro speichern|Speichert das markierte Layout als Makro",
                           "Save as macro|Saves the selected layout as a macro"));
  SB_MakroSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SB_MakroDelete = Button(this, "SB_MakroDelete", Tx("Lö", "Del"),
                          Tx("Makro löschen|Löscht das in der Liste gewähle Makro vom Datenträger",
                             "Delete macro|Deletes the macro chosen in the list from the disk"));
  SB_MakroDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  SB_MakroDurchkontaktieren =
      Button(this, "SB_MakroDurchkontaktieren", "DK",
             Tx("Durchkontaktiert|Alle Lötaugen des Makros als Durchkontaktierungen",
                "Through-plated|All pads of the macro as through-plated pads"),
             true);
  SB_MakroSpiegeln =
      Button(this, "SB_MakroSpiegeln", "<|>",
             Tx("Makro spiegeln|Spiegelt das Makro", "Mirror macro|Mirrors the macro"), true);
  SB_MakroLayerChange = Button(this, "SB_MakroLayerChange", "1/2",
                               Tx("Seite wechseln|Wechselt die Layer des Makros",
                                  "Change side|Moves the macro to the layers of the other side"),
                               true);
  for (QToolButton *b : {SB_MakroSave, SB_MakroDelete})
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // The toggles show when they are down.
  for (QToolButton *b : {SB_MakroDurchkontaktieren, SB_MakroSpiegeln, SB_MakroLayerChange})
    b->setAutoRaise(false);
  for (QToolButton *b : {SB_MakroSave, SB_MakroDelete, SB_MakroDurchkontaktieren, SB_MakroSpiegeln,
                         SB_MakroLayerChange}) {
    b->setMinimumSize(24, 22);
    row->addWidget(b);
  }
  row->addStretch(1);
  lay->addLayout(row);
  connect(SB_MakroSave, &QToolButton::clicked, this, &TMacroPanel::Makrospeichern1Click);
  connect(SB_MakroDelete, &QToolButton::clicked, this, &TMacroPanel::B_MakroLoeschenClick);
  connect(SB_MakroDurchkontaktieren, &QToolButton::toggled, this,
          &TMacroPanel::SB_MakroDurchkontaktierenClick);
  connect(SB_MakroSpiegeln, &QToolButton::toggled, this, &TMacroPanel::SB_MakroSpiegelnClick);
  connect(SB_MakroLayerChange, &QToolButton::toggled, this, &TMacroPanel::SB_MakroLayerChangeClick);

  // Description lines.
  P_MakroText = new QWidget(this);
  P_MakroText->setObjectName("P_MakroText");
  auto *text = new QVBoxLayout(P_MakroText);
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(1);
  E_Makrotext1 = new QLineEdit(P_MakroText);
  E_Makrotext1->setObjectName("E_Makrotext1");
  E_Makrotext2 = new QLineEdit(P_MakroText);
  E_Makrotext2->setObjectName("E_Makrotext2");
  for (QLineEdit *e : {E_Makrotext1, E_Makrotext2}) {
    e->setMaxLength(int(kMaxMacroDescription));
    text->addWidget(e);
    connect(e, &QLineEdit::textEdited, this, &TMacroPanel::E_Makrotext1Change);
  }
  lay->addWidget(P_MakroText);

  PB_Makro = new TMacroPreview(*this);
  lay->addWidget(PB_Makro, 3);
  L_DragDrop = new QLabel("Drag and Drop", this);
  L_DragDrop->setObjectName("L_DragDrop");
  L_DragDrop->setAlignment(Qt::AlignCenter);
  lay->addWidget(L_DragDrop);

  Doc_.AddListener(this);
  LastActiveLayer_ = Doc_.Cur.ActiveLayer;
}

TMacroPanel::~TMacroPanel() { Doc_.RemoveListener(this); }

void TMacroPanel::AttachCanvas(QWidget *canvas) {
  canvas->setAcceptDrops(true);
  canvas->installEventFilter(this);
  Canvas_ = canvas;
}

QString TMacroPanel::CurrentDir() const {
  return Local(MacroFolderDir(Local(Root), Local(SubFolder)));
}

void TMacroPanel::SetRoot(const QString &root, const QString &subFolder) {
  Root = root;
  SubFolder = subFolder;
  if (!QFileInfo(CurrentDir()).isDir())
    SubFolder = "...";
  SB_MakroDir->setText(QString(SubFolder).replace('&', "&&"));
  BuildMacroFolderMenu();
  RefreshList();
}

void TMacroPanel::FillFolderMenu(QMenu *menu, const TMacroFolderMenu &level,
                                 const std::vector<std::string> &parents) {
  for (const TMacroFolderEntry &entry : level) {
    if (entry.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    std::vector<std::string> captions = parents;
    captions.push_back(entry.Caption);
    if (!entry.Children.empty()) {
      // An entry with a sub-menu only opens it.
      QMenu *sub = menu->addMenu(MenuCaption(entry.Caption));
      FillFolderMenu(sub, entry.Children, captions);
      continue;
    }
    QAction *a = menu->addAction(MenuCaption(entry.Caption));
    const QString path = Local(MacroFolderPath(captions));
    connect(a, &QAction::triggered, this, [this, path] { ChooseFolder(path); });
  }
}

void TMacroPanel::BuildMacroFolderMenu() {
  MakroPopup->clear();
  FillFolderMenu(MakroPopup, ::BuildMacroFolderMenu(Local(Root)), {});
}

void TMacroPanel::ChooseFolder(const QString &path) {
  SubFolder = path;
  SB_MakroDir->setText(QString(path).replace('&', "&&"));
  RefreshList(0);
}

void TMacroPanel::MakroVerzeichnis1Click() {
  const QString title = Tx("Makro-Stammverzeichnis wählen", "Choose the macro root folder");
  QString dir;
  if (Dialogs::FileHook) {
    dir = Dialogs::FileHook(false, Root, QString());
  } else {
    QFileDialog dlg(window(), title, Root);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setLabelText(QFileDialog::LookIn,
                     Tx("In dem Stammverzeichnis sollten alle Makros und deren "
                        "Unterverzeichnisse enthalten sein.",
                        "The root folder should hold all macros and their sub-folders."));
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
      dir = dlg.selectedFiles().first();
  }
  if (dir.isEmpty() || !QFileInfo(dir).isDir())
    return;
  Root = QDir::cleanPath(dir);
  SubFolder = "..";
  SB_MakroDir->setText(SubFolder);
  BuildMacroFolderMenu();
  RefreshList();
}

void TMacroPanel::RefreshList(int select) {
  {
    QSignalBlocker block(LB_Makro);
    LB_Makro->clear();
    for (const std::string &name : MacroFileNames(Local(CurrentDir())))
      LB_Makro->addItem(Local(name));
  }
  if (select >= 0 && select < LB_Makro->count())
    LB_Makro->setCurrentRow(select); // loads it
  else if (LB_Makro->count() == 0 && !Library.Empty()) {
    Library.Clear();
    ShowDescriptions();
    PB_Makro->update();
  }
}

void TMacroPanel::LB_MakroChange() {
  QListWidgetItem *item = LB_Makro->currentItem();
  if (item)
    LoadMacro(QDir(CurrentDir()).filePath(item->text()));
}

void TMacroPanel::LoadMacro(const QString &path) {
  const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
  TMacroLibrary::TLoadResult result;
  try {
    result = Library.Load(Local(path), Doc_.Cur.ActiveLayer, ppi);
  } catch (const TPlatorixError &e) {
    ShowDescriptions();
    ShowOptions();
    PB_Makro->update();
    ShowMessage(window(), QMessageBox::Critical, Msg::Title(), Pick(e.Text));
    return;
  }
  if (result.RewriteFailed)
    ShowMessage(window(), QMessageBox::Warning, Msg::Title(), Pick(result.RewriteError));
  if (!result.Loaded)
    return;
  ShowDescriptions();
  ShowOptions();
  PB_Makro->update();
}

void TMacroPanel::ShowOptions() {
  const TMacroOptions &o = Library.Options();
  const QSignalBlocker b1(SB_MakroSpiegeln), b2(SB_MakroLayerChange), b3(SB_MakroDurchkontaktieren);
  SB_MakroSpiegeln->setChecked(o.Mirrored);
  SB_MakroLayerChange->setChecked(o.SideChanged);
  SB_MakroDurchkontaktieren->setChecked(o.ThroughPlated);
}

void TMacroPanel::ShowDescriptions() {
  // Set by the program, not typed: the descriptions-changed flag stays as it is.
  for (auto [edit, text] : {std::pair{E_Makrotext1, &Library.Description1()},
                            std::pair{E_Makrotext2, &Library.Description2()}}) {
    edit->setText(FromAnsi(*text));
    edit->setCursorPosition(0); // a long line shows its beginning
  }
}

void TMacroPanel::SB_MakroSpiegelnClick(bool on) {
  Library.SetMirrored(on);
  PB_Makro->update();
}

void TMacroPanel::SB_MakroLayerChangeClick(bool on) {
  Library.SetSideChanged(on);
  PB_Makro->update();
}

void TMacroPanel::SB_MakroDurchkontaktierenClick(bool on) {
  Library.SetThroughPlated(on);
  PB_Makro->update();
}

void TMacroPanel::E_Makrotext1Change() {
  Library.SetDescriptions(ToAnsi(E_Makrotext1->text()), ToAnsi(E_Makrotext2->text()));
}

void TMacroPanel::ActiveLayerChanged() {
  const int active = Doc_.Cur.ActiveLayer;
  if (active == LastActiveLayer_)
    return;
  LastActiveLayer_ = active;
  if (Library.SideCheck(active))
    ShowOptions();
  PB_Makro->update();
}

void TMacroPanel::B_MakroLoeschenClick() {
  const int row = LB_Makro->currentRow();
  QListWidgetItem *item = LB_Makro->currentItem();
  if (!item)
    return;
  const QString name = item->text();
  const QString path = QDir(CurrentDir()).filePath(name);
  const TBiText question = MacroTexts::DeleteQuestion(name.toStdString());
  if (ShowMessage(window(), QMessageBox::Question, Msg::Title(), Pick(question),
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
    return;
  QFile file(path);
  if (!file.remove()) {
    // The shipped library lies in a folder the user may not change.
    ShowMessage(
        window(), QMessageBox::Warning, Msg::Title(),
        Pick(MacroTexts::DeleteFailed(name.toStdString(), file.errorString().toStdString())));
    return;
  }
  RefreshList();
  const int count = LB_Makro->count();
  if (count > 0)
    LB_Makro->setCurrentRow(std::min(row, count - 1));
}

void TMacroPanel::Makrospeichern1Click() {
  const TMacroSaveChoice choice = MacroSaveChoice(Doc_);
  if (choice == msNothing) {
    ShowMessage(window(), QMessageBox::Warning, Pick(MacroTexts::EmptyBoardTitle()),
                Pick(MacroTexts::EmptyBoard()));
    return;
  }
  if (TViewToolHost *host = ToolHostOf(Form_))
    host->Machine.ClearRubber();
  if (choice == msAsk &&
      ShowMessage(window(), QMessageBox::Question, Pick(MacroTexts::AskWholeBoardTitle()),
                  Pick(MacroTexts::AskWholeBoard()), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) != QMessageBox::Yes)
    return;
  const QString path =
      GetSaveFileName(window(), Pick(MacroTexts::AskWholeBoardTitle()), CurrentDir() + "/",
                      Tx("Layout-Makros (*.lmk *.LMK)", "Layout-Macros (*.lmk *.LMK)"), "lmk");
  if (path.isEmpty())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    SaveObjectsAsMacro(Local(path), MacroSaveObjects(Doc_, choice == msAsk),
                       ToAnsi(E_Makrotext1->text()), ToAnsi(E_Makrotext2->text()));
  } catch (const TPlatorixError &e) {
    QApplication::restoreOverrideCursor();
    ShowMessage(window(), QMessageBox::Warning, Pick(MacroTexts::EmptyBoardTitle()), Pick(e.Text));
    return;
  }
  // The lines went into the new macro: the macro shown before keeps its own. Rewriting it at
  // the next load would also put the old objects back over a macro just saved under its name.
  Library.ClearDescriptionsChanged();
  RefreshList();
  const QString saved = QFileInfo(path).fileName();
  if (QFileInfo(QFileInfo(path).absolutePath()) == QFileInfo(CurrentDir()))
    for (int i = 0; i < LB_Makro->count(); ++i)
      if (LB_Makro->item(i)->text().compare(saved, Qt::CaseInsensitive) == 0) {
        if (LB_Makro->currentRow() == i)
          LB_MakroChange();
        else
          LB_Makro->setCurrentRow(i);
        break;
      }
  QApplication::restoreOverrideCursor();
}

// --- dragging and dropping ---

void TMacroPanel::StartDrag() {
  if (Library.Empty())
    return;
  auto *mime = new QMimeData;
  mime->setData(kMimeType, QFile::encodeName(Local(Library.FileName())));
  auto *drag = new QDrag(this);
  drag->setMimeData(mime);
  drag->setPixmap(PB_Makro->grab().scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool TMacroPanel::eventFilter(QObject *watched, QEvent *e) {
  if (watched != Canvas_)
    return false;
  switch (e->type()) {
  case QEvent::DragEnter: {
    auto *d = static_cast<QDragEnterEvent *>(e);
    if (!d->mimeData()->hasFormat(kMimeType) || Library.Empty()) {
      d->ignore();
      return true;
    }
    d->setDropAction(Qt::CopyAction);
    d->accept();
    PaintBox1DragOver(d);
    return true;
  }
  case QEvent::DragMove:
    PaintBox1DragOver(static_cast<QDragMoveEvent *>(e));
    return true;
  case QEvent::DragLeave:
    PaintBox1DragLeave();
    return true;
  case QEvent::Drop:
    PaintBox1DragDrop(static_cast<QDropEvent *>(e));
    return true;
  default:
    return false;
  }
}

void TMacroPanel::PaintBox1DragOver(QDragMoveEvent *e) {
  if (!e->mimeData()->hasFormat(kMimeType) || Library.Empty()) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::CopyAction);
  e->accept();
  TViewToolHost *host = ToolHostOf(Form_);
  TBoardView *view = Form_.BoardView();
  if (!host || !view)
    return;
  if (!Dragging_) {
    // The first move over the drawing area: whatever the tool showed goes, the outline of the
    // whole macro is built once.
    Dragging_ = true;
    OutlineShown_ = false;
    host->Machine.ClearRubber();
    Outline_.Build(Library.Objects(), true);
  }
  const TPoint board = view->ScreenToBoard(e->position().toPoint(), false);
  const TPoint offset = TMacroLibrary::DropOffset(board, Doc_.Cur);
  if (OutlineShown_ && offset == DropOffset_)
    return;
  OutlineShown_ = true;
  DropOffset_ = offset;
  host->Machine.ShowRubber(Outline_.At(offset));
  view->ShowPointerPosition(offset);
}

void TMacroPanel::PaintBox1DragLeave() {
  if (TViewToolHost *host = ToolHostOf(Form_))
    host->Machine.ClearRubber();
  Dragging_ = false;
  OutlineShown_ = false;
  Outline_.Clear();
}

void TMacroPanel::PaintBox1DragDrop(QDropEvent *e) {
  if (!e->mimeData()->hasFormat(kMimeType) || Library.Empty()) {
    e->ignore();
    PaintBox1DragLeave();
    return;
  }
  TBoardView *view = Form_.BoardView();
  // A drop without a move before it lands where it is.
  const TPoint offset = OutlineShown_ || !view
                            ? DropOffset_
                            : TMacroLibrary::DropOffset(
                                  view->ScreenToBoard(e->position().toPoint(), false), Doc_.Cur);
  PaintBox1DragLeave();
  e->setDropAction(Qt::CopyAction);
  e->accept();
  Library.Drop(Doc_, offset);
  Form_.UpdateTitle();
  Form_.RefreshUiState();
  Form_.AdoptSelectionValues();
  if (Form_.PaintBox1) {
    Form_.PaintBox1->activateWindow();
    Form_.PaintBox1->setFocus();
  }
}
