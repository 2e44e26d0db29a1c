// platorix-cli handed what a stranger could hand it: a named pipe or a device as the input, a
// layout under a macro name, objects no export can write, and a write cut short by a file-size
// limit.

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/FileTestUtil.h"
#include "files/LayoutFile.h"

#include "common/CliRun.h"

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

// Runs the program and gives it ten seconds (a blocked open never returns); with fileLimit the
// program may write files of at most that many bytes, and a longer write fails (EFBIG) instead
// of ending the program.
TRun RunLimited(const QStringList &args, rlim_t fileLimit = RLIM_INFINITY) {
  QProcess p;
  p.setChildProcessModifier([fileLimit] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileLimit, fileLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(PLATORIX_CLI_PATH, args);
  TRun r;
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.Out = p.readAllStandardOutput().toStdString();
  r.Err = p.readAllStandardError().toStdString();
  return r;
}

std::vector<std::string> FolderEntries(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
} // namespace

TEST(CliHostile, PipeOrDeviceAsInputIsRefusedAtOnce) {
  const std::string pipe = TestTmp("pipe.lay");
  std::filesystem::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string out = TestTmp("pipe-out");
  for (const std::string &input : {pipe, std::string("/dev/zero")}) {
    const std::string reason = input == pipe ? "is a named pipe (FIFO), not a file; it is not read"
                                             : "is a device, not a file; it is not read";
    const QStringList commands[] = {
        {"dump", Q(input)},
        {"info", Q(input)},
        {"convert", Q(input), Q(out + ".lay")},
        {"gerber", Q(input), "--layer", "C1", "-o", Q(out + ".gbr")},
        {"render", Q(input), "-o", Q(out + ".png")},
        {"dump", Q(input), "--macro"},
    };
    for (QStringList args : commands) {
      args << "--lang"
           << "en";
      SCOPED_TRACE(args.join(' ').toStdString());
      const TRun r = RunLimited(args);
      EXPECT_EQ(r.Status, 1);
      EXPECT_NE(r.Err.find("\"" + input + "\" " + reason), std::string::npos) << r.Err;
    }
  }
  for (const char *ext : {".lay", ".gbr", ".png"})
    EXPECT_FALSE(std::filesystem::exists(out + ext)) << ext;
  std::filesystem::remove(pipe);
}

// A version-3 layout named as a macro used to read as a garbage macro and be converted.
TEST(CliHostile, LayoutUnderAMacroNameIsNotConvertedAsAMacro) {
  TOldRecord track;
  track.Typ = okTrack;
  track.Points = {{0, 0}, {100, -200}};
  TBoard3 a{"A", {}, {track, track}};
  const std::string disguised = TestTmp("layout3.lmk");
  WriteBytes(disguised, Layout3Bytes({a}, 0, {0, 0}));
  const std::string out = TestTmp("converted.lmk");
  const TRun r = RunCli({"convert", Q(disguised), Q(out), "--lang", "en"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("\"" + disguised + "\" is a layout file; this command needs a macro file"),
            std::string::npos)
      << r.Err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliHostile, ObjectNoExportCanWriteIsRefusedByName) {
  TDocument doc;
  InitDocument(doc);
  doc.Objects().push_back(NewPad({5000, -5000}, 90, 40, 1, 1));
  doc.Objects().push_back(NewPad({5000, INT32_MAX - 5000}, 90, 40, 1, 1));
  const std::string in = TestTmp("far-pad.lay");
  WriteLayout(doc, in);
  const std::string out = TestTmp("far-pad.out");
  const QStringList commands[] = {{"gerber", Q(in), "--layer", "C1", "-o", Q(out)},
                                  {"drill", Q(in), "-o", Q(out)}};
  for (QStringList args : commands) {
    args << "--lang"
         << "en";
    SCOPED_TRACE(args.join(' ').toStdString());
    const TRun r = RunCli(args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("file: pad 2 of the board (at 50.00; 21474786.47 mm) lies too far out"),
              std::string::npos)
        << r.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A write that fails partway names the system's reason, and leaves nothing behind.
TEST(CliHostile, WriteCutShortByTheFileSizeLimitSaysWhy) {
  TDocument doc;
  InitDocument(doc);
  for (int t = 0; t < 300; ++t) {
    auto track = NewTrack(25, 1);
    for (int p = 0; p < 100; ++p)
      AddPoint(*track, {100 + 80 * p, -100 - 20 * t});
    doc.Objects().push_back(std::move(track));
  }
  const std::string in = TestTmp("many-tracks.lay");
  WriteLayout(doc, in);
  const std::string folder = TestTmp("limited");
  std::filesystem::create_directories(folder);
  const QStringList commands[] = {
      {"gerber", Q(in), "--layer", "C1", "-o", Q(folder + "/out.gbr")},
      {"convert", Q(in), Q(folder + "/out.lay")},
      {"render", Q(in), "-o", Q(folder + "/out.svg")},
  };
  for (QStringList args : commands) {
    args << "--lang"
         << "en";
    SCOPED_TRACE(args.join(' ').toStdString());
    const TRun r = RunLimited(args, 16 * 1024);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("\": File too large"), std::string::npos) << r.Err;
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{});
  }
}
