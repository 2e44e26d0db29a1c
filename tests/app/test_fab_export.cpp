// File > Export > Fabrication data: the dialog's choices reach the package and are remembered,
// the save dialog names the zip, and a board without objects is refused with a message.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include "AppTestSupport.h"
#include "app/FabDlg.h"
#include "app/Unit1.h"
#include "output/FabFixture.h"

namespace {
QStringList ZipNames(const QString &zip) {
  QProcess p;
  p.start("unzip", {"-Z1", zip});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QByteArray ZipMember(const QString &zip, const QString &name) {
  QProcess p;
  p.start("unzip", {"-p", zip, name});
  p.waitForFinished(60000);
  return p.readAllStandardOutput();
}
} // namespace

TEST(FabExport, ChoicesReachTheZipAndAreRemembered) {
  TAppFixture fx;
  fx.SetLanguage(1);
  auto form = fx.MakeForm();
  QAction *command = form->Fertigungsdaten1;
  ASSERT_NE(command, nullptr);

  // An empty board: a message, no dialog.
  int dialogs = 0;
  fx.OnDialog = [&](QDialog &) {
    ++dialogs;
    return int(QDialog::Rejected);
  };
  form->RefreshUiState();
  ASSERT_TRUE(command->isEnabled());
  command->trigger();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_TRUE(fx.Messages[0].Text.contains("no objects")) << fx.Messages[0].Text.toStdString();
  EXPECT_EQ(dialogs, 0);

  TDocument &doc = form->Document();
  BuildFabBoard(doc.Cur, doc.Objects());
  doc.Current()->Name = "Amp";
  // First use: the defaults. The user picks the last fab, X2, no silkscreens, 0.25 mm.
  fx.OnDialog = [&](QDialog &d) {
    auto *dlg = qobject_cast<TFabDlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    EXPECT_EQ(dlg->CB_Preset->currentIndex(), 0);
    EXPECT_FALSE(dlg->CB_X2->isChecked());
    EXPECT_TRUE(dlg->CB_Masken->isChecked());
    EXPECT_TRUE(dlg->CB_Bestueckung->isChecked());
    EXPECT_DOUBLE_EQ(dlg->SE_LAOffset->value(), 0.30);
    dlg->CB_Preset->setCurrentIndex(3);
    dlg->CB_X2->setChecked(true);
    dlg->CB_Bestueckung->setChecked(false);
    dlg->SE_LAOffset->setValue(0.25);
    return int(QDialog::Accepted);
  };
  const QString zip = fx.File("amp.zip");
  fx.FileAnswers = {zip};
  command->trigger();
  EXPECT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(ZipNames(zip), (QStringList{"Amp.GTL", "Amp.GBL", "Amp.GTS", "Amp.GBS", "Amp.GKO",
                                        "Amp.XLN", "README.txt"}));
  const QByteArray mask = ZipMember(zip, "Amp.GBS");
  EXPECT_TRUE(mask.contains("%TF.FileFunction,Soldermask,Bot*%"));
  // The pad's opening: radius 0.90 + 0.25 mm.
  EXPECT_TRUE(mask.contains("C,2.30*%")) << mask.toStdString();

  // The choices come back the next time; closing the dialog writes nothing.
  QFile::remove(zip);
  fx.OnDialog = [&](QDialog &d) {
    auto *dlg = qobject_cast<TFabDlg *>(&d);
    EXPECT_NE(dlg, nullptr);
    if (dlg) {
      EXPECT_EQ(dlg->CB_Preset->currentIndex(), 3);
      EXPECT_TRUE(dlg->CB_X2->isChecked());
      EXPECT_FALSE(dlg->CB_Bestueckung->isChecked());
      EXPECT_DOUBLE_EQ(dlg->SE_LAOffset->value(), 0.25);
    }
    return int(QDialog::Rejected);
  };
  fx.FileAnswers = {zip};
  command->trigger();
  EXPECT_FALSE(QFile::exists(zip));
  EXPECT_EQ(fx.FileAnswers.size(), 1u); // no save dialog either
  QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Fertigung/Preset").toString(), "3");
  EXPECT_EQ(ini.value("Fertigung/X2").toString(), "1");
  EXPECT_EQ(ini.value("Fertigung/LAOffset").toString(), "25");
}
