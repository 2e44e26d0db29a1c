// platorix-cli: the command-line companion. Each command lives in its own Cmd*.cpp file and
// registers itself in the command table (CliCommands.h).

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"
#include "files/ConfigPaths.h"

namespace {
// The overview; on standard error when it answers a call without a command (a usage error).
void PrintHelp(FILE *to, int language) {
  std::fprintf(to, language == 1 ? "Usage: platorix-cli COMMAND [ARGS] [OPTIONS]\n\nCommands:\n"
                                 : "Aufruf: platorix-cli BEFEHL [ARGUMENTE] [OPTIONEN]\n\n"
                                   "Befehle:\n");
  // By name, wherever a command is registered (the drawing commands come last).
  std::vector<const TCliCommand *> commands;
  for (const auto &c : CliCommandTable())
    commands.push_back(&c);
  std::sort(commands.begin(), commands.end(),
            [](const TCliCommand *a, const TCliCommand *b) { return a->Name < b->Name; });
  for (const TCliCommand *c : commands)
    std::fprintf(to, "  %-18s %s\n", c->Name.c_str(), c->SummaryIn(language).c_str());
  if (language == 1)
    std::fprintf(to,
                 "\nCommon options:\n"
                 "  --lang de|en       language of names and messages, before or after the\n"
                 "                     command (default: the language chosen in the editor)\n"
                 "  --help             this text (after a command: the command's help)\n"
                 "\nExit status: 0 success, 1 a file cannot be read or written, 2 usage error;\n"
                 "route: 3 no way found; drc: 4 violations found.\n");
  else
    std::fprintf(to,
                 "\nGemeinsame Optionen:\n"
                 "  --lang de|en       Sprache der Namen und Meldungen, vor oder nach dem\n"
                 "                     Befehl (Vorgabe: die im Editor gewählte Sprache)\n"
                 "  --help             dieser Text (nach einem Befehl: die Hilfe des Befehls)\n"
                 "\nRückgabewert: 0 Erfolg, 1 eine Datei kann nicht gelesen oder geschrieben\n"
                 "werden, 2 Aufruffehler; route: 3 kein Weg gefunden; drc: 4 Verstöße gefunden.\n");
}

// The language of a message outside a command's own parsing: --lang as given, else the editor's.
int LanguageOf(const std::vector<std::string> &args) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string v;
    if (args[i] == "--lang" && i + 1 < args.size())
      v = args[i + 1];
    else if (args[i].rfind("--lang=", 0) == 0)
      v = args[i].substr(7);
    else
      continue;
    if (v == "de" || v == "DE" || v == "0")
      return 0;
    if (v == "en" || v == "EN" || v == "1")
      return 1;
  }
  return ReadLanguageByte();
}

// Standard output is buffered: a full disk or a closed pipe shows only when it is flushed. What
// could not be written is a failed command, with a message, not a success.
int FinishOutput(int status, const std::vector<std::string> &args) {
  // A write that failed earlier left its reason in errno, unless the flush gives a new one.
  const int earlier = errno;
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout))
    return status;
  const int err = errno ? errno : earlier;
  const std::string why = err ? std::strerror(err) : "write error";
  CliPrintError(TBiText{"Die Standardausgabe kann nicht geschrieben werden: " + why,
                        "Cannot write to standard output: " + why},
                LanguageOf(args));
  return status == kExitOk ? kExitFile : status;
}
} // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int language = LanguageOf(args);
  // --lang is common to every command and may also come before the command's name.
  std::vector<std::string> leading;
  while (!args.empty() && (args[0] == "--lang" || args[0].rfind("--lang=", 0) == 0)) {
    const size_t n = args[0] == "--lang" && args.size() > 1 ? 2 : 1;
    leading.insert(leading.end(), args.begin(), args.begin() + n);
    args.erase(args.begin(), args.begin() + n);
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(args.empty() ? stderr : stdout, language);
    return FinishOutput(args.empty() ? kExitUsage : kExitOk, args);
  }
  for (const auto &c : CliCommandTable()) {
    if (c.Name == args[0]) {
      std::vector<std::string> rest(args.begin() + 1, args.end());
      rest.insert(rest.begin(), leading.begin(), leading.end());
      for (const auto &a : rest) {
        if (!c.Forwarded && (a == "--help" || a == "-h")) {
          std::printf("%s\n", c.HelpIn(LanguageOf(rest)).c_str());
          return FinishOutput(kExitOk, rest);
        }
      }
      return FinishOutput(c.Run(rest), rest);
    }
  }
  std::fprintf(stderr,
               language == 1
                   ? "platorix-cli: unknown command '%s' (see platorix-cli --help)\n"
                   : "platorix-cli: unbekannter Befehl '%s' (siehe platorix-cli --help)\n",
               args[0].c_str());
  return kExitUsage;
}
