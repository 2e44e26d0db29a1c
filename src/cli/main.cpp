// platorix-cli: the command-line companion. Each command lives in its own Cmd*.cpp file and
// registers itself in the command table (CliCommands.h).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"

namespace {
// The overview; on standard error when it answers a call without a command (a usage error).
void PrintHelp(FILE *to) {
  std::fprintf(to, "Usage: platorix-cli COMMAND [ARGS] [OPTIONS]\n\nCommands:\n");
  for (const auto &c : CliCommandTable())
    std::fprintf(to, "  %-18s %s\n", c.Name.c_str(), c.Summary.c_str());
  std::fprintf(to, "\nCommon options:\n"
                   "  --lang de|en       language of names and messages (default: the language\n"
                   "                     chosen in the editor)\n"
                   "  --help             this text (after a command: the command's help)\n"
                   "\nExit status: 0 success, 1 a file cannot be read or written, 2 usage error;\n"
                   "route: 3 no way found.\n");
}
} // namespace

int main(int argc, char **argv) {
  InstallCliMessageFilter();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(args.empty() ? stderr : stdout);
    return args.empty() ? kExitUsage : kExitOk;
  }
  for (const auto &c : CliCommandTable()) {
    if (c.Name == args[0]) {
      std::vector<std::string> rest(args.begin() + 1, args.end());
      for (const auto &a : rest) {
        if (a == "--help" || a == "-h") {
          std::printf("%s\n", c.Help.c_str());
          return 0;
        }
      }
      return c.Run(rest);
    }
  }
  std::fprintf(stderr, "platorix-cli: unknown command '%s' (see platorix-cli --help)\n",
               args[0].c_str());
  return kExitUsage;
}
