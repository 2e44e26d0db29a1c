#include "model/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include <polyclipping/clipper.hpp>

#include "model/Rounding.h"

namespace CL = ClipperLib;

namespace {

// Largest chord sagitta of curved figures, in units of the region's frame.
constexpr double kSagitta = 0.25;
CL::Path ToPath(const TRegion::TContour &c) {
  CL::Path p;
  p.reserve(c.size());
  for (const TPoint &q : c)
    p.emplace_back(q.X, q.Y);
  return p;
}

void AppendPaths(CL::Paths &out, const std::vector<TRegion::TContour> &contours) {
  out.reserve(out.size() + contours.size());
  for (const auto &c : contours)
    out.push_back(ToPath(c));
}

std::vector<TRegion::TContour> FromPaths(const CL::Paths &paths) {
  std::vector<TRegion::TContour> out;
  out.reserve(paths.size());
  for (const CL::Path &p : paths) {
    if (p.size() < 3)
      continue;
    TRegion::TContour c;
    c.reserve(p.size());
    // Offsets near the ends of the 32-bit range stop there.
    auto clamp = [](CL::cInt v) {
      return static_cast<int32_t>(std::clamp<CL::cInt>(v, INT32_MIN, INT32_MAX));
    };
    for (const CL::IntPoint &q : p)
      c.push_back(TPoint{clamp(q.X), clamp(q.Y)});
    out.push_back(std::move(c));
  }
  return out;
}

// Twice the signed area (positive = counter-clockwise in a y-up frame).
__int128 DoubleArea(const TRegion::TContour &c) {
  __int128 a = 0;
  const size_t n = c.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    a += __int128(int64_t(c[j].X) * c[i].Y) - __int128(int64_t(c[i].X) * c[j].Y);
  return a;
}

// Removes consecutive repeated points, also across the closing edge.
void DropRepeats(TRegion::TContour &c) {
  c.erase(std::unique(c.begin(), c.end()), c.end());
  while (c.size() > 1 && c.front() == c.back())
    c.pop_back();
}

TRect BoundsOf(const std::vector<TRegion::TContour> &contours) {
  if (contours.empty())
    return TRect{};
  TRect r{contours[0][0].X, contours[0][0].Y, contours[0][0].X, contours[0][0].Y};
  for (const auto &c : contours)
    for (const TPoint &p : c) {
      r.Left = std::min(r.Left, p.X);
      r.Right = std::max(r.Right, p.X);
      r.Top = std::min(r.Top, p.Y);
      r.Bottom = std::max(r.Bottom, p.Y);
    }
  return r;
}

bool BoxInside(const TRect &inner, const TRect &outer) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
         inner.Bottom <= outer.Bottom;
}

// Rounded-corner outline: four quarter ellipses of radii rx, ry around the corner centres of
// the rectangle l..r x b..t, counter-clockwise. The quarter offsets are computed once and
// mirrored, so the figure is exactly symmetric and hits its extreme points.
TRegion::TContour RoundedOutline(double l, double b, double r, double t, double rx, double ry) {
  const int quarter = TRegion::SegmentsForRadius(std::max(rx, ry)) / 4;
  std::vector<double> dx(quarter + 1), dy(quarter + 1);
  for (int j = 0; j <= quarter; ++j) {
    const double a = std::numbers::pi / 2 * j / quarter;
    dx[j] = j == quarter ? 0.0 : rx * std::cos(a);
    dy[j] = j == 0 ? 0.0 : ry * std::sin(a);
  }
  const double xl = l + rx, xr = r - rx, yb = b + ry, yt = t - ry;
  TRegion::TContour c;
  c.reserve(4 * (quarter + 1));
  auto put = [&c](double x, double y) { c.push_back(TPoint{rnd(x), rnd(y)}); };
  for (int j = 0; j <= quarter; ++j) // bottom right: -90 .. 0 degrees
    put(xr + dx[quarter - j], yb - dy[quarter - j]);
  for (int j = 0; j <= quarter; ++j) // top right: 0 .. 90
    put(xr + dx[j], yt + dy[j]);
  for (int j = 0; j <= quarter; ++j) // top left: 90 .. 180
    put(xl - dx[quarter - j], yt + dy[quarter - j]);
  for (int j = 0; j <= quarter; ++j) // bottom left: 180 .. 270
    put(xl - dx[j], yb - dy[j]);
  DropRepeats(c);
  return c;
}

} // namespace

