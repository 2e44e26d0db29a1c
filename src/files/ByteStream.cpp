#include "files/ByteStream.h"

namespace {
// " (Platine 2, Objekt 5)" / " (board 2, object 5)", numbers 1-based as the user counts.
std::string Where(int board, int object, bool german) {
  if (board < 0 && object < 0)
    return {};
  std::string s = " (";
  if (board >= 0)
    s += (german ? "Platine " : "board ") + std::to_string(board + 1);
  if (object >= 0) {
    if (board >= 0)
      s += ", ";
    s += (german ? "Objekt " : "object ") + std::to_string(object + 1);
  }
  return s + ")";
}
} // namespace

std::string TByteReader::ShortString(size_t capacity, bool clampLength) {
  const size_t start = Position;
  const uint8_t len = U8();
  if (len > capacity && !clampLength)
    Fail("Textlänge " + std::to_string(len) + " größer als ihr Feld (" + std::to_string(capacity) +
             " Zeichen) bei Byte " + std::to_string(start),
         "text length " + std::to_string(len) + " exceeds its field (" + std::to_string(capacity) +
             " characters) at byte " + std::to_string(start));
  std::string field = Bytes(capacity);
  field.resize(len < capacity ? len : capacity);
  return field;
}

void TByteReader::CheckCount(int64_t count, size_t itemSize, const char *whatDe,
                             const char *whatEn) const {
  if (count <= 0)
    return;
  if (static_cast<uint64_t>(count) > Remaining() / (itemSize ? itemSize : 1))
    Fail(std::string("Anzahl ") + whatDe + " (" + std::to_string(count) +
             ") größer als der Rest der Datei bei Byte " + std::to_string(Position),
         std::string("count of ") + whatEn + " (" + std::to_string(count) +
             ") exceeds the rest of the file at byte " + std::to_string(Position));
}

void TByteReader::Fail(const std::string &de, const std::string &en) const {
  throw TPlatorixError(TBiText{de + Where(Board, Object, true), en + Where(Board, Object, false)});
}

void TByteReader::Truncated(size_t n) const {
  Fail("Die Datei endet vorzeitig bei Byte " + std::to_string(Size) + " (" + std::to_string(n) +
           " Byte erwartet ab Byte " + std::to_string(Position) + ")",
       "the file ends early at byte " + std::to_string(Size) + " (" + std::to_string(n) +
           " bytes expected from byte " + std::to_string(Position) + ")");
}
