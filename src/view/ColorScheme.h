#pragma once
// The nine colour slots of the view, the built-in scheme, the user-scheme files
// ("C_USER1.DAT".."C_USER3.DAT", nine 32-bit little-endian 0x00BBGGRR values), the colour
// picker's custom colours ("COLORS.DAT") and the three 8x8 hatch patterns derived from a scheme.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum TColorSlot : int {
  csBackground = 0,
  csGrid = 1,
  csCopper1 = 2,
  csSilk1 = 3,
  csCopper2 = 4,
  csSilk2 = 5,
  csSpare6 = 6,
  csConnection = 7,
  csSpare8 = 8,
};
constexpr int kColorSlots = 9;
constexpr int kSchemeFileSize = 36;

// Windows colour value 0x00BBGGRR <-> QColor. Inline: every drawn object asks for its colour.
inline QColor WinColor(uint32_t v) {
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
uint32_t ToWinColor(const QColor &c);

struct TColorScheme {
  std::array<uint32_t, kColorSlots> Slots{};
  QColor Color(int slot) const { return WinColor(Slots[size_t(slot)]); }
  // Colour of a layer 1..4; black for any other layer.
  QColor LayerColor(int layer) const {
    static constexpr int kSlot[5] = {-1, csCopper1, csSilk1, csCopper2, csSilk2};
    if (layer < 1 || layer > 4)
      return Qt::black;
    return Color(kSlot[layer]);
  }
  friend bool operator==(const TColorScheme &, const TColorScheme &) = default;
};

TColorScheme BuiltInScheme();

// The file of user scheme 1..3 (or 0, written but never read).
std::string SchemeFileName(int index);
// Reads a scheme file over `scheme`: values present replace the slots (negative values, system
// colour references, become black); slots beyond a short file keep their value. False when the
// file cannot be read.
bool ReadSchemeFile(const std::string &path, TColorScheme &scheme);
bool WriteSchemeFile(const std::string &path, const TColorScheme &scheme);

// The four schemes: 0 built in, 1..3 user schemes (black until their file is read).
struct TSchemeTable {
  std::array<TColorScheme, 4> Schemes{};
  TSchemeTable();
  // Reads the three user-scheme files from the config folder.
  void ReadUserSchemes();
};

// Custom colours of the colour picker: 16 values, -1 where the file has no line.
using TCustomColors = std::array<int64_t, 16>;
std::optional<TCustomColors> ReadCustomColors(const std::string &path);
bool WriteCustomColors(const std::string &path, const TCustomColors &colors);

// 8x8 pattern: colour A where (y - x) mod 4 is 0 or 1, B elsewhere.
QImage HatchImage(const QColor &a, const QColor &b);

struct THatches {
  QImage Via;     // copper 1 / copper 2: through-plated pads
  QImage Cutout1; // copper 1 / background: keep-out areas of side 1
  QImage Cutout2; // copper 2 / background: keep-out areas of side 2
  void Build(const TColorScheme &s);
};

// Fixed photoview colours.
struct TPhotoColors {
  static QColor Board() { return QColor(40, 140, 40); }
  static QColor Copper() { return QColor(24, 194, 40); }
  static QColor Silk() { return QColor(240, 240, 240); }
  static QColor FarSide(bool groundPlane) {
    return groundPlane ? QColor(20, 170, 20) : QColor(30, 126, 30);
  }
};

// Selection colours.
inline QColor SelectedColor() { return QColor(255, 0, 255); }
inline QColor SelectedOtherSideColor() { return QColor(160, 0, 160); }
