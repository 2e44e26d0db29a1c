// platorix-cli drill: the drill holes of a board as an Excellon file.

#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "output/Drill.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli drill FILE -o OUT.drl [OPTIONS]\n"
    "\n"
    "Writes the drill holes of every drilled pad of a board as an Excellon file, in the frame\n"
    "of the Gerber files (origin at the board's lower left corner). A through-plated pad pair\n"
    "is drilled once.\n"
    "  -o, --out FILE     output file (written atomically)\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --side 1|2         drill from side 1 (default) or from side 2 (x mirrored)\n"
    "  --unit mm|inch     coordinate unit (default mm); mm selects format 3.2, inch 3.3\n"
    "  --format 3.2|3.3   digits before and after the decimal point\n"
    "  --keep-zeros       keep leading zeros (default: leading zeros omitted)\n"
    "  --lang de|en       language of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli drill DATEI -o AUS.drl [OPTIONEN]\n"
    "\n"
    "Schreibt die Bohrungen jedes gebohrten Lötauges einer Platine als Excellon-Datei, im Rahmen "
    "der\n"
    "Gerber-Dateien (Ursprung in der linken unteren Ecke der Platine). Ein durchkontaktiertes\n"
    "Lötaugenpaar wird einmal gebohrt.\n"
    "  -o, --out DATEI    Ausgabedatei (atomar geschrieben)\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der "
    "Datei)\n"
    "  --side 1|2         von Seite 1 (Vorgabe) oder von Seite 2 bohren (x gespiegelt)\n"
    "  --unit mm|inch     Einheit der Koordinaten (Vorgabe mm); mm wählt das Format 3.2, inch 3.3\n"
    "  --format 3.2|3.3   Stellen vor und nach dem Dezimalpunkt\n"
    "  --keep-zeros       führende Nullen behalten (Vorgabe: führende Nullen weggelassen)\n"
    "  --lang de|en       Sprache der Meldungen";

int RunDrill(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("drill", args,
                    {{"o", true},
                     {"out", true},
                     {"board", true},
                     {"side", true},
                     {"unit", true},
                     {"format", true},
                     {"keep-zeros", false}},
                    a, 1))
    return kExitUsage;
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError("drill", {"-o OUT.drl fehlt", "-o OUT.drl is required"}, a.Language);
  TDrillOptions o;
  const std::string side = a.Value("side", "1");
  if (side != "1" && side != "2")
    return CliUsageError("drill",
                         {"--side erwartet 1 oder 2, nicht '" + side + "'",
                          "--side expects 1 or 2, not '" + side + "'"},
                         a.Language);
  o.VonSeite2 = side == "2";
  const std::string unit = a.Value("unit", "mm");
  if (unit != "mm" && unit != "inch")
    return CliUsageError("drill",
                         {"--unit erwartet mm oder inch, nicht '" + unit + "'",
                          "--unit expects mm or inch, not '" + unit + "'"},
                         a.Language);
  ApplyDrillUnit(o, unit == "inch");
  if (a.Has("format")) {
    const std::string f = a.Value("format");
    if (f != "3.2" && f != "3.3")
      return CliUsageError("drill",
                           {"--format erwartet 3.2 oder 3.3, nicht '" + f + "'",
                            "--format expects 3.2 or 3.3, not '" + f + "'"},
                           a.Language);
    o.Nachkomma = f == "3.2" ? 2 : 3;
  }
  o.NullenEntfernen = !a.Has("keep-zeros");

  TDocument doc;
  TCliWriteJob job{"drill", out};
  job.Write = [&] { ExportDrill(out, doc.Cur, *doc.CurObjects, o); };
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{"drill", "the drill holes of a board as an Excellon file", kHelp, &RunDrill,
                      "die Bohrungen einer Platine als Excellon-Datei", kHelpDe}};
} // namespace
