#include "view/PngWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <zlib.h>

#include "model/ThreadPool.h"

namespace {
// Rows of at most this many bytes of raw scanline data make one strip of the stream; fewer for
// small pictures, so that every thread gets some.
constexpr size_t kStripBytes = 1 << 20;
constexpr size_t kMinStripBytes = 64 << 10;
// Fast deflate with run-length matches only (strategy Z_RLE): after the up filter a board picture
// is mostly runs of zeros; full matching at higher levels packs it only a little smaller, at
// more than twice the time.
constexpr int kLevel = 1;

void PutU32(QByteArray &out, uint32_t v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(b, 4);
}

void PutChunk(QByteArray &out, const char *type, const char *data, size_t size) {
  PutU32(out, uint32_t(size));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data, qsizetype(size));
  uLong crc = crc32(0, nullptr, 0);
  crc = crc32_z(crc, reinterpret_cast<const Bytef *>(out.constData() + start), size + 4);
  PutU32(out, uint32_t(crc));
}

struct TStrip {
  int FirstRow = 0, Rows = 0;
  std::vector<uint32_t> Colors; // distinct colours, at most 257 (one past means: no palette)
  std::vector<uint8_t> Deflated;
  uLong Adler = 1;
  size_t RawSize = 0;
};

const uint32_t *Row(const QImage &img, int y) {
  return reinterpret_cast<const uint32_t *>(img.constScanLine(y));
}

// The distinct colours of the strip's rows, up to one more than a palette holds.
void CollectColors(const QImage &img, TStrip &s) {
  std::vector<uint32_t> &c = s.Colors;
  uint32_t last = 0;
  bool have = false;
  const int w = img.width();
  for (int y = s.FirstRow; y < s.FirstRow + s.Rows; ++y) {
    const uint32_t *p = Row(img, y);
    for (int x = 0; x < w; ++x) {
      const uint32_t v = p[x] & 0xFFFFFFu;
      if (have && v == last)
        continue;
      have = true;
      last = v;
      if (std::find(c.begin(), c.end(), v) == c.end()) {
        c.push_back(v);
        if (c.size() > 256)
          return;
      }
    }
  }
}

// Deflates raw scanline bytes into the strip as a piece of one stream: every strip but the last
// ends on a byte boundary (sync flush) so the pieces join; the last one ends the stream.
bool DeflateStrip(TStrip &s, const uint8_t *raw, size_t size, bool last) {
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
    return false;
  s.Deflated.resize(deflateBound(&z, uLong(size)) + 16);
  z.next_in = const_cast<Bytef *>(raw);
  z.avail_in = uInt(size);
  z.next_out = s.Deflated.data();
  z.avail_out = uInt(s.Deflated.size());
  const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  // A sync flush is complete when it left room in the output (nothing pending).
  const bool ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
  s.Deflated.resize(z.total_out);
  deflateEnd(&z);
  s.Adler = adler32_z(1, raw, size);
  s.RawSize = size;
  return ok;
}
} // namespace

