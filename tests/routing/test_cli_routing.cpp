// platorix-cli net, clear-connections and route on layouts built here.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <filesystem>

#include "RoutingFixtures.h"
#include "files/LayoutFile.h"

#include "common/CliRun.h"

namespace {

QString Path(const std::string &name) {
  return QString::fromStdString(std::string(PLATORIX_TEST_TMP) + "/" + name);
}

// Pads 0 and 1 joined by a track, pad 2 alone, connections 0-1 (realised) and 1-2 (open), a
// keep-out area (5) and a silkscreen track (6).
std::string WriteSample(const std::string &name) {
  TTestBoard b;
  b.Pad(3, {2000, -2000});
  b.Pad(3, {4000, -2000});
  b.Pad(3, {8000, -2000});
  b.Track(3, 40, {{2000, -2000}, {4000, -2000}});
  b.Track(1, 40, {{2000, -2000}, {4000, -2000}});
  b.Zone(3, {{6000, -5000}, {7000, -5000}, {7000, -6000}}, true);
  b.Track(4, 40, {{1000, -7000}, {3000, -7000}});
  b.Connect(0, 1);
  b.Connect(1, 2);
  const std::string path = Path(name).toStdString();
  WriteLayout(b.Doc, path);
  return path;
}

} // namespace

TEST(CliRouting, NetPrintsMarkedIndices) {
  const QString file = QString::fromStdString(WriteSample("net.lay"));
  struct Case {
    QStringList extra;
    std::string out;
  } cases[] = {
      {{"--at", "3000,-2000"}, "[0,1,3]\n"},
      {{"--at", "3000,-2000", "--layer", "1"}, "[4]\n"},
      {{"--at", "6800,-5200"}, "[]\n"}, // keep-out area only
      {{"--at", "2000,-7000"}, "[]\n"}, // silkscreen only
  };
  for (const Case &c : cases) {
    const TRun r = RunCli(QStringList{"net", file} + c.extra);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out) << c.extra.join(' ').toStdString();
  }
  EXPECT_EQ(RunCli({"net", file}).Status, 2);
  EXPECT_EQ(RunCli({"net", file, "--at", "12x"}).Status, 2);
  EXPECT_EQ(RunCli({"net", Path("missing.lay"), "--at", "1,1"}).Status, 1);
  // A file that is no layout cannot be read either.
  const QString garbage = Path("garbage.lay");
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a layout at all");
  }
  EXPECT_EQ(RunCli({"net", garbage, "--at", "1,1"}).Status, 1);
  EXPECT_EQ(RunCli({"clear-connections", garbage, "-o", Path("garbage-out.lay")}).Status, 1);
  EXPECT_EQ(
      RunCli({"route", garbage, "--pads", "0,1", "--layer", "3", "-o", Path("garbage-out.lay")})
          .Status,
      1);
}

