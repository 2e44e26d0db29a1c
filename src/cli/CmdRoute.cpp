// platorix-cli route: lays one rubberband connection as a track with the autorouter.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "routing/Autorouter.h"
#include "routing/Connections.h"

namespace {
constexpr int kExitNotFound = 3;

constexpr const char *kHelp =
    "Usage: platorix-cli route FILE --pads I,J --layer L -o OUT.lay [OPTIONS]\n"
    "\n"
    "Routes the connection (rubberband) between pads I and J (list indices, 0 = first object of\n"
    "the board) as a track on copper layer L, around all foreign copper, and prints the final\n"
    "status. The layout is written only when a track was laid.\n"
    "  --pads I,J         the two pads; they must be joined by a connection\n"
    "  --layer 1|3        copper layer of the track (1 = side 1, 3 = side 2)\n"
    "  --width MM         track width, 0.1 .. 9.9 mm (default 0.4)\n"
    "  --distance MM      clearance to foreign copper, 0.1 .. 9.9 mm (default 0.2)\n"
    "  -o, --out FILE     output layout file (written atomically)\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --lang de|en       language of messages\n"
    "\n"
    "Exit status: 0 routed, 3 no way found, 1 a file cannot be read or written, 2 usage error\n"
    "(also: not two pads, pads not connected, layer not copper).";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli route DATEI --pads I,J --layer L -o AUS.lay [OPTIONEN]\n"
    "\n"
    "Verlegt die Luftlinie zwischen den Lötaugen I und J (Listenindizes, 0 = erstes Objekt der\n"
    "Platine) als Leiterbahn auf dem Kupferlayer L, um alles fremde Kupfer herum, und gibt den\n"
    "Endstand aus. Das Layout wird nur geschrieben, wenn eine Leiterbahn verlegt wurde.\n"
    "  --pads I,J         die beiden Lötaugen; eine Luftlinie muss sie verbinden\n"
    "  --layer 1|3        Kupferlayer der Leiterbahn (1 = Seite 1, 3 = Seite 2)\n"
    "  --width MM         Leiterbahnbreite, 0.1 .. 9.9 mm (Vorgabe 0.4)\n"
    "  --distance MM      Abstand zu fremdem Kupfer, 0.1 .. 9.9 mm (Vorgabe 0.2)\n"
    "  -o, --out DATEI    Ausgabe-Layoutdatei (atomar geschrieben)\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der "
    "Datei)\n"
    "  --lang de|en       Sprache der Meldungen\n"
    "\n"
    "Rückgabewert: 0 verlegt, 3 kein Weg gefunden, 1 eine Datei kann nicht gelesen oder "
    "geschrieben\n"
    "werden, 2 Aufruffehler (auch: keine zwei Lötaugen, Lötaugen nicht verbunden, Layer kein\n"
    "Kupfer).";

bool ParsePair(const std::string &text, long &i, long &j) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos)
    return false;
  try {
    size_t used = 0;
    i = std::stol(text.substr(0, comma), &used);
    if (used != comma)
      return false;
    const std::string rest = text.substr(comma + 1);
    j = std::stol(rest, &used);
    return used == rest.size();
  } catch (...) {
    return false;
  }
}

int RunRoute(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("route", args,
                    {{"pads", true},
                     {"layer", true},
                     {"width", true},
                     {"distance", true},
                     {"o", true},
                     {"out", true},
                     {"board", true}},
                    a, 1))
    return kExitUsage;
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError("route", {"-o OUT.lay fehlt", "-o OUT.lay is required"}, a.Language);
  long pi = -1, qi = -1;
  if (!a.Has("pads") || !ParsePair(a.Value("pads"), pi, qi))
    return CliUsageError(
        "route",
        {"--pads I,J fehlt (zwei Listenindizes)", "--pads I,J is required (two list indices)"},
        a.Language);
  if (!a.Has("layer"))
    return CliUsageError("route", {"--layer 1|3 fehlt", "--layer 1|3 is required"}, a.Language);
  int64_t layer = 0;
  if (!a.IntValue("route", "layer", 1, 4, layer))
    return kExitUsage;
  if (layer != 1 && layer != 3)
    return CliUsageError(
        "route",
        {"--layer muss eine Kupferlage sein (1 oder 3)", "--layer must be a copper layer (1 or 3)"},
        a.Language);
  double width = 0.4, distance = 0.2;
  if (!a.DoubleValue("route", "width", 0.1, 9.9, width) ||
      !a.DoubleValue("route", "distance", 0.1, 9.9, distance))
    return kExitUsage;

  TDocument doc;
  TRouteParams params;
  params.Width = RouteUnits(width);
  params.Distance = RouteUnits(distance);
  params.Layer = int(layer);
  TRouteResult r;
  TCliWriteJob job{"route", out, true, true};
  job.Check = [&] {
    TObjektList &list = *doc.CurObjects;
    const long n = long(list.size());
    if (pi < 0 || qi < 0 || pi >= n || qi >= n || pi == qi)
      return CliUsageError(
          "route",
          {"--pads: die Indizes müssen zwei verschiedene Objekte aus 0.." + std::to_string(n - 1) +
               " sein",
           "--pads: indices must be two different objects of 0.." + std::to_string(n - 1)},
          a.Language);
    TObjekt &p = *list[size_t(pi)], &q = *list[size_t(qi)];
    if (!p.IsPadLike() || !q.IsPadLike())
      return CliUsageError("route",
                           {"--pads: beide Objekte müssen Lötaugen oder SMD-Pads sein",
                            "--pads: both objects must be pads or SMD pads"},
                           a.Language);
    if (!Connected(p, q))
      return CliUsageError("route",
                           {"--pads: die beiden Lötaugen sind durch keine Luftlinie verbunden",
                            "--pads: the two pads are not joined by a connection"},
                           a.Language);
    // The press routes the connection whose two pads are selected.
    for (auto &o : list)
      o->Selected = 0;
    p.Selected = 1;
    q.Selected = 1;
    return kExitOk;
  };
  job.Work = [&] {
    r = RouteConnection(doc, params);
    if (r.Outcome == roSuccessful)
      return kExitOk;
    std::printf("%s\n", r.Status.Pick(a.Language).c_str());
    return kExitNotFound;
  };
  job.Write = [&] { WriteLayout(doc, out); };
  // Success is reported once the layout that holds the track is written.
  job.Report = [&] { std::printf("%s\n", r.Status.Pick(a.Language).c_str()); };
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{"route", "lay one connection as a track with the autorouter", kHelp,
                      &RunRoute, "eine Luftlinie mit dem Autorouter als Leiterbahn verlegen",
                      kHelpDe}};
} // namespace
