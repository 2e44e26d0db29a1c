// Inputs a stranger can hand over: named pipes, devices and folders in place of a file, files
// larger than any real one, and files of the other kind that happen to start like one.

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileTestUtil.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"
#include "files/SafeFile.h"

namespace {
std::string ErrorOf(const std::function<void()> &read) {
  try {
    read();
  } catch (const TPlatorixError &e) {
    return e.Text.En;
  }
  return "(accepted)";
}

std::string LayoutError(const std::string &path) {
  return ErrorOf([&] {
    TDocument doc;
    InitDocument(doc);
    ReadLayout(doc, path);
  });
}

std::string MacroError(const std::string &path) {
  return ErrorOf([&] {
    TMacro m;
    ReadMacro(m, path, 0);
  });
}
} // namespace

// Opening a named pipe waits for a writer, a device may stream without end: neither is read,
// and the reason is given at once.
TEST(HostileInput, OnlyRegularFilesAreReadAndNothingWaits) {
  const std::string fifo = TestTmp("pipe.lay");
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = TestTmp("folder.lay");
  std::filesystem::create_directories(folder);
  struct Case {
    std::string Path, Reason;
  } cases[] = {{fifo, "is a named pipe (FIFO), not a file"},
               {"/dev/zero", "is a device, not a file"},
               {folder, "is a folder, not a file"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_NE(LayoutError(c.Path).find("\"" + c.Path + "\" " + c.Reason), std::string::npos)
        << LayoutError(c.Path);
    EXPECT_NE(MacroError(c.Path).find(c.Reason), std::string::npos);
    EXPECT_FALSE(IsLayoutFile(c.Path));
    ASSERT_TRUE(NotARegularFile(c.Path));
    EXPECT_NE(NotARegularFile(c.Path)->En.find(c.Reason), std::string::npos);
    EXPECT_FALSE(NotARegularFile(c.Path)->De.empty());
  }
  // A symbolic link is followed to what it names.
  const std::string link = TestTmp("link.lay");
  std::filesystem::remove(link);
  std::filesystem::create_symlink(fifo, link);
  EXPECT_NE(LayoutError(link).find("named pipe"), std::string::npos);
  EXPECT_FALSE(NotARegularFile(TestTmp("missing.lay")));
  std::filesystem::remove(link);
  std::filesystem::remove(fifo);
}

// The size is checked before anything is read (a sparse file takes no time to make or refuse);
// the limit is named in the message.
TEST(HostileInput, FileBeyondTheSizeLimitIsRefusedNamingTheLimit) {
  const std::string path = TestTmp("huge.lay");
  WriteBytes(path, std::string("\x04\x33\xAA\xFF", 4));
  ASSERT_EQ(truncate(path.c_str(), off_t(kMaxLayoutFileBytes) + 1), 0);
  EXPECT_NE(LayoutError(path).find("larger than 512 MB"), std::string::npos) << LayoutError(path);
  EXPECT_NE(MacroError(path).find("larger than 512 MB"), std::string::npos);
  std::filesystem::remove(path);

  // At the limit a file is read completely; one byte more is refused.
  const std::string small = TestTmp("small.bin");
  constexpr size_t kMegaByte = 1 << 20;
  WriteBytes(small, std::string(kMegaByte + 1, 'x'));
  EXPECT_EQ(ReadWholeFile(small, kMegaByte + 1).size(), kMegaByte + 1);
  EXPECT_NE(ErrorOf([&] { ReadWholeFile(small, kMegaByte); }).find("larger than 1 MB"),
            std::string::npos);
}

// The bytes go into memory once: the peak of the process grows by the file's size, not twice it.
TEST(HostileInput, FileIsReadOnceIntoMemory) {
  const std::string path = TestTmp("large.bin");
  constexpr size_t kSize = size_t(96) << 20;
  WriteBytes(path, "x");
  ASSERT_EQ(truncate(path.c_str(), off_t(kSize)), 0);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const std::string bytes = ReadWholeFile(path);
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(bytes.size(), kSize);
  const size_t grownKb = size_t(after.ru_maxrss - before.ru_maxrss);
  EXPECT_LT(grownKb, kSize / 1024 * 3 / 2) << "peak grew by " << grownKb << " KB";
  std::filesystem::remove(path);
}

// A macro file is its objects and nothing more: what leaves bytes over, or runs out within a
// record, is another kind of file (or damaged), never a macro.
TEST(MacroKind, MacroReaderUsesTheWholeFile) {
  auto readsAsMacro = [](const std::string &bytes) {
    try {
      TMacro m;
      ReadMacroBytes(m, bytes, "m.lmk", 0);
      return true;
    } catch (const TPlatorixError &) {
      return false;
    }
  };
  TOldRecord track;
  track.Typ = okTrack;
  track.Points = {{0, 0}, {100, -200}};
  TOldRecord pad;
  pad.Dim1 = 90;
  TBoard3 a{"A", {}, {pad, track}}, b{"B", {}, {track}};
  const std::string layout3 = Layout3Bytes({a, b}, 1, {100, -100});
  EXPECT_FALSE(readsAsMacro(layout3));
  // Of its prefixes only one that happens to end exactly after whole records (the board count
  // read as an object count, the board's bytes as two records) is a valid macro of them.
  std::vector<size_t> prefixesAsMacro;
  for (size_t n = 4; n < layout3.size(); ++n)
    if (readsAsMacro(layout3.substr(0, n)))
      prefixesAsMacro.push_back(n);
  EXPECT_EQ(prefixesAsMacro, std::vector<size_t>{4 + 4 + 2 * (74 + 4)})
      << "of " << layout3.size() - 4 << " prefixes";

  TByteWriter w3;
  w3.U32(0xFFAA3303u);
  WriteObjectList3(w3, {pad, track});
  EXPECT_TRUE(readsAsMacro(w3.Out));
  EXPECT_FALSE(readsAsMacro(w3.Out + '\0'));
  TObjektList objects;
  FillSampleObjects(objects);
  const std::string macro4 = MacroBytes(objects, "DIL 8", "Sockel");
  EXPECT_TRUE(readsAsMacro(macro4));
  EXPECT_FALSE(readsAsMacro(macro4 + "tail"));
  try {
    TMacro m;
    ReadMacroBytes(m, macro4 + "tail", "/x/m.lmk", 0);
  } catch (const TPlatorixError &e) {
    EXPECT_NE(e.Text.En.find("\"m.lmk\" is damaged: 4 bytes left after the end of the macro data"),
              std::string::npos)
        << e.Text.En;
  }
}
