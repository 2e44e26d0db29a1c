#include "view/ColorScheme.h"

#include <QFile>
#include <QStringList>

#include "files/ConfigPaths.h"
#include "files/SafeFile.h"

uint32_t ToWinColor(const QColor &c) {
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

namespace {
constexpr uint32_t Rgb(int r, int g, int b) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
} // namespace

TColorScheme BuiltInScheme() {
  TColorScheme s;
  s.Slots = {Rgb(0, 0, 0),     Rgb(110, 110, 110), Rgb(0, 0, 255), Rgb(255, 0, 0), Rgb(0, 186, 0),
             Rgb(225, 215, 4), Rgb(0, 0, 128),     Rgb(0, 255, 0), Rgb(0, 0, 255)};
  return s;
}

std::string SchemeFileName(int index) { return "C_USER" + std::to_string(index) + ".DAT"; }

bool ReadSchemeFile(const std::string &path, TColorScheme &scheme) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray data = f.read(kSchemeFileSize);
  const auto *b = reinterpret_cast<const unsigned char *>(data.constData());
  for (int i = 0; i < kColorSlots && (i + 1) * 4 <= data.size(); ++i) {
    const uint32_t u = uint32_t(b[i * 4]) | (uint32_t(b[i * 4 + 1]) << 8) |
                       (uint32_t(b[i * 4 + 2]) << 16) | (uint32_t(b[i * 4 + 3]) << 24);
    scheme.Slots[size_t(i)] = int32_t(u) < 0 ? 0u : u;
  }
  return true;
}

bool WriteSchemeFile(const std::string &path, const TColorScheme &scheme) {
  std::string data(kSchemeFileSize, '\0');
  for (int i = 0; i < kColorSlots; ++i) {
    const uint32_t v = scheme.Slots[size_t(i)];
    for (int k = 0; k < 4; ++k)
      data[i * 4 + k] = char((v >> (8 * k)) & 0xFF);
  }
  return TryWriteFileAtomic(path, data) == 0;
}

TSchemeTable::TSchemeTable() { Schemes[0] = BuiltInScheme(); }

void TSchemeTable::ReadUserSchemes() {
  for (int i = 1; i <= 3; ++i)
    ReadSchemeFile(ConfigFile(SchemeFileName(i)), Schemes[size_t(i)]);
}

std::optional<TCustomColors> ReadCustomColors(const std::string &path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly))
    return std::nullopt;
  TCustomColors c;
  c.fill(-1);
  // The file is small; anything beyond 64 KiB is not a colour list.
  const QList<QByteArray> lines = f.read(65536).split('\n');
  for (QByteArray line : lines) {
    line = line.trimmed();
    if (line.size() < 7 || !line.startsWith("Color"))
      continue;
    const char letter = line[5];
    if (letter < 'A' || letter > 'P' || line[6] != '=')
      continue;
    bool ok = false;
    const qlonglong v = line.mid(7).toLongLong(&ok, 16);
    if (ok && v >= 0 && v <= 0xFFFFFFFFLL)
      c[size_t(letter - 'A')] = v;
  }
  return c;
}

bool WriteCustomColors(const std::string &path, const TCustomColors &colors) {
  QByteArray out;
  for (int i = 0; i < 16; ++i) {
    if (colors[size_t(i)] < 0)
      continue;
    out += "Color";
    out += char('A' + i);
    out += '=';
    out += QByteArray::number(qulonglong(colors[size_t(i)]), 16).rightJustified(6, '0');
    out += "\r\n";
  }
  return TryWriteFileAtomic(path, out.toStdString()) == 0;
}

QImage HatchImage(const QColor &a, const QColor &b) {
  QImage img(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int m = ((y - x) % 4 + 4) % 4;
      img.setPixel(x, y, (m == 0 || m == 1) ? a.rgb() : b.rgb());
    }
  return img;
}

void THatches::Build(const TColorScheme &s) {
  Via = HatchImage(s.Color(csCopper1), s.Color(csCopper2));
  Cutout1 = HatchImage(s.Color(csCopper1), s.Color(csBackground));
  Cutout2 = HatchImage(s.Color(csCopper2), s.Color(csBackground));
}
