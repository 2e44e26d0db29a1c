// The path pieces the core shows in messages and checks files with, held against what the Qt
// side of the program gives for the same paths: the CLI's messages stay as they were when these
// came from Qt, and the editor and the CLI name the same folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <unistd.h>

#include "files/FileTestUtil.h"
#include "files/PathNames.h"

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

// Runs the test body in a scratch folder, so relative paths resolve against a known place.
class TInFolder {
public:
  explicit TInFolder(const std::string &dir) : old_(std::filesystem::current_path()) {
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~TInFolder() { std::filesystem::current_path(old_); }

private:
  std::filesystem::path old_;
};
} // namespace

TEST(PathNames, FolderNameAndSuffixAsQtGivesThem) {
  TInFolder in(TestTmp("paths/work"));
  const std::string paths[] = {"out.gbr",
                               "x/../y/f",
                               "/tmp/a/../b/c",
                               "/tmp//a/./c",
                               "./f",
                               "../f",
                               "/f",
                               "a/b/",
                               "a/b//",
                               "//x/y",
                               "/tmp/a/..",
                               "~/x",
                               ".",
                               "..",
                               "/",
                               "",
                               ".lmk",
                               "a.b.LMK",
                               "a.",
                               "dir.lay/x",
                               "../../../..",
                               "../",
                               "a/./b/../../c",
                               "/..",
                               "/a/b/.",
                               "/../x",
                               "/a/../../b/f",
                               "x.tar.gz",
                               "ä/ö.lay",
                               "name with space.LAY"};
  for (const std::string &p : paths) {
    const QFileInfo info(Q(p));
    EXPECT_EQ(AbsoluteFolder(p), info.absolutePath().toStdString()) << p;
    EXPECT_EQ(PathFileName(p), info.fileName().toStdString()) << p;
    EXPECT_EQ(PathSuffix(p), info.suffix().toStdString()) << p;
    if (!p.empty() && p[0] == '/')
      EXPECT_EQ(CleanPath(p), QDir::cleanPath(Q(p)).toStdString()) << p;
  }
}

TEST(PathNames, ExistenceFolderAndCanonicalPathThroughLinks) {
  namespace fs = std::filesystem;
  const std::string dir = TestTmp("paths/disk");
  fs::create_directories(dir + "/sub");
  WriteBytes(dir + "/sub/file.lay", "");
  fs::create_symlink("sub/file.lay", dir + "/link.lay");
  fs::create_symlink("sub", dir + "/linkdir");
  fs::create_symlink("nothing", dir + "/dangling");
  const std::string names[] = {"/sub/file.lay", "/link.lay", "/linkdir", "/linkdir/file.lay",
                               "/dangling",     "/sub",      "/none",    "/sub/../link.lay",
                               "/sub/file.lay/"};
  for (const std::string &n : names) {
    const std::string p = dir + n;
    const QFileInfo info(Q(p));
    EXPECT_EQ(PathExists(p), info.exists()) << n;
    EXPECT_EQ(IsFolder(p), info.isDir()) << n;
    EXPECT_EQ(CanonicalPath(p), info.canonicalFilePath().toStdString()) << n;
  }
  EXPECT_FALSE(PathExists(""));
  EXPECT_EQ(CanonicalPath(""), "");
}
