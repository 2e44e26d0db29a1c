// The settings file, automatic saving and the option dialogs of the main window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "AppTestSupport.h"
#include "app/Dialogs.h"
#include "app/Settings.h"
#include "app/Unit1.h"
#include "files/IniFile.h"
#include "files/LayoutFile.h"

namespace {
QString IniText(const TAppFixture &fx) {
  QFile f(fx.File("PLATRX40.INI"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST(Settings, MissingFileGivesDefaultsAndCloseWritesEveryKey) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  EXPECT_TRUE(form->Options().Kurzhilfe);
  EXPECT_FALSE(form->P_Makro->isVisibleTo(form.get()));
  EXPECT_FALSE(form->AutoSaveTimer().isActive());
  EXPECT_EQ(form->AutoSaveTimer().interval(), 300000);
  EXPECT_EQ(form->DefaultDirs().MakroOrdner, "...");
  ASSERT_TRUE(form->close());
  QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
  const std::pair<const char *, QString> expected[] = {
      {"Optionen/Kurzhilfe", "1"},        {"Optionen/Makro", "0"},
      {"Optionen/AutoSave", "0"},         {"Optionen/AutoSaveTime", "300000"},
      {"Optionen/Farbschema", "0"},       {"Optionen/PlatinenZoom", "1"},
      {"Optionen/RasterMarkierung", "4"}, {"Optionen/RasterSichtbar", "1"},
      {"Ordner/MakroOrdner", "..."}};
  for (const auto &[key, value] : expected)
    EXPECT_EQ(ini.value(key).toString(), value) << key;
  for (const char *key :
       {"Ordner/Layout", "Ordner/Gerber", "Ordner/Bitmap", "Ordner/Vorlage", "Ordner/Makro"})
    EXPECT_TRUE(ini.contains(key)) << key;
  // Booleans are plain 0/1 in the file, in their sections.
  const QString text = IniText(fx);
  EXPECT_TRUE(text.contains("[Optionen]"));
  EXPECT_TRUE(text.contains("Kurzhilfe=1"));
  EXPECT_TRUE(text.contains("Makro=0"));
}

TEST(Settings, StoredOptionsArePutIntoEffectAndSurviveARestart) {
  TAppFixture fx;
  {
    QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
    ini.setValue("Optionen/Kurzhilfe", 0);
    ini.setValue("Optionen/Makro", 1);
    ini.setValue("Optionen/AutoSave", 1);
    ini.setValue("Optionen/AutoSaveTime", 150000); // 2.5 minutes
    ini.setValue("Optionen/Farbschema", 9);        // no meaning: scheme 0
    ini.setValue("Optionen/RasterMarkierung", 10);
    ini.setValue("Optionen/RasterSichtbar", 0);
    ini.setValue("Ordner/Layout", fx.Dir());
    ini.setValue("Ordner/Makro", fx.File("no such folder"));
    ini.setValue("Ordner/MakroOrdner", "gone");
    ini.setValue("L_POPUP/T0", 40);
    ini.setValue("L_POPUP/S0", "0.4 mm");
    ini.setValue("L_POPUP/T1", 80);
    ini.setValue("L_POPUP/S1", "0.8 mm");
    ini.setValue("L_POPUP/S7", "after a gap: not read");
    ini.setValue("LA_POPUP/S0", "pad preset");
  }
  {
    // Captions and paths with commas, as a hand-edited file holds them.
    QFile f(fx.File("PLATRX40.INI"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n[SMD_POPUP]\nS0=1,5 x 2,0\n[History]\nD1=/boards/a,b.lay\n");
  }
  auto form = fx.MakeForm();
  EXPECT_EQ(form->PresetLists()[3].value(0).Caption, "1,5 x 2,0");
  EXPECT_EQ(form->History().value(0), "/boards/a,b.lay");
  EXPECT_FALSE(form->HintsEnabled());
  EXPECT_FALSE(form->Hinweistexte1->isChecked());
  EXPECT_TRUE(form->P_Makro->isVisibleTo(form.get()));
  EXPECT_TRUE(form->AutoSaveTimer().isActive());
  EXPECT_EQ(form->AutoSaveTimer().interval(), 150000);
  EXPECT_EQ(form->Options().Farbschema, 0);
  EXPECT_TRUE(form->RasterMarkierung[4]->isChecked());
  EXPECT_FALSE(form->RasterSichtbar1->isChecked());
  EXPECT_EQ(form->Document().LayoutDir, fx.Dir().toStdString());
  EXPECT_EQ(form->DefaultDirs().MakroOrdner, "...");
  EXPECT_NE(form->DefaultDirs().Makro, fx.File("no such folder"));
  ASSERT_EQ(form->PresetLists()[0].size(), 2);
  EXPECT_EQ(form->PresetLists()[0][1].Value, 80);
  EXPECT_EQ(form->PresetLists()[2].size(), 1);

  // The dialog shows whole minutes, rounded down.
  int shownMinutes = -1;
  fx.OnDialog = [&](QDialog &d) {
    auto &dlg = static_cast<TAutoSaveDlg &>(d);
    shownMinutes = dlg.SE_Minuten->value();
    EXPECT_TRUE(dlg.CB_AutoSave->isChecked());
    EXPECT_TRUE(dlg.SE_Minuten->isEnabled());
    return int(QDialog::Rejected);
  };
  form->Autospeichern1->trigger();
  EXPECT_EQ(shownMinutes, 2);
  EXPECT_EQ(form->AutoSaveTimer().interval(), 150000); // cancelled: unchanged

  // Hiding the panel and turning hints on is written at close; presets are written back whole.
  form->Makrobibliothek1->trigger();
  form->Hinweistexte1->trigger();
  ASSERT_TRUE(form->close());
  form.reset();
  auto again = fx.MakeForm();
  EXPECT_TRUE(again->HintsEnabled());
  EXPECT_FALSE(again->P_Makro->isVisibleTo(again.get()));
  EXPECT_EQ(again->AutoSaveTimer().interval(), 150000);
  ASSERT_EQ(again->PresetLists()[0].size(), 2);
  EXPECT_EQ(again->PresetLists()[0][0].Caption, "0.4 mm");
  QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
  EXPECT_FALSE(ini.contains("L_POPUP/S7"));
  EXPECT_EQ(ini.value("LA_POPUP/S0").toString(), "pad preset");
}

TEST(Settings, AutoSaveDialogSetsTheTimer) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  fx.OnDialog = [](QDialog &d) {
    auto &dlg = static_cast<TAutoSaveDlg &>(d);
    EXPECT_FALSE(dlg.SE_Minuten->isEnabled());
    // Clicking the explanation ticks the box.
    QTest::mouseClick(dlg.L_Text, Qt::LeftButton);
    EXPECT_TRUE(dlg.CB_AutoSave->isChecked());
    EXPECT_TRUE(dlg.SE_Minuten->isEnabled());
    dlg.SE_Minuten->setValue(7);
    return int(QDialog::Accepted);
  };
  form->Autospeichern1->trigger();
  EXPECT_TRUE(form->AutoSaveTimer().isActive());
  EXPECT_EQ(form->AutoSaveTimer().interval(), 7 * 60000);
  ASSERT_TRUE(form->close());
  QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Optionen/AutoSave").toInt(), 1);
  EXPECT_EQ(ini.value("Optionen/AutoSaveTime").toInt(), 420000);
}

TEST(Settings, AutoSaveWritesTheBackupOnlyForANamedLayout) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  // No file name: nothing is written.
  doc.Modified = true;
  form->AutoSaveTick();
  EXPECT_TRUE(QDir(fx.Dir()).entryList({"*.bak"}).isEmpty());

  const QString path = fx.File("work.v1.lay");
  TDocument example;
  BuildExampleDocument(example);
  WriteLayout(example, path.toStdString());
  fx.Answers = {QMessageBox::No}; // the unnamed changes are dropped
  ASSERT_TRUE(form->OpenLayout(path));
  doc.Cur.Width = 7000;
  doc.Modified = true;
  form->L_Hilfetext->setText("previous hint");
  form->AutoSaveTick();
  const QString bak = fx.File("work.v1.bak");
  ASSERT_TRUE(QFile::exists(bak));
  TDocument back;
  ReadLayout(back, bak.toStdString());
  EXPECT_EQ(back.Cur.Width, 7000);
  // The document itself is not saved by the backup.
  EXPECT_EQ(doc.FileName, path.toStdString());
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(form->windowTitle(), "Platorix 4.0 - [" + path + "]");
  EXPECT_EQ(form->History().value(0), path);
  EXPECT_EQ(form->L_Hilfetext->text(), "previous hint");

  // A layout opened from a backup is not backed up again, and not entered in the recent files.
  QFile::remove(path);
  fx.Answers = {QMessageBox::No};
  ASSERT_TRUE(form->OpenLayout(bak));
  const QByteArray before = [&] {
    QFile f(bak);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  doc.Cur.Width = 6000;
  form->AutoSaveTick();
  QFile f(bak);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(form->History().value(0), path);
}

TEST(Settings, DirectoriesAndProjectInfoDialogs) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->DefaultDirs().Gerber = "/Work/Gerber Out"; // folder names keep their case
  fx.OnDialog = [&](QDialog &d) {
    auto &dlg = static_cast<TVerzeichnisDlg &>(d);
    EXPECT_EQ(dlg.E_Dir[1]->text(), "/Work/Gerber Out");
    for (int i = 0; i < 4; ++i)
      dlg.E_Dir[i]->setText(fx.File(QString("d%1").arg(i)));
    return int(QDialog::Accepted);
  };
  form->Arbeitsverzeichnisse1->trigger();
  EXPECT_EQ(form->Document().LayoutDir, fx.File("d0").toStdString());
  EXPECT_EQ(form->GerberDir, fx.File("d1"));
  {
    QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Ordner/Vorlage").toString(), fx.File("d3"));
  }

  form->Document().Modified = false;
  fx.OnDialog = [](QDialog &d) {
    auto &dlg = static_cast<TProjektInfoDlg &>(d);
    dlg.E_Titel->setText("Amplifier");
    dlg.E_Firma->setText(QString(150, 'x'));
    dlg.M_Kommentar->setPlainText("line 1\nline 2");
    return int(QDialog::Accepted);
  };
  form->TB_Projektinfo->trigger();
  TDocument &doc = form->Document();
  EXPECT_EQ(doc.ProjectTitle, "Amplifier");
  EXPECT_EQ(doc.ProjectCompany.size(), 100u);
  EXPECT_EQ(doc.ProjectComment, "line 1\r\nline 2");
  EXPECT_TRUE(doc.Modified);
}

TEST(Settings, F1InAShellDialogOpensItsHelpPage) {
  TAppFixture fx;
  {
    QFile help(fx.File("PLATRX40.CHM"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  }
  auto form = fx.MakeForm();
  const QString page = QUrl::fromLocalFile(fx.File("PLATRX40.CHM")).toString();
  struct Case {
    std::function<QDialog *(QWidget *)> make;
    int context;
  } cases[] = {
      {[](QWidget *p) { return new TL_Groesse(p); }, 4000},
      {[](QWidget *p) { return new TAutoSaveDlg(p); }, 25000},
      {[](QWidget *p) { return new TProjektInfoDlg(p); }, 35100},
      {[](QWidget *p) { return new TVerzeichnisDlg(p); }, 35300},
  };
  for (const Case &c : cases) {
    std::unique_ptr<QDialog> dlg(c.make(form.get()));
    dlg->show();
    fx.HelpPages.clear();
    QWidget *target = dlg->focusWidget() ? dlg->focusWidget() : dlg.get();
    QTest::keyClick(target, Qt::Key_F1);
    ASSERT_EQ(fx.HelpPages.size(), 1u) << c.context;
    EXPECT_EQ(fx.HelpPages[0], page + "#" + QString::number(c.context));
  }
  // F1 in the drawing area still makes layer 1 active and opens no help.
  fx.HelpPages.clear();
  QTest::keyClick(form->ScrollBoxEx1, Qt::Key_F1);
  EXPECT_EQ(form->Document().Cur.ActiveLayer, 1);
  EXPECT_TRUE(fx.HelpPages.empty());

  // Without a help file F1 does nothing.
  TAppFixture bare;
  auto plain = bare.MakeForm();
  TAutoSaveDlg dlg(plain.get());
  dlg.show();
  QTest::keyClick(&dlg, Qt::Key_F1);
  EXPECT_TRUE(bare.HelpPages.empty());
}

TEST(Settings, ProjectCommentCountsLineBreaksAsTwoCharacters) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QString shown;
  fx.OnDialog = [&](QDialog &d) {
    auto &dlg = static_cast<TProjektInfoDlg &>(d);
    // 1000 lines of one letter: 3000 characters once stored with CR LF.
    dlg.M_Kommentar->setPlainText(QString("x\n").repeated(1000));
    shown = dlg.M_Kommentar->toPlainText();
    return int(QDialog::Accepted);
  };
  form->Projektinfo1->trigger();
  // The editor keeps what fits; everything it shows is stored, nothing more.
  EXPECT_EQ(shown, QString("x\n").repeated(633) + "x");
  QString stored = shown;
  stored.replace("\n", "\r\n");
  EXPECT_EQ(QString::fromStdString(form->Document().ProjectComment), stored);
  EXPECT_EQ(form->Document().ProjectComment.size(), 1900u);
}

// The settings file as earlier versions of the editor left it (sorted keys, values with commas,
// blanks at the ends or a leading '@' quoted or marked, backslashes escaped, UTF-8 paths) reads
// into the same choices.
TEST(Settings, FileAsEarlierVersionsWroteItReadsTheSame) {
  TAppFixture fx;
  QDir(fx.Dir()).mkpath("Platinen, alt/Makros/Sub");
  const QString root = fx.Dir() + "/Platinen, alt/Makros";
  QFile f(fx.File("PLATRX40.INI"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("[Fertigung]\nBestueckung=0\nLAOffset=45\nMasken=1\nPreset=2\nSMDOffset=999\nX2=1\n\n"
           "[History]\nD1=\"/boards/a,b.lay\"\nD2=/boards/\xc3\xbc"
           "ber \\\"x\\\".lay\nD3=\nD4=\n\n"
           "[L_POPUP]\nS0=\"0,4 mm\"\nS1=@@wide\nT0=40\nT1=80\n\n"
           "[Optionen]\nAutoSave=1\nAutoSaveTime=120000\nFarbschema=3\nKurzhilfe=0\nMakro=1\n"
           "PlatinenZoom=0\nRasterMarkierung=5\nRasterSichtbar=0\n\n"
           "[Ordner]\nBitmap=\" /pics \"\nGerber=C:\\\\Gerber\nLayout=/boards\nMakro=\"" +
           root.toUtf8() + "\"\nMakroOrdner=Sub\nVorlage=/tmp\n")
              .constData());
  f.close();
  TSettings s(fx.File("PLATRX40.INI"), "/default", "/macros");
  TOptions o;
  TDirectories d;
  QStringList history;
  s.Read(o, d, history);
  EXPECT_FALSE(o.Kurzhilfe);
  EXPECT_TRUE(o.Makro);
  EXPECT_TRUE(o.AutoSave);
  EXPECT_EQ(o.AutoSaveTime, 120000);
  EXPECT_EQ(o.Farbschema, 3);
  EXPECT_FALSE(o.PlatinenZoom);
  EXPECT_EQ(o.RasterMarkierung, 5);
  EXPECT_FALSE(o.RasterSichtbar);
  EXPECT_EQ(d.Layout, "/boards");
  EXPECT_EQ(d.Gerber, "C:\\Gerber");
  EXPECT_EQ(d.Bitmap, " /pics ");
  EXPECT_EQ(d.Vorlage, "/tmp");
  EXPECT_EQ(d.Makro, root);
  EXPECT_EQ(d.MakroOrdner, "Sub");
  EXPECT_EQ(history, (QStringList{"/boards/a,b.lay", "/boards/\u00fcber \"x\".lay", "", ""}));
  const TFabChoices c = s.ReadFabChoices();
  EXPECT_EQ(c.Preset, 2);
  EXPECT_TRUE(c.X2);
  EXPECT_TRUE(c.Masks);
  EXPECT_FALSE(c.Silk);
  EXPECT_EQ(c.LAOffset, 45);
  EXPECT_EQ(c.SMDOffset, 999);
  const TPresetList presets = s.ReadPresets("L_POPUP", true, 0);
  ASSERT_EQ(presets.size(), 2);
  EXPECT_EQ(presets[0].Value, 40);
  EXPECT_EQ(presets[0].Caption, "0,4 mm");
  EXPECT_EQ(presets[1].Caption, "@wide");

  // Written back, Qt's own reader sees the same values.
  s.WriteOptions(o);
  s.WriteDirectories(d);
  s.WriteHistory(history);
  s.WritePresets("L_POPUP", presets, 0);
  s.WriteFabChoices(c);
  QSettings qt(fx.File("PLATRX40.INI"), QSettings::IniFormat);
  EXPECT_EQ(qt.value("Ordner/Bitmap").toString(), " /pics ");
  EXPECT_EQ(qt.value("Ordner/Makro").toString(), root);
  EXPECT_EQ(qt.value("History/D1").toString(), "/boards/a,b.lay");
  EXPECT_EQ(qt.value("History/D2").toString(), "/boards/\u00fcber \"x\".lay");
  EXPECT_EQ(qt.value("L_POPUP/S0").toString(), "0,4 mm");
  EXPECT_EQ(qt.value("L_POPUP/S1").toString(), "@wide");
  EXPECT_EQ(qt.value("Optionen/AutoSaveTime").toInt(), 120000);
  EXPECT_EQ(qt.value("Fertigung/Bestueckung").toString(), "0");
}

// A preset value that is no number ends its section, as the stored end marker -1 does.
TEST(Settings, PresetValueThatIsNoNumberEndsTheSection) {
  TAppFixture fx;
  QFile f(fx.File("PLATRX40.INI"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[L_POPUP]\nT0=80\nS0=0.8 mm\nT1=wide\nS1=1.0 mm\nT2=120\nS2=1.2 mm\n");
  f.close();
  auto form = fx.MakeForm();
  const TPresetList &tracks = form->Session().Presets[pkTrack];
  ASSERT_EQ(tracks.size(), 1);
  EXPECT_EQ(tracks[0].Value, 80);
}

// A program killed while it writes its settings leaves the settings file, whole, and nothing
// beside it: no lock file, no temporary file.
TEST(Settings, KilledWhileWritingLeavesOnlyTheSettingsFileWhole) {
  TAppFixture fx;
  const QString dir = fx.Dir() + "/cfg";
  QDir().mkpath(dir);
  const QString path = dir + "/PLATRX40.INI";
  TSettings first(path, "/default", "/macros");
  first.WriteOptions(TOptions{});
  first.WriteHistory({"/boards/start.lay"});
  std::srand(12345);
  for (int run = 0; run < 40; ++run) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Every kind of write, with values of changing length, as fast as it goes.
      TSettings s(path, "/default", "/macros");
      for (int i = 0;; ++i) {
        TOptions o;
        o.AutoSaveTime = 1000 + i;
        s.WriteOptions(o);
        s.WriteHistory({QString("/boards/run %1.lay").arg(i), QString(i % 50, 'x')});
        TPresetList presets;
        for (int k = 0; k < i % 7; ++k)
          presets << TPresetEntry{true, k, QString("%1,%2 mm").arg(k).arg(i)};
        s.WritePresets("L_POPUP", presets, 0);
        s.WriteFabChoices(TFabChoices{});
      }
    }
    usleep(useconds_t(500 + std::rand() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // No lock file, no temporary file; at most, when the kill fell between naming the complete
    // file and renaming it, that fresh name of the killed process, which the next write of a
    // running program removes.
    const QString killedName = QString(".PLATRX40.INI.%1.").arg(child);
    for (const QString &name :
         QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      EXPECT_TRUE(name == "PLATRX40.INI" || name.startsWith(killedName))
          << name.toStdString() << ", run " << run;
    first.WriteFabChoices(TFabChoices{});
    EXPECT_EQ(QDir(dir)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .join(" | ")
                  .toStdString(),
              "PLATRX40.INI")
        << "run " << run;
    const TIniFile ini = TIniFile::Load(path.toStdString());
    EXPECT_TRUE(IniInt(ini.Value("Optionen", "AutoSaveTime", ""))) << "run " << run;
    EXPECT_TRUE(ini.Contains("Optionen", "RasterSichtbar")) << "run " << run;
    EXPECT_TRUE(ini.Contains("History", "D4")) << "run " << run;
  }
}
