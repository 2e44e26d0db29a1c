// The box of an object's outline region computed without building the region: pads,
// rectangles and segment outlines reach their extreme corners exactly, so the box follows from
// the figures themselves. Selection extents take it for every selected object.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/Geometry.h"
#include "model/Rounding.h"

namespace {

// Normalised rectangle of two corners, empty when it has no area (as the region would be).
TRect AreaBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  TRect r{Clamp32(x1), Clamp32(y1), Clamp32(x2), Clamp32(y2)};
  NormalizeRect(r);
  return r.Left == r.Right || r.Top == r.Bottom ? TRect{} : r;
}

constexpr double kDegree = std::numbers::pi / 180.0;

// Cosine and sine of the whole degrees -45..584 (a segment direction 0..359 plus the cap
// offsets -45..225), evaluated exactly as the segment outline evaluates them.
struct TDegreeTable {
  std::array<double, 630> Cos, Sin;
  TDegreeTable() {
    for (int k = -45; k < 585; ++k) {
      const double phi = k * kDegree;
      Cos[k + 45] = std::cos(phi);
      Sin[k + 45] = std::sin(phi);
    }
  }
};

// The direction of a slope in whole degrees, rnd(atan(r) in degrees), without the arc tangent:
// that value never decreases with r, so it is the number of per-degree threshold slopes at or
// below r. Each threshold is the smallest double reaching its degree, found once by bisection
// over the ordered doubles.
class TSlopeDegrees {
public:
  TSlopeDegrees() {
    for (int k = -89; k <= 90; ++k)
      Threshold[k + 89] = SmallestSlopeReaching(k);
  }
  int32_t Of(double r) const {
    // A cheap arc tangent (within a quarter degree) picks the neighbourhood; the thresholds
    // decide exactly.
    constexpr double kPerRadian = 180 / std::numbers::pi;
    const double ar = std::fabs(r);
    const double q = ar <= 1 ? ar : 1 / ar;
    double a = q * (std::numbers::pi / 4 + 0.273 * (1 - q));
    if (ar > 1)
      a = std::numbers::pi / 2 - a;
    // At least 0 before the truncation, so it is the floor.
    int g = static_cast<int>(std::copysign(a, r) * kPerRadian + 90.5);
    g = std::clamp(g, 0, 180);
    while (g < 180 && Threshold[g] <= r)
      ++g;
    while (g > 0 && Threshold[g - 1] > r)
      --g;
    return g - 90;
  }

private:
  static int32_t Exact(double r) { return rnd(std::atan(r) / kDegree); }
  static int64_t Key(double d) {
    const int64_t bits = std::bit_cast<int64_t>(d);
    return bits < 0 ? -(bits & std::numeric_limits<int64_t>::max()) : bits;
  }
  static double FromKey(int64_t key) {
    return key >= 0 ? std::bit_cast<double>(key)
                    : std::bit_cast<double>(-key | std::numeric_limits<int64_t>::min());
  }
  static double SmallestSlopeReaching(int k) {
    int64_t lo = Key(-1e300), hi = Key(1e300); // Exact(lo) < k <= Exact(hi)
    // The distance between the keys exceeds the signed range; it is taken unsigned.
    while (static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) > 1) {
      const int64_t mid =
          lo + static_cast<int64_t>((static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo)) / 2);
      if (Exact(FromKey(mid)) >= k)
        hi = mid;
      else
        lo = mid;
    }
    return FromKey(hi);
  }
  std::array<double, 180> Threshold;
};

struct TBoxAccumulator {
  int32_t Left = std::numeric_limits<int32_t>::max(), Top = std::numeric_limits<int32_t>::max();
  int32_t Right = std::numeric_limits<int32_t>::min(), Bottom = std::numeric_limits<int32_t>::min();
  void Add(int32_t x, int32_t y) {
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
  }
  // (0,0,0,0) when nothing was added, as for an empty region.
  TRect Result() const { return Left > Right ? TRect{} : TRect{Left, Top, Right, Bottom}; }
};

// rnd() for the products of a half width (an int32) and a cosine, sine or unit component, all
// within 2^31: adding and removing 1.5 * 2^52 leaves the nearest integer, halves to even, in the
// default rounding mode, and floating-point sums are never reassociated.
inline int32_t Nearest(double v) {
  constexpr double kShift = 6755399441055744.0;
  const double shifted = v + kShift;
  return static_cast<int32_t>(shifted - kShift);
}

