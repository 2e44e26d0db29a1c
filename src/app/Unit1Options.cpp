// Option dialogs of the main window: automatic saving, default directories, project info and
// the about box.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/Dialogs.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"

void TForm1::ShowAutoSaveDialog() {
  TAutoSaveDlg dlg(this);
  dlg.SetState(Timer1.isActive(), Timer1.interval());
  if (ExecDialog(dlg) != QDialog::Accepted)
    return;
  Timer1.setInterval(dlg.IntervalMs());
  if (dlg.On())
    Timer1.start();
  else
    Timer1.stop();
  Opt.AutoSave = dlg.On();
  Opt.AutoSaveTime = Timer1.interval();
}

void TForm1::ShowDirectoriesDialog() {
  TVerzeichnisDlg dlg(this);
  QString *values[4] = {&Dirs.Layout, &Dirs.Gerber, &Dirs.Bitmap, &Dirs.Vorlage};
  // Shown as stored: folder names are case-sensitive here, so they are not lower-cased.
  for (int i = 0; i < 4; ++i)
    dlg.E_Dir[i]->setText(*values[i]);
  if (ExecDialog(dlg) != QDialog::Accepted)
    return;
  for (int i = 0; i < 4; ++i)
    *values[i] = dlg.E_Dir[i]->text();
  Doc.LayoutDir = Dirs.Layout.toStdString();
  GerberDir = Dirs.Gerber;
  BitmapDir = Dirs.Bitmap;
  VorlageDir = Dirs.Vorlage;
  Ini->WriteDirectories(Dirs);
}

void TForm1::ShowProjectInfo() {
  if (!ProjektInfo)
    ProjektInfo = new TProjektInfoDlg(this);
  ProjektInfo->E_Titel->setText(FromAnsi(Doc.ProjectTitle));
  ProjektInfo->E_Autor->setText(FromAnsi(Doc.ProjectAuthor));
  ProjektInfo->E_Firma->setText(FromAnsi(Doc.ProjectCompany));
  QString comment = FromAnsi(Doc.ProjectComment);
  comment.replace("\r\n", "\n");
  ProjektInfo->M_Kommentar->setPlainText(comment);
  if (ExecDialog(*ProjektInfo) != QDialog::Accepted)
    return;
  auto limited = [](const QString &s, int n) {
    std::string a = ToAnsi(s);
    if (a.size() > size_t(n))
      a.resize(size_t(n));
    return a;
  };
  Doc.ProjectTitle = limited(ProjektInfo->E_Titel->text(), 100);
  Doc.ProjectAuthor = limited(ProjektInfo->E_Autor->text(), 100);
  Doc.ProjectCompany = limited(ProjektInfo->E_Firma->text(), 100);
  // Lines are stored with carriage return and line feed.
  QString text = ProjektInfo->M_Kommentar->toPlainText();
  text.replace("\n", "\r\n");
  Doc.ProjectComment = limited(text, 1900);
  Doc.Modified = true;
}

void TForm1::ShowAbout() {
  TInfoDlg dlg(this, false);
  ExecDialog(dlg);
}