// A contour whose turns all go the same way (straight runs allowed, no reversals) and that winds
// exactly once around is convex and simple: it can be kept without the clipping library. With
// every turn below half a revolution, the edge direction's x sign changes twice per winding.
bool IsConvexSimple(const TPoint *c, size_t n) {
  int turn = 0, firstSign = 0, lastSign = 0, changes = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1, k = j + 1 == n ? 0 : j + 1;
    const TPoint &a = c[i], &b = c[j], &d = c[k];
    const int64_t ex = int64_t(b.X) - a.X, ey = int64_t(b.Y) - a.Y;
    const int64_t fx = int64_t(d.X) - b.X, fy = int64_t(d.Y) - b.Y;
    const __int128 cross = __int128(ex) * fy - __int128(ey) * fx;
    if (cross == 0) {
      if (__int128(ex) * fx + __int128(ey) * fy < 0)
        return false; // the outline doubles back on itself
    } else {
      const int s = cross > 0 ? 1 : -1;
      if (turn == 0)
        turn = s;
      else if (s != turn)
        return false;
    }
    if (ex != 0) {
      const int s = ex > 0 ? 1 : -1;
      if (firstSign == 0)
        firstSign = s;
      else if (s != lastSign)
        ++changes;
      lastSign = s;
    }
  }
  if (lastSign != firstSign)
    ++changes;
  return turn != 0 && changes == 2;
}

int TRegion::SegmentsForRadius(double r) {
  if (!(r > 0.0))
    return 4;
  int n = 4;
  if (r > kSagitta)
    n = static_cast<int>(std::ceil(std::numbers::pi / std::acos(1.0 - kSagitta / r)));
  n = (n + 3) / 4 * 4;
  return std::clamp(n, 4, 1 << 16);
}

void TRegion::SetContours(std::vector<TContour> &&contours) {
  Contours_ = std::move(contours);
  Bounds_ = BoundsOf(Contours_);
}

TRegion TRegion::FromPolygon(const std::vector<TPoint> &points) {
  TRegion g;
  TContour c(points);
  DropRepeats(c);
  if (c.size() < 3)
    return g;
  const __int128 a = DoubleArea(c);
  if (a != 0 && IsConvexSimple(c.data(), c.size())) {
    if (a < 0)
      std::reverse(c.begin(), c.end());
    std::vector<TContour> one;
    one.push_back(std::move(c));
    g.SetContours(std::move(one));
    return g;
  }
  CL::Paths out;
  CL::SimplifyPolygon(ToPath(c), out, CL::pftNonZero);
  g.SetContours(FromPaths(out));
  return g;
}

TRegion TRegion::FromRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TRect r{x1, y1, x2, y2};
  NormalizeRect(r);
  TRegion g;
  if (r.Left == r.Right || r.Top == r.Bottom)
    return g;
  std::vector<TContour> one{
      TContour{{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}}};
  g.Contours_ = std::move(one);
  g.Bounds_ = r;
  return g;
}

TRegion TRegion::FromEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TRect r{x1, y1, x2, y2};
  NormalizeRect(r);
  TRegion g;
  if (r.Left == r.Right || r.Top == r.Bottom)
    return g;
  const double rx = (double(r.Right) - r.Left) / 2, ry = (double(r.Bottom) - r.Top) / 2;
  TContour c = RoundedOutline(r.Left, r.Top, r.Right, r.Bottom, rx, ry);
  if (c.size() < 3 || DoubleArea(c) == 0)
    return g;
  std::vector<TContour> one;
  one.push_back(std::move(c));
  g.SetContours(std::move(one));
  return g;
}

TRegion TRegion::FromRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipseW,
                               int32_t ellipseH) {
  TRect r{x1, y1, x2, y2};
  NormalizeRect(r);
  const double w = double(r.Right) - r.Left, h = double(r.Bottom) - r.Top;
  const double rx = std::min(std::fabs(double(ellipseW)) / 2, w / 2);
  const double ry = std::min(std::fabs(double(ellipseH)) / 2, h / 2);
  if (rx <= 0.0 || ry <= 0.0)
    return FromRect(r);
  TRegion g;
  TContour c = RoundedOutline(r.Left, r.Top, r.Right, r.Bottom, rx, ry);
  if (c.size() < 3 || DoubleArea(c) == 0)
    return g;
  std::vector<TContour> one;
  one.push_back(std::move(c));
  g.SetContours(std::move(one));
  return g;
}

