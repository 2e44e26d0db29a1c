// The editor started with something that is no file (a folder, a named pipe, a device) says why
// it does not open it instead of silently showing an empty layout, and never waits on a pipe.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "AppTestSupport.h"
#include "app/Unit1.h"

TEST(StartFile, NoFileOnTheCommandLineIsExplained) {
  TAppFixture fx;
  fx.SetLanguage(1);
  const std::string pipe = fx.File("pipe.lay").toStdString();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = fx.File("folder.lay").toStdString();
  std::filesystem::create_directories(folder);
  struct Case {
    std::string Path, Reason;
  } cases[] = {{pipe, "is a named pipe (FIFO), not a file"},
               {folder, "is a folder, not a file"},
               {"/dev/zero", "is a device, not a file"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Path);
    fx.Messages.clear();
    auto form = fx.MakeForm({QString::fromStdString(c.Path)});
    ASSERT_EQ(fx.Messages.size(), 1u);
    EXPECT_EQ(fx.Messages[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(fx.Messages[0].Text.contains(QString::fromStdString(c.Reason)))
        << fx.Messages[0].Text.toStdString();
    EXPECT_TRUE(form->Document().FileName.empty());
  }
  // No file at all on the command line: nothing to explain.
  fx.Messages.clear();
  auto plain = fx.MakeForm();
  EXPECT_TRUE(fx.Messages.empty());
}