// The ten corners of the segment outline of a-b with half width u (board units), fed straight
// into the box: the same arithmetic as SegmentOutline, with table lookups in place of the
// trigonometric calls. The outline-box test keeps the two equal.
class TSegmentBoxes {
  // Below this length a squared coordinate difference is exact in a double.
  static constexpr double kExactSquares = 67108864.0; // 2^26

public:
  void Add(int32_t u, TPoint a, TPoint b, TBoxAccumulator &acc) const {
    const double dx = double(b.X) - a.X;
    const double dy = a == b ? 1.0 : double(b.Y) - a.Y;
    int32_t nx, ny, theta;
    if ((dx == 0 || dy == 0) && std::fabs(dx) + std::fabs(dy) < kExactSquares) {
      // Along an axis the length is exact, so the normal is exactly u long.
      nx = dy == 0 ? 0 : dy > 0 ? -u : u;
      ny = dx == 0 ? 0 : dx > 0 ? u : -u;
      theta = dx == 0 ? (dy < 0 ? 90 : 270) : (dx >= 1 ? 180 : 0);
    } else {
      const double len = std::sqrt(dx * dx + dy * dy);
      nx = -Nearest(u * dy / len);
      ny = Nearest(u * dx / len);
      if (dx == 0) {
        theta = dy < 0 ? 90 : 270;
      } else {
        theta = Slopes.Of(dy / dx);
        if (dx >= 1)
          theta += 180;
        if (theta < 0)
          theta += 360;
      }
    }
    // Corner offsets from the end points: the normal +-n at both ends, three cap points at
    // each. The box is merged once; ten separate updates would form one chain through memory.
    auto cx = [&](int32_t offset) {
      return Nearest(u * Degrees.Cos[static_cast<size_t>(theta + offset + 45)]);
    };
    auto cy = [&](int32_t offset) {
      return Nearest(u * Degrees.Sin[static_cast<size_t>(theta + offset + 45)]);
    };
    const int32_t ax1 = cx(-45), ax2 = cx(0), ax3 = cx(45), bx1 = cx(135), bx2 = cx(180),
                  bx3 = cx(225);
    const int32_t ay1 = cy(-45), ay2 = cy(0), ay3 = cy(45), by1 = cy(135), by2 = cy(180),
                  by3 = cy(225);
    const int32_t nxAbs = std::abs(nx), nyAbs = std::abs(ny);
    const int64_t minX = std::min(int64_t(a.X) + std::min({-nxAbs, ax1, ax2, ax3}),
                                  int64_t(b.X) + std::min({-nxAbs, bx1, bx2, bx3}));
    const int64_t maxX = std::max(int64_t(a.X) + std::max({nxAbs, ax1, ax2, ax3}),
                                  int64_t(b.X) + std::max({nxAbs, bx1, bx2, bx3}));
    const int64_t minY = std::min(int64_t(a.Y) + std::min({-nyAbs, ay1, ay2, ay3}),
                                  int64_t(b.Y) + std::min({-nyAbs, by1, by2, by3}));
    const int64_t maxY = std::max(int64_t(a.Y) + std::max({nyAbs, ay1, ay2, ay3}),
                                  int64_t(b.Y) + std::max({nyAbs, by1, by2, by3}));
    // In 64 bits, so that corners of damaged objects near the edge of the frame cannot overflow.
    acc.Add(Clamp32(minX), Clamp32(minY));
    acc.Add(Clamp32(maxX), Clamp32(maxY));
  }

