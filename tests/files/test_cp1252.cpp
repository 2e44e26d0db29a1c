#include <gtest/gtest.h>

#include "files/Cp1252.h"

TEST(Cp1252, ConvertsBothWaysIncludingTheRangeThatDiffersFromLatin1) {
  struct Case {
    std::string cp, utf8;
  } cases[] = {{"abc", "abc"},
               {"\xe4\xf6\xfc\xdf", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"},
               {"\x80", "\xe2\x82\xac"}, // euro sign
               {"\x9f", "\xc5\xb8"},     // Y with diaeresis
               {"\x93q\x94", "\xe2\x80\x9cq\xe2\x80\x9d"}};
  for (const auto &c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp);
  }
  EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xef\xbf\xbd"); // unassigned
  EXPECT_EQ(Utf8ToCp1252("\xe4\xb8\xad"), "?");    // no Windows-1252 form
  EXPECT_EQ(Utf8ToCp1252("a\xc3"), "a?");          // cut sequence
}
