// Fuzz target of the macro reader (with legacy texts converted at 96 pixels per inch): any bytes
// are refused with TPlatorixError or read into a macro that writes and reads back to the same
// bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/MacroFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  TMacro m;
  try {
    ReadMacroBytes(m, bytes, "fuzz.lmk", 96.0);
  } catch (const TPlatorixError &) {
    return 0;
  }
  const std::string once = MacroBytes(m.Objects, m.Description1, m.Description2);
  TMacro again;
  ReadMacroBytes(again, once, "again.lmk", 96.0);
  if (MacroBytes(again.Objects, again.Description1, again.Description2) != once)
    std::abort();
  return 0;
}
