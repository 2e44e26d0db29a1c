// platorix-cli drc: the design-rule check of one board, as a readable list or as JSON.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"
#include "model/Rounding.h"
#include "routing/DesignRules.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli drc FILE [OPTIONS]\n"
    "\n"
    "Checks the design rules of a board: foreign copper closer than the clearance (also copper\n"
    "over a foreign drill hole of the other side), tracks, lines, text strokes and rings thinner\n"
    "than the minimum width, pad rings and drills below their minimum, copper too close to the\n"
    "board edge and, with a side's ground plane on, plane copper narrower than the minimum\n"
    "width and plane islands joined to nothing. Objects of one net (by the connectivity test;\n"
    "rubberband connections join nothing) never violate clearance between themselves.\n"
    "Objects are named by their list index (0 = first object of the board); positions are\n"
    "board points in mm (x to the right, y upward: points on the board have y from -height\n"
    "to 0).\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --min-clearance MM clearance between foreign copper (default: the larger Clearance\n"
    "                     value of the two objects); also the least distance of the ground\n"
    "                     plane to any object\n"
    "  --min-width MM     minimum width of tracks and plane copper (default 0.15)\n"
    "  --min-ring MM      minimum pad ring, outer radius - drill radius (default 0.15)\n"
    "  --min-drill MM     minimum drill diameter (default 0.3)\n"
    "  --edge MM          minimum distance of copper to the board edge (default 0.25)\n"
    "  --json             the result as JSON (lengths and positions in board units, 1/100 mm;\n"
    "                     an island's \"measured\" is its area in square board units)\n"
    "  --lang de|en       language of the list and of messages\n"
    "\n"
    "Exit status: 0 no violation, 4 violations found, 1 the file cannot be read or has no such\n"
    "board, 2 usage error.";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli drc DATEI [OPTIONEN]\n"
    "\n"
    "Prüft die Entwurfsregeln einer Platine: fremdes Kupfer näher als der Abstand (auch Kupfer "
    "über\n"
    "einer fremden Bohrung der anderen Seite), Leiterbahnen, Linien, Textstriche und Kreisringe\n"
    "dünner als die Mindestbreite, Lötaugenringe und Bohrungen unter ihrem Mindestmaß, Kupfer zu\n"
    "nah am Platinenrand und, bei eingeschalteter Masse einer Seite, Massekupfer schmaler als die\n"
    "Mindestbreite und Masseinseln ohne Verbindung. Objekte eines Netzes (nach dem\n"
    "Verbindungstest; Luftlinien verbinden nichts) verletzen untereinander nie den Abstand.\n"
    "Objekte werden mit ihrem Listenindex benannt (0 = erstes Objekt der Platine); Positionen "
    "sind\n"
    "Platinenpunkte in mm (x nach rechts, y nach oben: Punkte auf der Platine haben y von -Höhe\n"
    "bis 0).\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der "
    "Datei)\n"
    "  --min-clearance MM Abstand zwischen fremdem Kupfer (Vorgabe: der größere Clearance-Wert\n"
    "                     der beiden Objekte); auch der kleinste Abstand der Masse zu jedem "
    "Objekt\n"
    "  --min-width MM     Mindestbreite von Leiterbahnen und Massekupfer (Vorgabe 0.15)\n"
    "  --min-ring MM      kleinster Lötaugenring, Außenradius - Bohrradius (Vorgabe 0.15)\n"
    "  --min-drill MM     kleinster Bohrdurchmesser (Vorgabe 0.3)\n"
    "  --edge MM          kleinster Abstand des Kupfers zum Platinenrand (Vorgabe 0.25)\n"
    "  --json             das Ergebnis als JSON (Längen und Positionen in Platineneinheiten,\n"
    "                     1/100 mm; \"measured\" einer Insel ist ihre Fläche in "
    "Quadrat-Einheiten)\n"
    "  --lang de|en       Sprache der Liste und der Meldungen\n"
    "\n"
    "Rückgabewert: 0 kein Verstoß, 4 Verstöße gefunden, 1 die Datei kann nicht gelesen werden "
    "oder\n"
    "hat keine solche Platine, 2 Aufruffehler.";

constexpr int kExitViolations = 4;

std::string Mm(double units) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", units / 100.0);
  return buf;
}

const char *LayerName(int layer, int lang) {
  if (layer == 1)
    return lang ? "C1" : "K1";
  return lang ? "C2" : "K2";
}

// An option in millimetres to board units; false after a usage message.
bool MmOption(const TCliArgs &a, const char *name, int32_t &units) {
  double mm = -1;
  if (!a.DoubleValue("drc", name, 0, 1000, mm))
    return false;
  if (mm >= 0)
    units = rnd(mm * 100.0);
  return true;
}

std::string Json(const std::vector<TViolation> &found, int board) {
  std::string out = "{\"board\":" + std::to_string(board) +
                    ",\"count\":" + std::to_string(found.size()) + ",\"violations\":[";
  for (size_t i = 0; i < found.size(); ++i) {
    const TViolation &v = found[i];
    out += i ? ",\n" : "\n";
    out += "{\"kind\":\"" + std::string(ViolationKindName(v.Kind)) +
           "\",\"layer\":" + std::to_string(v.Layer) + ",\"a\":" + std::to_string(v.A) +
           ",\"b\":" + std::to_string(v.B) + ",\"measured\":" + JsonNumber(v.Measured) +
           ",\"required\":" + JsonNumber(v.Required) + ",\"x\":" + std::to_string(v.Position.X) +
           ",\"y\":" + std::to_string(v.Position.Y) + "}";
  }
  out += found.empty() ? "]}" : "\n]}";
  return out;
}

int RunDrc(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("drc", args,
                    {{"board", true},
                     {"min-clearance", true},
                     {"min-width", true},
                     {"min-ring", true},
                     {"min-drill", true},
                     {"edge", true},
                     {"json", false}},
                    a, 1))
    return kExitUsage;
  TDesignRules rules;
  if (!MmOption(a, "min-clearance", rules.MinClearance) ||
      !MmOption(a, "min-width", rules.MinWidth) || !MmOption(a, "min-ring", rules.MinRing) ||
      !MmOption(a, "min-drill", rules.MinDrill) || !MmOption(a, "edge", rules.EdgeDistance))
    return kExitUsage;

  TDocument doc;
  if (!CliLoadLayout(doc, a.Positional[0], a.Language))
    return kExitFile;
  if (const int st = CliSelectBoard(doc, a, "drc"); st)
    return st;
  const std::vector<TViolation> found = CheckDesignRules(doc, rules);
  const int lang = a.Language;
  if (a.Has("json")) {
    std::printf("%s\n", Json(found, doc.CurrentBoard + 1).c_str());
  } else {
    for (const TViolation &v : found)
      std::printf("%s  %s/%s mm  %s\n", LayerName(v.Layer, lang), Mm(v.Position.X).c_str(),
                  Mm(v.Position.Y).c_str(), DescribeViolation(v).Pick(lang).c_str());
    const std::string n = std::to_string(found.size());
    if (found.empty())
      std::printf("%s\n", lang ? "No design rule violations." : "Keine Verstöße gegen die Regeln.");
    else
      std::printf("%s\n", (lang ? n + (found.size() == 1 ? " violation." : " violations.")
                                : n + (found.size() == 1 ? " Verstoß." : " Verstöße."))
                              .c_str());
  }
  return found.empty() ? kExitOk : kExitViolations;
}

TCliRegistration reg{{"drc", "the design-rule check of a board", kHelp, &RunDrc,
                      "die Entwurfsregel-Prüfung einer Platine", kHelpDe}};
} // namespace