TEST(CliRouting, ClearConnectionsWritesResult) {
  const QString file = QString::fromStdString(WriteSample("clear.lay"));
  const QString out = Path("clear-out.lay");
  const TRun r = RunCli({"clear-connections", file, "-o", out, "--lang", "en"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "1 connections (rubberbands) removed.\n1 connections (rubberbands) remaining.\n");
  TDocument doc;
  ReadLayout(doc, out.toStdString());
  const TObjektList &list = *doc.CurObjects;
  EXPECT_EQ(list[0]->Connections.size(), 0u);
  EXPECT_EQ(list[1]->Connections, std::vector<TObjekt *>{list[2].get()});
}

TEST(CliRouting, RouteStatusAndExitCodes) {
  const QString file = QString::fromStdString(WriteSample("route.lay"));
  const QString out = Path("route-out.lay");
  std::filesystem::remove(out.toStdString());
  const TRun ok =
      RunCli({"route", file, "--pads", "1,2", "--layer", "3", "-o", out, "--lang", "en"});
  EXPECT_EQ(ok.Status, 0) << ok.Err;
  EXPECT_EQ(ok.Out, "Successful\n");
  TDocument doc;
  ReadLayout(doc, out.toStdString());
  const TObjektList &list = *doc.CurObjects;
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[7]->Routed, 1);
  EXPECT_EQ(list[7]->Layer, 3);
  EXPECT_EQ(list[7]->Dim3, 40);
  EXPECT_TRUE(list[2]->Connections.empty());

  struct Case {
    QStringList args;
    int status;
  } cases[] = {
      {{"--pads", "0,2", "--layer", "3"}, 2}, // no connection between them
      {{"--pads", "1,3", "--layer", "3"}, 2}, // 3 is a track
      {{"--pads", "1,2", "--layer", "2"}, 2}, // silkscreen
      {{"--pads", "1,2"}, 2},                 // layer missing
      {{"--pads", "1,2", "--layer", "3", "--width", "12"}, 2},
      {{"--pads", "1,2", "--layer", "3", "--board", "5"}, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(RunCli(QStringList{"route", file, "-o", out} + c.args).Status, c.status)
        << c.args.join(' ').toStdString();
  EXPECT_EQ(
      RunCli({"route", Path("missing.lay"), "--pads", "1,2", "--layer", "3", "-o", out}).Status, 1);

  // A pad walled in by a foreign ring cannot be reached.
  TTestBoard b;
  b.Pad(3, {2000, -2000});
  b.Pad(3, {6000, -2000});
  b.Add(NewCircle({6000, -2000}, 400, 300, 0, 3));
  b.Connect(0, 1);
  const std::string walled = Path("walled.lay").toStdString();
  WriteLayout(b.Doc, walled);
  const TRun nf = RunCli({"route", QString::fromStdString(walled), "--pads", "0,1", "--layer", "3",
                          "-o", out, "--lang", "de"});
  EXPECT_EQ(nf.Status, 3) << nf.Err;
  EXPECT_EQ(nf.Out, "Kein Weg gefunden\n");
}

// --board counts from 1, as in the other commands; the written layout keeps the file's current
// board.
TEST(CliRouting, BoardOptionCountsFromOne) {
  TTestBoard b;
  // Board 1 (current in the file): a realised connection that must stay untouched.
  b.Pad(3, {2000, -2000});
  b.Pad(3, {4000, -2000});
  b.Track(3, 40, {{2000, -2000}, {4000, -2000}});
  b.Connect(0, 1);
  // Board 2: a silkscreen track first, so its indices differ, then the sample pads.
  NewBoard(b.Doc, "second");
  b.Doc.Cur.Width = 16000;
  b.Doc.Cur.Height = 10000;
  b.Doc.Cur.ActiveLayer = 3;
  b.Track(4, 40, {{1000, -7000}, {3000, -7000}});
  b.Pad(3, {2000, -2000});
  b.Pad(3, {4000, -2000});
  b.Pad(3, {8000, -2000});
  b.Track(3, 40, {{2000, -2000}, {4000, -2000}});
  b.Connect(1, 2);
  b.Connect(2, 3);
  SwitchBoard(b.Doc, 0);
  const std::string path = Path("boards.lay").toStdString();
  WriteLayout(b.Doc, path);
  const QString file = QString::fromStdString(path), out = Path("boards-out.lay");

  struct Case {
    QStringList args;
    std::string out;
  } nets[] = {
      {{"--board", "1"}, "[0,1,2]\n"},
      {{"--board", "2"}, "[1,2,4]\n"},
      {{}, "[0,1,2]\n"}, // the file's current board
  };
  for (const Case &c : nets) {
    const TRun r = RunCli(QStringList{"net", file, "--at", "3000,-2000"} + c.args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out) << c.args.join(' ').toStdString();
  }
  EXPECT_EQ(RunCli({"net", file, "--at", "3000,-2000", "--board", "0"}).Status, 1);
  EXPECT_EQ(RunCli({"net", file, "--at", "3000,-2000", "--board", "3"}).Status, 1);

  const TRun cleared =
      RunCli({"clear-connections", file, "-o", out, "--board", "2", "--lang", "en"});
  ASSERT_EQ(cleared.Status, 0) << cleared.Err;
  EXPECT_EQ(cleared.Out,
            "1 connections (rubberbands) removed.\n1 connections (rubberbands) remaining.\n");
  {
    TDocument doc;
    ReadLayout(doc, out.toStdString());
    ASSERT_EQ(doc.Boards.size(), 2u);
    EXPECT_EQ(doc.CurrentBoard, 0);
    EXPECT_EQ((*doc.CurObjects)[0]->Connections.size(), 1u);
    const TObjektList &second = doc.Boards[1]->Objects;
    EXPECT_TRUE(second[1]->Connections.empty());
    EXPECT_EQ(second[2]->Connections, std::vector<TObjekt *>{second[3].get()});
  }

  const TRun routed = RunCli(
      {"route", file, "--pads", "2,3", "--layer", "3", "--board", "2", "-o", out, "--lang", "en"});
  ASSERT_EQ(routed.Status, 0) << routed.Err;
  EXPECT_EQ(routed.Out, "Successful\n");
  TDocument doc;
  ReadLayout(doc, out.toStdString());
  ASSERT_EQ(doc.Boards.size(), 2u);
  EXPECT_EQ(doc.CurrentBoard, 0);
  EXPECT_EQ(doc.CurObjects->size(), 3u);
  const TObjektList &second = doc.Boards[1]->Objects;
  ASSERT_EQ(second.size(), 6u);
  EXPECT_EQ(second[5]->Routed, 1);
  EXPECT_EQ(second[5]->RouteStart, second[2].get());
  EXPECT_EQ(second[5]->RouteEnd, second[3].get());
}

// route and clear-connections reported their result on standard output although the layout that
// holds it could not be written.
TEST(CliRouting, NoResultReportedWhenTheLayoutCannotBeWritten) {
  const QString file = QString::fromStdString(WriteSample("unwritten.lay"));
  for (const QString &out : {Path("no-such-folder/out.lay"), QString("/proc/platorix-out.lay")}) {
    const QStringList cases[] = {
        {"route", file, "--pads", "1,2", "--layer", "3", "-o", out, "--lang", "en"},
        {"clear-connections", file, "-o", out, "--lang", "en"}};
    for (const QStringList &args : cases) {
      SCOPED_TRACE(args.join(' ').toStdString());
      const TRun r = RunCli(args);
      EXPECT_EQ(r.Status, 1);
      EXPECT_EQ(r.Out, "");
      EXPECT_NE(r.Err.find("Cannot write the file"), std::string::npos) << r.Err;
      EXPECT_FALSE(QFile::exists(out));
    }
  }
}
