#pragma once
// Bounded little-endian reading and writing of the file layer. The reader never reads past the
// end of its buffer: every read first checks the bytes left and throws TPlatorixError (naming
// the place in the file) when they are missing. Values are assembled byte by byte, so the host's
// byte order and alignment do not matter.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/BiText.h"

class TByteReader {
public:
  TByteReader(const void *data, size_t size)
      : Data(static_cast<const uint8_t *>(data)), Size(size) {}
  explicit TByteReader(const std::string &bytes) : TByteReader(bytes.data(), bytes.size()) {}

  size_t Pos() const { return Position; }
  size_t Remaining() const { return Size - Position; }
  bool AtEnd() const { return Position >= Size; }

  // Where the reader is, for messages: board and object numbers (0-based, -1 = none).
  int Board = -1;
  int Object = -1;

  uint8_t U8() {
    Need(1);
    return Data[Position++];
  }
  int16_t I16() {
    Need(2);
    const uint16_t v = static_cast<uint16_t>(Data[Position] | (Data[Position + 1] << 8));
    Position += 2;
    return static_cast<int16_t>(v);
  }
  uint32_t U32() {
    Need(4);
    const uint32_t v = static_cast<uint32_t>(Data[Position]) |
                       (static_cast<uint32_t>(Data[Position + 1]) << 8) |
                       (static_cast<uint32_t>(Data[Position + 2]) << 16) |
                       (static_cast<uint32_t>(Data[Position + 3]) << 24);
    Position += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  double F64() {
    const uint64_t lo = U32();
    const uint64_t hi = U32();
    return std::bit_cast<double>(lo | (hi << 32));
  }
  void Skip(size_t n) {
    Need(n);
    Position += n;
  }
  // The next n bytes, checked to be there; the reader moves past them.
  const uint8_t *Take(size_t n) {
    Need(n);
    const uint8_t *p = Data + Position;
    Position += n;
    return p;
  }
  static int32_t I32At(const uint8_t *p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
  }
  std::string Bytes(size_t n) {
    Need(n);
    std::string s(reinterpret_cast<const char *>(Data + Position), n);
    Position += n;
    return s;
  }
  // A short string [capacity]: length byte, then `capacity` bytes of which the first L count.
  // A length byte larger than the field is refused unless clampLength is set (then the text is
  // cut to the field).
  std::string ShortString(size_t capacity, bool clampLength = false);

  // Throws unless `count` items of at least `itemSize` bytes each can still follow. Used before
  // anything is allocated for a count read from the file.
  void CheckCount(int64_t count, size_t itemSize, const char *whatDe, const char *whatEn) const;

  [[noreturn]] void Fail(const std::string &de, const std::string &en) const;

private:
  void Need(size_t n) const {
    if (n > Size - Position)
      Truncated(n);
  }
  [[noreturn]] void Truncated(size_t n) const;

  const uint8_t *Data;
  size_t Size;
  size_t Position = 0;
};

class TByteWriter {
public:
  std::string Out;

  void U8(uint8_t v) { Out.push_back(static_cast<char>(v)); }
  void I16(int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    U8(static_cast<uint8_t>(u));
    U8(static_cast<uint8_t>(u >> 8));
  }
  void U32(uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    Out.append(b, 4);
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F64(double v) {
    const auto u = std::bit_cast<uint64_t>(v);
    U32(static_cast<uint32_t>(u));
    U32(static_cast<uint32_t>(u >> 32));
  }
  void Zeros(size_t n) { Out.append(n, '\0'); }
  void Bytes(const std::string &s) { Out.append(s); }
  // Length byte, the text cut to the capacity, zero filler up to the capacity.
  void ShortString(const std::string &s, size_t capacity) {
    const size_t n = s.size() < capacity ? s.size() : capacity;
    U8(static_cast<uint8_t>(n));
    Out.append(s, 0, n);
    Zeros(capacity - n);
  }
};
