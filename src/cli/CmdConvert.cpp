// platorix-cli convert: a layout or macro file of any version written anew in version 4.

#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "files/LayoutFile.h"
#include "files/LegacyText.h"
#include "files/MacroFile.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli convert IN OUT [--macro] [--font-texts PPI] [--lang de|en]\n"
    "\n"
    "Reads a layout file (.lay) or macro file (.lmk) of any version (0..4) and writes it as\n"
    "version 4, with the conversions and repairs of opening it in the editor. OUT is written\n"
    "atomically; a failure leaves an existing OUT as it was. OUT is of the same kind as IN\n"
    "(a layout stays a layout, a macro a macro).\n"
    "  --macro            read IN as a macro file whatever its extension\n"
    "  --font-texts PPI   also convert legacy Font-Text elements into layout texts, for a\n"
    "                     screen of PPI pixels per inch (the editor's screen; 96 is common)\n"
    "  --lang de|en       language of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli convert EIN AUS [--macro] [--font-texts PPI] [--lang de|en]\n"
    "\n"
    "Liest eine Layout-Datei (.lay) oder Makro-Datei (.lmk) jeder Version (0..4) und schreibt sie\n"
    "als Version 4, mit den Umwandlungen und Reparaturen beim Öffnen im Editor. AUS wird atomar\n"
    "geschrieben; misslingt es, bleibt eine vorhandene AUS-Datei, wie sie war. AUS ist von "
    "derselben\n"
    "Art wie EIN (ein Layout bleibt ein Layout, ein Makro ein Makro).\n"
    "  --macro            EIN als Makro-Datei lesen, gleich welche Endung\n"
    "  --font-texts PPI   auch alte Font-Text-Elemente in Layout-Texte umwandeln, für einen\n"
    "                     Bildschirm mit PPI Pixeln je Zoll (der Bildschirm des Editors; oft 96)\n"
    "  --lang de|en       Sprache der Meldungen";

int RunConvert(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("convert", args, {{"macro", false}, {"font-texts", true}}, a, 2))
    return kExitUsage;
  double ppi = 0;
  if (!a.DoubleValue("convert", "font-texts", 1.0, 10000.0, ppi))
    return kExitUsage;
  const std::string &in = a.Positional[0];
  const std::string &out = a.Positional[1];
  const bool macro = a.Has("macro") || IsMacroPath(in);
  // The output keeps the kind of the input; a name of the other kind would be read back as the
  // wrong kind of file.
  if (!macro && IsMacroPath(out))
    return CliUsageError("convert",
                         {"IN ist eine Layout-Datei; OUT darf nicht auf .lmk enden",
                          "IN is a layout file; OUT must not end in .lmk"},
                         a.Language);
  if (macro && IsLayoutPath(out))
    return CliUsageError("convert",
                         {"IN ist eine Makro-Datei; OUT darf nicht auf .lay enden",
                          "IN is a macro file; OUT must not end in .lay"},
                         a.Language);
  TDocument doc;
  TMacro m;
  TCliWriteJob job{"convert", out, true};
  if (macro) {
    job.Load = [&] { return CliLoadMacro(m, in, a.Language, ppi); };
    job.Write = [&] { WriteMacro(out, m.Objects, m.Description1, m.Description2); };
  } else {
    job.Load = [&] { return CliLoadLayout(doc, in, a.Language); };
    job.Work = [&] {
      if (ppi > 0)
        ConvertDocumentLegacyTexts(doc, ppi);
      return kExitOk;
    };
    job.Write = [&] { WriteLayout(doc, out); };
  }
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{"convert", "a layout or macro file written anew in version 4", kHelp,
                      &RunConvert, "eine Layout- oder Makro-Datei neu geschrieben in Version 4",
                      kHelpDe}};
} // namespace
