// platorix-cli gerber and drill: the options reach the export, boards are numbered from 1, and
// bad input gives a clear message, exit status 1 (2 for a usage error) and no output file.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <fstream>
#include <sstream>

#include "GerbvProbe.h"
#include "files/LayoutFile.h"
#include "model/StrokeFont.h"
#include "output/Drill.h"
#include "output/GerberExport.h"

#include "common/CliRun.h"

namespace {
std::string ReadAll(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Exists(const std::string &path) { return QFile::exists(QString::fromStdString(path)); }

// A layout of two boards: the first (current) with a ground plane on copper 1, pads, an SMD pad
// and a through-plated pair; the second with one track only.
class CliOutput : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    TDocument doc;
    InitDocument(doc);
    doc.Cur.Width = 4000;
    doc.Cur.Height = 3000;
    doc.Cur.GroundPlane1 = 1;
    TObjektList &l = doc.Objects();
    auto add = [&l](std::unique_ptr<TObjekt> o) -> TObjekt & {
      o->Clearance = 40;
      l.push_back(std::move(o));
      return *l.back();
    };
    auto t = NewTrack(80, 1);
    AddPoint(*t, {500, -1500});
    AddPoint(*t, {2000, -1500});
    add(std::move(t));
    add(NewPad({1000, -800}, 90, 40, 1, 1));
    TObjekt &a = add(NewPad({2500, -800}, 90, 50, 1, 2));
    TObjekt &b = add(NewPad({2500, -800}, 90, 50, 3, 2));
    a.Partner = &b;
    b.Partner = &a;
    add(NewSmdPad({3000, -2500}, 200, 100, 1));
    auto t2 = NewTrack(50, 3);
    AddPoint(*t2, {100, -100});
    AddPoint(*t2, {900, -100});
    add(std::move(t2));
    TObjekt &text = add(NewText({200, -2800}, "GND", false, false, 1, 0, 1, 1, 200));
    GenerateTextStrokes(text, 40);
    NewBoard(doc, "Zwei");
    doc.Cur.Width = 2000;
    doc.Cur.Height = 1000;
    auto t3 = NewTrack(30, 1);
    AddPoint(*t3, {100, -500});
    AddPoint(*t3, {1900, -500});
    add(std::move(t3));
    SwitchBoard(doc, 0);
    Layout = TestTmpPath("cli.lay");
    WriteLayout(doc, Layout);
  }

  // The document as the command sees it, board `index` current.
  static void Load(TDocument &doc, int index = 0) {
    InitDocument(doc);
    ReadLayout(doc, Layout);
    SwitchBoard(doc, index);
  }

  static std::string Layout;
};
std::string CliOutput::Layout;
} // namespace

