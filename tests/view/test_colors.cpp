// Colour schemes, their files and the hatch patterns.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "view/ColorScheme.h"

namespace {
std::string Tmp(const char *name) { return QDir(PLATORIX_TEST_TMP).filePath(name).toStdString(); }
} // namespace

TEST(ColorScheme, SchemeFilesRoundTripAndSanitise) {
  TColorScheme s = BuiltInScheme();
  EXPECT_EQ(s.Color(csCopper2), QColor(0, 186, 0));
  EXPECT_EQ(s.Color(csSilk2), QColor(225, 215, 4));
  const std::string path = Tmp("C_USER1.DAT");
  ASSERT_TRUE(WriteSchemeFile(path, s));
  EXPECT_EQ(QFile(QString::fromStdString(path)).size(), 36);
  TColorScheme back;
  ASSERT_TRUE(ReadSchemeFile(path, back));
  EXPECT_EQ(back, s);

  // A system-colour reference (negative) reads as black; a short file keeps the other slots.
  QByteArray bytes(8, '\0');
  bytes[0] = char(0x0F);
  bytes[3] = char(0x80);
  bytes[4] = char(0x11);
  {
    QFile f(QString::fromStdString(Tmp("short.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  TColorScheme part = BuiltInScheme();
  ASSERT_TRUE(ReadSchemeFile(Tmp("short.dat"), part));
  EXPECT_EQ(part.Slots[0], 0u);
  EXPECT_EQ(part.Slots[1], 0x11u);
  EXPECT_EQ(part.Slots[2], BuiltInScheme().Slots[2]);
  EXPECT_FALSE(ReadSchemeFile(Tmp("nonexistent.dat"), part));

  // User schemes start black.
  TSchemeTable table;
  EXPECT_EQ(table.Schemes[1].Slots, (std::array<uint32_t, 9>{}));
  EXPECT_EQ(SchemeFileName(1), "C_USER1.DAT");
}

TEST(ColorScheme, CustomColoursFileLineForm) {
  TCustomColors c;
  c.fill(-1);
  c[0] = 0xFF;
  c[2] = 0x123456;
  const std::string path = Tmp("COLORS.DAT");
  ASSERT_TRUE(WriteCustomColors(path, c));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("ColorA=0000ff\r\nColorC=123456\r\n"));
  const auto back = ReadCustomColors(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);
  EXPECT_FALSE(ReadCustomColors(Tmp("nope.dat")).has_value());
}

// Diagonal stripes two pixels wide from top left to bottom right: A (red) where (y - x) mod 4 is
// 0 or 1, B (blue) elsewhere; the last row and column continue into the first, so tiles join.
TEST(ColorScheme, HatchPatternTilesInTwoPixelStripes) {
  const char *const expected[8] = {
      "ABBAABBA", //
      "AABBAABB", //
      "BAABBAAB", //
      "BBAABBAA", //
      "ABBAABBA", //
      "AABBAABB", //
      "BAABBAAB", //
      "BBAABBAA", //
  };
  const QImage h = HatchImage(Qt::red, Qt::blue);
  ASSERT_EQ(h.size(), QSize(8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(QColor(h.pixel(x, y)), expected[y][x] == 'A' ? QColor(Qt::red) : QColor(Qt::blue))
          << x << "," << y;
}
