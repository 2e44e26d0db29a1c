// File commands of the main window: new, open, import, save, save as, recent files, the close
// prompt and automatic saving.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "files/LayoutFile.h"
#include "files/LegacyText.h"

namespace {
// Holds the wait cursor for the lifetime of the object.
struct TWaitCursor {
  TWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Let the cursor change reach the screen before the work starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString OpenFilter() {
  return Texts::Language == 1 ? "Layout files (*.lay *.LAY);;All files (*)"
                              : "Layout-Dateien (*.lay *.LAY);;Alle Dateien (*)";
}

QString SaveFilter() {
  return Texts::Language == 1 ? "Layout files (*.lay *.LAY);;All Files (*)"
                              : "Layout-Dateien (*.lay *.LAY);;Alle Dateien (*)";
}

QString ExistingDir(const std::string &dir) {
  QString d = QString::fromStdString(dir);
  return QFileInfo(d).isDir() ? d : QString();
}

// The folder the open and save dialogs start in: the current file's, else the last folder a
// layout was opened from or saved to.
QString DialogDir(const TDocument &doc) {
  if (!doc.FileName.empty()) {
    const QFileInfo file(QString::fromStdString(doc.FileName));
    if (file.absoluteDir().exists())
      return file.absolutePath();
  }
  return ExistingDir(doc.LayoutDir);
}

QString ErrorText(const std::exception &e) {
  if (auto *pe = dynamic_cast<const TPlatorixError *>(&e))
    return Pick(pe->Text);
  return QString::fromLocal8Bit(e.what());
}
} // namespace

bool TForm1::AskSaveChanges() {
  if (!Doc.Modified)
    return true;
  // Every modified document is offered for saving, also a single empty board whose size, name
  // or project info was changed: nothing the user entered is dropped without asking.
  auto answer =
      ShowMessage(this, QMessageBox::Question, Msg::Title(), Msg::SaveChanges(),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Yes)
    return SaveLayout();
  return answer == QMessageBox::No;
}

bool TForm1::CloseDocument() {
  if (!AskSaveChanges())
    return false;
  Doc.PaintSuspended = true;
  RemoveAllBoards(Doc);
  Doc.PaintSuspended = false;
  return true;
}

void TForm1::NewDocument() {
  if (!CloseDocument())
    return;
  Doc.FileName.clear();
  UpdateTitle();
  NewBoard(Doc, DefaultBoardName(Texts::Language, 1));
  BoardProperties();
  Doc.Modified = false;
}

bool TForm1::CheckLayoutFile(const QString &path) {
  if (IsLayoutFile(path.toStdString()))
    return true;
  ShowMessage(this, QMessageBox::Critical, Pick(OpenTitleText()),
              Pick(NotALayoutFileText(path.toStdString())));
  return false;
}

bool TForm1::OpenLayout(const QString &path, bool import) {
  if (!QFileInfo(path).isFile()) {
    ShowMessage(this, QMessageBox::Warning, Pick(OpenTitleText()), Pick(FileNotFoundText()));
    return false;
  }
  // The check comes before the save prompt: a wrong file changes nothing.
  if (!CheckLayoutFile(path))
    return false;
  if (!import && !AskSaveChanges())
    return false;
  const int previousBoard = Doc.CurrentBoard;
  TLayoutReadInfo info;
  try {
    TWaitCursor wait;
    // The reader replaces or extends the document only when the whole file was read.
    info = ReadLayout(Doc, path.toStdString(), import);
  } catch (const std::exception &e) {
    ShowMessage(this, QMessageBox::Critical, Pick(OpenTitleText()), ErrorText(e));
    return false;
  }
  Doc.Modified = import;
  PrintFileOpened();
  if (!import) {
    Doc.FileName = QFileInfo(path).absoluteFilePath().toStdString();
    Doc.LayoutDir = QFileInfo(path).absolutePath().toStdString();
    UpdateTitle();
  }
  if (import && info.Version >= 3 && previousBoard >= 0 && previousBoard != Doc.CurrentBoard &&
      previousBoard < int(Doc.Boards.size()))
    SwitchBoard(Doc, previousBoard);
  AddRecentFile(path);
  // The document's notices brought tabs, controls and the view up to date; a file without
  // stored view settings is then shown whole.
  if (info.NeedsZoomToFit) {
    ZoomToFit();
    emit BoardGeometryChanged();
  }

  // Legacy font texts are offered for conversion into stroke texts.
  if (info.FontTextCount > 0 &&
      ShowMessage(this, QMessageBox::Question, Msg::Title(),
                  Pick(LegacyTextQuestion(info.FontTextCount)),
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    ConvertDocumentLegacyTexts(Doc, dpi, CurrentClearance);
    Doc.NotifyView();
    ShowMessage(this, QMessageBox::Information, Msg::Title(), Pick(LegacyTextsConvertedText()));
    Doc.Modified = true;
  }
  if (info.Version < 4)
    ShowMessage(this, QMessageBox::Warning, Msg::Title(), Pick(OlderVersionWarningText()));
  return true;
}

void TForm1::ZoomToFit() {
  // Files without stored view settings show the whole board.
  QSize vp = ScrollBoxEx1->viewport()->size();
  double w = std::max(1, Doc.Cur.Width), h = std::max(1, Doc.Cur.Height);
  double z = std::min((vp.width() - 10) / w, (vp.height() - 10) / h);
  Doc.Cur.Zoom = std::clamp(z, 0.01, 1.0);
  Doc.Cur.ScrollX = 0;
  Doc.Cur.ScrollY = 0;
  Doc.Cur.Origin = TPoint{0, 0};
}

void TForm1::OpenCommand(bool import) {
  QString path = GetOpenFileName(this, Pick(OpenTitleText()), DialogDir(Doc), OpenFilter());
  if (!path.isEmpty()) {
    Doc.NotifyView();
    OpenLayout(path, import);
  }
}

void TForm1::OpenRecent(int index) {
  if (index < 0 || index >= HistoryFiles.size())
    return;
  QString path = HistoryFiles[index];
  if (!QFileInfo(path).isFile()) {
    ShowMessage(this, QMessageBox::Warning, Pick(OpenTitleText()), Pick(RecentFileNotFoundText()));
    return;
  }
  OpenLayout(path, false);
}

void TForm1::AddRecentFile(const QString &path) {
  if (QFileInfo(path).suffix().toLower() == "bak")
    return;
  for (const QString &h : HistoryFiles)
    if (h.compare(path, Qt::CaseInsensitive) == 0)
      return;
  while (HistoryFiles.size() < 4)
    HistoryFiles << QString();
  HistoryFiles.prepend(path);
  HistoryFiles = HistoryFiles.mid(0, 4);
  UpdateHistoryMenu();
  Ini->WriteHistory(HistoryFiles);
}

void TForm1::UpdateHistoryMenu() {
  while (HistoryFiles.size() < 4)
    HistoryFiles << QString();
  for (int i = 0; i < 4; ++i) {
    const QString &p = HistoryFiles[i];
    // An ampersand in the file name is shown, not taken as the accelerator.
    HistoryItem[i]->setText(QString("&%1 ").arg(i + 1) +
                            QFileInfo(p).fileName().replace('&', QStringLiteral("&&")));
    HistoryItem[i]->setStatusTip(p);
    HistoryItem[i]->setVisible(p.size() > 1);
  }
  HistorySeparator->setVisible(HistoryFiles[0].size() > 1);
}

bool TForm1::WriteLayoutTo(const QString &path) {
  try {
    TWaitCursor wait;
    WriteLayout(Doc, path.toStdString());
  } catch (const std::exception &e) {
    ShowMessage(this, QMessageBox::Critical, Msg::SaveTitle(), Msg::SaveFailed(path, ErrorText(e)));
    return false;
  }
  Doc.Modified = false;
  AddRecentFile(path);
  return true;
}

bool TForm1::SaveLayout() {
  if (Doc.FileName.empty())
    return SaveLayoutAs();
  return WriteLayoutTo(QString::fromStdString(Doc.FileName));
}

bool TForm1::SaveLayoutAs() {
  // The dialog proposes the current name in the current file's folder.
  QString start = DialogDir(Doc);
  if (!Doc.FileName.empty())
    start = QDir(start).filePath(QFileInfo(QString::fromStdString(Doc.FileName)).fileName());
  QString path =
      GetSaveFileName(this, Tx("Speichern unter", "Save as"), start, SaveFilter(), "lay");
  if (path.isEmpty())
    return false;
  path = QFileInfo(path).absoluteFilePath();
  if (!WriteLayoutTo(path))
    return false;
  Doc.FileName = path.toStdString();
  UpdateTitle();
  Doc.LayoutDir = QFileInfo(path).absolutePath().toStdString();
  return true;
}

void TForm1::AutoSaveTick() {
  QFileInfo fi(QString::fromStdString(Doc.FileName));
  if (Doc.FileName.empty() || fi.suffix().toLower() == "bak")
    return;
  QString bak = fi.dir().filePath(fi.completeBaseName() + ".bak");
  QString previous = L_Hilfetext->text();
  L_Hilfetext->setText("Autosave...");
  L_Hilfetext->repaint();
  // The backup is no save of the document: Modified, the name and the recent files stay.
  const bool modified = Doc.Modified;
  try {
    TWaitCursor wait;
    WriteLayout(Doc, bak.toStdString());
  } catch (const std::exception &e) {
    L_Hilfetext->setText(previous);
    ShowMessage(this, QMessageBox::Warning, Msg::SaveTitle(), Msg::SaveFailed(bak, ErrorText(e)));
    Doc.Modified = modified;
    return;
  }
  Doc.Modified = modified;
  L_Hilfetext->setText(previous);
}
