// Saving never loses the old file: failures leave it as it was and report the system's reason.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileTestUtil.h"
#include "files/LayoutFile.h"
#include "files/SafeFile.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> FilesIn(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string FreshDir(const std::string &name) {
  const std::string dir = TestTmp(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}
} // namespace

TEST(LayoutSave, MissingFolderIsReportedWithTheSystemReason) {
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string path = TestTmp("no-such-folder/x.lay");
  try {
    WriteLayout(doc, path);
    FAIL() << "written";
  } catch (const TPlatorixError &e) {
    EXPECT_NE(e.Text.En.find("Cannot write the file \"" + path + "\": "), std::string::npos)
        << e.Text.En;
    EXPECT_NE(e.Text.De.find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_GT(e.Text.En.size(), path.size() + 26); // a reason follows
  }
  EXPECT_FALSE(fs::exists(TestTmp("no-such-folder")));
}

TEST(LayoutSave, DocumentWithoutBoardsIsRefusedAndTheOldFileKept) {
  const std::string path = TestTmp("empty.lay");
  WriteBytes(path, "old");
  TDocument doc;
  EXPECT_THROW(WriteLayout(doc, path), TPlatorixError);
  EXPECT_EQ(ReadBytes(path), "old");
}

TEST(LayoutSave, OverwritingReplacesTheFileCompletely) {
  const std::string dir = FreshDir("save-ok");
  const std::string path = dir + "/board.lay";
  WriteBytes(path, std::string(100000, 'z')); // longer than the new content
  TDocument doc;
  BuildSampleDocument(doc);
  WriteLayout(doc, path);
  EXPECT_EQ(ReadBytes(path), LayoutBytes(doc));
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"board.lay"});
}

TEST(LayoutSave, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string dir = FreshDir("save-fail");
  const std::string path = dir + "/board.lay";
  const std::string old = "old content that must survive";
  WriteBytes(path, old);
  TDocument doc;
  BuildSampleDocument(doc);

  // A file-size limit below the new file's size makes the write fail as a full disk does, also
  // for root.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  try {
    WriteLayout(doc, path);
  } catch (const TPlatorixError &e) {
    error = e.Text.En;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(error.find("Cannot write the file"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"board.lay"});
}

// The folder refuses new files to the saving user. Root passes every permission check, so the
// save runs in a child process that, when started as root, gives up root for an ordinary user
// first; the test thus runs the same for every user.
TEST(LayoutSave, ReadOnlyFolderKeepsTheOldFile) {
  const std::string dir = FreshDir("save-ro");
  const std::string path = dir + "/board.lay";
  WriteBytes(path, "old");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  TDocument doc;
  BuildSampleDocument(doc);
  enum { kRefused = 0, kWritten = 1, kOtherError = 2, kStillRoot = 3 };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
          geteuid() == 0)
        _exit(kStillRoot);
    }
    try {
      WriteLayout(doc, path);
      _exit(kWritten);
    } catch (const TPlatorixError &e) {
      _exit(e.Text.En.find("Cannot write the file \"" + path + "\": ") == 0 ? kRefused
                                                                            : kOtherError);
    } catch (...) {
      _exit(kOtherError);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), kStillRoot) << "could not give up root for the save";
  EXPECT_EQ(WEXITSTATUS(status), kRefused);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"board.lay"});
}

// A save killed between naming the complete file and renaming it over the old one leaves the
// fresh name; the next save of the file removes it, but not a name a running save still holds,
// nor a file of another name.
TEST(LayoutSave, NameLeftByAKilledSaveIsRemovedByTheNextSave) {
  const std::string dir = FreshDir("save-left");
  const std::string path = dir + "/board.lay";
  WriteBytes(path, "old");
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0)
    _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string left = ".board.lay." + std::to_string(gone) + ".4711";
  const std::string running = ".board.lay." + std::to_string(getppid()) + ".4711";
  for (const std::string &name : {left, running, std::string(".board.lay.x.1"),
                                  std::string(".other.lay.") + std::to_string(gone) + ".1"})
    WriteBytes(dir + "/" + name, "left");
  ASSERT_EQ(TryWriteFileAtomic(path, "new"), 0);
  EXPECT_EQ(ReadBytes(path), "new");
  std::vector<std::string> expected = {".board.lay.x.1", running,
                                       ".other.lay." + std::to_string(gone) + ".1", "board.lay"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(dir), expected);
}