TEST_F(CliOutput, GerberOptionsReachTheExport) {
  const struct {
    const char *Name;
    QStringList Args;
    TGerberLayer Layer;
    int Board;
    void (*Tweak)(TGerberOptions &);
  } cases[] = {
      {"c1.gbr", {"--layer", "C1"}, glK1, 0, nullptr},
      {"c2.gbr",
       {"--layer", "c2", "--no-mirror", "--no-outline"},
       glK2,
       0,
       [](TGerberOptions &o) { o.Spiegeln = false, o.Umriss = false; }},
      {"s1.gbr",
       {"--layer", "S1", "--mirror", "--outline", "--punch", "--mark"},
       glB1,
       0,
       [](TGerberOptions &o) {
         o.Spiegeln = true, o.Umriss = true, o.BohrungenFrei = true, o.Koernen = true;
       }},
      {"c1p.gbr",
       {"--layer", "C1", "--punch"},
       glK1,
       0,
       [](TGerberOptions &o) { o.BohrungenFrei = true; }},
      {"m1.gbr",
       {"--layer", "M1", "--pad-mask", "0.25", "--smd-mask=0.05", "--invert"},
       glLStop1,
       0,
       [](TGerberOptions &o) { o.LAOffset = 25, o.SMDOffset = 5, o.Invertieren = true; }},
      {"m2.gbr", {"--layer", "M2", "--lang", "de"}, glLStop2, 0, nullptr},
      {"b2.gbr", {"--layer", "C1", "--board", "2"}, glK1, 1, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string out = TestTmpPath(c.Name);
    QFile::remove(QString::fromStdString(out));
    QStringList args{"gerber", QString::fromStdString(Layout), "-o", QString::fromStdString(out)};
    args << c.Args;
    if (!c.Args.contains("--lang"))
      args << "--lang"
           << "en";
    const TRun r = RunCli(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    TDocument doc;
    Load(doc, c.Board);
    TGerberOptions o = GerberDefaults(c.Layer);
    o.Language = c.Args.contains("de") ? 0 : 1;
    if (c.Tweak)
      c.Tweak(o);
    EXPECT_EQ(ReadAll(out), PlotteGerberfile(GerberBoardOf(doc.Cur, doc.Objects()), o));
    const TGerbvImage img = RenderWithGerbv(out, 42, 32);
    EXPECT_TRUE(img.Ok) << img.Messages;
  }
}

TEST_F(CliOutput, DrillOptionsReachTheExport) {
  const struct {
    const char *Name;
    QStringList Args;
    bool Inch, Side2, KeepZeros;
    int Dec;
  } cases[] = {
      {"d.drl", {}, false, false, false, 2},
      {"di.drl", {"--unit", "inch"}, true, false, false, 3},
      {"di2.drl", {"--unit", "inch", "--format", "3.2", "--keep-zeros"}, true, false, true, 2},
      {"d2.drl", {"--side", "2", "--format=3.3"}, false, true, false, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string out = TestTmpPath(c.Name);
    QStringList args{"drill", QString::fromStdString(Layout), "-o", QString::fromStdString(out)};
    args << c.Args;
    const TRun r = RunCli(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    TDocument doc;
    Load(doc);
    TDrillOptions o;
    ApplyDrillUnit(o, c.Inch);
    o.Nachkomma = c.Dec;
    o.VonSeite2 = c.Side2;
    o.NullenEntfernen = !c.KeepZeros;
    const std::string text = ReadAll(out);
    EXPECT_EQ(text, DrillFile(doc.Cur, doc.Objects(), o));
    // Two holes: the round pad, and the through-plated pair drilled once.
    size_t holes = 0;
    for (size_t p = text.find("\r\nX"); p != std::string::npos; p = text.find("\r\nX", p + 1))
      ++holes;
    EXPECT_EQ(holes, 2u) << text;
  }
}

TEST_F(CliOutput, BoardNumbersCountFromOneAndDefaultToTheFilesCurrentBoard) {
  // The same layout saved with its second board current.
  TDocument saved;
  Load(saved, 1);
  const std::string lay = TestTmpPath("cli-second.lay");
  WriteLayout(saved, lay);
  const struct {
    QStringList Args;
    int Board;
  } cases[] = {{{}, 1}, {{"--board", "2"}, 1}, {{"--board", "1"}, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    TDocument doc;
    Load(doc, c.Board);
    const std::string gbr = TestTmpPath("current.gbr"), drl = TestTmpPath("current.drl");
    QStringList g{"gerber", QString::fromStdString(lay), "--layer", "C1", "--lang", "en",
                  "-o",     QString::fromStdString(gbr)};
    QStringList d{"drill", QString::fromStdString(lay), "-o", QString::fromStdString(drl)};
    const TRun rg = RunCli(g << c.Args), rd = RunCli(d << c.Args);
    ASSERT_EQ(rg.Status, 0) << rg.Err;
    ASSERT_EQ(rd.Status, 0) << rd.Err;
    TGerberOptions o = GerberDefaults(glK1);
    o.Language = 1;
    EXPECT_EQ(ReadAll(gbr), PlotteGerberfile(GerberBoardOf(doc.Cur, doc.Objects()), o));
    EXPECT_EQ(ReadAll(drl), DrillFile(doc.Cur, doc.Objects(), TDrillOptions{}));
  }
}

TEST_F(CliOutput, BadInputGivesAMessageAndNoFile) {
  const std::string out = TestTmpPath("bad.gbr");
  const std::string garbage = TestTmpPath("garbage.lay");
  WriteTestFile(garbage, "not a layout");
  const std::string missingDir = TestTmpPath("no-such-folder/out.gbr");
  const std::string fileAsDir = garbage + "/out.gbr";
  const std::string folderAsTarget = TestTmpPath("bad.gbr.d"); // the final rename fails
  QDir().mkpath(QString::fromStdString(folderAsTarget));
  const QString lay = QString::fromStdString(Layout);
  const struct {
    const char *What;
    QStringList Args;
    int Status;
    std::string Target;
  } cases[] = {
      {"missing layout", {"gerber", "/nonexistent.lay", "--layer", "C1", "-o", ""}, 1, out},
      {"not a layout",
       {"gerber", QString::fromStdString(garbage), "--layer", "C1", "-o", ""},
       1,
       out},
      // A board number that is not a board of the file is a usage error, as in every command.
      {"board out of range", {"gerber", lay, "--layer", "C1", "--board", "3", "-o", ""}, 1, out},
      {"board zero", {"drill", lay, "--board", "0", "-o", ""}, 1, out},
      {"board not a number", {"drill", lay, "--board", "two", "-o", ""}, 2, out},
      {"missing folder", {"gerber", lay, "--layer", "C1", "-o", ""}, 1, missingDir},
      {"file as folder", {"drill", lay, "-o", ""}, 1, fileAsDir},
      {"unwritable folder",
       {"gerber", lay, "--layer", "S2", "-o", ""},
       1,
       "/proc/platorix-out.gbr"},
      {"target is a folder", {"gerber", lay, "--layer", "C1", "-o", ""}, 1, folderAsTarget},
      {"unknown layer", {"gerber", lay, "--layer", "X9", "-o", ""}, 2, out},
      {"mark without punch", {"gerber", lay, "--layer", "C1", "--mark", "-o", ""}, 2, out},
      {"bad unit", {"drill", lay, "--unit", "cm", "-o", ""}, 2, out},
      {"bad format", {"drill", lay, "--format", "2.4", "-o", ""}, 2, out},
      // The mask offsets take the range of the export dialog's fields, 0.01 .. 9.99 mm.
      {"pad mask zero", {"gerber", lay, "--layer", "M1", "--pad-mask", "0", "-o", ""}, 2, out},
      {"smd mask too large",
       {"gerber", lay, "--layer", "M2", "--smd-mask", "10", "-o", ""},
       2,
       out},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    QFile::remove(QString::fromStdString(out));
    QStringList args = c.Args;
    args.last() = QString::fromStdString(c.Target);
    args << "--lang"
         << "en";
    const TRun r = RunCli(args);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_FALSE(r.Err.empty());
    if (c.Target == folderAsTarget)
      EXPECT_TRUE(QFileInfo(QString::fromStdString(c.Target)).isDir());
    else
      EXPECT_FALSE(Exists(c.Target));
  }
  // Nothing but the requested files appears: no temporary body, no leftover save file.
  const QDir dir(PLATORIX_TEST_TMP);
  for (const QString &name : dir.entryList(QDir::Files))
    EXPECT_FALSE(name.contains("GERBER.TMP", Qt::CaseInsensitive) || name.contains(".tmp") ||
                 name.startsWith("bad.gbr"))
        << name.toStdString();
}

// Gerber and drill output written over the input layout destroyed the layout.
TEST_F(CliOutput, OutputOverTheInputLayoutIsRefusedAndKeepsTheLayout) {
  const std::string copy = TestTmpPath("cli-own.lay");
  QFile::remove(QString::fromStdString(copy));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(Layout), QString::fromStdString(copy)));
  const std::string before = ReadAll(copy);
  const QString in = QString::fromStdString(copy);
  const QString viaFolder =
      QString::fromStdString(std::string(PLATORIX_TEST_TMP) + "/./cli-own.lay");
  const QStringList cases[] = {{"gerber", in, "--layer", "C1", "-o", in, "--lang", "en"},
                               {"drill", in, "--out", viaFolder, "--lang", "en"}};
  for (const QStringList &args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const TRun r = RunCli(args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find("is the input file"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadAll(copy), before);
  }
}
