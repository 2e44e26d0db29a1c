// platorix-cli fab: the fabrication package of a board, every layer, the outline and the drill
// file in one zip archive (or loose in a folder), named as the chosen fab expects.

#include <cstdio>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "model/Rounding.h"
#include "output/FabPackage.h"

namespace {
std::string Help() {
  std::string h =
      "Usage: platorix-cli fab FILE -o OUT.zip|FOLDER/ [OPTIONS]\n"
      "\n"
      "Writes the fabrication package of a board in one go: the copper, solder mask and\n"
      "silkscreen layers as RS-274X Gerber files, the board outline as a file of its own and\n"
      "the Excellon drill file (a through-plated pad pair drilled once), with a README.txt that\n"
      "lists them. All files share one frame: origin at the lower left board corner, seen from\n"
      "the top (component side), nothing mirrored. Layers without objects are left out.\n"
      "  -o, --out OUT       zip archive to write (atomically: all or nothing); a name ending in\n"
      "                      '/' or an existing folder takes the loose files instead (the\n"
      "                      folder is created when its parent exists)\n"
      "  --board N           board number, 1 = first tab (default: the file's current board)\n"
      "  --preset P          file names as the fab documents them (default generic, below)\n"
      "  --x2                Gerber X2 file attributes (file function, polarity, creation date,\n"
      "                      same coordinates) in every file; default plain RS-274X\n"
      "  --no-masks          no solder mask files\n"
      "  --no-silk           no silkscreen files\n"
      "  --pad-mask MM       mask opening enlargement of pads, 0.01 .. 9.99 mm (default 0.30)\n"
      "  --smd-mask MM       mask opening enlargement of SMD pads, 0.01 .. 9.99 mm (default 0.10)\n"
      "  --punch             punch the drill holes out of the copper and silkscreen layers\n"
      "  --drill-unit U      mm (default, format 3.2) or inch (format 3.3)\n"
      "  --all-layers        also write the layers without objects\n"
      "  --lang de|en        language of the layer names, the README and of messages\n"
      "\n"
      "Files (BASE: the board's tab name, or the layout file's name while the tab has its\n"
      "default name; made safe for every file system):\n";
  for (int k = ffCopperTop; k <= ffProfile; ++k) {
    const auto kind = TFabFileKind(k);
    const std::string name = "BASE." + FabExtension(kind, fpGeneric);
    h += "  " + name + std::string(12 - name.size(), ' ') + FabFileDescription(kind, 1) + "\n";
  }
  h += "  BASE.<drill>  drill holes (Excellon)\n\nPresets and their drill file:\n";
  for (const auto &p : FabPresets()) {
    const std::string n = p.Name;
    h += "  " + n + std::string(10 - n.size(), ' ') + "BASE." + p.Drill +
         (p.BothMasks ? "  (both solder masks, also for a one-sided board)" : "") + "\n";
  }
  h += "\n"
       "Each layer file is byte for byte what 'platorix-cli gerber --layer L --no-mirror\n"
       "--no-outline' writes with the same mask and --punch options (X2 lines aside), and the\n"
       "drill file what 'platorix-cli drill --unit U' writes. Copper C1 is the bottom (solder\n"
       "side), C2 the top; silkscreen S1 is printed on the top, S2 on the bottom.";
  return h;
}

std::string HelpDe() {
  std::string h =
      "Aufruf: platorix-cli fab DATEI -o AUS.zip|ORDNER/ [OPTIONEN]\n"
      "\n"
      "Schreibt die Fertigungsdaten einer Platine in einem Zug: Kupfer-, Lötstopp- und\n"
      "Bestückungslagen als RS-274X-Gerber-Dateien, den Platinenumriss als eigene Datei und die\n"
      "Excellon-Bohrdatei (ein durchkontaktiertes Lötaugenpaar einmal gebohrt), dazu eine\n"
      "README.txt, die sie aufzählt. Alle Dateien teilen einen Rahmen: Ursprung in der linken\n"
      "unteren Platinenecke, von oben (Bestückungsseite) gesehen, nichts gespiegelt. Lagen ohne\n"
      "Elemente entfallen.\n"
      "  -o, --out AUS       zu schreibendes Zip-Archiv (atomar: alles oder nichts); ein Name mit\n"
      "                      '/' am Ende oder ein vorhandener Ordner nimmt die einzelnen Dateien\n"
      "                      auf (der Ordner wird angelegt, wenn es seinen Oberordner gibt)\n"
      "  --board N           Nummer der Platine, 1 = erster Reiter (Vorgabe: die aktuelle\n"
      "                      Platine der Datei)\n"
      "  --preset P          Dateinamen, wie der Fertiger sie angibt (Vorgabe generic, unten)\n"
      "  --x2                Gerber-X2-Dateiattribute (Funktion, Polarität, Erstellungsdatum,\n"
      "                      gleiche Koordinaten) in jeder Datei; Vorgabe reines RS-274X\n"
      "  --no-masks          keine Lötstoppmasken\n"
      "  --no-silk           kein Bestückungsdruck\n"
      "  --pad-mask MM       Vergrößerung der Maskenöffnung von Lötaugen, 0.01 .. 9.99 mm\n"
      "                      (Vorgabe 0.30)\n"
      "  --smd-mask MM       Vergrößerung der Maskenöffnung von SMD-Pads, 0.01 .. 9.99 mm\n"
      "                      (Vorgabe 0.10)\n"
      "  --punch             Bohrlöcher aus Kupfer- und Bestückungslagen stanzen\n"
      "  --drill-unit E      mm (Vorgabe, Format 3.2) oder inch (Format 3.3)\n"
      "  --all-layers        auch die Lagen ohne Elemente schreiben\n"
      "  --lang de|en        Sprache der Lagennamen, der README und der Meldungen\n"
      "\n"
      "Dateien (BASIS: der Name des Reiters, oder der Name der Layout-Datei, solange der Reiter\n"
      "seinen Vorgabenamen trägt; für jedes Dateisystem geeignet gemacht):\n";
  for (int k = ffCopperTop; k <= ffProfile; ++k) {
    const auto kind = TFabFileKind(k);
    const std::string name = "BASIS." + FabExtension(kind, fpGeneric);
    h += "  " + name + std::string(name.size() < 13 ? 13 - name.size() : 1, ' ') +
         FabFileDescription(kind, 0) + "\n";
  }
  h += "  BASIS.<Bohr>  Bohrungen (Excellon)\n\nVorgaben und ihre Bohrdatei:\n";
  for (const auto &p : FabPresets()) {
    const std::string n = p.Name;
    h += "  " + n + std::string(10 - n.size(), ' ') + "BASIS." + p.Drill +
         (p.BothMasks ? "  (beide Lötstoppmasken, auch bei einseitiger Platine)" : "") + "\n";
  }
  h += "\n"
       "Jede Lagendatei ist Byte für Byte, was 'platorix-cli gerber --layer L --no-mirror\n"
       "--no-outline' mit denselben Masken- und --punch-Optionen schreibt (X2-Zeilen beiseite),\n"
       "und die Bohrdatei, was 'platorix-cli drill --unit E' schreibt. Kupfer C1 ist unten\n"
       "(Lötseite), C2 oben; Bestückungsdruck S1 liegt oben, S2 unten.";
  return h;
}

// A mask margin in mm as 1/100 mm, in the range of the Gerber export's offset fields.
bool MaskMargin(const TCliArgs &a, const char *name, int32_t &out) {
  double mm = out / 100.0;
  if (!a.DoubleValue("fab", name, 0.01, 9.99, mm))
    return false;
  out = rnd(mm * 100.0);
  return true;
}

TAttributeTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return TAttributeTime{int64_t(t), int32_t(local.tm_gmtoff)};
}

