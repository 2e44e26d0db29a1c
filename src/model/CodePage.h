#pragma once
// Windows-1252, the code page of every text the layout and macro files hold. The core keeps
// texts as these bytes; what is shown, typed or written as JSON is Unicode. One table serves
// every direction: bytes 0x80..0x9F differ from Latin-1 (the euro sign, typographic quotes,
// dashes, ...); the five unassigned ones there stand for the control characters of the same
// number, as the code page itself maps them, so every byte survives a round trip.

#include <string>

// The Unicode character of one Windows-1252 byte.
char16_t Cp1252ToUnicode(unsigned char byte);
std::string Cp1252ToUtf8(const std::string &bytes);
// Characters without a Windows-1252 form and malformed UTF-8 bytes become '?'.
std::string Utf8ToCp1252(const std::string &utf8);

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short.
bool IsValidUtf8(const std::string &bytes);
// The bytes with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD,
// one replacement character per byte (for showing a name that is not UTF-8).
std::string Utf8Repaired(const std::string &bytes);
