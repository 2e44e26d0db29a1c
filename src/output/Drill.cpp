// Excellon writer. Header: M48, a format comment that tells readers the digit counts (the
// unit line alone leaves them guessing), unit and zero mode, the tool table; then the holes
// tool by tool in board list order, and M30.

#include "output/Drill.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_set>
#include <vector>

#include "output/ExportLimits.h"
#include "output/OutputFile.h"

namespace {
constexpr const char *kEol = "\r\n";

// num / den rounded to the nearest integer, halves to the even neighbour; den > 0.
int64_t RoundDiv(int64_t num, int64_t den) {
  int64_t q = num / den, r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  if (2 * r > den || (2 * r == den && (q & 1)))
    ++q;
  return q;
}

int64_t Pow10(int n) {
  int64_t p = 1;
  while (n-- > 0)
    p *= 10;
  return p;
}

// A length in 1/100 mm as an integer count of the file's smallest unit.
int64_t ToFileUnits(int64_t v, const TDrillOptions &o) {
  if (!o.Zoll) // mm: v / 100 mm = v * 10^dec / 100 units
    return o.Nachkomma >= 2 ? v * Pow10(o.Nachkomma - 2) : RoundDiv(v, Pow10(2 - o.Nachkomma));
  // inch: v / 2540 inch = v * 10^dec / 2540 units
  return RoundDiv(v * Pow10(o.Nachkomma), 2540);
}

std::string Number(int64_t units, const TDrillOptions &o) {
  std::string s;
  uint64_t a = units < 0 ? uint64_t(0) - uint64_t(units) : uint64_t(units);
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, a);
  std::string digits(buf, r.ptr);
  if (!o.NullenEntfernen) {
    const size_t width = size_t(std::max(1, o.Vorkomma + o.Nachkomma));
    if (digits.size() < width)
      digits.insert(0, width - digits.size(), '0');
  }
  if (units < 0)
    s += '-';
  return s + digits;
}

// Tool diameter with a decimal point: mm with 3 decimals, inch with 4.
std::string Diameter(int64_t d, bool inch) {
  const int dec = inch ? 4 : 3;
  const int64_t units = inch ? RoundDiv(d * Pow10(dec), 2540) : d * Pow10(dec - 2);
  const int64_t p = Pow10(dec);
  std::string frac = std::to_string(units % p);
  frac.insert(0, size_t(dec) - frac.size(), '0');
  return std::to_string(units / p) + "." + frac;
}

struct THole {
  int64_t X, Y;
};
} // namespace

void ApplyDrillUnit(TDrillOptions &o, bool inch) {
  o.Zoll = inch;
  o.Vorkomma = 3;
  o.Nachkomma = inch ? 3 : 2;
}

std::string DrillFile(const TBoardSettings &board, const TObjektList &objects,
                      const TDrillOptions &o) {
  // Diameter -> holes in list order; the map keeps the tools in ascending diameter.
  std::map<int64_t, std::vector<THole>> tools;
  std::unordered_set<const TObjekt *> drilled;
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto &obj = objects[i];
    if (obj->Typ != okPad || obj->Dim2 <= 0)
      continue;
    // Past this check the hole's numbers, mirrored or not, are exact in 64 bits and fit the
    // file; an object that cannot be written is refused by name.
    CheckExportable(*obj, i, board.Width, board.Height, 0, "Bohr", "drill");
    // The twin of a through-plated pad shares the hole of the one drilled before it.
    if (obj->Partner && drilled.count(obj->Partner))
      continue;
    drilled.insert(obj.get());
    const int64_t x = o.VonSeite2 ? int64_t(board.Width) - obj->X : int64_t(obj->X);
    tools[2 * int64_t(obj->Dim2)].push_back(THole{x, int64_t(obj->Y) + board.Height});
  }

  std::string s;
  auto line = [&s](const std::string &l) {
    s += l;
    s += kEol;
  };
  line("M48");
  line(";FILE_FORMAT=" + std::to_string(o.Vorkomma) + ":" + std::to_string(o.Nachkomma));
  line(std::string(o.Zoll ? "INCH" : "METRIC") + (o.NullenEntfernen ? ",TZ" : ",LZ"));
  int n = 1;
  for (const auto &[d, holes] : tools)
    line("T" + std::to_string(n++) + "C" + Diameter(d, o.Zoll));
  line("%");
  n = 1;
  for (const auto &[d, holes] : tools) {
    line("T" + std::to_string(n++));
    for (const THole &h : holes)
      line("X" + Number(ToFileUnits(h.X, o), o) + "Y" + Number(ToFileUnits(h.Y, o), o));
  }
  line("M30");
  return s;
}

void ExportDrill(const std::string &path, const TBoardSettings &board, const TObjektList &objects,
                 const TDrillOptions &o) {
  SaveOutputFile(path, DrillFile(board, objects, o));
}
