// Writes the starter macro library into a folder: "<folder>/<family>/<part>.lmk". A file that
// already holds the right bytes is left alone, so running it on every build costs nothing and
// touches nothing. Macro files in the family folders that the library no longer has are
// removed, so a renamed part does not linger beside the build.
//
//   platorix_make_library OUTPUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "StarterLibrary.h"
#include "files/MacroFile.h"
#include "files/SafeFile.h"
#include "model/CodePage.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace fs = std::filesystem;

namespace {
bool Fail(const std::string &message) {
  std::fprintf(stderr, "platorix_make_library: %s\n", message.c_str());
  return false;
}

bool WritePart(const fs::path &root, TFootprint &f, std::map<fs::path, std::set<fs::path>> &made) {
  const std::string de = Utf8ToCp1252(f.De), en = Utf8ToCp1252(f.En);
  if (de.size() > kMaxMacroDescription || en.size() > kMaxMacroDescription)
    return Fail(f.Name + ": a description line is longer than 50 characters");
  // The same origin the editor gives a macro it saves.
  const TPoint origin = MacroReferencePoint(f.Objects);
  for (auto &o : f.Objects)
    MoveObjekt(*o, -origin.X, -origin.Y);
  const fs::path folder = root / f.Folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    return Fail(folder.string() + ": " + ec.message());
  const fs::path file = folder / (f.Name + ".lmk");
  if (!made[folder].insert(file).second)
    return Fail(file.string() + " is made twice");
  try {
    const std::string bytes = MacroBytes(f.Objects, de, en);
    if (fs::exists(file) && ReadWholeFile(file.string()) == bytes)
      return true;
    WriteFileAtomic(file.string(), bytes);
  } catch (const TPlatorixError &e) {
    return Fail(e.Text.En);
  }
  return true;
}
} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: platorix_make_library OUTPUT_FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<TFootprint> parts = StarterLibrary();
  std::map<fs::path, std::set<fs::path>> made;
  for (TFootprint &f : parts)
    if (!WritePart(root, f, made))
      return 1;
  for (const auto &[folder, files] : made) {
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
      const fs::path p = entry.path();
      if (p.extension() == ".lmk" && !files.count(p))
        fs::remove(p, ec);
    }
  }
  return 0;
}
