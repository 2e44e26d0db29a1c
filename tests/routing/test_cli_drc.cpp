// platorix-cli drc on layouts built here.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "RoutingFixtures.h"
#include "files/LayoutFile.h"

#include "common/CliRun.h"

namespace {

QString Path(const std::string &name) {
  return QString::fromStdString(std::string(PLATORIX_TEST_TMP) + "/" + name);
}

// Two foreign pads 0.3 mm apart (clearance 0.4 mm each) and a track 0.1 mm wide; with clean =
// true the pads lie 0.5 mm apart and the track is 0.3 mm wide.
QString WriteBoard(const std::string &name, bool clean) {
  TTestBoard b;
  b.Pad(3, {2000, -2000}, 70, 30);
  b.Pad(3, {2000 + 140 + (clean ? 50 : 30), -2000}, 70, 30);
  b.Track(3, clean ? 30 : 10, {{4000, -4000}, {6000, -4000}});
  const QString path = Path(name);
  WriteLayout(b.Doc, path.toStdString());
  return path;
}

} // namespace

TEST(CliDrc, ExitStatusAndListInBothLanguages) {
  const QString clean = WriteBoard("drc-clean.lay", true);
  const QString dirty = WriteBoard("drc-dirty.lay", false);

  TRun r = RunCli({"drc", clean, "--lang", "en"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "No design rule violations.\n");

  r = RunCli({"drc", dirty, "--lang", "en"});
  EXPECT_EQ(r.Status, 4) << r.Err;
  EXPECT_EQ(r.Out, "C2  20.85/-20.00 mm  clearance 0.3 mm < 0.4 mm between #0 and #1\n"
                   "C2  40.00/-40.00 mm  width 0.1 mm < 0.15 mm of #2\n"
                   "2 violations.\n");
  r = RunCli({"drc", dirty, "--lang", "de"});
  EXPECT_EQ(r.Status, 4);
  EXPECT_NE(r.Out.find("K2  20.85/-20.00 mm  Abstand 0.3 mm < 0.4 mm zwischen #0 und #1\n"),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("2 Verstöße.\n"), std::string::npos) << r.Out;

  // The rules from the options: a smaller clearance and width pass the same board.
  r = RunCli({"drc", dirty, "--min-clearance", "0.3", "--min-width", "0.1"});
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  r = RunCli({"drc", clean, "--min-clearance=0.6", "--edge", "25"});
  EXPECT_EQ(r.Status, 4) << r.Out << r.Err;
}

TEST(CliDrc, JsonIsWellFormed) {
  const QString dirty = WriteBoard("drc-json.lay", false);
  const TRun r = RunCli({"drc", dirty, "--json"});
  ASSERT_EQ(r.Status, 4) << r.Err;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << r.Out;
  const QJsonObject o = doc.object();
  EXPECT_EQ(o["board"].toInt(), 1);
  EXPECT_EQ(o["count"].toInt(), 2);
  const QJsonArray v = o["violations"].toArray();
  ASSERT_EQ(v.size(), 2);
  const QJsonObject first = v[0].toObject();
  EXPECT_EQ(first["kind"].toString(), "clearance");
  EXPECT_EQ(first["layer"].toInt(), 3);
  EXPECT_EQ(first["a"].toInt(), 0);
  EXPECT_EQ(first["b"].toInt(), 1);
  EXPECT_NEAR(first["measured"].toDouble(), 30, 0.05);
  EXPECT_EQ(first["required"].toDouble(), 40);
  EXPECT_EQ(first["x"].toInt(), 2085);
  EXPECT_EQ(first["y"].toInt(), -2000);
  EXPECT_EQ(v[1].toObject()["kind"].toString(), "width");
  EXPECT_EQ(v[1].toObject()["b"].toInt(), -1);

  const TRun clean = RunCli({"drc", WriteBoard("drc-json-clean.lay", true), "--json"});
  EXPECT_EQ(clean.Status, 0);
  EXPECT_EQ(clean.Out, "{\"board\":1,\"count\":0,\"violations\":[]}\n");
}

TEST(CliDrc, BoardOptionChoosesTheBoard) {
  // Board 1 (current when saved) is clean; board 2 has a track of 0.1 mm on a 50 mm board.
  TTestBoard b;
  b.Track(3, 30, {{4000, -4000}, {6000, -4000}});
  NewBoard(b.Doc, "second");
  b.Doc.Cur.Width = 5000;
  b.Doc.Cur.Height = 5000;
  b.Track(3, 10, {{1000, -1000}, {2000, -1000}});
  SwitchBoard(b.Doc, 0);
  const QString path = Path("drc-boards.lay");
  WriteLayout(b.Doc, path.toStdString());

  EXPECT_EQ(RunCli({"drc", path}).Status, 0);
  EXPECT_EQ(RunCli({"drc", path, "--board", "1"}).Status, 0);
  const TRun r = RunCli({"drc", path, "--board", "2", "--json"});
  EXPECT_EQ(r.Status, 4) << r.Err;
  EXPECT_EQ(r.Out, "{\"board\":2,\"count\":1,\"violations\":[\n"
                   "{\"kind\":\"width\",\"layer\":3,\"a\":0,\"b\":-1,\"measured\":10,"
                   "\"required\":15,\"x\":1000,\"y\":-1000}\n]}\n");
}

TEST(CliDrc, BadInputGivesTheUsualMessages) {
  const QString file = WriteBoard("drc-bad.lay", true);
  const QString garbage = Path("drc-garbage.lay");
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a layout at all");
  }
  const QString cut = Path("drc-cut.lay");
  {
    QFile in(file), out(cut);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray bytes = in.readAll();
    out.write(bytes.left(bytes.size() - 40));
  }
  struct Case {
    QStringList Args;
    int Status;
    std::string Message;
  } cases[] = {
      {{"drc", file, "--board", "2"}, 1, "has no board 2 (boards 1 to 1)"},
      {{"drc", file, "--board", "x"}, 2, "--board expects a board number"},
      {{"drc", Path("drc-missing.lay")}, 1, "drc-missing.lay"},
      {{"drc", garbage}, 1, "drc-garbage.lay"},
      {{"drc", cut}, 1, "is damaged"},
      {{"drc", file, "--min-width", "thin"}, 2, "--min-width expects a number"},
      {{"drc", file, "--edge", "-1"}, 2, "--edge expects a number"},
      {{"drc"}, 2, "expects 1 file argument"},
      {{"drc", file, "--colour"}, 2, "unknown option '--colour'"},
  };
  for (const Case &c : cases) {
    const TRun r = RunCli(c.Args + QStringList{"--lang", "en"});
    const std::string what = c.Args.join(' ').toStdString();
    EXPECT_EQ(r.Status, c.Status) << what << ": " << r.Err;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << what << ": " << r.Err;
    EXPECT_TRUE(r.Out.empty()) << what;
  }
}
