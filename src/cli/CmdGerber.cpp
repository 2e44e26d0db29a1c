// platorix-cli gerber: one layer of a board as an RS-274X file.

#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "model/Rounding.h"
#include "output/GerberExport.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli gerber FILE --layer C1|S1|C2|S2|M1|M2 -o OUT.gbr [OPTIONS]\n"
    "\n"
    "Writes one layer of a board as an Extended Gerber (RS-274X) file.\n"
    "  --layer L          C1/C2 copper of side 1/2 (layers 1/3), S1/S2 silkscreen of side 1/2\n"
    "                     (layers 2/4), M1/M2 solder mask of copper side 1/2 (K1, B1, K2, B2\n"
    "                     are accepted as well)\n"
    "  -o, --out FILE     output file (written atomically)\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --mirror, --no-mirror     mirror x (default: on for C2, S2, M2)\n"
    "  --outline, --no-outline   draw the board outline (default: on for C1, C2)\n"
    "  --punch            punch the drill holes (copper and silkscreen layers)\n"
    "  --mark             with --punch: 0.30 mm centre marks instead of the holes\n"
    "  --pad-mask MM      mask opening enlargement of pads, 0.01 .. 9.99 mm (default 0.30)\n"
    "  --smd-mask MM      mask opening enlargement of SMD pads, 0.01 .. 9.99 mm (default 0.10)\n"
    "  --no-pads, --no-smd-pads  no mask openings for pads / SMD pads\n"
    "  --invert           inverted mask: board dark, openings clear\n"
    "  --lang de|en       language of the layer name and of messages\n"
    "\n"
    "Legacy Font-Text elements are not exported; 'platorix-cli convert --font-texts' turns\n"
    "them into layout texts first.";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli gerber DATEI --layer C1|S1|C2|S2|M1|M2 -o AUS.gbr [OPTIONEN]\n"
    "\n"
    "Schreibt eine Lage einer Platine als Extended-Gerber-Datei (RS-274X).\n"
    "  --layer L          C1/C2 Kupfer der Seite 1/2 (Layer 1/3), S1/S2 Bestückung der Seite 1/2\n"
    "                     (Layer 2/4), M1/M2 Lötstopmaske der Kupferseite 1/2 (K1, B1, K2, B2\n"
    "                     gehen ebenso)\n"
    "  -o, --out DATEI    Ausgabedatei (atomar geschrieben)\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der "
    "Datei)\n"
    "  --mirror, --no-mirror     x spiegeln (Vorgabe: an für C2, S2, M2)\n"
    "  --outline, --no-outline   den Platinenumriss zeichnen (Vorgabe: an für C1, C2)\n"
    "  --punch            die Bohrlöcher ausstanzen (Kupfer- und Bestückungslagen)\n"
    "  --mark             mit --punch: Körnungen von 0.30 mm statt der Löcher\n"
    "  --pad-mask MM      Vergrößerung der Maskenöffnung von Lötaugen, 0.01 .. 9.99 mm (Vorgabe "
    "0.30)\n"
    "  --smd-mask MM      Vergrößerung der Maskenöffnung von SMD-Pads, 0.01 .. 9.99 mm (Vorgabe "
    "0.10)\n"
    "  --no-pads, --no-smd-pads  keine Maskenöffnungen für Lötaugen / SMD-Pads\n"
    "  --invert           invertierte Maske: Platine dunkel, Öffnungen frei\n"
    "  --lang de|en       Sprache des Lagennamens und der Meldungen\n"
    "\n"
    "Alte Font-Text-Elemente werden nicht ausgegeben; 'platorix-cli convert --font-texts' wandelt\n"
    "sie vorher in Layout-Texte um.";

// Reads a mask margin in mm as 1/100 mm, in the range of the export dialog's offset fields
// (0.01 .. 9.99 mm).
bool MaskMargin(const TCliArgs &a, const char *name, int32_t &out) {
  double mm = out / 100.0;
  if (!a.DoubleValue("gerber", name, 0.01, 9.99, mm))
    return false;
  out = rnd(mm * 100.0);
  return true;
}

int RunGerber(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("gerber", args,
                    {{"layer", true},
                     {"o", true},
                     {"out", true},
                     {"board", true},
                     {"mirror", false},
                     {"no-mirror", false},
                     {"outline", false},
                     {"no-outline", false},
                     {"punch", false},
                     {"mark", false},
                     {"pad-mask", true},
                     {"smd-mask", true},
                     {"no-pads", false},
                     {"no-smd-pads", false},
                     {"invert", false}},
                    a, 1))
    return kExitUsage;
  TGerberLayer layer{};
  if (!a.Has("layer"))
    return CliUsageError("gerber", {"--layer fehlt", "--layer is required"}, a.Language);
  if (!ParseGerberLayer(a.Value("layer"), layer))
    return CliUsageError("gerber",
                         {"unbekannte Lage '" + a.Value("layer") + "' (C1, S1, C2, S2, M1 oder M2)",
                          "unknown layer '" + a.Value("layer") + "' (C1, S1, C2, S2, M1 or M2)"},
                         a.Language);
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError("gerber", {"-o OUT.gbr fehlt", "-o OUT.gbr is required"}, a.Language);
  if (a.Has("mirror") && a.Has("no-mirror"))
    return CliUsageError("gerber",
                         {"--mirror und --no-mirror schließen einander aus",
                          "--mirror and --no-mirror exclude each other"},
                         a.Language);
  if (a.Has("outline") && a.Has("no-outline"))
    return CliUsageError("gerber",
                         {"--outline und --no-outline schließen einander aus",
                          "--outline and --no-outline exclude each other"},
                         a.Language);
  if (a.Has("mark") && !a.Has("punch"))
    return CliUsageError("gerber", {"--mark braucht --punch", "--mark needs --punch"}, a.Language);
  const bool mask = layer == glLStop1 || layer == glLStop2;
  if (mask && a.Has("punch"))
    return CliUsageError("gerber",
                         {"--punch gilt für Kupfer- und Bestückungslagen",
                          "--punch applies to copper and silkscreen layers"},
                         a.Language);
  if (!mask && (a.Has("pad-mask") || a.Has("smd-mask") || a.Has("invert") || a.Has("no-pads") ||
                a.Has("no-smd-pads")))
    return CliUsageError("gerber",
                         {"die Masken-Optionen gelten nur für M1 und M2",
                          "the mask options apply to M1 and M2 only"},
                         a.Language);

  TGerberOptions o = GerberDefaults(layer);
  o.Language = a.Language;
  if (a.Has("mirror") || a.Has("no-mirror"))
    o.Spiegeln = a.Has("mirror");
  if (a.Has("outline") || a.Has("no-outline"))
    o.Umriss = a.Has("outline");
  o.BohrungenFrei = a.Has("punch");
  o.Koernen = a.Has("mark");
  o.Invertieren = a.Has("invert");
  o.Loetaugen = !a.Has("no-pads");
  o.SmdPads = !a.Has("no-smd-pads");
  if (!MaskMargin(a, "pad-mask", o.LAOffset) || !MaskMargin(a, "smd-mask", o.SMDOffset))
    return kExitUsage;

  TDocument doc;
  TCliWriteJob job{"gerber", out};
  job.Write = [&] { ExportGerber(out, GerberBoardOf(doc.Cur, *doc.CurObjects), o); };
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{"gerber", "one layer of a board as an RS-274X Gerber file", kHelp, &RunGerber,
                      "eine Lage einer Platine als RS-274X-Gerber-Datei", kHelpDe}};
} // namespace
