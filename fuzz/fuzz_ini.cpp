// Fuzz target of the INI reader of the settings files: any bytes read into sections that write
// and read back to the same sections, keys and values, and whose text is then stable.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  const TIniFile ini = TIniFile::Parse(bytes);
  const std::string once = ini.Text();
  const TIniFile again = TIniFile::Parse(once);
  for (const TIniFile::TSection &s : ini.Sections())
    for (const auto &[key, value] : s.Entries)
      if (again.Value(s.Name, key) != value)
        std::abort();
  if (again.Text() != once)
    std::abort();
  return 0;
}
