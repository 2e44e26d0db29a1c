// platorix-cli clear-connections: removes every rubberband connection already joined by copper.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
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

int RunClearConnections(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("clear-connections", args, {{"o", true}, {"out", true}, {"board", true}}, a, 1))
    return kExitUsage;
  const std::string out = a.Has("o") ? a.Value("o") : a.Value("out");
  if (out.empty())
    return CliUsageError("clear-connections", "-o OUT.lay is required");
  TDocument doc;
  if (!CliLoadLayout(doc, a.Positional[0], a.Language))
    return kExitFile;
  // The layout is written with the board that was current in the file, whichever was worked on.
  const int fileBoard = doc.CurrentBoard;
  if (const int st = CliSelectBoard(doc, a, "clear-connections"); st)
    return st;
  if (const int st = CliCheckOutput("clear-connections", out, a.Positional[0], true, a.Language);
      st)
    return st;
  const TClearConnectionsResult r = ClearRealisedConnections(doc);
  if (doc.CurrentBoard != fileBoard)
    SwitchBoard(doc, fileBoard);
  // The counts are reported once the layout that holds the result is written.
  try {
    WriteLayout(doc, out);
  } catch (const TPlatorixError &e) {
    CliPrintError(e.Text, a.Language);
    return kExitFile;
  }
  // The message separates its lines with a carriage return; the terminal wants line feeds.
  std::string text = r.Message.Pick(a.Language);
  std::replace(text.begin(), text.end(), '\r', '\n');
  std::printf("%s\n", text.c_str());
  return kExitOk;
}

TCliRegistration reg{{"clear-connections", "remove the connections already joined by copper", kHelp,
                      &RunClearConnections}};
} // namespace
