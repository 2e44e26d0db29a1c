#include "routing/RegionTests.h"

#include <algorithm>
#include <cstdint>

namespace {

// Cross product of (b - a) and (p - a), in 64 bits.
int64_t Cross(TPoint a, TPoint b, TPoint p) {
  return (int64_t(b.X) - a.X) * (int64_t(p.Y) - a.Y) - (int64_t(p.X) - a.X) * (int64_t(b.Y) - a.Y);
}

bool OnSegment(TPoint a, TPoint b, TPoint p) {
  if (Cross(a, b, p) != 0)
    return false;
  return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
         p.Y <= std::max(a.Y, b.Y);
}

bool InBox(const TRect &r, TPoint p) {
  return r.Left < p.X && p.X < r.Right && r.Top < p.Y && p.Y < r.Bottom;
}

// Does some vertex of a lie strictly inside b? Only vertices inside b's box are tried, and at most
// a bounded number of them, so a miss costs little.
bool SomeVertexInside(const TRegion &a, const TRegion &b) {
  const TRect box = b.Bounds();
  int tried = 0;
  for (const auto &c : a.Contours())
    for (const TPoint &p : c) {
      if (!InBox(box, p))
        continue;
      if (StrictlyInside(b, p))
        return true;
      if (++tried >= 24)
        return false;
    }
  return false;
}

} // namespace

bool StrictlyInside(const TRegion &r, TPoint p) {
  int winding = 0;
  for (const auto &c : r.Contours()) {
    const size_t n = c.size();
    for (size_t k = 0; k < n; ++k) {
      const TPoint a = c[k], b = c[(k + 1) % n];
      if (OnSegment(a, b, p))
        return false;
      if (a.Y <= p.Y) {
        if (b.Y > p.Y && Cross(a, b, p) > 0)
          ++winding;
      } else if (b.Y <= p.Y && Cross(a, b, p) < 0) {
        --winding;
      }
    }
  }
  return winding != 0;
}

bool RegionsShareArea(const TRegion &a, const TRegion &b) {
  if (a.IsEmpty() || b.IsEmpty() || !RectsOverlap(a.Bounds(), b.Bounds()))
    return false;
  if (SomeVertexInside(a, b) || SomeVertexInside(b, a))
    return true;
  return a.Intersects(b);
}
