#include "StarterLibrary.h"

#include <cstdio>

#include "model/Rounding.h"

namespace {
TObjekt &Append(TFootprint &f, std::unique_ptr<TObjekt> o) {
  o->Clearance = kDefaultClearance;
  f.Objects.push_back(std::move(o));
  return *f.Objects.back();
}
} // namespace

void AddPad(TFootprint &f, TPoint centre, int32_t diameter, int32_t drill, uint8_t shape) {
  Append(f, NewPad(centre, rnd(diameter / 2.0), rnd(drill / 2.0), kThtLayer, shape));
}

void AddSmdPad(TFootprint &f, TPoint centre, int32_t width, int32_t height) {
  Append(f, NewSmdPad(centre, width, height, kSmdLayer));
}

void AddSilkLine(TFootprint &f, const std::vector<TPoint> &points) {
  TObjekt &t = Append(f, NewTrack(kSilkWidth, kSilkLayer));
  for (TPoint p : points)
    AddPoint(t, p);
}

void AddSilkRect(TFootprint &f, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  AddSilkLine(f, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

void AddSilkArc(TFootprint &f, TPoint centre, int32_t radius, int32_t start, int32_t stop) {
  TObjekt &c =
      Append(f, NewCircle(centre, radius + kSilkWidth / 2, radius - kSilkWidth / 2, 1, kSilkLayer));
  c.Angle = start;
  c.Dim3 = stop;
}

void AddSilkDot(TFootprint &f, TPoint centre, int32_t radius) {
  Append(f, NewCircle(centre, radius, 0, 1, kSilkLayer));
}

void AddSilkPlus(TFootprint &f, TPoint c, int32_t arm) {
  AddSilkLine(f, {{c.X - arm, c.Y}, {c.X + arm, c.Y}});
  AddSilkLine(f, {{c.X, c.Y - arm}, {c.X, c.Y + arm}});
}

std::string Mm(int32_t units, char separator) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", units / 100.0);
  std::string s = buf;
  // 2.50 -> 2.5 and 5.00 -> 5.0; one decimal always stays, as measures are written.
  if (s.back() == '0')
    s.pop_back();
  for (char &ch : s)
    if (ch == '.')
      ch = separator;
  return s;
}

std::vector<TFootprint> StarterLibrary() {
  std::vector<TFootprint> all;
  AddIcParts(all);
  AddConnectorParts(all);
  AddDiscreteParts(all);
  return all;
}
