#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "model/CodePage.h"

TEST(CodePage, ConvertsBothWaysIncludingTheRangeThatDiffersFromLatin1) {
  struct Case {
    std::string cp, utf8;
  } cases[] = {{"abc", "abc"},
               {"\xe4\xf6\xfc\xdf", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"},
               {"\x80", "\xe2\x82\xac"}, // euro sign
               {"\x9f", "\xc5\xb8"},     // Y with diaeresis
               {"\x93q\x94", "\xe2\x80\x9cq\xe2\x80\x9d"},
               {"\x81", "\xc2\x81"}}; // unassigned: the control character of the same number
  for (const auto &c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp);
  }
  EXPECT_EQ(Utf8ToCp1252("\xe4\xb8\xad"), "?");     // no Windows-1252 form
  EXPECT_EQ(Utf8ToCp1252("a\xc3"), "a?");           // cut sequence
  EXPECT_EQ(Utf8ToCp1252("\xef\xbf\xbd"), "?");     // the replacement character has no byte
  EXPECT_EQ(Utf8ToCp1252("\xf0\x9f\x98\x80"), "?"); // beyond the basic plane
}

TEST(CodePage, EachByteHasOneCharacterAndComesBackUnchanged) {
  struct Case {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {{0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
               {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
               {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
               {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF}, {0x00, 0x0000}};
  for (const Case &c : cases)
    EXPECT_EQ(int(Cp1252ToUnicode(c.byte)), int(c.unicode)) << int(c.byte);
  // Texts read from a file keep every byte through the text shown and typed at the window.
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += char(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  // The per-byte table and the string conversion agree.
  for (int b = 0x80; b < 0xA0; ++b) {
    const std::string utf8 = Cp1252ToUtf8(std::string(1, char(b)));
    const char16_t u = Cp1252ToUnicode(static_cast<unsigned char>(b));
    const std::string expected =
        u < 0x800 ? std::string{char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F))}
                  : std::string{char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)),
                                char(0x80 | (u & 0x3F))};
    EXPECT_EQ(utf8, expected) << b;
  }
}

// File names are checked and shown with these; they must judge and repair bytes exactly as the
// Qt side of the program (the editor) does, or a name would be refused by one and taken by the
// other, or shown differently.
TEST(CodePage, Utf8CheckAndRepairAgreeWithQt) {
  const std::string cases[] = {"plain",
                               "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", // 2, 3 and 4 bytes
                               "\xef\xbf\xbf",                         // last of the plane
                               "\xf4\x8f\xbf\xbf",                     // U+10FFFF
                               "\xff",
                               "a\xc3", // cut at the end
                               "\xc3x", // cut by a letter
                               "\xe2\x82",
                               "\xe2\x82x",
                               "\xf0\x9f\x98",
                               "\xed\xa0\x80",         // surrogate
                               "\xc0\x80",             // overlong NUL
                               "\xe0\x80\x80",         // overlong
                               "\xf4\x90\x80\x80",     // past U+10FFFF
                               "\xf8\x88\x80\x80\x80", // five-byte form
                               "\x80\x80",             // lone continuations
                               "\xe2\x28\xa1",
                               "\xe2\x82\xe2\x82\xac"}; // a cut sequence before a whole one
  for (const std::string &c : cases) {
    const QByteArray bytes = QByteArray::fromStdString(c);
    EXPECT_EQ(IsValidUtf8(c), QByteArrayView(bytes).isValidUtf8()) << c;
    EXPECT_EQ(Utf8Repaired(c), QString::fromUtf8(bytes).toUtf8().toStdString()) << c;
  }
}
