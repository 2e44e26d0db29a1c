// platorix-cli info, dump and convert on files built here.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

#include "files/FileTestUtil.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"

#include "common/CliRun.h"

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

QJsonObject DumpOf(const std::string &path) {
  const TRun r = RunCli({"dump", Q(path)});
  EXPECT_EQ(r.Status, 0) << r.Err;
  QJsonParseError err{};
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out), &err);
  EXPECT_EQ(err.error, QJsonParseError::NoError) << err.errorString().toStdString();
  return d.object();
}

std::string Str(const QJsonValue &v) { return v.toString().toStdString(); }

const char *kObjectKeys[] = {"typ",    "layer",    "x",        "y",         "dim1",   "dim2",
                             "dim3",   "angle",    "pad_form", "clearance", "filled", "cutout",
                             "routed", "mirror_h", "mirror_v", "old_group", "text",   "groups"};
} // namespace

TEST(CliDump, LayoutDumpHasEveryKeyAndTheReferencesAsIndices) {
  TDocument doc;
  BuildSampleDocument(doc);
  doc.ProjectAuthor = "A \"B\" \\ \x01\t";
  // Scanned-copy names: a path of this system (UTF-8) as the editor keeps it, and a name from a
  // Windows-1252 system; both show as the same letter.
  doc.Cur.CopyFile1 = "/scans/\xc3\xbc.bmp";
  doc.Cur.CopyFile2 = "C:\\scans\\\xfc.bmp";
  const std::string path = TestTmp("dump.lay");
  WriteLayout(doc, path);
  const QJsonObject d = DumpOf(path);
  EXPECT_EQ(d["format_version"].toInt(), 4);
  EXPECT_EQ(d["current_board"].toInt(), 1);
  EXPECT_EQ(Str(d["project"]["title"]), "Netzteil");
  EXPECT_EQ(Str(d["project"]["author"]), "A \"B\" \\ \x01\t");
  EXPECT_EQ(Str(d["project"]["company"]), "Werkstatt \xe2\x82\xac");
  EXPECT_EQ(Str(d["project"]["comment"]), "line 1\r\nline 2");
  const QJsonArray boards = d["boards"].toArray();
  ASSERT_EQ(boards.size(), 2);
  const QJsonObject b0 = boards[0].toObject(), b1 = boards[1].toObject();
  EXPECT_EQ(Str(b1["name"]), "Zweite \xc3\xbc");
  EXPECT_EQ(b0["width"].toInt(), 20000);
  EXPECT_EQ(b0["height"].toInt(), 10000);
  EXPECT_EQ(b0["ground_plane"][1].toInt(), 1);
  EXPECT_EQ(b0["grid"].toDouble(), 127.0);
  EXPECT_EQ(b0["zoom"].toDouble(), 0.25);
  EXPECT_EQ(b0["scroll"][0].toInt(), 33);
  EXPECT_EQ(b1["active_layer"].toInt(), 1);
  EXPECT_EQ(b1["layer_visible"].toArray(), (QJsonArray{1, 0, 1, 1}));
  EXPECT_EQ(b0["origin"].toArray(), (QJsonArray{500, -600}));
  const QJsonArray copies = b0["scanned_copy"].toArray();
  ASSERT_EQ(copies.size(), 2);
  EXPECT_EQ(copies[0]["shown"].toBool(), false);
  EXPECT_EQ(Str(copies[0]["file"]), "/scans/top side.bmp");
  EXPECT_EQ(copies[0]["color"].toInt(), 255);
  EXPECT_EQ(copies[1]["dpi"].toInt(), 300);
  EXPECT_TRUE(copies[1]["offset"].isArray());
  const QJsonArray copies1 = b1["scanned_copy"].toArray();
  ASSERT_EQ(copies1.size(), 2);
  EXPECT_EQ(Str(copies1[0]["file"]), "/scans/\xc3\xbc.bmp");
  EXPECT_EQ(Str(copies1[1]["file"]), "C:\\scans\\\xc3\xbc.bmp");

  const QJsonArray objects = b1["objects"].toArray();
  ASSERT_EQ(objects.size(), 9);
  for (const auto &v : objects)
    for (const char *k : kObjectKeys)
      EXPECT_TRUE(v.toObject().contains(k)) << k;
  const QJsonObject pad = objects[0].toObject(), smd = objects[2].toObject(),
                    track = objects[3].toObject(), text = objects[6].toObject();
  EXPECT_EQ(pad["partner"].toInt(), 1);
  EXPECT_EQ(pad["connections"].toArray(), QJsonArray{2});
  EXPECT_EQ(pad["groups"].toArray(), QJsonArray{1});
  EXPECT_FALSE(pad.contains("points"));
  EXPECT_FALSE(smd.contains("partner"));
  EXPECT_EQ(smd["connections"].toArray(), QJsonArray{0});
  EXPECT_EQ(track["route_start"].toInt(), 1);
  EXPECT_EQ(track["route_end"].toInt(), 2);
  EXPECT_EQ(track["points"][2].toArray(), (QJsonArray{3100, -1500}));
  EXPECT_FALSE(track.contains("connections"));
  EXPECT_EQ(Str(text["text"]), "R\xc3\xa4\xe2\x82\xac");
  ASSERT_EQ(text["strokes"].toArray().size(), 2);
  EXPECT_EQ(text["strokes"][1]["points"][0].toArray(), (QJsonArray{6050, -2000}));
  EXPECT_EQ(text["strokes"][1]["dim3"].toInt(), 15);
  EXPECT_EQ(objects[7]["typ"].toInt(), okFontText); // legacy texts stay as they are
  EXPECT_FALSE(objects[7].toObject().contains("strokes"));
}

