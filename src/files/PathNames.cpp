#include "files/PathNames.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/CodePage.h"

std::string PathFileName(const std::string &path) {
  const size_t slash = path.rfind('/');
  return Utf8Repaired(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string PathSuffix(const std::string &path) {
  const std::string name = PathFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CleanPath(const std::string &path) {
  if (path.empty())
    return path;
  const bool absolute = path[0] == '/';
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos)
      j = path.size();
    const std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".")
      continue;
    if (part == "..") {
      // Above the start it stays, also for an absolute path ("/../x"), as Qt's paths keep it.
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else
        parts.push_back(part);
      continue;
    }
    parts.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k)
      out += '/';
    out += parts[k];
  }
  return out.empty() ? "." : out;
}

std::string AbsolutePath(const std::string &path) {
  if (path.empty())
    return path;
  std::string joined;
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    joined = getcwd(cwd, sizeof cwd) ? cwd : "";
  }
  if (path != ".") {
    if (!joined.empty() && joined.back() != '/')
      joined += '/';
    joined += path;
  }
  if (joined == "/")
    return joined;
  std::string out = CleanPath(joined);
  if (joined.back() == '/')
    out += '/';
  return out;
}

std::string AbsoluteFolder(const std::string &path) {
  const std::string abs = AbsolutePath(path);
  const size_t slash = abs.rfind('/');
  if (slash == std::string::npos)
    return abs;
  return slash == 0 ? "/" : abs.substr(0, slash);
}

std::string CanonicalPath(const std::string &path) {
  if (path.empty())
    return {};
  char *resolved = realpath(path.c_str(), nullptr);
  if (!resolved)
    return {};
  std::string out(resolved);
  std::free(resolved);
  return out;
}

bool PathExists(const std::string &path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string &path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
