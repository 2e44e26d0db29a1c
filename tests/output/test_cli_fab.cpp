// platorix-cli fab: the package's layer files are the single-layer commands' files byte for
// byte, every file reads in independent readers and shows the board as seen from the top, and
// bad input gives a clear message, exit status 1 and nothing on disk.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "FabFixture.h"
#include "GerbvProbe.h"
#include "files/LayoutFile.h"
#include "model/CodePage.h"

#include "common/CliRun.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> FilesIn(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string FreshDir(const std::string &name) {
  const std::string dir = TestTmpPath(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

QString Q(const std::string &s) { return QString::fromStdString(s); }

// Board 1 "Verstärker" is the fixture board, board 2 "Leer" has no objects.
class CliFab : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    TDocument doc;
    InitDocument(doc);
    doc.Current()->Name = Utf8ToCp1252("Verstärker");
    BuildFabBoard(doc.Cur, doc.Objects());
    NewBoard(doc, "Leer");
    SwitchBoard(doc, 0);
    Layout = TestTmpPath("fab.lay");
    WriteLayout(doc, Layout);
  }
  static std::string Layout;
};
std::string CliFab::Layout;

// Unpacks a package into a fresh folder.
std::string Unzip(const std::string &zip, const std::string &name) {
  const std::string dir = FreshDir(name);
  QProcess p;
  p.start("unzip", {"-q", Q(zip), "-d", Q(dir)});
  EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().data();
  return dir;
}
} // namespace