  // Box of the outlines of several polylines; forEachTrack(f) calls f(points, u, closed) for
  // each. Every outline corner lies within u of its segment's end point. A segment is measured
  // only when one of its end points could still push a side of the box outward: beyond what
  // the box already holds, and as far as that side's sure minimum. That minimum comes from the
  // outermost end point on the side, which sticks out by at least 0.92 u (its cap spans the
  // half circle facing out, sampled at most 45.5 degrees apart). Whatever corner makes a side
  // of the final box passes both tests, so the box is exact in any order; measuring one segment
  // at each outermost end point first makes the box nearly final early, so that few others
  // remain to be measured.
  template <class ForEachTrack> TRect Box(ForEachTrack forEachTrack) const {
    // The polylines with at least one segment and the box of their points; a text's strokes
    // mostly fit the local buffer.
    struct TTrack {
      const std::vector<TPoint> *Points;
      int32_t U;
      bool Closed;
      int32_t MinX, MaxX, MinY, MaxY;
    };
    std::array<TTrack, 16> local;
    std::vector<TTrack> more;
    size_t count = 0;
    forEachTrack([&](const std::vector<TPoint> &pts, int32_t u, bool closed) {
      if (pts.size() < 2)
        return;
      TTrack t{&pts, u, closed, pts[0].X, pts[0].X, pts[0].Y, pts[0].Y};
      for (const TPoint &p : pts) {
        t.MinX = std::min(t.MinX, p.X);
        t.MaxX = std::max(t.MaxX, p.X);
        t.MinY = std::min(t.MinY, p.Y);
        t.MaxY = std::max(t.MaxY, p.Y);
      }
      if (count < local.size())
        local[count] = t;
      else
        more.push_back(t);
      ++count;
    });
    if (count == 0)
      return TRect{};
    auto track = [&](size_t i) -> const TTrack & {
      return i < local.size() ? local[i] : more[i - local.size()];
    };

    // Sure minimum of each side, and the polyline holding the outermost end point on it.
    int64_t thrL = std::numeric_limits<int64_t>::max(), thrT = thrL;
    int64_t thrR = std::numeric_limits<int64_t>::min(), thrB = thrR;
    size_t best[4] = {0, 0, 0, 0}; // left, right, bottom, top
    for (size_t i = 0; i < count; ++i) {
      const TTrack &t = track(i);
      const int64_t sure = std::max(0, static_cast<int32_t>(0.9 * t.U) - 1);
      thrL = std::min(thrL, t.MinX - sure);
      thrR = std::max(thrR, t.MaxX + sure);
      thrT = std::min(thrT, t.MinY - sure);
      thrB = std::max(thrB, t.MaxY + sure);
      if (t.MinX < track(best[0]).MinX)
        best[0] = i;
      if (t.MaxX > track(best[1]).MaxX)
        best[1] = i;
      if (t.MinY < track(best[2]).MinY)
        best[2] = i;
      if (t.MaxY > track(best[3]).MaxY)
        best[3] = i;
    }

    TBoxAccumulator acc;
    // A segment is named by the address of its first point; the closing edge of a zone starts
    // at the last point, which starts no other segment.
    std::array<const TPoint *, 4> seeds{};
    size_t seedCount = 0;
    auto seeded = [&](const TPoint *name) {
      return std::find(seeds.begin(), seeds.begin() + seedCount, name) != seeds.begin() + seedCount;
    };
    for (int side = 0; side < 4; ++side) {
      const TTrack &t = track(best[side]);
      const auto &pts = *t.Points;
      const int32_t value = side == 0 ? t.MinX : side == 1 ? t.MaxX : side == 2 ? t.MinY : t.MaxY;
      size_t at = 0;
      while ((side < 2 ? pts[at].X : pts[at].Y) != value)
        ++at;
      size_t first = at, second = at + 1;
      if (second == pts.size()) {
        if (t.Closed)
          second = 0;
        else
          first = at - 1, second = at;
      }
      if (seeded(&pts[first]))
        continue;
      seeds[seedCount++] = &pts[first];
      Add(t.U, pts[first], pts[second], acc);
    }

    for (size_t k = 0; k < count; ++k) {
      const TTrack &t = track(k);
      const int64_t u = t.U;
      auto mayWiden = [&](int64_t minX, int64_t maxX, int64_t minY, int64_t maxY) {
        return (minX - u < acc.Left && minX - u <= thrL) ||
               (maxX + u > acc.Right && maxX + u >= thrR) ||
               (minY - u < acc.Top && minY - u <= thrT) ||
               (maxY + u > acc.Bottom && maxY + u >= thrB);
      };
      if (!mayWiden(t.MinX, t.MaxX, t.MinY, t.MaxY))
        continue; // no point of this polyline can
      const auto &pts = *t.Points;
      auto pointMayWiden = [&](TPoint e) { return mayWiden(e.X, e.X, e.Y, e.Y); };
      // Once an end point cannot widen the box it never can again (the box only grows), so
      // each point is tested once and the answer carried to its next segment.
      bool previous = pointMayWiden(pts[0]);
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const bool next = pointMayWiden(pts[i + 1]);
        if ((previous || next) && !seeded(&pts[i]))
          Add(t.U, pts[i], pts[i + 1], acc);
        previous = next;
      }
      if (t.Closed && (pointMayWiden(pts.back()) || pointMayWiden(pts.front())) &&
          !seeded(&pts.back()))
        Add(t.U, pts.back(), pts.front(), acc);
    }
    return acc.Result();
  }

