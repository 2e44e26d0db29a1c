#include "view/PictureFiles.h"

#include <gif_lib.h>

#include <array>
#include <cstring>
#include <vector>

#include "model/BiText.h"
#include "model/Rounding.h"
#include "view/EmfWriter.h"

namespace {
void Put16(std::string &s, size_t at, uint32_t v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char((v >> 8) & 0xFF);
}
void Put32(std::string &s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

[[noreturn]] void GifFailed(int err) {
  const char *why = GifErrorString(err);
  const std::string reason = why ? why : "unknown error";
  throw TPlatorixError(TBiText{"Das GIF-Bild kann nicht erzeugt werden: " + reason,
                               "Cannot encode the GIF picture: " + reason});
}

int AppendToString(GifFileType *gif, const GifByteType *data, int n) {
  static_cast<std::string *>(gif->UserData)
      ->append(reinterpret_cast<const char *>(data), size_t(n));
  return n;
}

// The image's colours as palette indices; false when it has more than 256 colours.
bool ExactPalette(const QImage &img, std::vector<GifByteType> &pixels,
                  std::vector<GifColorType> &palette) {
  // Open addressing over the 24-bit colour; boards have a few dozen colours.
  constexpr size_t kSlots = 1024;
  std::array<uint32_t, kSlots> keys;
  std::array<uint16_t, kSlots> values{};
  keys.fill(0xFFFFFFFFu);
  const int w = img.width(), h = img.height();
  pixels.resize(size_t(w) * size_t(h));
  uint32_t lastKey = 0xFFFFFFFFu;
  GifByteType lastIndex = 0;
  for (int y = 0; y < h; ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    GifByteType *out = pixels.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      const uint32_t key = row[x] & 0xFFFFFFu;
      if (key != lastKey) {
        size_t slot = (key * 2654435761u) >> 22; // 10 bits
        while (keys[slot] != key && keys[slot] != 0xFFFFFFFFu)
          slot = (slot + 1) & (kSlots - 1);
        if (keys[slot] != key) {
          if (palette.size() == 256)
            return false;
          keys[slot] = key;
          values[slot] = uint16_t(palette.size());
          palette.push_back(GifColorType{GifByteType(qRed(key)), GifByteType(qGreen(key)),
                                         GifByteType(qBlue(key))});
        }
        lastKey = key;
        lastIndex = GifByteType(values[slot]);
      }
      out[x] = lastIndex;
    }
  }
  return true;
}

void QuantisedPalette(const QImage &img, std::vector<GifByteType> &pixels,
                      std::vector<GifColorType> &palette) {
  const size_t n = size_t(img.width()) * size_t(img.height());
  std::vector<GifByteType> r(n), g(n), b(n);
  for (int y = 0; y < img.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const size_t i = size_t(y) * size_t(img.width()) + size_t(x);
      r[i] = GifByteType(qRed(row[x]));
      g[i] = GifByteType(qGreen(row[x]));
      b[i] = GifByteType(qBlue(row[x]));
    }
  }
  int size = 256;
  palette.assign(256, GifColorType{0, 0, 0});
  pixels.resize(n);
  if (GifQuantizeBuffer(unsigned(img.width()), unsigned(img.height()), &size, r.data(), g.data(),
                        b.data(), pixels.data(), palette.data()) != GIF_OK)
    GifFailed(E_GIF_ERR_NOT_ENOUGH_MEM);
  palette.resize(size_t(size));
}
} // namespace

TColorScheme MonoScheme() {
  TColorScheme s;
  s.Slots.fill(0x000000);
  s.Slots[csBackground] = 0xFFFFFF;
  s.Slots[csGrid] = 0xFFFFFF;
  s.Slots[csConnection] = 0xFFFFFF;
  return s;
}

int DotsPerMeter(double dpi) { return rnd(dpi / 0.0254); }

QImage RenderBoardPicture(const TObjektList &list, const TBoardPaintSettings &s0,
                          const TColorScheme &colors, double dpi, bool mono, int photoSide) {
  TBoardPaintSettings s = s0;
  s.ShowConnections = false;
  QImage img = RenderBoardImage(list, s, mono ? MonoScheme() : colors, dpi, mono ? 0 : photoSide);
  img.setDotsPerMeterX(DotsPerMeter(dpi));
  img.setDotsPerMeterY(DotsPerMeter(dpi));
  return img;
}

