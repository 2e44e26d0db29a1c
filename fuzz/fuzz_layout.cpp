// Fuzz target of the layout reader: any bytes are either refused with TPlatorixError or read
// into a document that writes, reads back and writes again to the same bytes. Both the open and
// the import path are taken.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/LayoutFile.h"

namespace {
void ExpectStable(const TDocument &doc) {
  const std::string once = LayoutBytes(doc);
  TDocument again;
  InitDocument(again);
  ReadLayoutBytes(again, once, "again.lay"); // must not throw: our own output
  if (LayoutBytes(again) != once)
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  {
    TDocument doc;
    InitDocument(doc);
    try {
      ReadLayoutBytes(doc, bytes, "fuzz.lay");
    } catch (const TPlatorixError &) {
      return 0;
    }
    ExpectStable(doc);
  }
  TDocument doc;
  InitDocument(doc);
  NewBoard(doc, "B2");
  try {
    ReadLayoutBytes(doc, bytes, "fuzz.lay", true);
  } catch (const TPlatorixError &) {
    std::abort(); // what opens must also import
  }
  ExpectStable(doc);
  return 0;
}
