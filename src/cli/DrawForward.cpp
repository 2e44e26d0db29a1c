// platorix-cli's entries for the drawing commands: each runs platorix-cli-draw with the same
// arguments in place of this process (same output, same exit status).

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"
#include "cli/DrawCommands.h"
#include "files/ConfigPaths.h"
#include "model/BiText.h"

namespace {
// The language of the message when the program cannot be started: --lang as given, else the
// editor's.
int LanguageOf(const std::vector<std::string> &args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string v = args[i] == "--lang" && i + 1 < args.size() ? args[i + 1]
                          : args[i].rfind("--lang=", 0) == 0         ? args[i].substr(7)
                                                                     : "";
    if (v == "de" || v == "DE" || v == "0")
      return 0;
    if (v == "en" || v == "EN" || v == "1")
      return 1;
  }
  return ReadLanguageByte();
}

// Beside platorix-cli in a build, in ../lib/platorix when installed.
std::string DrawProgramPath() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return kDrawProgram;
  const std::string path(self, size_t(n));
  const size_t slash = path.rfind('/');
  const std::string dir = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
  const std::string beside = dir + kDrawProgram;
  if (access(beside.c_str(), X_OK) == 0)
    return beside;
  return dir + "../lib/platorix/" + kDrawProgram;
}

int Forward(const char *command, const std::vector<std::string> &args) {
  const std::string program = DrawProgramPath();
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  argv.push_back(const_cast<char *>(command));
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  execv(program.c_str(), argv.data());
  const std::string why = std::strerror(errno);
  CliPrintError(TBiText{"Das Zeichenprogramm " + program + " kann nicht gestartet werden: " + why,
                        "Cannot start the drawing program " + program + ": " + why},
                LanguageOf(args));
  return kExitFile;
}

struct TForwards {
  TForwards() {
    for (const TDrawCommandInfo &c : kDrawCommands) {
      const char *name = c.Name;
      TCliCommand command{name, c.Summary, "",
                          [name](const std::vector<std::string> &a) { return Forward(name, a); }};
      command.SummaryDe = c.SummaryDe;
      command.Forwarded = true;
      CliCommandTable().push_back(std::move(command));
    }
  }
} forwards;
} // namespace