TRegion TRegion::FromRing(const TRect &outerRect, const TRect &innerRect) {
  TRegion outer = FromEllipse(outerRect.Left, outerRect.Top, outerRect.Right, outerRect.Bottom);
  TRegion inner = FromEllipse(innerRect.Left, innerRect.Top, innerRect.Right, innerRect.Bottom);
  TRect o = outerRect, i = innerRect;
  NormalizeRect(o);
  NormalizeRect(i);
  // Two near-circles about nearly the same centre with a few units between them: their
  // polygons cannot meet, so the inner one is simply the hole.
  const int64_t gap = std::min({int64_t(i.Left) - o.Left, int64_t(o.Right) - i.Right,
                                int64_t(i.Top) - o.Top, int64_t(o.Bottom) - i.Bottom});
  const auto round = [](const TRect &r) { return std::abs(r.Width() - r.Height()) <= 1; };
  const int64_t offX = std::abs((int64_t(o.Left) + o.Right) - (int64_t(i.Left) + i.Right));
  const int64_t offY = std::abs((int64_t(o.Top) + o.Bottom) - (int64_t(i.Top) + i.Bottom));
  if (!outer.IsEmpty() && !inner.IsEmpty() && gap >= 4 && round(o) && round(i) && offX <= 1 &&
      offY <= 1) {
    TContour hole = std::move(inner.Contours_[0]);
    std::reverse(hole.begin(), hole.end());
    outer.Contours_.push_back(std::move(hole));
    return outer;
  }
  return outer.Subtract(inner);
}

void TRegion::Clip(int clipType, const TRegion &other) {
  CL::Paths subject, clip, out;
  AppendPaths(subject, Contours_);
  AppendPaths(clip, other.Contours_);
  CL::Clipper c;
  c.AddPaths(subject, CL::ptSubject, true);
  c.AddPaths(clip, CL::ptClip, true);
  c.Execute(static_cast<CL::ClipType>(clipType), out, CL::pftNonZero, CL::pftNonZero);
  SetContours(FromPaths(out));
}

TRegion &TRegion::Unite(const TRegion &other) {
  if (other.IsEmpty())
    return *this;
  if (IsEmpty()) {
    *this = other;
    return *this;
  }
  if (RectsApart(Bounds_, other.Bounds_)) {
    Contours_.insert(Contours_.end(), other.Contours_.begin(), other.Contours_.end());
    Bounds_ = UnionRect(Bounds_, other.Bounds_);
    return *this;
  }
  Clip(CL::ctUnion, other);
  return *this;
}

TRegion &TRegion::Intersect(const TRegion &other) {
  if (IsEmpty())
    return *this;
  if (other.IsEmpty() || !RectsOverlap(Bounds_, other.Bounds_)) {
    *this = TRegion();
    return *this;
  }
  Clip(CL::ctIntersection, other);
  return *this;
}

TRegion &TRegion::Subtract(const TRegion &other) {
  if (IsEmpty() || other.IsEmpty() || !RectsOverlap(Bounds_, other.Bounds_))
    return *this;
  Clip(CL::ctDifference, other);
  return *this;
}

std::vector<TRegion::TContour> TRegion::UniteContours(std::vector<TContour> &&contours) {
  // Each clean region winds once around its inside, so the nonzero fill of all contours
  // together is their union.
  // One path buffer for all: the clipping library copies each contour into its own edges.
  CL::Clipper c;
  CL::Path path;
  for (const TContour &k : contours) {
    path.clear();
    for (const TPoint &q : k)
      path.emplace_back(q.X, q.Y);
    c.AddPath(path, CL::ptSubject, true);
  }
  CL::Paths out;
  c.Execute(CL::ctUnion, out, CL::pftNonZero, CL::pftNonZero);
  return FromPaths(out);
}

TRegion TRegion::Grown(int32_t delta) const {
  if (IsEmpty() || delta == 0)
    return *this;
  CL::Paths in, out;
  AppendPaths(in, Contours_);
  CL::ClipperOffset off(2.0, kSagitta);
  off.AddPaths(in, CL::jtRound, CL::etClosedPolygon);
  off.Execute(out, delta);
  TRegion g;
  g.SetContours(FromPaths(out));
  return g;
}

TRegion &TRegion::Translate(int32_t dx, int32_t dy) {
  if (IsEmpty())
    return *this;
  for (auto &c : Contours_)
    for (TPoint &p : c) {
      p.X += dx;
      p.Y += dy;
    }
  Bounds_.Left += dx;
  Bounds_.Right += dx;
  Bounds_.Top += dy;
  Bounds_.Bottom += dy;
  return *this;
}

