// The shipped data folder is found relative to the program, the same way beside the build as
// beside an installed program.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/ConfigPaths.h"

#include <unistd.h>

TEST(DataFolder, LiesBesideTheBuildWhereInstalledProgramsFindIt) {
  const std::string data = DataDir();
  ASSERT_FALSE(data.empty());
  // The test programs live in "build/tests", like the editor in "build/src" and an installed
  // one in "<prefix>/bin": their data folder is "../share/platorix" from there.
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  const QDir bin = QFileInfo(QString::fromLocal8Bit(exe)).absoluteDir();
  EXPECT_EQ(QDir(QString::fromStdString(data)).canonicalPath(),
            QDir(bin.filePath("../share/platorix")).canonicalPath());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(data) + "/examples/example.lay"));
  // The starter library is named only where it exists.
  const std::string library = MacroLibraryDir();
  EXPECT_EQ(!library.empty(), QDir(QString::fromStdString(data) + "/Makros").exists());
}