TEST_F(CliFab, LayerFilesAreWhatGerberAndDrillWrite) {
  const std::string dir = TestTmpPath("fab-same") + "/";
  fs::remove_all(dir);
  const TRun r = RunCli({"fab", Q(Layout), "-o", Q(dir), "--all-layers", "--punch", "--pad-mask",
                         "0.25", "--smd-mask=0.05", "--drill-unit", "inch", "--lang", "en"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("Verstaerker.GTL"), std::string::npos) << r.Out;
  const struct {
    const char *Ext, *Layer;
    bool Mask;
  } layers[] = {{"GTL", "C2", false}, {"GBL", "C1", false}, {"GTS", "M2", true},
                {"GBS", "M1", true},  {"GTO", "S1", false}, {"GBO", "S2", false}};
  for (const auto &l : layers) {
    SCOPED_TRACE(l.Ext);
    const std::string one = TestTmpPath(std::string("fab-same-") + l.Layer + ".gbr");
    QStringList args{"gerber",       Q(Layout), "--layer", l.Layer, "--no-mirror",
                     "--no-outline", "--lang",  "en",      "-o",    Q(one)};
    if (l.Mask)
      args << "--pad-mask"
           << "0.25"
           << "--smd-mask"
           << "0.05";
    else
      args << "--punch";
    const TRun g = RunCli(args);
    ASSERT_EQ(g.Status, 0) << g.Err;
    EXPECT_EQ(ReadAll(dir + "Verstaerker." + l.Ext), ReadAll(one));
  }
  const std::string drl = TestTmpPath("fab-same.drl");
  const TRun d = RunCli({"drill", Q(Layout), "--unit", "inch", "-o", Q(drl)});
  ASSERT_EQ(d.Status, 0) << d.Err;
  EXPECT_EQ(ReadAll(dir + "Verstaerker.TXT"), ReadAll(drl));
}

TEST_F(CliFab, EveryFileReadsInGerbvAsSeenFromTheTop) {
  const std::string zip = TestTmpPath("fab-view.zip");
  const TRun r = RunCli({"fab", Q(Layout), "-o", Q(zip), "--lang", "en"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string dir = Unzip(zip, "fab-view");
  EXPECT_EQ(FilesIn(dir),
            (std::vector<std::string>{"README.txt", "Verstaerker.GBL", "Verstaerker.GBS",
                                      "Verstaerker.GKO", "Verstaerker.GTL", "Verstaerker.GTO",
                                      "Verstaerker.GTS", "Verstaerker.TXT"}));
  // Where each file must be dark, and the mirrored place where it must not.
  const struct {
    const char *Ext;
    double X, Y, MirrorX;
  } probes[] = {
      {"GTL", 10, 25, 30}, // the top track
      {"GBL", 30, 10, 10}, // the bottom track, seen through the board
      {"GTS", 10, 5, 30},  // the SMD pad's opening
      {"GBS", 20, 15, -1}, // the pad's opening (in the middle: no mirrored probe)
      {"GTO", 10, 15, 30}, // the silkscreen line
      {"GKO", 0.05, 15, 20}, {"TXT", 20, 15, -1},
  };
  for (const auto &p : probes) {
    SCOPED_TRACE(p.Ext);
    const TGerbvImage img = RenderWithGerbv(dir + "/Verstaerker." + p.Ext, 40, 30);
    ASSERT_TRUE(img.Ok) << img.Messages;
    EXPECT_TRUE(img.Dark(p.X, p.Y));
    if (p.MirrorX >= 0)
      EXPECT_FALSE(img.Dark(p.MirrorX, p.Y));
  }

  // With X2 attributes: gerbv (which knows no X2 attributes) reports each attribute line it
  // skips and nothing else, and draws the same image.
  const std::string zip2 = TestTmpPath("fab-view-x2.zip");
  const TRun r2 = RunCli({"fab", Q(Layout), "-o", Q(zip2), "--x2", "--lang", "en"});
  ASSERT_EQ(r2.Status, 0) << r2.Err;
  const std::string dir2 = Unzip(zip2, "fab-view-x2");
  for (const auto &p : probes) {
    SCOPED_TRACE(p.Ext);
    const std::string name = "/Verstaerker." + std::string(p.Ext);
    const TGerbvImage plain = RenderWithGerbv(dir + name, 40, 30);
    const TGerbvImage x2 = RenderWithGerbv(dir2 + name, 40, 30);
    ASSERT_FALSE(x2.Image.isNull()) << x2.Messages;
    EXPECT_EQ(x2.Image, plain.Image);
    std::istringstream lines(x2.Messages);
    for (std::string l; std::getline(lines, l);)
      if (l.find("**") != std::string::npos)
        EXPECT_NE(l.find("Unknown RS-274X extension found %TF%"), std::string::npos) << l;
  }
}

// gerber-parser, an npm package, as a second independent reader: every file parses to drawing
// objects without an error. test.sh installs it beside
// the build when npm is available; without node or the package the test says why it skips.
TEST_F(CliFab, EveryFileReadsInGerberParser) {
  const QString node = QStandardPaths::findExecutable("node");
  const std::string modules = PLATORIX_NODE_MODULES;
  if (node.isEmpty())
    GTEST_SKIP() << "node is not installed";
  if (!fs::exists(modules + "/gerber-parser/package.json"))
    GTEST_SKIP() << "gerber-parser is not installed in " << modules
                 << " (test.sh installs it with npm)";
  for (const bool x2 : {false, true}) {
    SCOPED_TRACE(x2 ? "x2" : "x1");
    const std::string dir = TestTmpPath(x2 ? "fab-gp-x2" : "fab-gp") + "/";
    fs::remove_all(dir);
    QStringList args{"fab", Q(Layout), "-o", Q(dir), "--all-layers", "--punch", "--lang", "en"};
    if (x2)
      args << "--x2";
    const TRun r = RunCli(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    // Parses each file and prints "name objects warnings", then every warning.
    const char *script =
        "const fs = require('fs'), path = require('path');\n"
        "const gerberParser = require(path.join(process.argv[1], 'gerber-parser'));\n"
        "const files = process.argv.slice(2);\n"
        "(async () => {\n"
        "  for (const f of files) {\n"
        "    const warnings = [];\n"
        "    let objects = 0, error = null;\n"
        "    await new Promise(done => {\n"
        "      const p = gerberParser();\n"
        "      p.on('warning', w => warnings.push(w.line + ': ' + w.message));\n"
        "      p.on('error', e => { error = e; done(); });\n"
        "      p.on('data', () => objects++);\n"
        "      p.on('end', done);\n"
        "      fs.createReadStream(f).pipe(p);\n"
        "    });\n"
        "    console.log(path.basename(f) + ' ' + objects + ' ' + warnings.length +\n"
        "                (error ? ' error ' + error.message : ''));\n"
        "    warnings.forEach(w => console.log('  ' + w));\n"
        "  }\n"
        "})();\n";
    QStringList files;
    for (const auto &n : FilesIn(dir))
      if (n != "README.txt")
        files << Q(dir + n);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(node, QStringList{"-e", script, Q(modules)} + files);
    ASSERT_TRUE(p.waitForFinished(60000));
    const std::string said = p.readAll().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << said;
    // The reader knows neither the layer name command (a deprecated RS-274X command the
    // export writes) nor X2 file attributes and passes over them with a warning; any other
    // warning is a fault.
    std::istringstream lines(said);
    int read = 0;
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind("  ", 0) == 0) {
        EXPECT_TRUE(l.find(": block \"%LN") != std::string::npos ||
                    (x2 && l.find(": block \"%TF.") != std::string::npos))
            << l;
        EXPECT_NE(l.find("was not recognized and was ignored"), std::string::npos) << l;
        continue;
      }
      std::istringstream words(l);
      std::string name, more;
      long objects = -1, warnings = -1;
      words >> name >> objects >> warnings;
      EXPECT_GT(objects, 0) << l;
      EXPECT_GE(warnings, 0) << l;
      EXPECT_FALSE(words >> more) << l;
      ++read;
    }
    EXPECT_EQ(read, files.size()) << said;
  }
}

TEST_F(CliFab, BadInputGivesAMessageAndLeavesNothing) {
  const std::string dir = FreshDir("fab-bad");
  const struct {
    const char *Label;
    QStringList Args;
    int Status;
    const char *Message;
  } cases[] = {
      {"empty board", {"--board", "2", "-o", Q(dir + "/out.zip")}, 1, "has no objects"},
      {"empty board, folder", {"--board", "2", "-o", Q(dir + "/new/")}, 1, "has no objects"},
      {"unknown preset", {"--preset", "cheap", "-o", Q(dir + "/out.zip")}, 2, "unknown preset"},
      {"bad unit", {"--drill-unit", "mil", "-o", Q(dir + "/out.zip")}, 2, "--drill-unit"},
      {"no output", {}, 2, "-o OUT.zip"},
      {"missing folder", {"-o", Q(dir + "/no/such/out.zip")}, 1, "does not exist"},
      {"output is a folder's child of a missing folder",
       {"-o", Q(dir + "/no/such/")},
       1,
       "does not exist"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Label);
    const TRun r = RunCli(QStringList{"fab", Q(Layout), "--lang", "en"} + c.Args);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty()) << r.Out;
    EXPECT_TRUE(FilesIn(dir).empty());
  }
}

TEST_F(CliFab, FolderThatCannotTakeAFileKeepsOnlyWhatWasThere) {
  const std::string dir = FreshDir("fab-conflict");
  // A folder in the way of the drill file: the files written before it are taken back, and a
  // folder the command created is removed again.
  fs::create_directories(dir + "/old/Verstaerker.TXT");
  TRun r = RunCli({"fab", Q(Layout), "-o", Q(dir + "/old/"), "--lang", "en"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("Cannot write the file"), std::string::npos) << r.Err;
  EXPECT_EQ(FilesIn(dir + "/old"), std::vector<std::string>{"Verstaerker.TXT"});

  // A folder that is not there yet is made.
  r = RunCli({"fab", Q(Layout), "-o", Q(dir + "/made/"), "--lang", "en"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(FilesIn(dir + "/made").size(), 8u);
}

TEST_F(CliFab, LegacyFontTextsAreNamedNotDroppedSilently) {
  auto legacyText = [] {
    auto t = std::make_unique<TObjekt>();
    t->Typ = okFontText;
    t->Layer = 2;
    t->Text = "IC1";
    return t;
  };
  TDocument doc;
  InitDocument(doc);
  BuildFabBoard(doc.Cur, doc.Objects());
  doc.Objects().push_back(legacyText());
  NewBoard(doc, "Nur Text");
  doc.Objects().push_back(legacyText());
  SwitchBoard(doc, 0);
  const std::string lay = TestTmpPath("fab-legacy.lay");
  WriteLayout(doc, lay);
  const std::string dir = FreshDir("fab-legacy");
  TRun r = RunCli({"fab", Q(lay), "-o", Q(dir + "/a.zip"), "--lang", "en"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Err.find("1 legacy Font-Text elements are not in the package"), std::string::npos)
      << r.Err;
  // A board of legacy texts only has nothing the package could show.
  r = RunCli({"fab", Q(lay), "--board", "2", "-o", Q(dir + "/b.zip"), "--lang", "en"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("has no objects"), std::string::npos) << r.Err;
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"a.zip"});
}

// The archive library set itself up without a lock on its first opening of an archive; two
// threads packing their first files at once could find their memory buffer read-only, and about
// one package in a few hundred failed with "Read-only archive". Each run is a fresh process,
// so every one of them packs with an unprepared library; many run side by side so that the
// threads of each contend. The fault showed in a few of every thousand runs, so a thousand
// runs find it again in most attempts, and a correct program never fails here.
TEST_F(CliFab, PackagesOfFreshProcessesNeverFindTheirArchiveReadOnly) {
  const std::string dir = FreshDir("fab-fresh");
  constexpr int kRuns = 1000, kSideBySide = 8;
  std::atomic<int> next{0}, failed{0};
  std::string firstError;
  std::mutex lock;
  auto work = [&] {
    for (int i = next++; i < kRuns; i = next++) {
      const TRun r =
          RunCli({"fab", Q(Layout), "-o",
                  Q(dir + "/p" + std::to_string(i % 16) + "_" + std::to_string(i) + ".zip"),
                  "--lang", "en"});
      if (r.Status != 0) {
        ++failed;
        const std::lock_guard<std::mutex> hold(lock);
        if (firstError.empty())
          firstError = r.Err;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kSideBySide; ++t)
    threads.emplace_back(work);
  for (auto &t : threads)
    t.join();
  EXPECT_EQ(failed, 0) << firstError;
}
