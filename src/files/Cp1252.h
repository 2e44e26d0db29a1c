#pragma once
// Windows-1252 <-> UTF-8. Texts in layout and macro files are Windows-1252 bytes; everything
// shown or written as JSON is UTF-8. The positions 0x80..0x9F differ from Latin-1; the five
// unassigned ones there map to U+FFFD.

#include <string>

std::string Cp1252ToUtf8(const std::string &s);
// Characters without a Windows-1252 form (and malformed UTF-8 bytes) become '?'.
std::string Utf8ToCp1252(const std::string &s);