TEST(CliDump, MacroDumpHasVersionDescriptionsAndObjects) {
  TObjektList objects;
  FillSampleObjects(objects);
  const std::string path = TestTmp("part.lmk");
  WriteMacro(path, objects, "DIL 8", "Sockel \xe4");
  const QJsonObject d = DumpOf(path);
  EXPECT_EQ(d["format_version"].toInt(), 4);
  EXPECT_EQ(d["descriptions"].toArray(), (QJsonArray{"DIL 8", "Sockel \xc3\xa4"}));
  EXPECT_EQ(d["objects"].toArray().size(), 9);
  EXPECT_EQ(d["objects"][0]["partner"].toInt(), 1);
}

TEST(CliConvert, OlderFilesBecomeVersion4WithTheirConversions) {
  TOldRecord track;
  track.Typ = okTrack;
  track.Layer = 1;
  track.Points = {{0, 0}, {100, -100}};
  TOldRecord legacy;
  legacy.Typ = okFontText;
  legacy.Text = "IC1";
  legacy.Dim3 = -24;
  const std::string old = TestTmp("old2.lay"), out = TestTmp("old2-v4.lay");
  WriteBytes(old, OldLayoutBytes(2, 16000, 10000, {track, legacy}));
  TRun r = RunCli({"convert", Q(old), Q(out)});
  ASSERT_EQ(r.Status, 0) << r.Err;
  QJsonObject d = DumpOf(out);
  EXPECT_EQ(d["format_version"].toInt(), 4);
  EXPECT_EQ(d["boards"][0]["objects"][0]["layer"].toInt(), 3);
  EXPECT_EQ(d["boards"][0]["objects"][1]["typ"].toInt(), okFontText);
  EXPECT_EQ(Str(d["boards"][0]["name"]), "Platine 1");
  // On request legacy texts become stroke texts.
  r = RunCli({"convert", Q(old), Q(out), "--font-texts", "96"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  d = DumpOf(out);
  EXPECT_EQ(d["boards"][0]["objects"][1]["typ"].toInt(), okText);
  EXPECT_EQ(Str(d["boards"][0]["objects"][1]["text"]), "IC1");
  EXPECT_FALSE(d["boards"][0]["objects"][1]["strokes"].toArray().isEmpty());

  TByteWriter w;
  w.U32(0xFFAA3303u);
  TOldRecord pad;
  pad.Layer = 5;
  WriteObjectList3(w, {pad});
  const std::string macro = TestTmp("old3.lmk"), macroOut = TestTmp("old3-v4.lmk");
  WriteBytes(macro, w.Out);
  r = RunCli({"convert", Q(macro), Q(macroOut)});
  ASSERT_EQ(r.Status, 0) << r.Err;
  TMacro m;
  ReadMacro(m, macroOut, 0);
  EXPECT_EQ(m.Version, 4);
  ASSERT_EQ(m.Objects.size(), 1u);
  EXPECT_EQ(m.Objects[0]->Layer, 3);
  EXPECT_EQ(m.Description1, "");
}

TEST(CliFiles, BadInputGivesClearMessagesAndExitStatus) {
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string good = TestTmp("good.lay");
  WriteLayout(doc, good);
  const std::string cut = TestTmp("cut.lay");
  WriteBytes(cut, ReadBytes(good).substr(0, 1200));
  const std::string foreign = TestTmp("foreign.lay");
  WriteBytes(foreign, "GIF89a....");
  const std::string folder = TestTmp("folder.lay");
  std::filesystem::create_directories(folder);
  TObjektList objects;
  FillSampleObjects(objects);
  const std::string macro = TestTmp("part-for-gerber.lmk");
  WriteMacro(macro, objects, "DIL 8", "");

  const std::string english = TestTmp("config-en");
  std::filesystem::create_directories(english);
  WriteBytes(english + "/SPRACHE.INI", "[Sprache]\nSprache=1\n");

  struct Case {
    QStringList args;
    int status;
    std::string err;
    std::string config = {};
  } cases[] = {
      {{"dump", Q(cut)},
       1,
       "\"cut.lay\" ist beschädigt: Anzahl der Objekte (9) größer als der Rest der Datei"},
      {{"dump", Q(cut), "--lang", "en"},
       1,
       "\"cut.lay\" is damaged: count of objects (9) exceeds the rest of the file at byte 533 "
       "(board 1)"},
      {{"info", Q(cut)}, 1, "\"cut.lay\" is damaged", english},
      {{"info", Q(cut), "--lang=de"}, 1, "ist beschädigt", english},
      {{"dump", Q(foreign), "--lang", "en"}, 1, "\"foreign.lay\" is not a Platorix file."},
      // A common option before the command was taken for an unknown command.
      {{"--lang", "en", "dump", Q(foreign)}, 1, "\"foreign.lay\" is not a Platorix file."},
      {{"convert", Q(TestTmp("missing.lay")), Q(TestTmp("x.lay"))}, 1, "Datei nicht gefunden"},
      {{"convert", Q(good), Q(TestTmp("no-folder/x.lay")), "--lang", "en"},
       1,
       "Cannot write the file"},
      {{"dump", Q(good), "--bogus"}, 2, "unknown option '--bogus'", english},
      {{"dump", Q(good), "--lang", "fr"}, 2, "--lang expects de or en", english},
      {{"convert", Q(good)}, 2, "expects 2 file arguments, got 1", english},
      {{"convert", Q(good), Q(TestTmp("y.lay")), "--font-texts", "abc"}, 2, "--font-texts"},
      // A folder given as the layout was reported as a missing file.
      {{"info", Q(folder)}, 1, "\"" + folder + "\" is a folder, not a file.", english},
      {{"dump", Q(folder)}, 1, "ist ein Ordner, keine Datei"},
      // The option is named as typed, and a following long option is not taken as its value.
      {{"gerber", Q(good), "--layer", "C1", "-o"}, 2, "option -o needs a value", english},
      {{"convert", Q(good), Q(TestTmp("y.lay")), "--font-texts", "--lang", "en"},
       2,
       "option --font-texts needs a value"},
      // A macro given where a layout is needed was reported as a damaged layout.
      {{"gerber", Q(macro), "--layer", "C1", "-o", Q(TestTmp("m.gbr")), "--lang", "en"},
       1,
       "\"" + macro + "\" is a macro file; this command needs a layout file (.lay)."},
      // A layout read as a macro was reported as a damaged macro.
      {{"dump", Q(good), "--macro", "--lang", "en"},
       1,
       "\"" + good + "\" is a layout file; this command needs a macro file (.lmk)."},
      // A layout written under a macro name would be read back as a damaged macro.
      {{"convert", Q(good), Q(TestTmp("y.lmk"))}, 2, "OUT must not end in .lmk", english},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const TRun r = RunCli(c.args, c.config);
    EXPECT_EQ(r.Status, c.status);
    EXPECT_NE(r.Err.find(c.err), std::string::npos) << r.Err;
    EXPECT_TRUE(c.status == 0 || r.Out.empty()) << r.Out;
  }
  EXPECT_FALSE(std::filesystem::exists(TestTmp("y.lay")));
  EXPECT_FALSE(std::filesystem::exists(TestTmp("y.lmk")));
  EXPECT_FALSE(std::filesystem::exists(TestTmp("m.gbr")));
  const TRun help = RunCli({"dump", "--help", "--lang", "en"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("Usage: platorix-cli dump FILE"), std::string::npos);
}

// Usage and route messages, the overview and the summaries of the commands followed the editor's
// language only in part: they were English with --lang de.
TEST(CliFiles, UsageAndRouteMessagesInBothLanguages) {
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string good = TestTmp("usage.lay");
  WriteLayout(doc, good);
  const QString out = Q(TestTmp("usage-out.lay"));
  struct Case {
    QStringList args;
    int status;
    std::string de, en;
  } cases[] = {
      {{"dump", Q(good), "--bogus"},
       2,
       "dump: unbekannte Option '--bogus' (siehe platorix-cli dump --help)",
       "dump: unknown option '--bogus' (see platorix-cli dump --help)"},
      {{"gerber", Q(good), "--layer", "C1", "-o", out, "--mirror", "--no-mirror"},
       2,
       "--mirror und --no-mirror schließen einander aus",
       "--mirror and --no-mirror exclude each other"},
      {{"drill", Q(good), "-o", out, "--board", "x"},
       2,
       "--board erwartet eine Platinennummer (1 = erste), nicht 'x'",
       "--board expects a board number (1 = first), not 'x'"},
      {{"render", Q(good), "-o", Q(TestTmp("u.png")), "--dpi", "5"},
       2,
       "--dpi erwartet eine Zahl von 10 bis 1200, nicht '5'",
       "--dpi expects a number from 10 to 1200, not '5'"},
      {{"route", Q(good), "--pads", "0,3", "--layer", "1", "-o", out},
       2,
       "--pads: beide Objekte müssen Lötaugen oder SMD-Pads sein",
       "--pads: both objects must be pads or SMD pads"},
      {{"route", Q(good), "--pads", "1,2", "--layer", "1", "-o", out},
       2,
       "--pads: die beiden Lötaugen sind durch keine Luftlinie verbunden",
       "--pads: the two pads are not joined by a connection"},
      {{"route", Q(good), "--pads", "1,2", "--layer", "2", "-o", out},
       2,
       "--layer muss eine Kupferlage sein (1 oder 3)",
       "--layer must be a copper layer (1 or 3)"},
      {{"frobnicate"},
       2,
       "unbekannter Befehl 'frobnicate' (siehe platorix-cli --help)",
       "unknown command 'frobnicate' (see platorix-cli --help)"},
  };
  for (const auto &c : cases) {
    for (const char *lang : {"de", "en"}) {
      QStringList args = c.args;
      // Before the command and after it: the message follows --lang wherever it stands.
      if (args[0] == "frobnicate")
        args = QStringList{"--lang", lang} + args;
      else
        args << "--lang" << lang;
      SCOPED_TRACE(args.join(' ').toStdString());
      const TRun r = RunCli(args);
      EXPECT_EQ(r.Status, c.status);
      EXPECT_NE(r.Err.find(lang == std::string("de") ? c.de : c.en), std::string::npos) << r.Err;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(TestTmp("usage-out.lay")));
  // The overview and a command's help.
  const TRun de = RunCli({"--help", "--lang", "de"});
  EXPECT_NE(de.Out.find("Aufruf: platorix-cli BEFEHL"), std::string::npos) << de.Out;
  EXPECT_NE(de.Out.find("eine Luftlinie mit dem Autorouter als Leiterbahn verlegen"),
            std::string::npos);
  const TRun en = RunCli({"--lang", "en", "--help"});
  EXPECT_NE(en.Out.find("Usage: platorix-cli COMMAND"), std::string::npos) << en.Out;
  EXPECT_NE(en.Out.find("lay one connection as a track with the autorouter"), std::string::npos);
  // Every command of the overview has its help and its summary in both languages.
  std::vector<std::string> names;
  for (const QString &line : QString::fromStdString(en.Out).split('\n'))
    if (line.startsWith("  ") && !line.startsWith("   ") && !line.trimmed().startsWith("-"))
      names.push_back(line.trimmed().section(' ', 0, 0).toStdString());
  EXPECT_GE(names.size(), 10u);
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    const std::string summaryEn = en.Out.substr(en.Out.find("  " + name + " "), 80);
    const std::string summaryDe = de.Out.substr(de.Out.find("  " + name + " "), 80);
    EXPECT_NE(summaryEn.substr(0, summaryEn.find('\n')), summaryDe.substr(0, summaryDe.find('\n')));
    const TRun helpDe = RunCli({Q(name), "--help", "--lang", "de"});
    EXPECT_EQ(helpDe.Out.rfind("Aufruf: platorix-cli " + name + " ", 0), 0u) << helpDe.Out;
    const TRun helpEn = RunCli({Q(name), "--lang", "en", "--help"});
    EXPECT_EQ(helpEn.Out.rfind("Usage: platorix-cli " + name + " ", 0), 0u) << helpEn.Out;
  }
}

TEST(CliInfo, SummarisesBoardsAndMacros) {
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string path = TestTmp("info.lay");
  WriteLayout(doc, path);
  TRun r = RunCli({"info", Q(path), "--lang", "en"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("Layout file, version 4"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Boards: 2"), std::string::npos);
  EXPECT_NE(r.Out.find("   1 \"Platine 1\" 200 x 100 mm, 9 objects (1 track, 2 pads, 1 SMD pad, "
                       "1 zone, 1 ring, 1 text, 1 font text, 1 line)"),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find(" * 2 \"Zweite \xc3\xbc\""), std::string::npos);

  TObjektList objects;
  FillSampleObjects(objects);
  WriteMacro(TestTmp("info.lmk"), objects, "DIL 8", "");
  r = RunCli({"info", Q(TestTmp("info.lmk"))});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("Makrodatei, Version 4\nBeschreibung: DIL 8\n"), std::string::npos) << r.Out;
  // A count of one is told in the singular ("1 tracks" read wrong).
  EXPECT_NE(r.Out.find("9 Elemente (1 Leiterbahn, 2 Lötaugen, 1 SMD-Pad, 1 Fläche, 1 Kreisring, "
                       "1 Layout-Text, 1 Font-Text, 1 Linie)"),
            std::string::npos)
      << r.Out;
}

// A file name that is not UTF-8 (bytes from a system with another encoding) was reported as a
// missing file when read and written under a changed name when given as output.
TEST(CliFiles, NameNotInUtf8IsRefusedRatherThanMisread) {
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string good = TestTmp("utf8-good.lay");
  WriteLayout(doc, good);
  const std::string latin = TestTmp("lat\xe4.lay");
  WriteBytes(latin, ReadBytes(good));
  // Arguments of QProcess are text; the shell passes the raw byte.
  const auto run = [](const std::string &script) {
    QProcess p;
    p.start("/bin/sh", {"-c", Q(script), PLATORIX_CLI_PATH});
    TRun r;
    if (!p.waitForFinished(60000))
      return r;
    r.Status = p.exitCode();
    r.Out = p.readAllStandardOutput().toStdString();
    r.Err = p.readAllStandardError().toStdString();
    return r;
  };
  const std::string folder = std::string(PLATORIX_TEST_TMP);
  TRun r = run("exec \"$0\" info --lang en \"" + folder + "/$(printf 'lat\\344.lay')\"");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("is not UTF-8"), std::string::npos) << r.Err;
  const std::string out = TestTmp("neu\xe4.lay");
  r = run("exec \"$0\" convert \"" + good + "\" \"" + folder + "/$(printf 'neu\\344.lay')\"");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("ist kein UTF-8"), std::string::npos) << r.Err;
  for (const auto &e : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find("neu"), std::string::npos) << e.path();
}

// Output that could not be written to standard output (a full disk) passed as success, or failed
// without a word.
TEST(CliFiles, UnwritableStandardOutputFailsWithAMessage) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  TDocument doc;
  BuildSampleDocument(doc);
  const std::string path = TestTmp("full.lay");
  WriteLayout(doc, path);
  const QStringList cases[] = {{"info", Q(path), "--lang", "en"},
                               {"dump", Q(path), "--lang", "en"},
                               {"info", "--help", "--lang", "en"}};
  for (const QStringList &args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QProcess p;
    p.setStandardOutputFile("/dev/full");
    p.start(PLATORIX_CLI_PATH, args);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_NE(err.find("Cannot write to standard output: No space left on device"),
              std::string::npos)
        << err;
  }
}
