// File > Export > Fabrication data: the fabrication package of the current board as one zip
// archive, after the dialog of its choices (remembered in the settings) and the save dialog.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <ctime>

#include "app/FabDlg.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "output/FabPackage.h"

void TForm1::ConnectFabCommand() {
  connect(Fertigungsdaten1, &QAction::triggered, this, &TForm1::ExportFabricationData);
}

void TForm1::ExportFabricationData() {
  const TPlatine *board = Doc.Current();
  if (!board || !Doc.CurObjects)
    return;
  const QString title = Tx("Fertigungsdaten", "Fabrication data");
  if (FabObjectCount(*Doc.CurObjects) == 0) {
    ShowMessage(this, QMessageBox::Information, title,
                Tx("Die Platine enthält keine Objekte: Es gibt nichts zu fertigen.",
                   "The board has no objects: there is nothing to fabricate."));
    return;
  }
  TFabDlg dlg(this);
  dlg.SetChoices(Settings().ReadFabChoices());
  if (ExecDialog(dlg) != QDialog::Accepted)
    return;
  const TFabChoices c = dlg.Choices();
  Settings().WriteFabChoices(c);

  const std::string base = FabBaseName(board->Name, Doc.FileName);
  const QString dir = QFileInfo(GerberDir).isDir() ? GerberDir : QDir::homePath();
  QString path = GetSaveFileName(
      this, title, QDir(dir).filePath(QString::fromStdString(base) + ".zip"),
      Tx("Zip-Archiv (*.zip);;Alle Dateien (*)", "Zip archive (*.zip);;All files (*)"), "zip");
  if (path.isEmpty())
    return;
  path = QFileInfo(path).absoluteFilePath();

  TFabOptions o;
  o.Preset = TFabPreset(c.Preset);
  o.X2 = c.X2;
  o.Masks = c.Masks;
  o.Silk = c.Silk;
  o.LAOffset = c.LAOffset;
  o.SMDOffset = c.SMDOffset;
  o.Language = Texts::Language;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  o.When = TAttributeTime{int64_t(now), int32_t(local.tm_gmtoff)};
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TFabPackage p = BuildFabPackage(Doc.Cur, *Doc.CurObjects, base, o);
    SaveFabZip(path.toLocal8Bit().toStdString(), p, o);
    QApplication::restoreOverrideCursor();
  } catch (const TPlatorixError &e) {
    QApplication::restoreOverrideCursor();
    ShowMessage(this, QMessageBox::Warning, title, Pick(e.Text));
    return;
  }
  GerberDir = QFileInfo(path).absolutePath();
}
