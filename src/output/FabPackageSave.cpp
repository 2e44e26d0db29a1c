// Saving a fabrication package: one atomic zip archive, or loose files in a folder.

#include <sys/stat.h>
#include <unistd.h>

#include "output/FabPackage.h"
#include "output/OutputFile.h"
#include "output/ZipArchive.h"

void SaveFabZip(const std::string &path, const TFabPackage &p, const TFabOptions &o) {
  std::vector<TZipEntry> entries;
  entries.reserve(p.Files.size());
  for (const auto &f : p.Files)
    entries.push_back(TZipEntry{f.Name, f.Bytes});
  SaveOutputFile(path, ZipArchiveBytes(entries, o.When.UnixTime));
}

void SaveFabFolder(const std::string &folder, const TFabPackage &p) {
  std::string dir = folder;
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  // Files that were not there before this call; a failure takes them away again, so a package
  // is never left half written. (Files it replaced are whole files either way.)
  std::vector<std::string> created;
  try {
    for (const auto &f : p.Files) {
      const std::string path = dir + "/" + f.Name;
      struct stat st {};
      const bool existed = lstat(path.c_str(), &st) == 0;
      SaveOutputFile(path, f.Bytes);
      if (!existed)
        created.push_back(path);
    }
  } catch (...) {
    for (const auto &path : created)
      unlink(path.c_str());
    throw;
  }
}
