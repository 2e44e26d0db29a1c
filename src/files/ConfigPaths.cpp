#include "files/ConfigPaths.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "files/IniFile.h"
#include "files/PathNames.h"

namespace {
// The folder of the running program, from the kernel's link to its file.
std::string ExecutableDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return {};
  return AbsoluteFolder(std::string(buf, size_t(n)));
}

// $HOME, or the root folder when it is unset or empty.
std::string HomeDir() {
  const char *home = std::getenv("HOME");
  return CleanPath(home && *home ? home : "/");
}
} // namespace

std::string ConfigDir() {
  if (const char *env = std::getenv("PLATORIX_CONFIG_DIR"); env && *env)
    return env;
  std::string exe = ExecutableDir();
  if (!exe.empty() && PathExists(exe + "/PLATRX40.INI"))
    return exe;
  return HomeDir() + "/.config/Platorix";
}

std::string ConfigFile(const std::string &name) { return ConfigDir() + "/" + name; }

int ReadLanguageByte() {
  const std::string path = ConfigFile("SPRACHE.INI");
  if (!PathExists(path))
    return 0;
  const std::optional<int> v = IniInt(TIniFile::Load(path).Value("Sprache", "Sprache", "0"));
  return v && *v == 1 ? 1 : 0;
}

std::string DataDir() {
  const std::string exe = ExecutableDir();
  if (exe.empty())
    return {};
  const std::string dir = CleanPath(exe + "/../share/platorix");
  return IsFolder(dir) ? dir : std::string();
}

std::string MacroLibraryDir() {
  const std::string data = DataDir();
  if (data.empty())
    return {};
  const std::string dir = data + "/Makros";
  return IsFolder(dir) ? dir : std::string();
}
