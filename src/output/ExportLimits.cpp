#include "output/ExportLimits.h"

#include <algorithm>
#include <cstdlib>

#include "model/BiText.h"
#include "output/Gerber.h"

namespace {
struct TKind {
  uint8_t Typ;
  const char *De, *En;
};
constexpr TKind kKinds[] = {
    {okTrack, "Leiterbahn", "track"}, {okPad, "Lötauge", "pad"},
    {okSmdPad, "SMD-Pad", "SMD pad"}, {okZone, "Fläche", "zone"},
    {okCircle, "Kreisring", "ring"},  {okText, "Layout-Text", "text"},
    {okLine, "Linie", "line"},        {okFontText, "Font-Text", "font text"},
};

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// How far the copper of the object reaches beyond its points: every size that is added to or
// taken from a coordinate, counted at its magnitude (and twice where the writers double it).
int64_t Reach(const TObjekt &o) {
  const int64_t c = 2 * Abs(o.Clearance);
  switch (o.Typ) {
  case okPad:
    return 2 * Abs(o.Dim1) + 2 * Abs(o.Dim2) + c;
  case okSmdPad:
    return Abs(o.Dim1) + Abs(o.Dim2) + c;
  case okCircle:
    return 2 * Abs(o.Dim1) + 2 * Abs(o.Dim2) + c;
  case okText: {
    int64_t r = 0;
    for (const auto &s : o.Strokes)
      r = std::max(r, Abs(s->Dim3));
    return r + c;
  }
  default:
    return Abs(o.Dim3) + c;
  }
}

// Calls f with every point the object's numbers start from; stops at the first false.
template <class F> bool AllPoints(const TObjekt &o, F f) {
  switch (o.Typ) {
  case okTrack:
  case okZone:
    return std::all_of(o.Points.begin(), o.Points.end(), f);
  case okText:
    return std::all_of(o.Strokes.begin(), o.Strokes.end(), [&](const auto &s) {
      return std::all_of(s->Points.begin(), s->Points.end(), f);
    });
  case okLine:
    return f(TPoint{o.X, o.Y}) && f(TPoint{o.Dim1, o.Dim2});
  default:
    return f(TPoint{o.X, o.Y});
  }
}
} // namespace

void CheckExportable(const TObjekt &obj, size_t index, int32_t width, int32_t height, int64_t extra,
                     const char *whatDe, const char *whatEn) {
  const int64_t reach = Reach(obj) + 2 * Abs(extra);
  TPoint at{obj.X, obj.Y};
  const bool fits = reach <= kMaxExportValue && AllPoints(obj, [&](TPoint p) {
                      at = p;
                      const int64_t x = p.X, y = int64_t(p.Y) + height, mx = int64_t(width) - p.X;
                      return std::max({Abs(x), Abs(y), Abs(mx)}) + reach <= kMaxExportValue;
                    });
  if (fits)
    return;
  std::string de = "Element", en = "object";
  for (const TKind &k : kKinds)
    if (k.Typ == obj.Typ)
      de = k.De, en = k.En;
  const std::string n = std::to_string(index + 1);
  const std::string where = FormatHundredths(at.X) + "; " + FormatHundredths(at.Y) + " mm";
  throw TPlatorixError(TBiText{
      std::string("Die ") + whatDe + "-Datei kann nicht geschrieben werden: " + de + " " + n +
          " der Platine (bei " + where + ") liegt zu weit außerhalb oder ist zu groß, um " +
          "richtig geschrieben zu werden (Grenze ±10 km).",
      std::string("Cannot write the ") + whatEn + " file: " + en + " " + n + " of the board (at " +
          where + ") lies too far out or is too large to be written correctly (limit ±10 km)."});
}
