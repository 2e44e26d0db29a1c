// Legacy texts are drawn from their Windows-1252 bytes.

#include <gtest/gtest.h>

#include <QString>

#include "view/Drawers.h"

TEST(DrawersText, LegacyTextBytesBecomeTheirCodePageCharacters) {
  struct Case {
    std::string bytes;
    QString text;
  } cases[] = {
      {"", QString()},
      {"R1 10k", QStringLiteral("R1 10k")},
      {"\x80 5", QString(QChar(0x20AC)) + " 5"},                                   // euro sign
      {"\xe4\xf6\xfc\xdf", QString::fromUtf8("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f")}, // Latin-1 range
      {"\x93x\x94\x96", QString(QChar(0x201C)) + "x" + QChar(0x201D) + QChar(0x2013)},
      {"\x81\x9f", QString(QChar(0x0081)) + QChar(0x0178)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Cp1252ToQString(c.bytes), c.text) << c.bytes;
}