bool IsFolder(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int RunFab(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("fab", args,
                    {{"o", true},
                     {"out", true},
                     {"board", true},
                     {"preset", true},
                     {"x2", false},
                     {"no-masks", false},
                     {"no-silk", false},
                     {"pad-mask", true},
                     {"smd-mask", true},
                     {"punch", false},
                     {"drill-unit", true},
                     {"all-layers", false}},
                    a, 1))
    return kExitUsage;
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError(
        "fab", {"-o AUS.zip (oder -o ORDNER/) fehlt", "-o OUT.zip (or -o FOLDER/) is required"},
        a.Language);
  TFabOptions o;
  o.Language = a.Language;
  if (a.Has("preset") && !ParseFabPreset(a.Value("preset"), o.Preset))
    return CliUsageError(
        "fab",
        {"unbekannte Vorgabe '" + a.Value("preset") + "' (generic, jlcpcb, pcbway oder oshpark)",
         "unknown preset '" + a.Value("preset") + "' (generic, jlcpcb, pcbway or oshpark)"},
        a.Language);
  const std::string unit = a.Value("drill-unit", "mm");
  if (unit != "mm" && unit != "inch")
    return CliUsageError("fab",
                         {"--drill-unit erwartet mm oder inch, nicht '" + unit + "'",
                          "--drill-unit expects mm or inch, not '" + unit + "'"},
                         a.Language);
  o.DrillInch = unit == "inch";
  o.X2 = a.Has("x2");
  o.Masks = !a.Has("no-masks");
  o.Silk = !a.Has("no-silk");
  o.Punch = a.Has("punch");
  o.AllLayers = a.Has("all-layers");
  if (!MaskMargin(a, "pad-mask", o.LAOffset) || !MaskMargin(a, "smd-mask", o.SMDOffset))
    return kExitUsage;
  o.When = Now();

  // Loose files go into a folder: a name ending in '/' or one that is a folder already. The
  // runner's output check then looks at the README's place in it.
  const bool toFolder = out.back() == '/' || IsFolder(out);
  std::string folder = out;
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  bool madeFolder = false;

  TDocument doc;
  TFabPackage package;
  TCliWriteJob job{"fab", toFolder ? folder + "/README.txt" : out};
  job.Check = [&] {
    if (FabObjectCount(*doc.CurObjects) == 0) {
      const std::string board = doc.Current() ? doc.Current()->Name : std::string();
      CliPrintError(TBiText{"Die Platine \"" + board + "\" in \"" + a.Positional[0] +
                                "\" enthält keine Objekte: Es gibt nichts zu fertigen.",
                            "The board \"" + board + "\" of \"" + a.Positional[0] +
                                "\" has no objects: there is nothing to fabricate."},
                    a.Language);
      return kExitFile;
    }
    if (toFolder && !IsFolder(folder))
      madeFolder = mkdir(folder.c_str(), 0777) == 0;
    return kExitOk;
  };
  job.Work = [&] {
    const std::string board = doc.Current() ? doc.Current()->Name : std::string();
    package = BuildFabPackage(doc.Cur, *doc.CurObjects, FabBaseName(board, a.Positional[0]), o);
    return kExitOk;
  };
  job.Write = [&] {
    try {
      if (toFolder)
        SaveFabFolder(folder, package);
      else
        SaveFabZip(out, package, o);
    } catch (...) {
      if (madeFolder)
        rmdir(folder.c_str());
      throw;
    }
  };
  job.Report = [&] {
    // Legacy font texts have no strokes to export; say so rather than drop them silently.
    size_t fontTexts = 0;
    for (const auto &obj : *doc.CurObjects)
      fontTexts += obj->Typ == okFontText;
    if (fontTexts)
      CliPrintError(TBiText{std::to_string(fontTexts) +
                                " Font-Text-Elemente sind nicht enthalten; 'platorix-cli convert "
                                "--font-texts PPI' wandelt sie zuerst in Layout-Texte um.",
                            std::to_string(fontTexts) +
                                " legacy Font-Text elements are not in the package; "
                                "'platorix-cli convert --font-texts PPI' turns them into layout "
                                "texts first."},
                    a.Language);
    for (const auto &f : package.Files)
      std::printf("%-24s %s\n", f.Name.c_str(), FabFileDescription(f.Kind, a.Language).c_str());
    std::printf(a.Language == 1 ? "%zu files written to %s\n" : "%zu Dateien geschrieben: %s\n",
                package.Files.size(), out.c_str());
  };
  const int status = CliRunWriting(a, doc, job);
  if (status != kExitOk && madeFolder)
    rmdir(folder.c_str());
  return status;
}

TCliRegistration reg{
    {"fab", "the fabrication package: all layers, outline and drill file in one zip", Help(),
     &RunFab, "die Fertigungsdaten: alle Lagen, Umriss und Bohrdatei in einem Zip", HelpDe()}};
} // namespace