namespace {

enum TPlace { plOutside, plBoundary, plInside };

// Where the point (px, py) / scale lies: winding number over all contours (nonzero = inside),
// or on an edge. The scale of 2 lets the centre of a rectangle with odd sides be tested exactly.
TPlace PlaceOf(const std::vector<TRegion::TContour> &contours, int64_t px, int64_t py,
               int64_t scale) {
  int winding = 0;
  for (const TRegion::TContour &c : contours) {
    const size_t n = c.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const int64_t ax = c[j].X * scale, ay = c[j].Y * scale;
      const int64_t bx = c[i].X * scale, by = c[i].Y * scale;
      const __int128 cross = __int128(bx - ax) * (py - ay) - __int128(px - ax) * (by - ay);
      if (cross == 0 && px >= std::min(ax, bx) && px <= std::max(ax, bx) &&
          py >= std::min(ay, by) && py <= std::max(ay, by))
        return plBoundary;
      if (ay <= py) {
        if (by > py && cross > 0)
          ++winding;
      } else if (by <= py && cross < 0) {
        --winding;
      }
    }
  }
  return winding != 0 ? plInside : plOutside;
}

// Does the segment a-b pass through the open rectangle (not just along or onto its border)?
// The parameter range of the segment inside each open slab is bounded by fractions, compared
// exactly.
bool SegmentCrossesOpenRect(TPoint a, TPoint b, const TRect &r) {
  // Lower bound lo = loN / loD (0 to start, inclusive), upper bound hi = hiN / hiD (1).
  __int128 loN = 0, loD = 1, hiN = 1, hiD = 1;
  // Constraint v + t * d > 0 for t in [0, 1].
  auto limit = [&](int64_t v, int64_t d) {
    if (d == 0)
      return v > 0;
    if (d > 0) { // t > -v / d
      if (__int128(-v) * loD > loN * d)
        loN = -v, loD = d;
    } else { // t < v / -d
      if (__int128(v) * hiD < hiN * -d)
        hiN = v, hiD = -d;
    }
    return true;
  };
  const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
  if (!limit(int64_t(a.X) - r.Left, dx) || !limit(int64_t(r.Right) - a.X, -dx) ||
      !limit(int64_t(a.Y) - r.Top, dy) || !limit(int64_t(r.Bottom) - a.Y, -dy))
    return false;
  return loN * hiD < hiN * loD;
}

} // namespace

bool TRegion::Contains(TPoint p) const {
  if (IsEmpty() || p.X < Bounds_.Left || p.X > Bounds_.Right || p.Y < Bounds_.Top ||
      p.Y > Bounds_.Bottom)
    return false;
  return PlaceOf(Contours_, p.X, p.Y, 1) != plOutside;
}

bool TRegion::IntersectsRect(const TRect &rect) const {
  TRect r = rect;
  NormalizeRect(r);
  if (IsEmpty() || r.IsEmpty() || !RectsOverlap(Bounds_, r))
    return false;
  if (BoxInside(Bounds_, r))
    return true;
  // An edge through the open rectangle has area of the region right beside it. Without one,
  // the rectangle's inside lies wholly in or wholly out of the region: its centre decides.
  for (const TContour &c : Contours_)
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
      if (SegmentCrossesOpenRect(c[j], c[i], r))
        return true;
  return PlaceOf(Contours_, int64_t(r.Left) + r.Right, int64_t(r.Top) + r.Bottom, 2) == plInside;
}

bool TRegion::Intersects(const TRegion &other) const {
  if (IsEmpty() || other.IsEmpty() || !RectsOverlap(Bounds_, other.Bounds_))
    return false;
  // A vertex of one region strictly inside the other has area of both around it.
  auto vertexInside = [](const TRegion &of, const TRegion &in) {
    const TRect &b = in.Bounds_;
    for (const TContour &c : of.Contours_)
      for (const TPoint &p : c)
        if (p.X > b.Left && p.X < b.Right && p.Y > b.Top && p.Y < b.Bottom &&
            PlaceOf(in.Contours_, p.X, p.Y, 1) == plInside)
          return true;
    return false;
  };
  if (vertexInside(*this, other) || vertexInside(other, *this))
    return true;
  TRegion part = *this;
  part.Intersect(other);
  return !part.IsEmpty();
}

double TRegion::Area() const {
  __int128 twice = 0;
  for (const TContour &c : Contours_)
    twice += DoubleArea(c);
  return double(twice) / 2.0;
}
