// Without PLATORIX_CONFIG_DIR the editor keeps its settings in ~/.config/Platorix and writes
// nothing beside itself: an installed program's folder belongs to the system.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "AppTestSupport.h"
#include "app/Unit1.h"

namespace {
// Points HOME at a scratch folder and clears PLATORIX_CONFIG_DIR for one test.
class THomeOnly {
public:
  explicit THomeOnly(const QString &home) : oldHome_(qgetenv("HOME")) {
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    qunsetenv("PLATORIX_CONFIG_DIR");
  }
  ~THomeOnly() { qputenv("HOME", oldHome_); }

private:
  QByteArray oldHome_;
};
} // namespace

TEST(ConfigFolder, WithoutTheVariableSettingsLiveInTheHomeFolderNotBesideTheProgram) {
  TAppFixture fx; // restores PLATORIX_CONFIG_DIR afterwards
  const QString home = fx.Dir() + "/home";
  THomeOnly only(home);
  const QString beside = QCoreApplication::applicationDirPath() + "/PLATRX40.INI";
  ASSERT_FALSE(QFile::exists(beside));
  {
    auto form = fx.MakeForm();
    ASSERT_TRUE(form->close());
  }
  EXPECT_FALSE(QFile::exists(beside));
  const QString ini = home + "/.config/Platorix/PLATRX40.INI";
  ASSERT_TRUE(QFile::exists(ini));
  EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).contains("Optionen/Kurzhilfe"));
}