private:
  TDegreeTable Degrees;
  TSlopeDegrees Slopes;
};

// Half width of a segment outline in board units: Dim3 div 2, at least 1.
int32_t HalfWidth(const TObjekt &o) { return std::max(idiv(o.Dim3, 2), 1); }

const TSegmentBoxes &SegmentBoxes() {
  static const TSegmentBoxes boxes;
  return boxes;
}

// Whether the outline of the polyline surely lies inside the rectangle: every corner of a
// segment outline lies within the half width u of one of its end points (a rounded product of u
// and a value of at most 1), so the points grown by u + 1 bound it. Fewer than two points have
// no outline.
bool PolylineWithin(const std::vector<TPoint> &pts, int32_t u, const TRect &r) {
  if (pts.size() < 2)
    return true;
  const int64_t m = int64_t(u) + 1;
  for (const TPoint &p : pts)
    if (p.X - m < r.Left || p.X + m > r.Right || p.Y - m < r.Top || p.Y + m > r.Bottom)
      return false;
  return true;
}

// Whether the object's outline box surely lies inside the rectangle, decided from its points
// alone; false where that is not cheaper than the box itself.
bool OutlineSurelyWithin(const TObjekt &o, const TRect &r) {
  switch (o.Typ) {
  case okTrack:
  case okZone:
    return PolylineWithin(o.Points, HalfWidth(o), r);
  case okText:
    // The strokes and their point lists are records of their own: all of them are requested
    // from memory at once instead of one after the other.
    for (const auto &s : o.Strokes)
      __builtin_prefetch(s.get());
    for (const auto &s : o.Strokes)
      if (s)
        __builtin_prefetch(s->Points.data());
    for (const auto &s : o.Strokes)
      if (s && s->Typ == okTrack && !PolylineWithin(s->Points, HalfWidth(*s), r))
        return false;
    return true;
  default:
    return false;
  }
}

} // namespace

void UniteOutlineBox(TRect &box, const TObjekt &o) {
  // An outline inside the box cannot change the union, whether its own box is empty or not.
  if (!box.IsEmpty() && OutlineSurelyWithin(o, box))
    return;
  box = UnionRect(box, OutlineBox(o));
}

TRect OutlineBox(const TObjekt &o) {
  // Rectangles, pads and segment outlines reach their extreme corners exactly, so their region's
  // box is the box of their figures; building the region (a polygon union) is only needed where
  // the shape is cut, as for rings and arcs.
  const int64_t x = o.X, y = o.Y;
  switch (o.Typ) {
  case okPad: {
    const int64_t r = o.Dim1;
    if (o.PadForm >= 1 && o.PadForm <= 3)
      return AreaBox(x - r, y - r, x + r, y + r);
    if (o.PadForm >= 4 && o.PadForm <= 6)
      return AreaBox(x - 2 * r, y - r, x + 2 * r, y + r);
    if (o.PadForm >= 7 && o.PadForm <= 9)
      return AreaBox(x - r, y - 2 * r, x + r, y + 2 * r);
    return TRect{};
  }
  case okSmdPad: {
    const int64_t hw = rnd64(o.Dim1 * 0.5), hh = rnd64(o.Dim2 * 0.5);
    return AreaBox(x - hw, y - hh, x + hw, y + hh);
  }
  case okFontText:
    return AreaBox(o.X, o.Y, o.Dim1, o.Dim2);
  case okLine: {
    TBoxAccumulator acc;
    SegmentBoxes().Add(HalfWidth(o), {o.X, o.Y}, {o.Dim1, o.Dim2}, acc);
    return acc.Result();
  }
  case okTrack:
  case okZone:
    // A zone's outline pen also runs along the closing edge; its polygon lies inside.
    return SegmentBoxes().Box([&](auto &&visit) {
      visit(o.Points, HalfWidth(o), o.Typ == okZone && o.Points.size() > 2);
    });
  case okText:
    return SegmentBoxes().Box([&](auto &&visit) {
      for (const auto &s : o.Strokes)
        if (s && s->Typ == okTrack)
          visit(s->Points, HalfWidth(*s), false);
    });
  default:
    return OutlineRegion(o).Bounds();
  }
}
