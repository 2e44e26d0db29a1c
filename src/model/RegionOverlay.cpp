// Union of many contours from their crossings.
//
// The tie rule: contour k is moved by k * eta * (1, eps), eta and eps infinitesimal, eps much
// smaller than eta. A point of one contour then never lies on a segment or at the height of a
// vertex of another, and two segments of different contours cross properly or not at all. The
// rule only decides ties: every figure is computed from the unmoved integers, and crossings are
// rounded to the nearest integer point at the end.
//
// Walking along a contour, the winding number of all the others on its right changes by one at
// each crossing; a stretch between two crossings where the total winding on its right is 0 (and
// so 1 on its left) is boundary of the union. Contours meeting along an edge from opposite
// sides are kept apart by the rule: GlueSeams joins them afterwards.

#include "model/RegionOverlay.h"

#include "model/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <utility>

namespace {

using i64 = int64_t;
using i128 = __int128;

// Coordinates up to 2^29 keep cross products in 64 bits and their products in 128.
constexpr i64 kCoordLimit = i64(1) << 29;

struct TBox {
  int32_t L, B, R, T; // x from L to R, y from B to T, both ends included
};

inline bool BoxesMeet(const TBox &a, const TBox &b) {
  return a.L <= b.R && b.L <= a.R && a.B <= b.T && b.B <= a.T;
}

// Side of p against the directed segment a -> b (+1 left, -1 right) when p's contour is moved by
// sp * (1, eps) against the segment's (sp = +1 or -1).
inline int Orient(TPoint a, TPoint b, TPoint p, int sp) {
  const i64 dx = i64(b.X) - a.X, dy = i64(b.Y) - a.Y;
  const i64 c = dx * (i64(p.Y) - a.Y) - dy * (i64(p.X) - a.X);
  if (c != 0)
    return c > 0 ? 1 : -1;
  // The move adds sp * cross(d, (1, eps)) = sp * (d.x * eps - d.y).
  if (dy != 0)
    return dy > 0 ? -sp : sp;
  return dx > 0 ? sp : -sp;
}

// Winding number of one contour around the point p of another, p's contour
// moved by sp against the contour's.
int Winding(const TPoint *q, uint32_t n, TPoint p, int sp) {
  int w = 0;
  auto above = [p, sp](TPoint u) { return p.Y > u.Y || (p.Y == u.Y && sp > 0); };
  bool prevAbove = above(q[n - 1]);
  for (uint32_t i = 0, j = n - 1; i < n; j = i++) {
    const bool a = above(q[i]);
    if (prevAbove && !a) { // the edge q[j] -> q[i] rises past p
      if (Orient(q[j], q[i], p, sp) > 0)
        ++w;
    } else if (!prevAbove && a) { // it falls past p
      if (Orient(q[j], q[i], p, sp) < 0)
        --w;
    }
    prevAbove = a;
  }
  return w;
}

// A crossing of edge E (contour A) with edge F (contour B, or A itself). Along E it lies at the
// parameter (Num[0] + Tie1[0] * eta + Tie2[0] * eta * eps) / D, along F at (Num[1] + ...) / D.
struct TCross {
  uint32_t Edge[2];
  i64 Num[2];
  i64 Tie1[2];
  i64 Tie2[2];
  i64 D;
  int8_t Delta[2]; // change of the other contour's winding when walking past along each edge
};

// A crossing seen from one of its edges (Side 0: Edge[0], 1: Edge[1]).
struct TEvent {
  uint32_t Edge;
  uint32_t Cross;
  uint8_t Side;
};

// Order of two crossings on the same edge.
bool Before(const TCross &x, uint8_t sx, const TCross &y, uint8_t sy) {
  const i128 a = i128(x.Num[sx]) * y.D, b = i128(y.Num[sy]) * x.D;
  if (a != b)
    return a < b;
  const i128 c = i128(x.Tie1[sx]) * y.D, d = i128(y.Tie1[sy]) * x.D;
  if (c != d)
    return c < d;
  return i128(x.Tie2[sx]) * y.D < i128(y.Tie2[sy]) * x.D;
}

// Nearest integer to n / d (d > 0), halves upwards.
i64 RoundDiv(i128 n, i128 d) {
  const i128 q = 2 * n + d, d2 = 2 * d;
  i128 f = q / d2;
  if (q % d2 != 0 && q < 0)
    --f;
  return i64(f);
}

// Nearest integer to n / d (d > 0), halves upwards, in 64 bits where it fits.
i64 RoundDiv64(i64 n, i64 d) {
  if (n > INT64_MAX / 4 || n < INT64_MIN / 4 || d > INT64_MAX / 4)
    return RoundDiv(i128(n), i128(d));
  const i64 q = 2 * n + d, d2 = 2 * d;
  i64 f = q / d2;
  if (q % d2 != 0 && q < 0)
    --f;
  return f;
}

struct TContourInfo {
  const TPoint *P;
  uint32_t N;
  int32_t Base; // winding just right of the contour: 0 (counter-clockwise) or -1 (clockwise)
  uint32_t EdgeBase;
  TBox Box;
};

// Removes repeated points, points on a straight run and the tips of spikes.
void Tidy(TRegion::TContour &c) {
  auto straight = [](const TPoint &a, const TPoint &b, const TPoint &d) {
    return (i64(b.X) - a.X) * (i64(d.Y) - b.Y) - (i64(b.Y) - a.Y) * (i64(d.X) - b.X) == 0;
  };
  TRegion::TContour out;
  out.reserve(c.size());
  for (const TPoint &p : c) {
    if (!out.empty() && out.back() == p)
      continue;
    while (out.size() >= 2 && straight(out[out.size() - 2], out.back(), p))
      out.pop_back();
    if (out.empty() || out.back() != p)
      out.push_back(p);
  }
  // Across the closing edge.
  size_t first = 0;
  for (bool changed = true; changed && out.size() - first >= 3;) {
    changed = false;
    if (out.back() == out[first]) {
      out.pop_back();
      changed = true;
    } else if (straight(out[out.size() - 2], out.back(), out[first])) {
      out.pop_back();
      changed = true;
    } else if (straight(out.back(), out[first], out[first + 1])) {
      ++first;
      changed = true;
    }
  }
  if (out.size() - first < 3) {
    c.clear();
    return;
  }
  c.assign(out.begin() + ptrdiff_t(first), out.end());
}

// The line through a and b: its primitive direction (x > 0, or x = 0 and y > 0) and offset.
struct TLineKey {
  i64 Ux, Uy, C;
  friend bool operator==(const TLineKey &, const TLineKey &) = default;
  friend bool operator<(const TLineKey &x, const TLineKey &y) {
    return x.Ux != y.Ux ? x.Ux < y.Ux : x.Uy != y.Uy ? x.Uy < y.Uy : x.C < y.C;
  }
};

// The key of the line through a and b, and whether a -> b runs along its direction.
TLineKey LineOf(TPoint a, TPoint b, bool &forward) {
  i64 dx = i64(b.X) - a.X, dy = i64(b.Y) - a.Y;
  if (dx == 0)
    dy = dy > 0 ? 1 : -1;
  else if (dy == 0)
    dx = dx > 0 ? 1 : -1;
  else {
    const i64 g = std::gcd(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    dx /= g;
    dy /= g;
  }
  forward = dx > 0 || (dx == 0 && dy > 0);
  if (!forward)
    dx = -dx, dy = -dy;
  return TLineKey{dx, dy, dx * a.Y - dy * a.X};
}

struct TSeg {
  TPoint P0, P1;
  TBox Box;
  uint32_t Id;
};

// What one share of the pairs found.
struct TChunk {
  std::vector<TCross> Crosses;
  std::vector<std::pair<uint32_t, int32_t>> Covers;
  std::vector<uint32_t> Seams;
  std::vector<TLineKey> SeamLines;
};

// The large working arrays, kept by each thread between calls: repeated unions of large
// boards then reuse their memory instead of having fresh pages mapped in every time.
struct TScratch {
  std::vector<TPoint> Points;
  std::vector<uint32_t> EdgeContour, ContourStart, Fill, RunEnding, RunStarting, Next, StartCross,
      LoopRuns, Members, Start;
  std::vector<TCross> Crosses;
  std::vector<TEvent> Events;
  std::vector<uint8_t> Kept, Used;
  std::vector<std::pair<uint32_t, uint32_t>> Pairs;
  std::vector<TChunk> Chunks;

  size_t Bytes() const {
    size_t b = Points.capacity() * sizeof(TPoint) + Crosses.capacity() * sizeof(TCross) +
               Events.capacity() * sizeof(TEvent) + Kept.capacity() + Used.capacity() +
               Pairs.capacity() * 8;
    for (const auto *v : {&EdgeContour, &ContourStart, &Fill, &RunEnding, &RunStarting, &Next,
                          &StartCross, &LoopRuns, &Members, &Start})
      b += v->capacity() * 4;
    for (const TChunk &c : Chunks)
      b += c.Crosses.capacity() * sizeof(TCross);
    return b;
  }
};

TScratch &Scratch() {
  thread_local TScratch scratch;
  return scratch;
}

// v with n copies of value, in the memory it already has.
template <class V, class T> V &Fresh(V &v, size_t n, const T &value) {
  v.assign(n, value);
  return v;
}

// Where a contour touches itself (a vertex on another of its edges or on another of its
// vertices, as clipping results often do), splits it there into loops that touch no more;
// together they wind as the contour did. False when edges of it run along each other.
bool SplitAtContacts(const TPoint *q, uint32_t n, std::vector<TRegion::TContour> &loops,
                     bool &split) {
  split = false;
  std::vector<TBox> box(n);
  for (uint32_t j = 0; j < n; ++j) {
    const TPoint a = q[j], b = q[j + 1 == n ? 0 : j + 1];
    box[j] = TBox{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  }
  std::vector<uint32_t> order(n), open;
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(),
            [&box](uint32_t x, uint32_t y) { return box[x].L < box[y].L; });
  // Points of the contour lying inside an edge of it (not at its ends): edge, point.
  std::vector<std::pair<uint32_t, TPoint>> inside;
  bool repeated = false;
  auto onEdge = [&](uint32_t e, TPoint p) {
    const TPoint a = q[e], b = q[e + 1 == n ? 0 : e + 1];
    if (p == a || p == b) {
      repeated = true;
      return;
    }
    inside.emplace_back(e, p);
  };
  for (uint32_t i : order) {
    std::erase_if(open, [&](uint32_t j) { return box[j].R < box[i].L; });
    for (uint32_t j : open) {
      const uint32_t e = std::min(i, j), f = std::max(i, j);
      if (f == e + 1 || (e == 0 && f == n - 1) || !BoxesMeet(box[e], box[f]))
        continue;
      const TPoint e0 = q[e], e1 = q[e + 1 == n ? 0 : e + 1];
      const TPoint f0 = q[f], f1 = q[f + 1 == n ? 0 : f + 1];
      const i64 ex = i64(e1.X) - e0.X, ey = i64(e1.Y) - e0.Y;
      const i64 fx = i64(f1.X) - f0.X, fy = i64(f1.Y) - f0.Y;
      const i64 c1 = ex * (i64(f0.Y) - e0.Y) - ey * (i64(f0.X) - e0.X);
      const i64 c2 = ex * (i64(f1.Y) - e0.Y) - ey * (i64(f1.X) - e0.X);
      const i64 c3 = fx * (i64(e0.Y) - f0.Y) - fy * (i64(e0.X) - f0.X);
      const i64 c4 = fx * (i64(e1.Y) - f0.Y) - fy * (i64(e1.X) - f0.X);
      if ((c1 > 0 && c2 > 0) || (c1 < 0 && c2 < 0) || (c3 > 0 && c4 > 0) || (c3 < 0 && c4 < 0))
        continue;
      if (c1 == 0 && c2 == 0)
        return false; // along one line (the boxes meet)
      if (c1 == 0)
        onEdge(e, f0);
      if (c2 == 0)
        onEdge(e, f1);
      if (c3 == 0)
        onEdge(f, e0);
      if (c4 == 0)
        onEdge(f, e1);
    }
    open.push_back(i);
  }
  if (inside.empty() && !repeated)
    return true;
  // The contour with the contact points put into their edges, in order along each edge.
  std::sort(inside.begin(), inside.end(), [q, n](const auto &x, const auto &y) {
    if (x.first != y.first)
      return x.first < y.first;
    const TPoint a = q[x.first];
    const i64 dx = i64(q[x.first + 1 == n ? 0 : x.first + 1].X) - a.X;
    const i64 dy = i64(q[x.first + 1 == n ? 0 : x.first + 1].Y) - a.Y;
    return dx * (i64(x.second.X) - a.X) + dy * (i64(x.second.Y) - a.Y) <
           dx * (i64(y.second.X) - a.X) + dy * (i64(y.second.Y) - a.Y);
  });
  std::vector<TPoint> all;
  all.reserve(n + inside.size());
  size_t k = 0;
  for (uint32_t j = 0; j < n; ++j) {
    all.push_back(q[j]);
    for (; k < inside.size() && inside[k].first == j; ++k)
      if (all.back() != inside[k].second)
        all.push_back(inside[k].second);
  }
  // Loops cut off where the walk comes back to a point it passed.
  std::vector<TPoint> path;
  std::vector<std::pair<TPoint, size_t>> seen; // point, place in path (sorted lookups)
  auto lessPoint = [](const TPoint &a, const TPoint &b) {
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
  };
  std::vector<TPoint> sorted(all);
  std::sort(sorted.begin(), sorted.end(), lessPoint);
  std::vector<long> place(sorted.size(), -1);
  auto slot = [&](const TPoint &p) {
    return size_t(std::lower_bound(sorted.begin(), sorted.end(), p, lessPoint) - sorted.begin());
  };
  auto emit = [&loops](std::vector<TPoint>::const_iterator from,
                       std::vector<TPoint>::const_iterator to) {
    if (to - from < 3)
      return;
    TRegion::TContour c(from, to);
    i128 area = 0;
    for (size_t i = 0, m = c.size() - 1; i < c.size(); m = i++)
      area += i128(i64(c[m].X) * c[i].Y) - i128(i64(c[i].X) * c[m].Y);
    if (area != 0)
      loops.push_back(std::move(c));
  };
  for (const TPoint &p : all) {
    const size_t s = slot(p);
    if (place[s] >= 0) {
      const size_t at = size_t(place[s]);
      emit(path.begin() + long(at), path.end());
      for (size_t i = at + 1; i < path.size(); ++i)
        place[slot(path[i])] = -1;
      path.resize(at + 1);
    } else {
      place[s] = long(path.size());
      path.push_back(p);
    }
  }
  emit(path.begin(), path.end());
  split = true;
  return true;
}

// A grid over the boxes: cells of 2^Shift units, at least as large as scale times the median
// box size and no more of them than about four per box.
struct TGrid {
  TBox All;
  int Shift = 0;
  int64_t Gx = 1, Gy = 1;
  TBox CellsOf(const TBox &b) const {
    return TBox{int32_t((i64(b.L) - All.L) >> Shift), int32_t((i64(b.B) - All.B) >> Shift),
                int32_t((i64(b.R) - All.L) >> Shift), int32_t((i64(b.T) - All.B) >> Shift)};
  }
};

template <class BoxOf> TGrid GridOver(size_t n, BoxOf boxOf, int64_t scale) {
  TGrid g;
  g.All = boxOf(0);
  std::vector<int64_t> sizes(n);
  for (size_t c = 0; c < n; ++c) {
    const TBox &b = boxOf(c);
    g.All = TBox{std::min(g.All.L, b.L), std::min(g.All.B, b.B), std::max(g.All.R, b.R),
                 std::max(g.All.T, b.T)};
    sizes[c] = std::max(i64(b.R) - b.L, i64(b.T) - b.B);
  }
  std::nth_element(sizes.begin(), sizes.begin() + long(n / 2), sizes.end());
  while ((int64_t(1) << g.Shift) < scale * sizes[n / 2])
    ++g.Shift;
  const int64_t w = i64(g.All.R) - g.All.L + 1, h = i64(g.All.T) - g.All.B + 1;
  while (((w >> g.Shift) + 1) * ((h >> g.Shift) + 1) > int64_t(4 * n + 16))
    ++g.Shift;
  g.Gx = (w >> g.Shift) + 1;
  g.Gy = (h >> g.Shift) + 1;
  return g;
}

// Whether the contours crowd together (parts piled up, long figures lying across each other):
// counted on a grid of cells about twice the size of a typical contour, the pairs sharing a
// cell per contour. Such input makes many crossings, and the clipping library is faster there.
bool Crowded(const std::vector<TOverlayContour> &given, size_t perContour) {
  const size_t nc = given.size();
  if (nc == 0)
    return false;
  std::vector<TBox> boxes(nc);
  for (size_t c = 0; c < nc; ++c) {
    const TOverlayContour &k = given[c];
    TBox b{0, 0, 0, 0};
    if (k.Count > 0)
      b = TBox{k.Points[0].X, k.Points[0].Y, k.Points[0].X, k.Points[0].Y};
    for (uint32_t j = 0; j < k.Count; ++j) {
      b.L = std::min(b.L, k.Points[j].X);
      b.R = std::max(b.R, k.Points[j].X);
      b.B = std::min(b.B, k.Points[j].Y);
      b.T = std::max(b.T, k.Points[j].Y);
    }
    boxes[c] = b;
  }
  const TGrid grid = GridOver(
      nc, [&boxes](size_t c) -> const TBox & { return boxes[c]; }, 2);
  std::vector<uint32_t> count(size_t(grid.Gx * grid.Gy), 0);
  for (const TBox &b : boxes) {
    const TBox k = grid.CellsOf(b);
    if ((i64(k.R) - k.L + 1) * (i64(k.T) - k.B + 1) > 4096)
      continue; // paired by its box alone later
    for (int64_t y = k.B; y <= k.T; ++y)
      for (int64_t x = k.L; x <= k.R; ++x)
        ++count[size_t(y * grid.Gx + x)];
  }
  size_t tests = 0;
  for (uint32_t m : count)
    tests += size_t(m) * (m - 1) / 2;
  return tests > perContour * nc;
}

// Cancels the stretches where two edges run along one of the seam lines in opposite directions
// (contours meeting along a common edge, which the tie rule keeps apart by an infinitesimal
// gap) and links what is left into loops again. Edges off the seam lines keep their order; at
// a point where several loops meet, a loop turns as far left as it can, so loops that only
// touch stay apart.
std::vector<TRegion::TContour> GlueSeams(std::vector<TRegion::TContour> &&loops,
                                         const std::vector<TLineKey> &seamLines) {
  constexpr uint32_t kNone = UINT32_MAX;
  struct TEdge {
    TPoint From, To;
    uint32_t Next; // the edge after it in its loop when both stay, else kNone
  };
  struct TOnLine {
    TLineKey Line;
    TPoint From, To;
    bool Forward;
  };
  std::vector<TEdge> edges;
  std::vector<TOnLine> onLine;
  std::vector<uint32_t> junction; // edges starting where something was cancelled or added
  std::vector<uint32_t> id;
  for (const TRegion::TContour &c : loops) {
    const size_t n = c.size();
    id.assign(n, kNone);
    for (size_t i = 0; i < n; ++i) {
      const TPoint a = c[i], b = c[i + 1 == n ? 0 : i + 1];
      bool forward = false;
      const TLineKey key = LineOf(a, b, forward);
      if (std::binary_search(seamLines.begin(), seamLines.end(), key)) {
        onLine.push_back(TOnLine{key, a, b, forward});
      } else {
        id[i] = uint32_t(edges.size());
        edges.push_back(TEdge{a, b, kNone});
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (id[i] == kNone)
        continue;
      const uint32_t after = id[i + 1 == n ? 0 : i + 1], before = id[i == 0 ? n - 1 : i - 1];
      edges[id[i]].Next = after;
      if (before == kNone)
        junction.push_back(id[i]);
    }
  }
  // Along each seam line: +1 where an edge runs forward, -1 where one runs backward; what is
  // left becomes new edges.
  std::sort(onLine.begin(), onLine.end(),
            [](const TOnLine &x, const TOnLine &y) { return x.Line < y.Line; });
  std::vector<std::pair<i64, int>> marks;
  std::vector<std::pair<i64, TPoint>> points;
  for (size_t i = 0; i < onLine.size();) {
    size_t j = i;
    while (j < onLine.size() && onLine[j].Line == onLine[i].Line)
      ++j;
    const i64 ux = onLine[i].Line.Ux, uy = onLine[i].Line.Uy;
    auto along = [ux, uy](TPoint p) { return ux * p.X + uy * p.Y; };
    marks.clear();
    points.clear();
    for (size_t k = i; k < j; ++k) {
      const i64 a = along(onLine[k].From), b = along(onLine[k].To);
      const int w = onLine[k].Forward ? 1 : -1;
      marks.emplace_back(std::min(a, b), w);
      marks.emplace_back(std::max(a, b), -w);
      points.emplace_back(a, onLine[k].From);
      points.emplace_back(b, onLine[k].To);
    }
    std::sort(marks.begin(), marks.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    std::sort(points.begin(), points.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    auto pointAt = [&points](i64 t) {
      return std::lower_bound(points.begin(), points.end(), t,
                              [](const auto &x, i64 v) { return x.first < v; })
          ->second;
    };
    int sum = 0;
    for (size_t k = 0; k < marks.size(); ++k) {
      sum += marks[k].second;
      if (k + 1 < marks.size() && marks[k + 1].first > marks[k].first && sum != 0) {
        const TPoint a = pointAt(marks[k].first), b = pointAt(marks[k + 1].first);
        junction.push_back(uint32_t(edges.size()));
        edges.push_back(sum > 0 ? TEdge{a, b, kNone} : TEdge{b, a, kNone});
      }
    }
    i = j;
  }

  // Loops again: along the kept order, and at the ends of cancelled stretches by the turn rule.
  auto lessPoint = [](const TPoint &a, const TPoint &b) {
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
  };
  std::sort(junction.begin(), junction.end(),
            [&](uint32_t x, uint32_t y) { return lessPoint(edges[x].From, edges[y].From); });
  std::vector<uint8_t> used(edges.size(), 0);
  // Clockwise angle from r to w, as a half (0: below 180 degrees, 1: 180, 2: above, 3: 360)
  // and the direction within the half.
  auto half = [](i64 rx, i64 ry, i64 wx, i64 wy) {
    const i64 c = rx * wy - ry * wx;
    if (c < 0)
      return 0;
    if (c > 0)
      return 2;
    return rx * wx + ry * wy < 0 ? 1 : 3;
  };
  std::vector<TRegion::TContour> out;
  for (size_t s = 0; s < edges.size(); ++s) {
    if (used[s])
      continue;
    TRegion::TContour loop;
    uint32_t e = uint32_t(s);
    while (true) {
      used[e] = 1;
      loop.push_back(edges[e].From);
      if (edges[e].Next != kNone && !used[edges[e].Next]) {
        e = edges[e].Next;
        continue;
      }
      if (edges[e].Next != kNone)
        break; // back at the start
      const TPoint at = edges[e].To;
      const i64 rx = i64(edges[e].From.X) - at.X, ry = i64(edges[e].From.Y) - at.Y;
      auto lo =
          std::lower_bound(junction.begin(), junction.end(), at, [&](uint32_t x, const TPoint &v) {
            return lessPoint(edges[x].From, v);
          });
      uint32_t best = kNone;
      int bestHalf = 4;
      i64 bx = 0, by = 0;
      for (; lo != junction.end() && edges[*lo].From == at; ++lo) {
        if (used[*lo])
          continue;
        const i64 wx = i64(edges[*lo].To.X) - at.X, wy = i64(edges[*lo].To.Y) - at.Y;
        const int h = half(rx, ry, wx, wy);
        if (h < bestHalf || (h == bestHalf && (h == 0 || h == 2) && bx * wy - by * wx < 0)) {
          best = *lo;
          bestHalf = h;
          bx = wx;
          by = wy;
        }
      }
      if (best == kNone)
        break;
      e = best;
    }
    Tidy(loop);
    if (!loop.empty())
      out.push_back(std::move(loop));
  }
  return out;
}

} // namespace

std::optional<std::vector<TRegion::TContour>>
OverlayUnion(const std::vector<TOverlayContour> &given, size_t maxPairs) {
  // Contour numbers scale the tie terms and crossing numbers index runs: both stay far below
  // what their 64 and 32 bits hold.
  if (given.size() >= (size_t(1) << 24) || Crowded(given, 64))
    return std::nullopt; // crowded
  // Contours that touch themselves become loops that do not.
  std::vector<TOverlayContour> input;
  std::vector<TRegion::TContour> splitLoops;
  std::vector<uint8_t> givenConvex;
  input.reserve(given.size());
  // Work shared out in parts of ranges on the program's threads (the parts do not depend on
  // the number of threads, so neither does the result).
  TThreadPool &pool = TThreadPool::Shared();
  size_t total = 0;
  for (const TOverlayContour &k : given)
    total += k.Count;
  const size_t parts = std::clamp<size_t>(total / 16384, 1, 64);
  auto inParts = [&](size_t n, const std::function<void(size_t, size_t)> &body) {
    const size_t k = std::min(parts, std::max<size_t>(n, 1));
    auto run = [&](size_t i) { body(n * i / k, n * (i + 1) / k); };
    if (k > 1)
      pool.ForEach(k, run);
    else
      run(0);
  };
  std::vector<uint8_t> isConvex(given.size(), 0);
  inParts(given.size(), [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      isConvex[i] = given[i].Count >= 3 && IsConvexSimple(given[i].Points, given[i].Count);
  });
  for (size_t gi = 0; gi < given.size(); ++gi) {
    const TOverlayContour &k = given[gi];
    if (k.Count < 3)
      return std::nullopt;
    if (isConvex[gi]) {
      input.push_back(k);
      givenConvex.push_back(1);
      continue;
    }
    bool split = false;
    const size_t before = splitLoops.size();
    if (!SplitAtContacts(k.Points, k.Count, splitLoops, split))
      return std::nullopt; // runs along itself
    if (!split) {
      input.push_back(k);
      givenConvex.push_back(0);
      continue;
    }
    for (size_t i = before; i < splitLoops.size(); ++i) {
      input.push_back(TOverlayContour{nullptr, uint32_t(splitLoops[i].size())});
      givenConvex.push_back(0);
    }
  }
  {
    // The split loops' storage is final now.
    size_t next = 0;
    for (TOverlayContour &k : input)
      if (!k.Points)
        k.Points = splitLoops[next++].data();
  }
  const size_t nc = input.size();
  std::vector<TContourInfo> cs(nc);
  // Each contour starts at its lowest (then leftmost) vertex, a corner of its convex hull:
  // outside the contour on one side of it, so the contour's own winding beside it is known.
  total = 0;
  for (const TOverlayContour &k : input)
    total += k.Count;
  TScratch &ws = Scratch();
  auto &points = Fresh(ws.Points, total, TPoint{});
  std::vector<uint8_t> convex(nc, 0);
  uint32_t edges = 0;
  for (size_t i = 0; i < nc; ++i) {
    const TOverlayContour &k = input[i];
    const uint32_t n = k.Count;
    if (n < 3)
      return std::nullopt;
    TBox b{k.Points[0].X, k.Points[0].Y, k.Points[0].X, k.Points[0].Y};
    uint32_t low = 0;
    for (uint32_t j = 0; j < n; ++j) {
      const TPoint &p = k.Points[j];
      if (p.X <= -kCoordLimit || p.X >= kCoordLimit || p.Y <= -kCoordLimit || p.Y >= kCoordLimit ||
          p == k.Points[j + 1 == n ? 0 : j + 1])
        return std::nullopt;
      b.L = std::min(b.L, p.X);
      b.R = std::max(b.R, p.X);
      b.B = std::min(b.B, p.Y);
      b.T = std::max(b.T, p.Y);
      const TPoint &p1 = k.Points[j + 1 == n ? 0 : j + 1], &p2 = k.Points[(j + 2) % n];
      const i64 ex = i64(p1.X) - p.X, ey = i64(p1.Y) - p.Y;
      const i64 fx = i64(p2.X) - p1.X, fy = i64(p2.Y) - p1.Y;
      if (ex * fy - ey * fx == 0 && ex * fx + ey * fy < 0)
        return std::nullopt; // the contour doubles back on itself
      const TPoint &l = k.Points[low];
      if (p.Y < l.Y || (p.Y == l.Y && p.X < l.X))
        low = j;
    }
    TPoint *q = points.data() + edges;
    std::rotate_copy(k.Points, k.Points + low, k.Points + n, q);
    convex[i] = givenConvex[i];
    const i64 ax = i64(q[0].X) - q[n - 1].X, ay = i64(q[0].Y) - q[n - 1].Y;
    const i64 bx = i64(q[1].X) - q[0].X, by = i64(q[1].Y) - q[0].Y;
    const i64 corner = ax * by - ay * bx;
    if (corner == 0)
      return std::nullopt; // flat corner
    // Turning left at the lowest corner, the outside lies right of the contour (winding 0);
    // turning right, left of it, and the right side has winding -1.
    cs[i] = TContourInfo{q, n, corner > 0 ? 0 : -1, edges, b};
    edges += n;
  }

  // Diagonal extents (of x + y and x - y): with the box an octagon around the contour, which
  // tells round figures whose boxes only overlap at the corners apart.
  std::vector<TBox> diag(nc);
  inParts(nc, [&](size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
      const TContourInfo &k = cs[c];
      TBox d{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      for (uint32_t j = 0; j < k.N; ++j) {
        const int32_t u = k.P[j].X + k.P[j].Y, v = k.P[j].X - k.P[j].Y;
        d.L = std::min(d.L, u);
        d.R = std::max(d.R, u);
        d.B = std::min(d.B, v);
        d.T = std::max(d.T, v);
      }
      diag[c] = d;
    }
  });
  auto meet = [&](uint32_t i, uint32_t j) {
    return BoxesMeet(cs[i].Box, cs[j].Box) && BoxesMeet(diag[i], diag[j]);
  };

  // Pairs of contours whose octagons meet, from a grid of cells about twice the size of a
  // typical contour: each pair is found in the cell holding the lower left corner of the
  // overlap of their boxes. Contours spanning many cells are paired with all by their boxes.
  auto &pairs = ws.Pairs;
  pairs.clear();
  {
    const TGrid grid = GridOver(
        nc, [&cs](size_t c) -> const TBox & { return cs[c].Box; }, 1);
    const int64_t gx = grid.Gx, gy = grid.Gy;
    // Cells covered by each contour's box.
    std::vector<TBox> cells(nc);
    for (uint32_t c = 0; c < nc; ++c)
      cells[c] = grid.CellsOf(cs[c].Box);
    std::vector<uint32_t> big;
    auto &start = Fresh(ws.Start, size_t(gx * gy) + 1, 0u);
    auto covered = [&](uint32_t c, auto &&visit) {
      const TBox &k = cells[c];
      for (int64_t y = k.B; y <= k.T; ++y)
        for (int64_t x = k.L; x <= k.R; ++x)
          visit(size_t(y * gx + x));
    };
    std::vector<uint8_t> isBig(nc, 0);
    for (uint32_t c = 0; c < nc; ++c) {
      const TBox &k = cells[c];
      if ((i64(k.R) - k.L + 1) * (i64(k.T) - k.B + 1) > 4096) {
        isBig[c] = 1;
        big.push_back(c);
        continue;
      }
      covered(c, [&](size_t k) { ++start[k + 1]; });
    }
    if (big.size() > 64)
      return std::nullopt; // many large contours
    for (size_t k = 0; k + 1 < start.size(); ++k)
      start[k + 1] += start[k];
    auto &members = Fresh(ws.Members, start.back(), 0u);
    {
      auto &fill = ws.Fill;
      fill.assign(start.begin(), start.end() - 1);
      for (uint32_t c = 0; c < nc; ++c)
        if (!isBig[c])
          covered(c, [&](size_t k) { members[fill[k]++] = c; });
    }
    // Rows of cells in parts, their pairs put together in row order.
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> found(
        size_t(std::min<int64_t>(gy, 64)));
    std::atomic<size_t> count{0};
    const size_t rowParts = found.size();
    auto rows = [&](size_t part) {
      auto &mine = found[part];
      for (int64_t y = int64_t(size_t(gy) * part / rowParts);
           y < int64_t(size_t(gy) * (part + 1) / rowParts) && count <= maxPairs; ++y) {
        const size_t before = mine.size();
        for (int64_t x = 0; x < gx; ++x) {
          const size_t k = size_t(y * gx + x);
          for (uint32_t m = start[k]; m < start[k + 1]; ++m) {
            const uint32_t i = members[m];
            const TBox &ci = cells[i];
            for (uint32_t n2 = m + 1; n2 < start[k + 1]; ++n2) {
              const uint32_t j = members[n2];
              if (std::max(ci.L, cells[j].L) != x || std::max(ci.B, cells[j].B) != y || !meet(i, j))
                continue;
              mine.emplace_back(std::min(i, j), std::max(i, j));
            }
          }
        }
        count += mine.size() - before;
      }
    };
    if (parts > 1)
      pool.ForEach(rowParts, rows);
    else
      for (size_t part = 0; part < rowParts; ++part)
        rows(part);
    if (count > maxPairs)
      return std::nullopt;
    for (const auto &f : found)
      pairs.insert(pairs.end(), f.begin(), f.end());
    for (uint32_t i : big)
      for (uint32_t j = 0; j < nc; ++j)
        if (j != i && (!isBig[j] || j > i) && meet(i, j))
          pairs.emplace_back(std::min(i, j), std::max(i, j));
    if (pairs.size() > maxPairs)
      return std::nullopt;
  }

  // The contour of every edge.
  auto &edgeContour = Fresh(ws.EdgeContour, edges, 0u);
  for (uint32_t c = 0; c < nc; ++c)
    std::fill_n(edgeContour.begin() + cs[c].EdgeBase, cs[c].N, c);
  auto point = [&](uint32_t e, bool end) {
    const TContourInfo &k = cs[edgeContour[e]];
    uint32_t j = e - k.EdgeBase + (end ? 1 : 0);
    return k.P[j == k.N ? 0 : j];
  };

  // Crossings of every pair, and the cover of each contour's first vertex by the others. The
  // pairs are shared out in chunks among the program's threads; each chunk collects its own
  // crossings and covers, put together in chunk order (the same result on any thread count).
  const size_t chunkCount = std::clamp<size_t>(pairs.size() / 4096, 1, 64);
  auto &chunks = ws.Chunks;
  chunks.resize(chunkCount);
  for (TChunk &c : chunks) {
    c.Crosses.clear();
    c.Covers.clear();
    c.Seams.clear();
    c.SeamLines.clear();
  }
  // The edges of a contour that reach into the overlap o of two octagons (box, diagonals od).
  auto segments = [&](const TContourInfo &k, const TBox &o, const TBox &od,
                      std::vector<TSeg> &out) {
    out.clear();
    const uint32_t n = k.N;
    for (uint32_t j = 0; j < n; ++j) {
      const TPoint a = k.P[j], b = k.P[j + 1 == n ? 0 : j + 1];
      const TBox eb{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
      if (!BoxesMeet(eb, o))
        continue;
      const int32_t ua = a.X + a.Y, ub = b.X + b.Y, va = a.X - a.Y, vb = b.X - b.Y;
      if (std::max(ua, ub) < od.L || std::min(ua, ub) > od.R || std::max(va, vb) < od.B ||
          std::min(va, vb) > od.T)
        continue;
      out.push_back(TSeg{a, b, eb, k.EdgeBase + j});
    }
  };
  std::vector<uint32_t> pairCross(pairs.size(), 0); // crossings found for each pair
  auto onePair = [&](TChunk &out, std::vector<TSeg> &ea, std::vector<TSeg> &eb, size_t pi) {
    {
      const auto [a, b] = pairs[pi];
      const TContourInfo &ka = cs[a], &kb = cs[b];
      // b, the later contour, is moved by s = +1 against a.
      const i64 shift = i64(b) - i64(a);
      const TBox o{std::max(ka.Box.L, kb.Box.L), std::max(ka.Box.B, kb.Box.B),
                   std::min(ka.Box.R, kb.Box.R), std::min(ka.Box.T, kb.Box.T)};
      const TBox &da = diag[a], &db = diag[b];
      const TBox od{std::max(da.L, db.L), std::max(da.B, db.B), std::min(da.R, db.R),
                    std::min(da.T, db.T)};
      const TPoint a0 = ka.P[0], b0 = kb.P[0];
      if (a0.X >= kb.Box.L && a0.X <= kb.Box.R && a0.Y >= kb.Box.B && a0.Y <= kb.Box.T)
        if (const int w = Winding(kb.P, kb.N, a0, -1))
          out.Covers.emplace_back(a, w);
      if (b0.X >= ka.Box.L && b0.X <= ka.Box.R && b0.Y >= ka.Box.B && b0.Y <= ka.Box.T)
        if (const int w = Winding(ka.P, ka.N, b0, 1))
          out.Covers.emplace_back(b, w);
      segments(ka, o, od, ea);
      if (ea.empty())
        return;
      segments(kb, o, od, eb);
      bool seam = false;
      for (const TSeg &se : ea) {
        const TPoint e0 = se.P0, e1 = se.P1;
        const i64 ex = i64(e1.X) - e0.X, ey = i64(e1.Y) - e0.Y;
        for (const TSeg &sf : eb) {
          if (!BoxesMeet(se.Box, sf.Box))
            continue;
          const TPoint f0 = sf.P0, f1 = sf.P1;
          const int o1 = Orient(e0, e1, f0, 1), o2 = Orient(e0, e1, f1, 1);
          const i64 fx = i64(f1.X) - f0.X, fy = i64(f1.Y) - f0.Y;
          if (o1 == o2) {
            // Edges along one line from opposite sides: the contours meet along it, which the
            // tie rule would leave as two contours side by side (mended by GlueSeams).
            if (ex * fx + ey * fy < 0 && ex * (i64(f0.Y) - e0.Y) - ey * (i64(f0.X) - e0.X) == 0 &&
                ex * (i64(f1.Y) - e0.Y) - ey * (i64(f1.X) - e0.X) == 0) {
              const i64 t0 = ex * (i64(f0.X) - e0.X) + ey * (i64(f0.Y) - e0.Y);
              const i64 t1 = ex * (i64(f1.X) - e0.X) + ey * (i64(f1.Y) - e0.Y);
              if (std::max(t0, t1) > 0 && std::min(t0, t1) < ex * ex + ey * ey) {
                seam = true;
                bool forward = false;
                out.SeamLines.push_back(LineOf(e0, e1, forward));
              }
            }
            continue;
          }
          const int o3 = Orient(f0, f1, e0, -1), o4 = Orient(f0, f1, e1, -1);
          if (o3 == o4)
            continue;
          const i64 gx = i64(f0.X) - e0.X, gy = i64(f0.Y) - e0.Y;
          const i64 sg = ex * fy - ey * fx < 0 ? -1 : 1;
          TCross x;
          x.Edge[0] = se.Id;
          x.Edge[1] = sf.Id;
          x.D = sg * (ex * fy - ey * fx);
          x.Num[0] = sg * (gx * fy - gy * fx);
          x.Num[1] = sg * (gx * ey - gy * ex);
          x.Tie1[0] = sg * shift * fy;
          x.Tie2[0] = -sg * shift * fx;
          x.Tie1[1] = sg * shift * ey;
          x.Tie2[1] = -sg * shift * ex;
          // Walking along e past f enters f's contour when e passes from f's right to its left.
          x.Delta[0] = int8_t(o3 < 0 ? 1 : -1);
          x.Delta[1] = int8_t(o1 < 0 ? 1 : -1);
          out.Crosses.push_back(x);
        }
      }
      if (seam) {
        out.Seams.push_back(a);
        out.Seams.push_back(b);
      }
    }
  };
  auto work = [&](size_t chunk) {
    TChunk &out = chunks[chunk];
    out.Crosses.reserve(2 * (pairs.size() / chunkCount + 1));
    std::vector<TSeg> ea, eb;
    const size_t from = pairs.size() * chunk / chunkCount;
    const size_t to = pairs.size() * (chunk + 1) / chunkCount;
    for (size_t pi = from; pi < to; ++pi) {
      const size_t before = out.Crosses.size();
      onePair(out, ea, eb, pi);
      pairCross[pi] = uint32_t(out.Crosses.size() - before);
    }
  };

  if (chunkCount > 1)
    TThreadPool::Shared().ForEach(chunkCount, work);
  else
    work(0);
  auto &crosses = ws.Crosses;
  crosses.clear();
  std::vector<int32_t> cover0(nc, 0);
  std::vector<uint8_t> seamContour(nc, 0);
  std::vector<TLineKey> seamLines;
  {
    size_t count = 0;
    for (const TChunk &c : chunks)
      count += c.Crosses.size();
    crosses.reserve(count + 64);
    crosses.resize(count);
    std::vector<size_t> offset(chunks.size() + 1, 0);
    for (size_t i = 0; i < chunks.size(); ++i)
      offset[i + 1] = offset[i] + chunks[i].Crosses.size();
    auto copy = [&](size_t i) {
      std::copy(chunks[i].Crosses.begin(), chunks[i].Crosses.end(),
                crosses.begin() + long(offset[i]));
    };
    if (chunks.size() > 1)
      pool.ForEach(chunks.size(), copy);
    else
      copy(0);
    for (TChunk &c : chunks) {
      for (const auto &[k, w] : c.Covers)
        cover0[k] += w;
      for (uint32_t k : c.Seams)
        seamContour[k] = 1;
      seamLines.insert(seamLines.end(), c.SeamLines.begin(), c.SeamLines.end());
    }
    std::sort(seamLines.begin(), seamLines.end());
    seamLines.erase(std::unique(seamLines.begin(), seamLines.end()), seamLines.end());
  }
  if (crosses.size() >= (size_t(1) << 30))
    return std::nullopt;

  std::vector<uint32_t> selfBegin(nc, 0), selfEnd(nc, 0); // crossings of a contour with itself
  // A contour that is not convex may cross itself (rounded results of earlier clipping do):
  // its own crossings change the winding along it like those with other contours. A contour
  // touching itself cannot be told apart by moving contours, so such input goes back.
  {
    std::vector<uint32_t> order, open;
    for (uint32_t c = 0; c < nc; ++c) {
      if (convex[c])
        continue;
      selfBegin[c] = uint32_t(crosses.size());
      const TContourInfo &k = cs[c];
      std::vector<TBox> edgeBoxes(k.N);
      for (uint32_t j = 0; j < k.N; ++j) {
        const TPoint a = k.P[j], b = k.P[j + 1 == k.N ? 0 : j + 1];
        edgeBoxes[j] =
            TBox{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
      }
      auto edgeBox = [&](uint32_t e) -> const TBox & { return edgeBoxes[e - k.EdgeBase]; };
      order.resize(k.N);
      std::iota(order.begin(), order.end(), k.EdgeBase);
      std::sort(order.begin(), order.end(),
                [&edgeBox](uint32_t x, uint32_t y) { return edgeBox(x).L < edgeBox(y).L; });
      open.clear();
      for (uint32_t i : order) {
        std::erase_if(open, [&](uint32_t j) { return edgeBox(j).R < edgeBox(i).L; });
        for (uint32_t j : open) {
          const uint32_t e = std::min(i, j), f = std::max(i, j);
          if (f == e + 1 || (e == k.EdgeBase && f == k.EdgeBase + k.N - 1) ||
              !BoxesMeet(edgeBox(e), edgeBox(f)))
            continue;
          const TPoint e0 = point(e, false), e1 = point(e, true);
          const TPoint f0 = point(f, false), f1 = point(f, true);
          const i64 ex = i64(e1.X) - e0.X, ey = i64(e1.Y) - e0.Y;
          const i64 fx = i64(f1.X) - f0.X, fy = i64(f1.Y) - f0.Y;
          const i64 c1 = ex * (i64(f0.Y) - e0.Y) - ey * (i64(f0.X) - e0.X);
          const i64 c2 = ex * (i64(f1.Y) - e0.Y) - ey * (i64(f1.X) - e0.X);
          const i64 c3 = fx * (i64(e0.Y) - f0.Y) - fy * (i64(e0.X) - f0.X);
          const i64 c4 = fx * (i64(e1.Y) - f0.Y) - fy * (i64(e1.X) - f0.X);
          if ((c1 > 0 && c2 > 0) || (c1 < 0 && c2 < 0) || (c3 > 0 && c4 > 0) || (c3 < 0 && c4 < 0))
            continue;
          if (c1 == 0 || c2 == 0 || c3 == 0 || c4 == 0)
            return std::nullopt; // touches itself
          const i64 gx = i64(f0.X) - e0.X, gy = i64(f0.Y) - e0.Y;
          i64 d = ex * fy - ey * fx, numE = gx * fy - gy * fx, numF = gx * ey - gy * ex;
          if (d < 0)
            d = -d, numE = -numE, numF = -numF;
          TCross x{};
          x.Edge[0] = e;
          x.Edge[1] = f;
          x.Num[0] = numE;
          x.Num[1] = numF;
          x.D = d;
          x.Delta[0] = int8_t(c3 < 0 ? 1 : -1);
          x.Delta[1] = int8_t(c1 < 0 ? 1 : -1);
          crosses.push_back(x);
        }
        open.push_back(i);
      }
      selfEnd[c] = uint32_t(crosses.size());
    }
  }

  // The crossings along every contour, in order: gathered from the pairs it belongs to (their
  // crossings lie together, in the order of the pairs) and sorted by edge and place on it.
  std::vector<uint32_t> pairBegin(pairs.size() + 1, 0);
  for (size_t i = 0; i < pairs.size(); ++i)
    pairBegin[i + 1] = pairBegin[i] + pairCross[i];
  std::vector<uint32_t> adjStart(nc + 1, 0), adj(2 * pairs.size());
  for (const auto &[a, b] : pairs) {
    ++adjStart[a + 1];
    ++adjStart[b + 1];
  }
  for (uint32_t c = 0; c < nc; ++c)
    adjStart[c + 1] += adjStart[c];
  {
    auto &fill = ws.Fill;
    fill.assign(adjStart.begin(), adjStart.end() - 1);
    for (uint32_t i = 0; i < pairs.size(); ++i) {
      adj[fill[pairs[i].first]++] = i;
      adj[fill[pairs[i].second]++] = i;
    }
  }
  auto &contourStart = Fresh(ws.ContourStart, size_t(nc) + 1, 0u);
  inParts(nc, [&](size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
      uint32_t n = 2 * (selfEnd[c] - selfBegin[c]);
      for (uint32_t k = adjStart[c]; k < adjStart[c + 1]; ++k)
        n += pairCross[adj[k]];
      contourStart[c + 1] = n;
    }
  });
  for (uint32_t c = 0; c < nc; ++c)
    contourStart[c + 1] += contourStart[c];
  auto &events = Fresh(ws.Events, 2 * crosses.size(), TEvent{});
  std::atomic<bool> failed{false};
  inParts(nc, [&](size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
      TEvent *put = events.data() + contourStart[c];
      for (uint32_t k = adjStart[c]; k < adjStart[c + 1]; ++k) {
        const uint32_t p = adj[k];
        const uint8_t side = pairs[p].first == c ? 0 : 1;
        for (uint32_t x = pairBegin[p]; x < pairBegin[p + 1]; ++x)
          *put++ = TEvent{crosses[x].Edge[side], x, side};
      }
      for (uint32_t x = selfBegin[c]; x < selfEnd[c]; ++x) {
        *put++ = TEvent{crosses[x].Edge[0], x, 0};
        *put++ = TEvent{crosses[x].Edge[1], x, 1};
      }
      const auto first = events.begin() + contourStart[c],
                 last = events.begin() + contourStart[c + 1];
      std::sort(first, last, [&crosses](const TEvent &x, const TEvent &y) {
        if (x.Edge != y.Edge)
          return x.Edge < y.Edge;
        return Before(crosses[x.Cross], x.Side, crosses[y.Cross], y.Side);
      });
      for (auto i = first; i != last && i + 1 != last; ++i)
        if (i->Edge == (i + 1)->Edge &&
            !Before(crosses[i->Cross], i->Side, crosses[(i + 1)->Cross], (i + 1)->Side))
          failed = true; // crossings at one point
    }
  });
  if (failed)
    return std::nullopt; // crossings at one point

  // Runs: the stretch of a contour from one crossing to the next. Run i of a contour ends at
  // its i-th crossing; run 0 passes through the first vertex. For every crossing and side: the
  // run that ends there and the run that starts there.
  auto &runEnding = Fresh(ws.RunEnding, 2 * crosses.size(), 0u);
  auto &runStarting = Fresh(ws.RunStarting, 2 * crosses.size(), 0u);
  auto &kept = Fresh(ws.Kept, events.size(), uint8_t(0));
  std::vector<uint8_t> keptWhole(nc, 0);
  auto firstEvent = [&](uint32_t c) { return contourStart[c]; };
  inParts(nc, [&](size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
      const uint32_t first = contourStart[c], k = contourStart[c + 1];
      if (k == first) {
        keptWhole[c] = cover0[c] + cs[c].Base == 0;
        continue;
      }
      int cover = cover0[c];
      for (uint32_t i = first; i < k; ++i) {
        kept[i] = cover + cs[c].Base == 0;
        const TEvent &ev = events[i];
        runEnding[2 * ev.Cross + ev.Side] = i;
        runStarting[2 * ev.Cross + ev.Side] = i + 1 == k ? first : i + 1;
        cover += crosses[ev.Cross].Delta[ev.Side];
      }
      if (cover != cover0[c])
        failed = true;
    }
  });
  if (failed)
    return std::nullopt;

  // Links: at a crossing on the boundary one kept run arrives and one leaves.
  auto &next = Fresh(ws.Next, events.size(), UINT32_MAX);
  auto &startCross = Fresh(ws.StartCross, events.size(), 0u); // the crossing each run starts at
  inParts(crosses.size(), [&](size_t from, size_t to) {
    for (size_t x = from; x < to; ++x) {
      uint32_t in = UINT32_MAX, out2 = UINT32_MAX;
      int ins = 0, outs = 0;
      for (int s = 0; s < 2; ++s) {
        const uint32_t e = runEnding[2 * x + s], b = runStarting[2 * x + s];
        startCross[b] = uint32_t(x);
        if (kept[e]) {
          in = e;
          ++ins;
        }
        if (kept[b]) {
          out2 = b;
          ++outs;
        }
      }
      if (ins != outs || ins > 1)
        failed = true;
      else if (ins == 1)
        next[in] = out2;
    }
  });
  if (failed)
    return std::nullopt;

  // Loops of kept runs, traced here and given their points on the threads. A run's points: the
  // crossing it starts at, then the vertices up to the start of the edge holding the crossing
  // it ends at.
  auto &loopRuns = ws.LoopRuns;
  loopRuns.clear();
  std::vector<uint32_t> loopStart;
  {
    auto &used = Fresh(ws.Used, events.size(), uint8_t(0));
    for (uint32_t start = 0; start < events.size(); ++start) {
      if (!kept[start] || used[start])
        continue;
      loopStart.push_back(uint32_t(loopRuns.size()));
      uint32_t r = start;
      do {
        if (r == UINT32_MAX || used[r])
          return std::nullopt;
        used[r] = 1;
        loopRuns.push_back(r);
        r = next[r];
      } while (r != start);
    }
    loopStart.push_back(uint32_t(loopRuns.size()));
  }
  auto crossPoint = [&](uint32_t x) {
    const TCross &c = crosses[x];
    const TPoint e0 = point(c.Edge[0], false), e1 = point(c.Edge[0], true);
    const i64 dx = i64(e1.X) - e0.X, dy = i64(e1.Y) - e0.Y;
    i64 nx, ny;
    if (!__builtin_mul_overflow(c.Num[0], dx, &nx) && !__builtin_mul_overflow(c.Num[0], dy, &ny))
      return TPoint{int32_t(e0.X + RoundDiv64(nx, c.D)), int32_t(e0.Y + RoundDiv64(ny, c.D))};
    return TPoint{int32_t(e0.X + RoundDiv(i128(c.Num[0]) * dx, c.D)),
                  int32_t(e0.Y + RoundDiv(i128(c.Num[0]) * dy, c.D))};
  };
  const size_t loops = loopStart.size() - 1;
  std::vector<TRegion::TContour> traced(loops);
  std::vector<uint8_t> seamedLoop(loops, 0);
  inParts(loops, [&](size_t from, size_t to) {
    for (size_t l = from; l < to; ++l) {
      TRegion::TContour &loop = traced[l];
      for (uint32_t i = loopStart[l]; i < loopStart[l + 1]; ++i) {
        const uint32_t r = loopRuns[i];
        const uint32_t c = edgeContour[events[r].Edge];
        const TContourInfo &k = cs[c];
        if (seamContour[c])
          seamedLoop[l] = 1;
        const uint32_t firstRun = firstEvent(c);
        const uint32_t prevEvent = r == firstRun ? contourStart[c + 1] - 1 : r - 1;
        loop.push_back(crossPoint(startCross[r]));
        const uint32_t es = events[prevEvent].Edge - k.EdgeBase, ee = events[r].Edge - k.EdgeBase;
        uint32_t count = r == firstRun ? k.N - (es - ee) : ee - es;
        for (uint32_t v = es + 1; count > 0; --count, ++v)
          loop.push_back(k.P[v >= k.N ? v - k.N : v]);
      }
      Tidy(loop);
    }
  });
  std::vector<TRegion::TContour> out, glue;
  for (uint32_t c = 0; c < nc; ++c)
    if (keptWhole[c])
      (seamContour[c] ? glue : out).emplace_back(cs[c].P, cs[c].P + cs[c].N);
  for (size_t l = 0; l < loops; ++l)
    if (!traced[l].empty())
      (seamedLoop[l] ? glue : out).push_back(std::move(traced[l]));
  if (!glue.empty())
    for (TRegion::TContour &c : GlueSeams(std::move(glue), seamLines))
      out.push_back(std::move(c));
  if (ws.Bytes() > (size_t(256) << 20))
    ws = TScratch();
  return out;
}
