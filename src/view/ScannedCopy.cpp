#include "view/ScannedCopy.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/Rounding.h"

TRect TScannedCopy::BoardRect() const {
  const int32_t ox = 10 * OffsetX, oy = 10 * OffsetY;
  const double dpi = std::max(1, Dpi);
  const int32_t w = rnd(Image.width() / dpi * 25.4 * 100);
  const int32_t h = rnd(Image.height() / dpi * 25.4 * 100);
  TRect r{ox, -oy - h, ox + w, -oy};
  return r;
}

TBiText CopyLoadError(const QString &fileName) {
  const std::string n = fileName.toStdString();
  return TBiText{"Vorlagen-Datei " + n + " kann nicht geladen werden.",
                 "Error loading scanned-copy-bitmap: " + n};
}

namespace {
uint32_t U32(const unsigned char *b) {
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
uint16_t U16(const unsigned char *b) { return uint16_t(b[0] | (b[1] << 8)); }

// Reads a whole regular file without ever blocking on a device or FIFO.
bool ReadRegularFile(const QString &path, QByteArray &data) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 54 &&
            st.st_size <= kCopyMaxBytes;
  if (ok) {
    data.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (got < data.size()) {
      const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      got += n;
    }
    data.resize(got);
    ok = got >= 54;
  }
  ::close(fd);
  return ok;
}
} // namespace

TCopyLoadResult LoadCopyBitmap(const QString &path) {
  TCopyLoadResult res;
  res.Error = CopyLoadError(path);
  QByteArray data;
  if (!ReadRegularFile(path, data))
    return res;
  const auto *b = reinterpret_cast<const unsigned char *>(data.constData());
  if (b[0] != 'B' || b[1] != 'M')
    return res;
  const uint32_t headerSize = U32(b + 14);
  if (headerSize < 40)
    return res; // an old core header has no resolution field
  const int64_t w = int32_t(U32(b + 18));
  const int64_t h = std::abs(int64_t(int32_t(U32(b + 22))));
  const uint16_t bits = U16(b + 28);
  if (w <= 0 || h <= 0 || w > kCopyMaxSide || h > kCopyMaxSide || w * h * 4 > kCopyMaxBytes)
    return res;
  // Uncompressed pixel rows must all be in the file.
  const uint32_t compression = U32(b + 30);
  const uint32_t pixelOffset = U32(b + 10);
  if (compression == 0 || compression == 3) {
    const int64_t rowBytes = ((w * bits + 31) / 32) * 4;
    if (bits == 0 || pixelOffset > uint32_t(data.size()) ||
        rowBytes * h > int64_t(data.size()) - pixelOffset)
      return res;
  }
  const int32_t ppm = int32_t(U32(b + 38));
  QBuffer buf(&data);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf, "bmp");
  reader.setAutoTransform(false);
  QImage img;
  if (!reader.read(&img) || img.isNull() || img.width() != w || img.height() != h)
    return res;
  res.Ok = true;
  res.Mono = bits == 1;
  res.Image = res.Mono ? img.convertToFormat(QImage::Format_Indexed8) : img;
  // Many bitmaps carry no resolution (0): the side keeps its setting then.
  res.Dpi = ppm > 0 ? std::clamp(rnd(ppm * 2.54 / 100), kCopyMinDpi, kCopyMaxDpi) : 0;
  res.Error = {};
  return res;
}

void PaintScannedCopy(QPainter &p, const TScannedCopy &copy, const QColor &background) {
  if (copy.Image.isNull())
    return;
  const TRect r = copy.BoardRect();
  const QRectF device =
      p.worldTransform().mapRect(QRectF(r.Left, r.Top, r.Width(), r.Height())).normalized();
  const QImage &img = copy.Picture(background);
  p.save();
  p.setWorldTransform(QTransform());
  p.drawImage(device, img);
  p.restore();
}

const QImage &TScannedCopy::Picture(const QColor &background) const {
  if (!Mono)
    return Image;
  const QRgb fg = Color.rgb(), bg = background.rgb();
  if (MappedKey_ != Image.cacheKey() || fg != MappedFg_ || bg != MappedBg_ || Mapped_.isNull()) {
    // Dark palette entries take the copy colour, light ones the background.
    Mapped_ = Image;
    QList<QRgb> table = Mapped_.colorTable();
    for (QRgb &c : table)
      c = qGray(c) < 128 ? fg : bg;
    Mapped_.setColorTable(table);
    MappedKey_ = Image.cacheKey();
    MappedFg_ = fg;
    MappedBg_ = bg;
  }
  return Mapped_;
}
