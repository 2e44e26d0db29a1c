// The file dialogs start where the user works: in the folder of the current file, else in the
// last folder a layout was opened from or saved to; "Save as" proposes the current name. The
// macro root defaults to the starter library.

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSettings>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "app/VorlageDlg.h"
#include "files/ConfigPaths.h"
#include "files/LayoutFile.h"

namespace {
void WriteExample(const QString &path) {
  TDocument doc;
  BuildExampleDocument(doc);
  WriteLayout(doc, path.toStdString());
}

// Where the next file dialog starts; the dialog is cancelled.
QString NextStart(TAppFixture &fx, const std::function<void()> &open) {
  fx.FileAnswers.clear();
  fx.FileStarts.clear();
  open();
  return fx.FileStarts.empty() ? QString("<no dialog>") : fx.FileStarts.back().second;
}
} // namespace

TEST(FileFolders, DialogsStartInTheCurrentFilesFolderAndSaveAsProposesItsName) {
  TAppFixture fx;
  const QString a = fx.File("a"), b = fx.File("b"), c = fx.File("c");
  for (const QString &d : {a, b, c})
    ASSERT_TRUE(QDir().mkpath(d));
  WriteExample(a + "/one.lay");
  WriteExample(c + "/three.lay");
  {
    QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
    ini.setValue("Ordner/Layout", c);
  }
  auto form = fx.MakeForm();
  auto open = [&] { form->Oeffnen1->trigger(); };
  auto saveAs = [&] { form->SaveLayoutAs(); };
  // Without a file: the layout folder of the settings; nothing to propose.
  EXPECT_EQ(NextStart(fx, open), c);
  EXPECT_EQ(NextStart(fx, saveAs), c);

  // Opened through the dialog.
  fx.FileAnswers = {a + "/one.lay"};
  open();
  ASSERT_EQ(form->Document().FileName, (a + "/one.lay").toStdString());
  EXPECT_EQ(NextStart(fx, open), a);
  EXPECT_EQ(NextStart(fx, saveAs), a + "/one.lay");

  // Saved under another name elsewhere.
  fx.FileAnswers = {b + "/two.lay"};
  ASSERT_TRUE(form->SaveLayoutAs());
  EXPECT_EQ(NextStart(fx, open), b);
  EXPECT_EQ(NextStart(fx, saveAs), b + "/two.lay");

  // A new document has no file: the folder last used.
  form->Document().Modified = false;
  form->Neu1->trigger();
  ASSERT_TRUE(form->Document().FileName.empty());
  EXPECT_EQ(NextStart(fx, open), b);

  // Opened from the command line: that file's folder.
  auto started = fx.MakeForm({c + "/three.lay"});
  EXPECT_EQ(NextStart(fx, [&] { started->Oeffnen1->trigger(); }), c);
  EXPECT_EQ(NextStart(fx, [&] { started->SaveLayoutAs(); }), c + "/three.lay");
}

TEST(FileFolders, ScannedCopyDialogStartsInTheFolderOfTheSidesPicture) {
  TAppFixture fx;
  const QString scans = fx.File("scans");
  ASSERT_TRUE(QDir().mkpath(scans));
  {
    QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
    ini.setValue("Ordner/Vorlage", fx.Dir());
  }
  auto form = fx.MakeForm();
  auto *dlg = form->findChild<TVorlageDlg *>();
  ASSERT_NE(dlg, nullptr);
  // No picture yet: the folder of the settings.
  EXPECT_EQ(NextStart(fx, [&] { dlg->B_Suchen[0]->click(); }), fx.Dir());
  form->Document().Cur.CopyFile2 = (scans + "/side2.bmp").toStdString();
  EXPECT_EQ(NextStart(fx, [&] { dlg->B_Suchen[1]->click(); }), scans);
  EXPECT_EQ(NextStart(fx, [&] { dlg->B_Suchen[0]->click(); }), fx.Dir());
}

TEST(FileFolders, MacroRootDefaultsToTheStarterLibrary) {
  const QString library = QString::fromStdString(MacroLibraryDir());
  ASSERT_FALSE(library.isEmpty());
  for (bool storedRootGone : {false, true}) {
    TAppFixture fx;
    if (storedRootGone) {
      QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
      ini.setValue("Ordner/Makro", fx.File("no such folder"));
    }
    auto form = fx.MakeForm();
    EXPECT_EQ(form->DefaultDirs().Makro, library) << storedRootGone;
  }
}
