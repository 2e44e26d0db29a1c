// The fabrication package: which files it holds and their names, the X2 attributes, the safe
// base name, the zip archive as other programs read it, and saving that leaves nothing behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "FabFixture.h"
#include "GerbvProbe.h"
#include "model/BiText.h"
#include "model/CodePage.h"
#include "output/FabPackage.h"

namespace fs = std::filesystem;

namespace {
struct TBoard {
  TBoardSettings Settings;
  TObjektList Objects;
  TBoard() { BuildFabBoard(Settings, Objects); }
};

std::vector<std::string> Names(const TFabPackage &p) {
  std::vector<std::string> n;
  for (const auto &f : p.Files)
    n.push_back(f.Name);
  return n;
}

const TFabFile &FileOf(const TFabPackage &p, TFabFileKind kind) {
  for (const auto &f : p.Files)
    if (f.Kind == kind)
      return f;
  ADD_FAILURE() << "no file of kind " << int(kind);
  static const TFabFile none{ffReadme, {}, {}};
  return none;
}

std::string FreshDir(const std::string &name) {
  const std::string dir = TestTmpPath(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> FilesIn(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One X2 file attribute line: "%TF.<name>[,<field>]*%", names of letters, digits, '_', '.' and
// '$' not starting with a digit, fields without ',', '*' or '%'.
struct TAttribute {
  std::string Name;
  std::vector<std::string> Fields;
};

std::vector<TAttribute> ParseGerberAttributes(const std::string &text, std::string &rest) {
  static const std::regex line(R"(^%TF(\.[A-Za-z_$][A-Za-z0-9_.$]*)((?:,[^,*%\r\n]*)*)\*%$)");
  std::vector<TAttribute> out;
  std::istringstream in(text);
  std::string l;
  rest.clear();
  bool body = false;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r')
      l.pop_back();
    std::smatch m;
    if (!body && l.rfind("%TF", 0) == 0) {
      EXPECT_TRUE(std::regex_match(l, m, line)) << "malformed attribute: " << l;
      if (m.empty())
        continue;
      TAttribute a{m[1].str(), {}};
      std::string fields = m[2].str();
      for (size_t p = 0; p < fields.size();) {
        const size_t q = fields.find(',', p + 1);
        a.Fields.push_back(fields.substr(p + 1, q == std::string::npos ? q : q - p - 1));
        p = q == std::string::npos ? fields.size() : q;
      }
      out.push_back(a);
      continue;
    }
    EXPECT_EQ(l.find("%TF"), std::string::npos) << "attribute after the first command: " << l;
    body = true;
    rest += l + "\r\n";
  }
  return out;
}

const TAttribute *Find(const std::vector<TAttribute> &as, const std::string &name) {
  for (const auto &a : as)
    if (a.Name == name)
      return &a;
  return nullptr;
}

TFabOptions X2Options() {
  TFabOptions o;
  o.X2 = true;
  o.Language = 1;
  o.When = TAttributeTime{1798130750, 3600}; // 2026-12-24 17:45:50 +01:00
  return o;
}
} // namespace

TEST(FabPackage, FilesPerPresetAndOptions) {
  const TBoard b;
  const struct {
    const char *Label;
    void (*Tweak)(TFabOptions &);
    std::vector<std::string> Names;
  } cases[] = {
      // Silkscreen 2 has no objects and is left out.
      {"generic",
       nullptr,
       {"x.GTL", "x.GBL", "x.GTS", "x.GBS", "x.GTO", "x.GKO", "x.TXT", "README.txt"}},
      {"jlcpcb",
       [](TFabOptions &o) { o.Preset = fpJlcpcb; },
       {"x.GTL", "x.GBL", "x.GTS", "x.GBS", "x.GTO", "x.GKO", "x.DRL", "README.txt"}},
      {"pcbway",
       [](TFabOptions &o) { o.Preset = fpPcbway; },
       {"x.GTL", "x.GBL", "x.GTS", "x.GBS", "x.GTO", "x.GKO", "x.TXT", "README.txt"}},
      {"oshpark",
       [](TFabOptions &o) { o.Preset = fpOshpark; },
       {"x.GTL", "x.GBL", "x.GTS", "x.GBS", "x.GTO", "x.GKO", "x.XLN", "README.txt"}},
      {"all layers",
       [](TFabOptions &o) { o.AllLayers = true; },
       {"x.GTL", "x.GBL", "x.GTS", "x.GBS", "x.GTO", "x.GBO", "x.GKO", "x.TXT", "README.txt"}},
      {"no masks, no silk",
       [](TFabOptions &o) {
         o.Masks = false;
         o.Silk = false;
       },
       {"x.GTL", "x.GBL", "x.GKO", "x.TXT", "README.txt"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Label);
    TFabOptions o;
    if (c.Tweak)
      c.Tweak(o);
    const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "x", o);
    EXPECT_EQ(Names(p), c.Names);
    // The README names every file of the package.
    for (const auto &n : c.Names)
      EXPECT_NE(p.Files.back().Bytes.find(n), std::string::npos) << n;
  }
}

TEST(FabPackage, OneSidedBoardLeavesOutTheEmptySideUnlessTheFabWantsBothMasks) {
  TBoardSettings s;
  s.Width = 2000;
  s.Height = 1000;
  TObjektList l;
  l.push_back(NewPad({500, -500}, 80, 40, 1, 1));
  auto t = NewTrack(50, 1);
  AddPoint(*t, {500, -500});
  AddPoint(*t, {1500, -500});
  l.push_back(std::move(t));
  TFabOptions o;
  EXPECT_EQ(Names(BuildFabPackage(s, l, "one", o)),
            (std::vector<std::string>{"one.GBL", "one.GBS", "one.GKO", "one.TXT", "README.txt"}));
  o.Preset = fpOshpark;
  EXPECT_EQ(Names(BuildFabPackage(s, l, "one", o)),
            (std::vector<std::string>{"one.GBL", "one.GTS", "one.GBS", "one.GKO", "one.XLN",
                                      "README.txt"}));
  // X2 numbers the copper layers of the package from the top: the only one is layer 1.
  o.X2 = true;
  std::string rest;
  const auto as =
      ParseGerberAttributes(FileOf(BuildFabPackage(s, l, "one", o), ffCopperBottom).Bytes, rest);
  ASSERT_NE(Find(as, ".FileFunction"), nullptr);
  EXPECT_EQ(Find(as, ".FileFunction")->Fields, (std::vector<std::string>{"Copper", "L1", "Bot"}));
}

TEST(FabPackage, LayerFilesAreTheGerberExportUnmirroredWithoutOutline) {
  const TBoard b;
  TFabOptions o;
  o.Punch = true;
  o.LAOffset = 25;
  o.SMDOffset = 5;
  const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "x", o);
  const struct {
    TFabFileKind Kind;
    TGerberLayer Layer;
  } layers[] = {{ffCopperTop, glK2},
                {ffCopperBottom, glK1},
                {ffMaskTop, glLStop2},
                {ffMaskBottom, glLStop1},
                {ffSilkTop, glB1}};
  for (const auto &l : layers) {
    SCOPED_TRACE(int(l.Kind));
    TGerberOptions g = GerberDefaults(l.Layer);
    g.Spiegeln = false;
    g.Umriss = false;
    g.BohrungenFrei = l.Layer == glK1 || l.Layer == glK2 || l.Layer == glB1;
    g.LAOffset = 25;
    g.SMDOffset = 5;
    EXPECT_EQ(FileOf(p, l.Kind).Bytes, PlotteGerberfile(GerberBoardOf(b.Settings, b.Objects), g));
  }
  TDrillOptions d;
  EXPECT_EQ(FileOf(p, ffDrill).Bytes, DrillFile(b.Settings, b.Objects, d));
}

TEST(FabPackage, X2AttributesAreWellFormedAndOnlyAddLines) {
  const TBoard b;
  TFabOptions x1 = X2Options();
  x1.X2 = false;
  x1.AllLayers = true;
  TFabOptions x2 = X2Options();
  x2.AllLayers = true;
  const TFabPackage p1 = BuildFabPackage(b.Settings, b.Objects, "x", x1);
  const TFabPackage p2 = BuildFabPackage(b.Settings, b.Objects, "x", x2);
  ASSERT_EQ(Names(p1), Names(p2));
  const std::map<TFabFileKind, std::pair<std::vector<std::string>, std::string>> expected{
      {ffCopperTop, {{"Copper", "L1", "Top"}, "Positive"}},
      {ffCopperBottom, {{"Copper", "L2", "Bot"}, "Positive"}},
      {ffMaskTop, {{"Soldermask", "Top"}, "Negative"}},
      {ffMaskBottom, {{"Soldermask", "Bot"}, "Negative"}},
      {ffSilkTop, {{"Legend", "Top"}, "Positive"}},
      {ffSilkBottom, {{"Legend", "Bot"}, "Positive"}},
      {ffProfile, {{"Profile", "NP"}, "Positive"}},
  };
  for (size_t i = 0; i < p2.Files.size(); ++i) {
    const TFabFile &f = p2.Files[i];
    SCOPED_TRACE(f.Name);
    if (f.Kind == ffReadme)
      continue;
    if (f.Kind == ffDrill) {
      // Excellon carries them as comments right after M48.
      const std::string head = "M48\r\n; #@! TF.GenerationSoftware,Platorix,Platorix,4.0\r\n"
                               "; #@! TF.CreationDate,2026-12-24T17:45:50+01:00\r\n"
                               "; #@! TF.SameCoordinates\r\n"
                               "; #@! TF.FileFunction,Plated,1,2,PTH\r\n"
                               "; #@! TF.FilePolarity,Positive\r\n";
      EXPECT_EQ(f.Bytes.substr(0, head.size()), head);
      EXPECT_EQ("M48\r\n" + f.Bytes.substr(head.size()), p1.Files[i].Bytes);
      continue;
    }
    std::string rest;
    const auto as = ParseGerberAttributes(f.Bytes, rest);
    EXPECT_EQ(rest, p1.Files[i].Bytes);
    const TAttribute *gen = Find(as, ".GenerationSoftware");
    const TAttribute *date = Find(as, ".CreationDate");
    const TAttribute *fun = Find(as, ".FileFunction");
    const TAttribute *pol = Find(as, ".FilePolarity");
    ASSERT_TRUE(gen && date && fun && pol && Find(as, ".SameCoordinates"));
    EXPECT_EQ(gen->Fields, (std::vector<std::string>{"Platorix", "Platorix", "4.0"}));
    ASSERT_EQ(date->Fields.size(), 1u);
    EXPECT_TRUE(std::regex_match(date->Fields[0],
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
    EXPECT_EQ(fun->Fields, expected.at(f.Kind).first);
    ASSERT_EQ(pol->Fields.size(), 1u);
    EXPECT_EQ(pol->Fields[0], expected.at(f.Kind).second);
  }
}

TEST(FabPackage, CreationTimeIsIso8601WithOffset) {
  const struct {
    int64_t T;
    int32_t Offset;
    const char *Text;
  } cases[] = {{0, 0, "1970-01-01T00:00:00+00:00"},
               {1798130750, 3600, "2026-12-24T17:45:50+01:00"},
               {1709164800, 0, "2024-02-29T00:00:00+00:00"},
               {1709164799, -19800, "2024-02-28T18:29:59-05:30"},
               {-1, 0, "1969-12-31T23:59:59+00:00"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatAttributeTime({c.T, c.Offset}), c.Text);
}

TEST(FabPackage, BaseNamesAreSafeForEveryFileSystem) {
  const struct {
    std::string Board, Path, Name;
  } cases[] = {
      {"Netzteil", "/a/b.lay", "Netzteil"},
      {Utf8ToCp1252("Verstärker Öl-Süß"), "x.lay", "Verstaerker_Oel-Suess"},
      {"Platine 1", "/home/u/Mein Board.lay", "Mein_Board"},
      {"Board 12", "/home/u/Café.v2.lay", "Cafe.v2"},
      {"", "/x/amp.lay", "amp"},
      {"../../etc/passwd", "x.lay", "etc_passwd"},
      {"a/b\\c:d*e?f\"g<h>i|j", "x.lay", "a_b_c_d_e_f_g_h_i_j"},
      {"-rf", "x.lay", "rf"},
      {"...", "/x/.hidden.lay", "hidden"},
      {"CON", "x.lay", "CON_"},
      {"lpt1.top", "x.lay", "lpt1_.top"},
      {"Platine 1", "/x/???.lay", "board"},
      {std::string(80, 'A'), "x.lay", std::string(60, 'A')},
      {"trailing. ", "x.lay", "trailing"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FabBaseName(c.Board, c.Path), c.Name) << c.Board << " / " << c.Path;
}

TEST(FabPackage, ZipOpensWithUnzipAndPythonAndHoldsTheFiles) {
  const TBoard b;
  TFabOptions o = X2Options();
  const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "board", o);
  const std::string dir = FreshDir("fab-zip");
  const std::string zip = dir + "/board.zip";
  SaveFabZip(zip, p, o);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"board.zip"});

  QProcess unzip;
  unzip.setProcessChannelMode(QProcess::MergedChannels);
  unzip.start("unzip", {"-t", QString::fromStdString(zip)});
  ASSERT_TRUE(unzip.waitForStarted(10000)) << "unzip is not installed";
  unzip.waitForFinished(60000);
  const std::string said = unzip.readAll().toStdString();
  EXPECT_EQ(unzip.exitCode(), 0) << said;
  EXPECT_NE(said.find("No errors detected"), std::string::npos) << said;

  if (QStandardPaths::findExecutable("python3").isEmpty())
    GTEST_SKIP() << "python3 not installed: zipfile check skipped";
  // zipfile checks every entry's CRC and prints each name with its size.
  QProcess py;
  py.setProcessChannelMode(QProcess::MergedChannels);
  py.start("python3",
           {"-c",
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "bad = z.testzip()\n"
            "print('bad' if bad else 'ok')\n"
            "for i in z.infolist(): print(i.filename, len(z.read(i)), i.compress_type)\n",
            QString::fromStdString(zip)});
  py.waitForFinished(60000);
  std::string expected = "ok\n";
  for (const auto &f : p.Files)
    expected += f.Name + " " + std::to_string(f.Bytes.size()) + " 8\n"; // 8: deflated
  EXPECT_EQ(py.readAll().toStdString(), expected);
}

// The target folder refuses new files. Root passes every permission check, so the save runs in
// a child process that gives up root first; the test runs the same for every user.
TEST(FabPackage, UnwritableTargetLeavesNothingBehind) {
  const TBoard b;
  const TFabOptions o = X2Options();
  const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "board", o);
  const std::string dir = FreshDir("fab-ro");
  const std::string sub = dir + "/loose";
  fs::create_directories(sub);
  WriteTestFile(sub + "/board.GTL", "old");
  const auto ro = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir, ro);
  fs::permissions(sub, ro);
  enum { kRefused = 0, kWritten = 1, kOtherError = 2, kStillRoot = 3 };
  auto inChild = [&](const std::function<void()> &save) {
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
            geteuid() == 0)
          _exit(kStillRoot);
      }
      try {
        save();
        _exit(kWritten);
      } catch (const TPlatorixError &e) {
        _exit(e.Text.En.find("Cannot write the file") == 0 ? kRefused : kOtherError);
      } catch (...) {
        _exit(kOtherError);
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const int zipped = inChild([&] { SaveFabZip(dir + "/board.zip", p, o); });
  const int loose = inChild([&] { SaveFabFolder(sub, p); });
  fs::permissions(dir, fs::perms::owner_all);
  fs::permissions(sub, fs::perms::owner_all);
  EXPECT_EQ(zipped, kRefused);
  EXPECT_EQ(loose, kRefused);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"loose"});
  EXPECT_EQ(FilesIn(sub), std::vector<std::string>{"board.GTL"});
}

TEST(FabPackage, FolderThatFailsHalfwayTakesBackWhatItWrote) {
  const TBoard b;
  TFabOptions o;
  const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "board", o);
  const std::string dir = FreshDir("fab-half");
  WriteTestFile(dir + "/board.GTL", "old top copper");
  // A folder where the drill file should go: every file before it is written, then it fails.
  fs::create_directories(dir + "/board.TXT");
  EXPECT_THROW(SaveFabFolder(dir, p), TPlatorixError);
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"board.GTL", "board.TXT"}));
  EXPECT_TRUE(fs::is_directory(dir + "/board.TXT"));
}
