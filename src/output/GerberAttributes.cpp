#include "output/GerberAttributes.h"

#include <cstdio>

namespace {
constexpr const char *kEol = "\r\n";

// Days since 1970-01-01 to a proleptic Gregorian date (valid for every 64-bit day count the
// attributes will ever see).
void CivilFromDays(int64_t z, int64_t &y, unsigned &m, unsigned &d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2)
    ++y;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

std::string FormatAttributeTime(const TAttributeTime &t) {
  const int64_t local = t.UnixTime + t.UtcOffset;
  const int64_t days = FloorDiv(local, 86400);
  const int64_t secs = local - days * 86400;
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  const int32_t off = t.UtcOffset < 0 ? -t.UtcOffset : t.UtcOffset;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", (long long)y, m, d,
                int(secs / 3600), int(secs / 60 % 60), int(secs % 60), t.UtcOffset < 0 ? '-' : '+',
                int(off / 3600), int(off / 60 % 60));
  return buf;
}

TFileAttributes CommonFileAttributes(const TAttributeTime &when) {
  return TFileAttributes{{"GenerationSoftware,Platorix,Platorix,4.0",
                          "CreationDate," + FormatAttributeTime(when), "SameCoordinates"}};
}

std::string WithGerberAttributes(const std::string &gerber, const TFileAttributes &a) {
  std::string s;
  for (const auto &attr : a.Attributes)
    s += "%TF." + attr + "*%" + kEol;
  return s + gerber;
}

std::string WithDrillAttributes(const std::string &drill, const TFileAttributes &a) {
  const size_t eol = drill.find(kEol);
  const size_t at = eol == std::string::npos ? 0 : eol + 2;
  std::string lines;
  for (const auto &attr : a.Attributes)
    lines += "; #@! TF." + attr + kEol;
  std::string s = drill;
  s.insert(at, lines);
  return s;
}
