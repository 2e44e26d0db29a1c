// File > Export: the Gerber file of one layer, the drill file, the bitmap and GIF pictures after
// their dialogs and the enhanced metafile of the current board. Every file is written atomically;
// a failure shows the system's message and leaves the old file as it was.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include "app/BoardView.h"
#include "app/ExportDlg.h"
#include "app/GerberDlg.h"
#include "app/LochDlg.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "files/LayoutFile.h"
#include "files/LegacyText.h"
#include "files/SafeFile.h"
#include "output/FabPackage.h"
#include "view/PictureFiles.h"

namespace {
// Runs the writer with the wait cursor; false (the message shown) when it failed.
template <class F> bool WriteWithMessage(QWidget *parent, const QString &title, F &&write) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    write();
  } catch (const TPlatorixError &e) {
    QApplication::restoreOverrideCursor();
    ShowMessage(parent, QMessageBox::Warning, title, Pick(e.Text));
    return false;
  } catch (const std::bad_alloc &) {
    QApplication::restoreOverrideCursor();
    ShowMessage(parent, QMessageBox::Warning, title,
                Tx("Nicht genügend Speicher für das Bild.", "Not enough memory for the picture."));
    return false;
  }
  QApplication::restoreOverrideCursor();
  return true;
}

QString LocalPath(const QString &path) { return QFileInfo(path).absoluteFilePath(); }
} // namespace

void TForm1::ConnectExportCommands() {
  connect(GerberFormat1, &QAction::triggered, this, &TForm1::Gerber274Xerzeugen1Click);
  connect(Bohrdaten1, &QAction::triggered, this, &TForm1::Bohrdaten1Click);
  connect(ExportBitmap1, &QAction::triggered, this, [this] { ExportPicture(pfkBitmap); });
  connect(ExportGIF1, &QAction::triggered, this, [this] { ExportPicture(pfkGif); });
  connect(ExportEMF1, &QAction::triggered, this, [this] { ExportPicture(pfkEmf); });
}

QString TForm1::ExportFileName(const QString &dir, const QString &suffix) const {
  const TPlatine *board = Doc.Current();
  const std::string base = FabBaseName(board ? board->Name : std::string(), Doc.FileName);
  const QString folder = QFileInfo(dir).isDir() ? dir : QDir::homePath();
  return QDir(folder).filePath(QString::fromStdString(base) + suffix);
}

void TForm1::Gerber274Xerzeugen1Click() {
  if (!Doc.Current() || !Doc.CurObjects)
    return;
  // Legacy font texts are not exported: offer to convert them into stroke texts first.
  int fontTexts = 0;
  for (const auto &o : *Doc.CurObjects)
    fontTexts += o->Typ == okFontText ? 1 : 0;
  if (fontTexts > 0 &&
      ShowMessage(this, QMessageBox::Question, Msg::Title(), Pick(LegacyTextQuestion(fontTexts)),
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    ConvertDocumentLegacyTexts(Doc, dpi);
    Doc.Modified = true;
    Doc.NotifyView();
    ShowMessage(this, QMessageBox::Information, Msg::Title(), Pick(LegacyTextsConvertedText()));
  }
  if (!GerberDlg)
    GerberDlg = new TGerberDlg(this);
  GerberDlg->SetLayerColors(View->Colors());
  if (ExecDialog(*GerberDlg) != QDialog::Accepted)
    return;
  const TGerberOptions o = GerberDlg->Options();
  const QString title = Tx("Gerber-Format exportieren", "Gerber export");
  const QString layer = o.Layer == glLStop1   ? QStringLiteral("M1")
                        : o.Layer == glLStop2 ? QStringLiteral("M2")
                                              : LayerCaption(GerberLayerNumber(o.Layer));
  // SaveGerberDialog.
  QString path = GetSaveFileName(this, title, ExportFileName(GerberDir, "_" + layer + ".gbr"),
                                 QStringLiteral("Gerber-274X (*.gbr)"), QStringLiteral("gbr"));
  if (path.isEmpty())
    return;
  path = LocalPath(path);
  if (WriteWithMessage(this, title, [&] {
        ExportGerber(path.toLocal8Bit().toStdString(), GerberBoardOf(Doc.Cur, *Doc.CurObjects), o);
      }))
    GerberDir = QFileInfo(path).absolutePath();
}

void TForm1::Bohrdaten1Click() {
  if (!Doc.Current() || !Doc.CurObjects)
    return;
  if (!LochDlg)
    LochDlg = new TLochDlg(this);
  if (ExecDialog(*LochDlg) != QDialog::Accepted)
    return;
  const TDrillOptions o = LochDlg->Options();
  const QString title = Tx("Bohrdaten exportieren", "Excellon export");
  // SaveDrillDlg.
  QString path =
      GetSaveFileName(this, title, ExportFileName(GerberDir, ".drl"),
                      Tx("Bohrdaten (*.drl)", "Drill data (*.drl)"), QStringLiteral("drl"));
  if (path.isEmpty())
    return;
  path = LocalPath(path);
  if (WriteWithMessage(this, title, [&] {
        ExportDrill(path.toLocal8Bit().toStdString(), Doc.Cur, *Doc.CurObjects, o);
      }))
    GerberDir = QFileInfo(path).absolutePath();
}

void TForm1::ExportPicture(TPictureExportKind kind) {
  if (!Doc.Current() || !Doc.CurObjects)
    return;
  int dpi = 0;
  bool colour = true;
  QString title = QStringLiteral("EMF-Export");
  if (kind != pfkEmf) {
    TExportDlg dlg(this, kind == pfkGif, Doc.Cur.Width, Doc.Cur.Height);
    if (ExecDialog(dlg) != QDialog::Accepted)
      return;
    dpi = dlg.Dpi();
    colour = dlg.Colour();
    title = dlg.windowTitle();
  }
  const QString suffix = kind == pfkBitmap ? "bmp" : kind == pfkGif ? "gif" : "emf";
  const QString filter = kind == pfkBitmap ? QStringLiteral("Bitmap (*.bmp)")
                         : kind == pfkGif  ? QStringLiteral("GIF (*.gif)")
                                           : QStringLiteral("EMF (*.emf)");
  QString path =
      GetSaveFileName(this, title, ExportFileName(BitmapDir, "." + suffix), filter, suffix);
  if (path.isEmpty())
    return;
  path = LocalPath(path);
  // All visible layers of the current board as the view draws them, without grid and
  // connections.
  const TBoardPaintSettings s = View->PaintSettings();
  const TColorScheme colors = View->Colors();
  const TObjektList &list = *Doc.CurObjects;
  if (WriteWithMessage(this, title, [&] {
        std::string bytes;
        if (kind == pfkEmf) {
          bytes = BoardEmf(list, s, colors);
        } else {
          const QImage img = RenderBoardPicture(list, s, colors, dpi, !colour);
          bytes = kind == pfkGif ? EncodeGif(img) : EncodeBmp(img, !colour, dpi);
        }
        WriteFileAtomic(path.toLocal8Bit().toStdString(), bytes);
      }))
    BitmapDir = QFileInfo(path).absolutePath();
}
