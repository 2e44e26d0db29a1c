// platorix-cli clear-connections: removes every rubberband connection already joined by copper.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "files/LayoutFile.h"
#include "routing/Connections.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli clear-connections FILE -o OUT.lay [OPTIONS]\n"
    "\n"
    "Removes every connection (rubberband) of a board whose two pads are already joined by\n"
    "copper, prints how many were removed and how many remain, and writes the layout.\n"
    "  -o, --out FILE     output layout file (written atomically)\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --lang de|en       language of the message";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli clear-connections DATEI -o AUS.lay [OPTIONEN]\n"
    "\n"
    "Entfernt jede Luftlinie einer Platine, deren beide Lötaugen schon durch Kupfer verbunden "
    "sind,\n"
    "gibt aus, wie viele entfernt wurden und wie viele bleiben, und schreibt das Layout.\n"
    "  -o, --out DATEI    Ausgabe-Layoutdatei (atomar geschrieben)\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der "
    "Datei)\n"
    "  --lang de|en       Sprache der Meldung";

int RunClearConnections(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("clear-connections", args, {{"o", true}, {"out", true}, {"board", true}}, a, 1))
    return kExitUsage;
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError("clear-connections", {"-o OUT.lay fehlt", "-o OUT.lay is required"},
                         a.Language);
  TDocument doc;
  TClearConnectionsResult r;
  TCliWriteJob job{"clear-connections", out, true, true};
  job.Work = [&] {
    r = ClearRealisedConnections(doc);
    return kExitOk;
  };
  job.Write = [&] { WriteLayout(doc, out); };
  // The counts are reported once the layout that holds the result is written.
  job.Report = [&] {
    // The message separates its lines with a carriage return; the terminal wants line feeds.
    std::string text = r.Message.Pick(a.Language);
    std::replace(text.begin(), text.end(), '\r', '\n');
    std::printf("%s\n", text.c_str());
  };
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{"clear-connections", "remove the connections already joined by copper", kHelp,
                      &RunClearConnections,
                      "die schon durch Kupfer verbundenen Luftlinien entfernen", kHelpDe}};
} // namespace