QByteArray EncodePng(const QImage &source) {
  if (source.isNull())
    return {};
  const QImage img = source.format() == QImage::Format_RGB32 ||
                             source.format() == QImage::Format_ARGB32 ||
                             source.format() == QImage::Format_ARGB32_Premultiplied
                         ? source
                         : source.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  TThreadPool &pool = TThreadPool::Shared();

  // Strips of whole rows: about a megabyte of scanlines each, and enough for every thread.
  const size_t rowBytes = size_t(w) * 3 + 1;
  size_t stripBytes =
      std::clamp(rowBytes * size_t(h) / (size_t(pool.Threads()) * 4), kMinStripBytes, kStripBytes);
  const int rowsPerStrip = int(std::clamp<size_t>(stripBytes / rowBytes, 1, size_t(h)));
  std::vector<TStrip> strips;
  for (int y = 0; y < h; y += rowsPerStrip)
    strips.push_back(TStrip{y, std::min(rowsPerStrip, h - y), {}, {}, 1, 0});

  // 1. The colours: a palette when the whole picture has at most 256.
  pool.ForEach(strips.size(), [&](size_t i) { CollectColors(img, strips[i]); });
  std::vector<uint32_t> palette;
  bool indexed = true;
  for (const TStrip &s : strips) {
    for (uint32_t c : s.Colors)
      if (std::find(palette.begin(), palette.end(), c) == palette.end())
        palette.push_back(c);
    if (palette.size() > 256) {
      indexed = false;
      break;
    }
  }
  std::sort(palette.begin(), palette.end());

  // 2. The scanlines of each strip, deflated. Up to 16 colours take half a byte a pixel. Every
  // row is stored less the row above it (filter type 2, up): rows of a board picture mostly
  // repeat the one above, which leaves long runs of zeros that run-length matching packs fast.
  const int bits = indexed ? (palette.size() <= 16 ? 4 : 8) : 24;
  const size_t lineBytes = 1 + (size_t(w) * size_t(bits) + 7) / 8;
  std::vector<uint8_t> ok(strips.size(), 0);
  pool.ForEach(strips.size(), [&](size_t i) {
    TStrip &s = strips[i];
    uint32_t lastColor = palette.empty() ? 0 : palette[0];
    uint8_t lastIndex = 0;
    auto index = [&](uint32_t v) {
      v &= 0xFFFFFFu;
      if (v != lastColor) {
        lastColor = v;
        lastIndex = uint8_t(std::lower_bound(palette.begin(), palette.end(), v) - palette.begin());
      }
      return lastIndex;
    };
    auto pack = [&](int y, uint8_t *out) {
      const uint32_t *p = Row(img, y);
      *out++ = 2;
      if (bits == 4) {
        int x = 0;
        for (; x + 1 < w; x += 2)
          *out++ = uint8_t(index(p[x]) << 4 | index(p[x + 1]));
        if (x < w)
          *out++ = uint8_t(index(p[x]) << 4);
      } else if (bits == 8) {
        for (int x = 0; x < w; ++x)
          *out++ = index(p[x]);
      } else {
        for (int x = 0; x < w; ++x) {
          *out++ = uint8_t(p[x] >> 16);
          *out++ = uint8_t(p[x] >> 8);
          *out++ = uint8_t(p[x]);
        }
      }
    };
    // The row above the strip (zeros above the picture's first row) and the strip's rows.
    const std::unique_ptr<uint8_t[]> rawBuffer(new uint8_t[lineBytes * (size_t(s.Rows) + 1)]);
    uint8_t *const raw = rawBuffer.get();
    if (s.FirstRow > 0)
      pack(s.FirstRow - 1, raw);
    else
      std::memset(raw, 0, lineBytes);
    for (int r = 0; r < s.Rows; ++r)
      pack(s.FirstRow + r, raw + lineBytes * size_t(r + 1));
    for (int r = s.Rows; r >= 1; --r) {
      uint8_t *line = raw + lineBytes * size_t(r);
      const uint8_t *above = line - lineBytes;
      for (size_t k = 1; k < lineBytes; ++k)
        line[k] = uint8_t(line[k] - above[k]);
    }
    ok[i] = DeflateStrip(s, raw + lineBytes, lineBytes * size_t(s.Rows), i + 1 == strips.size());
  });
  if (std::find(ok.begin(), ok.end(), 0) != ok.end())
    return {};

  QByteArray out;
  size_t deflated = 0;
  for (const TStrip &s : strips)
    deflated += s.Deflated.size();
  out.reserve(qsizetype(deflated + 1024 + strips.size() * 12));
  out.append("\x89PNG\r\n\x1a\n", 8);
  char ihdr[13];
  const uint32_t dims[2] = {uint32_t(w), uint32_t(h)};
  for (int k = 0; k < 2; ++k)
    for (int b = 0; b < 4; ++b)
      ihdr[k * 4 + b] = char(dims[k] >> (24 - 8 * b));
  ihdr[8] = char(bits == 4 ? 4 : 8); // bits per sample (palette index or colour channel)
  ihdr[9] = indexed ? 3 : 2;         // palette or RGB
  ihdr[10] = ihdr[11] = ihdr[12] = 0;
  PutChunk(out, "IHDR", ihdr, sizeof ihdr);
  if (img.dotsPerMeterX() > 0 && img.dotsPerMeterY() > 0) {
    char phys[9];
    const uint32_t d[2] = {uint32_t(img.dotsPerMeterX()), uint32_t(img.dotsPerMeterY())};
    for (int k = 0; k < 2; ++k)
      for (int b = 0; b < 4; ++b)
        phys[k * 4 + b] = char(d[k] >> (24 - 8 * b));
    phys[8] = 1; // per metre
    PutChunk(out, "pHYs", phys, sizeof phys);
  }
  if (indexed) {
    std::vector<char> plte;
    for (uint32_t c : palette) {
      plte.push_back(char(c >> 16));
      plte.push_back(char(c >> 8));
      plte.push_back(char(c));
    }
    PutChunk(out, "PLTE", plte.data(), plte.size());
  }
  // One zlib stream: header, the strips' pieces in order, the checksum of all scanlines.
  uLong adler = 1;
  for (const TStrip &s : strips)
    adler = adler32_combine(adler, s.Adler, z_off_t(s.RawSize));
  for (size_t i = 0; i < strips.size(); ++i) {
    const std::vector<uint8_t> &d = strips[i].Deflated;
    const bool first = i == 0, last = i + 1 == strips.size();
    PutU32(out, uint32_t(d.size() + (first ? 2 : 0) + (last ? 4 : 0)));
    const qsizetype start = out.size();
    out.append("IDAT", 4);
    if (first)
      out.append("\x78\x01", 2); // deflate, 32 KiB window, fastest level; header check
    out.append(reinterpret_cast<const char *>(d.data()), qsizetype(d.size()));
    if (last)
      PutU32(out, uint32_t(adler));
    PutU32(out, uint32_t(crc32_z(0, reinterpret_cast<const Bytef *>(out.constData() + start),
                                 size_t(out.size() - start))));
  }
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}