std::string EncodeBmp(const QImage &src, bool mono, double dpi) {
  const QImage img = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32
                         ? src
                         : src.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  const size_t stride = mono ? size_t((w + 31) / 32) * 4 : (size_t(w) * 3 + 3) & ~size_t(3);
  const size_t paletteBytes = mono ? 8 : 0;
  const size_t offset = 14 + 40 + paletteBytes;
  const size_t total = offset + stride * size_t(h);
  std::string out(total, '\0');
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, uint32_t(total));
  Put32(out, 10, uint32_t(offset));
  Put32(out, 14, 40);
  Put32(out, 18, uint32_t(w));
  Put32(out, 22, uint32_t(h)); // positive: rows bottom-up
  Put16(out, 26, 1);
  Put16(out, 28, mono ? 1 : 24);
  Put32(out, 30, 0); // BI_RGB
  Put32(out, 34, uint32_t(stride * size_t(h)));
  Put32(out, 38, uint32_t(DotsPerMeter(dpi)));
  Put32(out, 42, uint32_t(DotsPerMeter(dpi)));
  Put32(out, 46, mono ? 2 : 0);
  Put32(out, 50, mono ? 2 : 0);
  if (mono)
    Put32(out, 58, 0xFFFFFF); // entry 0 black (already zero), entry 1 white
  for (int y = 0; y < h; ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    auto *dst = reinterpret_cast<unsigned char *>(out.data()) + offset + size_t(h - 1 - y) * stride;
    if (mono) {
      for (int x = 0; x < w; ++x)
        if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
          dst[x >> 3] |= uchar(0x80u >> (x & 7));
    } else {
      for (int x = 0; x < w; ++x) {
        dst[3 * x] = uchar(qBlue(row[x]));
        dst[3 * x + 1] = uchar(qGreen(row[x]));
        dst[3 * x + 2] = uchar(qRed(row[x]));
      }
    }
  }
  return out;
}

std::string EncodeGif(const QImage &src) {
  const QImage img = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32
                         ? src
                         : src.convertToFormat(QImage::Format_RGB32);
  if (img.width() > 65535 || img.height() > 65535)
    GifFailed(E_GIF_ERR_DATA_TOO_BIG);
  std::vector<GifByteType> pixels;
  std::vector<GifColorType> palette;
  if (!ExactPalette(img, pixels, palette)) {
    palette.clear();
    QuantisedPalette(img, pixels, palette);
  }
  // The library wants a palette of a power of two entries.
  size_t entries = 2;
  while (entries < palette.size())
    entries *= 2;
  palette.resize(entries, GifColorType{0, 0, 0});

  std::string out;
  int err = 0;
  GifFileType *gif = EGifOpen(&out, &AppendToString, &err);
  if (!gif)
    GifFailed(err);
  ColorMapObject *map = GifMakeMapObject(int(entries), palette.data());
  auto fail = [&](int e) {
    GifFreeMapObject(map);
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
    GifFailed(e);
  };
  if (!map)
    fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  EGifSetGifVersion(gif, true);
  int bits = 1;
  while ((1 << bits) < int(entries))
    ++bits;
  if (EGifPutScreenDesc(gif, img.width(), img.height(), bits, 0, map) != GIF_OK)
    fail(gif->Error);
  if (EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) != GIF_OK)
    fail(gif->Error);
  for (int y = 0; y < img.height(); ++y)
    if (EGifPutLine(gif, pixels.data() + size_t(y) * size_t(img.width()), img.width()) != GIF_OK)
      fail(gif->Error);
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &err) != GIF_OK)
    GifFailed(err);
  return out;
}

std::string BoardEmf(const TObjektList &list, const TBoardPaintSettings &s0,
                     const TColorScheme &colors, int photoSide) {
  TBoardPaintSettings s = s0;
  s.Zoom = 1.0;
  s.ScreenView = false;
  s.GridVisible = false;
  s.ShowConnections = false;
  s.Photoview = photoSide == 1 || photoSide == 2;
  s.PhotoSide = photoSide == 2 ? 2 : 1;
  s.Mirrored = photoSide == 2;
  TEmfDevice dev(s.BoardW, s.BoardH);
  QPainter p(&dev);
  p.setWorldTransform(s.Mirrored ? QTransform(-1, 0, 0, -1, s.BoardW, 0)
                                 : QTransform(1, 0, 0, -1, 0, 0));
  TBoardPainter painter;
  painter.SetColors(colors);
  painter.Paint(p, list, s, QRect(0, 0, dev.Width(), dev.Height()));
  p.end();
  return dev.Bytes();
}
