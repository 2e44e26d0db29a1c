// platorix-cli net: the connectivity test at a point, as the test mode's click would run it.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"
#include "routing/Connectivity.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli net FILE --at X,Y [OPTIONS]\n"
    "\n"
    "Runs the connectivity test at a board point and prints the list indices (0 = first object\n"
    "of the board) of every object of the net found there, as a JSON array in increasing order.\n"
    "The copper under the point is searched on the active side first; empty space, silkscreen\n"
    "and keep-out areas give [].\n"
    "  --at X,Y           the point in board units (1/100 mm; x to the right, y upward, so\n"
    "                     points on the board have y from -height to 0), e.g. --at 2540,-1270\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --layer 1..4       active layer for the search order: 1 copper side 1, 2 silkscreen\n"
    "                     side 1, 3 copper side 2, 4 silkscreen side 2 (default: the board's\n"
    "                     active layer)\n"
    "  --lang de|en       language of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli net DATEI --at X,Y [OPTIONEN]\n"
    "\n"
    "Führt den Verbindungstest an einem Platinenpunkt aus und gibt die Listenindizes (0 = erstes\n"
    "Objekt der Platine) aller Objekte des dort gefundenen Netzes als JSON-Feld in aufsteigender\n"
    "Reihenfolge aus. Das Kupfer unter dem Punkt wird zuerst auf der aktiven Seite gesucht; leere\n"
    "Stellen, Bestückung und Sperrflächen ergeben [].\n"
    "  --at X,Y           der Punkt in Platineneinheiten (1/100 mm; x nach rechts, y nach oben,\n"
    "                     Punkte auf der Platine haben also y von -Höhe bis 0), z. B. --at "
    "2540,-1270\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der "
    "Datei)\n"
    "  --layer 1..4       aktiver Layer für die Suchreihenfolge: 1 Kupfer Seite 1, 2 Bestückung\n"
    "                     Seite 1, 3 Kupfer Seite 2, 4 Bestückung Seite 2 (Vorgabe: der aktive\n"
    "                     Layer der Platine)\n"
    "  --lang de|en       Sprache der Meldungen";

bool ParsePoint(const std::string &text, TPoint &p) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos)
    return false;
  try {
    size_t used = 0;
    const long x = std::stol(text.substr(0, comma), &used);
    if (used != comma)
      return false;
    const std::string ys = text.substr(comma + 1);
    const long y = std::stol(ys, &used);
    if (used != ys.size() || x < -100000000 || x > 100000000 || y < -100000000 || y > 100000000)
      return false;
    p = TPoint{int32_t(x), int32_t(y)};
    return true;
  } catch (...) {
    return false;
  }
}

int RunNet(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("net", args, {{"at", true}, {"board", true}, {"layer", true}}, a, 1))
    return kExitUsage;
  TPoint at;
  if (!a.Has("at"))
    return CliUsageError("net", {"--at X,Y fehlt", "--at X,Y is required"}, a.Language);
  if (!ParsePoint(a.Value("at"), at))
    return CliUsageError("net",
                         {"--at erwartet X,Y in Platineneinheiten, nicht '" + a.Value("at") + "'",
                          "--at expects X,Y in board units, not '" + a.Value("at") + "'"},
                         a.Language);
  int64_t layer = 0;
  if (!a.IntValue("net", "layer", 1, 4, layer))
    return kExitUsage;

  TDocument doc;
  if (!CliLoadLayout(doc, a.Positional[0], a.Language))
    return kExitFile;
  if (const int st = CliSelectBoard(doc, a, "net"); st)
    return st;
  if (layer != 0)
    doc.Cur.ActiveLayer = int(layer);
  std::vector<int> net = TestConnectivityAt(doc, at);
  std::sort(net.begin(), net.end());
  std::string out = "[";
  for (size_t i = 0; i < net.size(); ++i)
    out += (i ? "," : "") + std::to_string(net[i]);
  out += "]";
  std::printf("%s\n", out.c_str());
  return kExitOk;
}

TCliRegistration reg{{"net", "the objects connected to the copper at a point", kHelp, &RunNet,
                      "die mit dem Kupfer an einem Punkt verbundenen Objekte", kHelpDe}};
} // namespace
