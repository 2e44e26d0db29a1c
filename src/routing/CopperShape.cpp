#include "routing/CopperShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/Rounding.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Largest distance between a chord of an arc and the arc, board units.
constexpr double kSagitta = 0.01;
// At most this many chords per arc: the sagitta stays at 0.01 up to a middle radius of 85 mm.
constexpr int kMaxChords = 2048;

TVec Sub(TVec a, TVec b) { return TVec{a.X - b.X, a.Y - b.Y}; }
double Dot(TVec a, TVec b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TVec a, TVec b) { return a.X * b.Y - a.Y * b.X; }
double Orient(TVec a, TVec b, TVec p) { return Cross(Sub(b, a), Sub(p, a)); }
bool Same(TVec a, TVec b) { return a.X == b.X && a.Y == b.Y; }

TBox BoxOf(const TVec *p, size_t n, double r) {
  TBox b{p[0].X, p[0].Y, p[0].X, p[0].Y};
  for (size_t i = 1; i < n; ++i) {
    b.MinX = std::min(b.MinX, p[i].X);
    b.MinY = std::min(b.MinY, p[i].Y);
    b.MaxX = std::max(b.MaxX, p[i].X);
    b.MaxY = std::max(b.MaxY, p[i].Y);
  }
  b.MinX -= r;
  b.MinY -= r;
  b.MaxX += r;
  b.MaxY += r;
  return b;
}

TBox Join(const TBox &a, const TBox &b) {
  return TBox{std::min(a.MinX, b.MinX), std::min(a.MinY, b.MinY), std::max(a.MaxX, b.MaxX),
              std::max(a.MaxY, b.MaxY)};
}

// Nearest point of segment a-b to p.
TVec NearestOnSegment(TVec p, TVec a, TVec b) {
  const TVec d = Sub(b, a);
  const double len2 = Dot(d, d);
  if (len2 <= 0)
    return a;
  const double t = std::clamp(Dot(Sub(p, a), d) / len2, 0.0, 1.0);
  return TVec{a.X + t * d.X, a.Y + t * d.Y};
}

double Dist2(TVec a, TVec b) {
  const TVec d = Sub(a, b);
  return Dot(d, d);
}

bool OnSegment(TVec a, TVec b, TVec p) {
  return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
         p.Y <= std::max(a.Y, b.Y);
}

// Do the closed segments a-b and c-d share a point? Gives one in `at`.
bool SegmentsMeet(TVec a, TVec b, TVec c, TVec d, TVec &at) {
  const double d1 = Orient(c, d, a), d2 = Orient(c, d, b), d3 = Orient(a, b, c),
               d4 = Orient(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    const double t = d1 / (d1 - d2);
    at = TVec{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
    return true;
  }
  if (d1 == 0 && OnSegment(c, d, a))
    return at = a, true;
  if (d2 == 0 && OnSegment(c, d, b))
    return at = b, true;
  if (d3 == 0 && OnSegment(a, b, c))
    return at = c, true;
  if (d4 == 0 && OnSegment(a, b, d))
    return at = d, true;
  return false;
}

// Squared distance between the segments a-b and c-d with the nearest points.
double SegmentGap2(TVec a, TVec b, TVec c, TVec d, TVec &pa, TVec &pc) {
  TVec at;
  if (SegmentsMeet(a, b, c, d, at)) {
    pa = pc = at;
    return 0;
  }
  double best = std::numeric_limits<double>::infinity();
  auto consider = [&](TVec p, TVec q, bool pOnFirst) {
    const double e = Dist2(p, q);
    if (e < best) {
      best = e;
      pa = pOnFirst ? p : q;
      pc = pOnFirst ? q : p;
    }
  };
  consider(a, NearestOnSegment(a, c, d), true);
  consider(b, NearestOnSegment(b, c, d), true);
  consider(c, NearestOnSegment(c, a, b), false);
  consider(d, NearestOnSegment(d, a, b), false);
  return best;
}

// Is p inside (or on) the convex polygon, corners counter-clockwise?
bool InsideConvex(const TCopperFigure &f, TVec p) {
  if (f.N < 3)
    return false;
  for (int i = 0; i < f.N; ++i)
    if (Orient(f.P[size_t(i)], f.P[size_t((i + 1) % f.N)], p) < 0)
      return false;
  return true;
}

// Nonzero winding (boundary counts as inside).
bool InsideArea(const std::vector<TVec> &poly, TVec p) {
  int winding = 0;
  const size_t n = poly.size();
  for (size_t k = 0; k < n; ++k) {
    const TVec a = poly[k], b = poly[(k + 1) % n];
    if (Orient(a, b, p) == 0 && OnSegment(a, b, p))
      return true;
    if (a.Y <= p.Y) {
      if (b.Y > p.Y && Orient(a, b, p) > 0)
        ++winding;
    } else if (b.Y <= p.Y && Orient(a, b, p) < 0) {
      --winding;
    }
  }
  return winding != 0;
}

// Gap between two grown convex figures.
void FigureGap(const TCopperFigure &f, const TCopperFigure &g, TShapeGap &out) {
  double best = std::numeric_limits<double>::infinity();
  TVec pa, pb;
  const int ef = f.N < 3 ? 1 : f.N, eg = g.N < 3 ? 1 : g.N;
  for (int i = 0; i < ef && best > 0; ++i) {
    const TVec a = f.P[size_t(i)], b = f.P[size_t(f.N == 1 ? 0 : (i + 1) % f.N)];
    for (int j = 0; j < eg && best > 0; ++j) {
      const TVec c = g.P[size_t(j)], d = g.P[size_t(g.N == 1 ? 0 : (j + 1) % g.N)];
      TVec qa, qc;
      const double e = SegmentGap2(a, b, c, d, qa, qc);
      if (e < best) {
        best = e;
        pa = qa;
        pb = qc;
      }
    }
  }
  if (best > 0) {
    if (InsideConvex(f, g.P[0])) {
      best = 0;
      pa = pb = g.P[0];
    } else if (InsideConvex(g, f.P[0])) {
      best = 0;
      pa = pb = f.P[0];
    }
  }
  const double core = std::sqrt(best);
  const double gap = core - f.Radius - g.Radius;
  if (gap <= 0) {
    // A point inside both: on the line between the cores, inside each grown figure.
    const double t = core > 0 ? std::clamp(f.Radius / core, 0.0, 1.0) : 0.0;
    const TVec m{pa.X + t * (pb.X - pa.X), pa.Y + t * (pb.Y - pa.Y)};
    out = TShapeGap{0, m, m};
    return;
  }
  const TVec u{(pb.X - pa.X) / core, (pb.Y - pa.Y) / core};
  out = TShapeGap{gap, TVec{pa.X + u.X * f.Radius, pa.Y + u.Y * f.Radius},
                  TVec{pb.X - u.X * g.Radius, pb.Y - u.Y * g.Radius}};
}

// Some figure of b whose first corner lies inside an area of a: they overlap there.
bool FigureInArea(const TCopperShape &a, const TCopperShape &b, TVec &at) {
  for (size_t k = 0; k < a.Areas.size(); ++k) {
    const TBox &box = a.AreaBoxes[k];
    if (!box.Near(b.Box, 0))
      continue;
    for (const TCopperFigure &f : b.Figures) {
      const TVec p = f.P[0];
      if (p.X < box.MinX || p.X > box.MaxX || p.Y < box.MinY || p.Y > box.MaxY)
        continue;
      if (InsideArea(a.Areas[k], p)) {
        at = p;
        return true;
      }
    }
  }
  return false;
}

TVec V(TPoint p) { return TVec{double(p.X), double(p.Y)}; }

void AddRect(TCopperShape &s, double x, double y, double a, double b, double r) {
  s.AddConvex({{x - a, y - b}, {x + a, y - b}, {x + a, y + b}, {x - a, y + b}}, r);
}

// Rectangle of half sides a, b with corners cut by e.
void AddOctagon(TCopperShape &s, double x, double y, double a, double b, double e) {
  s.AddConvex({{x - a, y + b - e},
               {x - a + e, y + b},
               {x + a - e, y + b},
               {x + a, y + b - e},
               {x + a, y - b + e},
               {x + a - e, y - b},
               {x - a + e, y - b},
               {x - a, y - b + e}},
              0);
}

// Rectangle of half sides a, b with corners rounded by three quarters of the shorter half side.
void AddRoundRect(TCopperShape &s, double x, double y, int32_t a, int32_t b) {
  const int32_t p = rnd(1.5 * std::min(a, b));
  const int32_t e = idiv(p, 2);
  AddRect(s, x, y, a - e, b - e, p / 2.0);
}

void AddPad(TCopperShape &s, const TObjekt &o) {
  const int32_t r = o.Dim1;
  if (r <= 0 || r == o.Dim2) // a bare hole has no copper
    return;
  const double x = o.X, y = o.Y;
  const int32_t l = 2 * r;
  switch (o.PadForm) {
  case 1:
    s.AddCapsule({x, y}, {x, y}, r);
    break;
  case 2:
    AddOctagon(s, x, y, r, r, rnd(0.585 * r));
    break;
  case 3:
    AddRect(s, x, y, r, r, 0);
    break;
  case 4:
    AddRoundRect(s, x, y, l, r);
    break;
  case 5:
    AddOctagon(s, x, y, l, r, rnd(0.585 * r));
    break;
  case 6:
    AddRect(s, x, y, l, r, 0);
    break;
  case 7:
    AddRoundRect(s, x, y, r, l);
    break;
  case 8:
    AddOctagon(s, x, y, r, l, rnd(0.585 * r));
    break;
  case 9:
    AddRect(s, x, y, r, l, 0);
    break;
  default:
    break;
  }
}

void AddTrack(TCopperShape &s, const TObjekt &t) {
  if (t.Points.size() < 2)
    return;
  for (size_t i = 0; i + 1 < t.Points.size(); ++i)
    s.AddCapsule(V(t.Points[i]), V(t.Points[i + 1]), t.Dim3 / 2.0);
}

void AddCircle(TCopperShape &s, const TObjekt &o) {
  const int32_t R = o.Dim1;
  if (R <= 0)
    return;
  const int32_t i = std::clamp(o.Dim2, 0, R);
  const TVec c{double(o.X), double(o.Y)};
  const int64_t f = ((int64_t(o.Dim3) - o.Angle) % 360 + 360) % 360;
  const bool full = o.Angle == o.Dim3 || f == 0;
  if (full && i == 0) {
    s.AddCapsule(c, c, R);
    return;
  }
  s.AddArc(c, (R + i) / 2.0, o.Angle, full ? 360.0 : double(f), (R - i) / 2.0);
}

} // namespace

void TCopperShape::AddCapsule(TVec a, TVec b, double r) {
  TCopperFigure f;
  f.P[0] = a;
  f.P[1] = b;
  f.N = Same(a, b) ? 1 : 2;
  f.Radius = std::max(r, 0.0);
  f.Box = BoxOf(f.P.data(), f.N, f.Radius);
  Box = Figures.empty() ? f.Box : Join(Box, f.Box);
  Figures.push_back(f);
}

void TCopperShape::AddConvex(const std::vector<TVec> &corners, double r) {
  std::vector<TVec> p;
  for (TVec c : corners)
    if (p.empty() || !Same(p.back(), c))
      p.push_back(c);
  while (p.size() > 1 && Same(p.back(), p.front()))
    p.pop_back();
  if (p.empty())
    return;
  // A rectangle of no width keeps only its two distinct ends.
  if (p.size() > 2) {
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i)
      area += Cross(p[i], p[(i + 1) % p.size()]);
    if (area == 0) {
      TVec lo = p[0], hi = p[0];
      for (TVec c : p) {
        if (c.X < lo.X || (c.X == lo.X && c.Y < lo.Y))
          lo = c;
        if (c.X > hi.X || (c.X == hi.X && c.Y > hi.Y))
          hi = c;
      }
      AddCapsule(lo, hi, r);
      return;
    }
    if (area < 0)
      std::reverse(p.begin(), p.end());
  }
  if (p.size() <= 2) {
    AddCapsule(p.front(), p.back(), r);
    return;
  }
  TCopperFigure f;
  f.N = uint8_t(std::min<size_t>(p.size(), f.P.size()));
  for (size_t i = 0; i < f.N; ++i)
    f.P[i] = p[i];
  f.Radius = std::max(r, 0.0);
  f.Box = BoxOf(f.P.data(), f.N, f.Radius);
  Box = Figures.empty() ? f.Box : Join(Box, f.Box);
  Figures.push_back(f);
}

void TCopperShape::AddArea(const std::vector<TVec> &points, double r) {
  if (points.empty())
    return;
  for (size_t i = 0; i < points.size(); ++i)
    AddCapsule(points[i], points[(i + 1) % points.size()], r);
  if (points.size() < 3)
    return;
  Areas.push_back(points);
  AreaBoxes.push_back(BoxOf(points.data(), points.size(), 0));
}

void TCopperShape::AddArc(TVec c, double rm, double a0, double span, double r) {
  if (rm <= 0) {
    AddCapsule(c, c, r);
    return;
  }
  const double step = 2.0 * std::acos(std::max(0.0, 1.0 - kSagitta / rm)) / kDegree;
  // Huge rings (only from damaged files) get coarser chords rather than unbounded memory.
  const int n = std::clamp(int(std::ceil(span / std::max(step, 1e-3))), 1, kMaxChords);
  TVec prev{c.X + rm * std::cos(a0 * kDegree), c.Y + rm * std::sin(a0 * kDegree)};
  for (int k = 1; k <= n; ++k) {
    const double a = (a0 + span * k / n) * kDegree;
    const TVec next{c.X + rm * std::cos(a), c.Y + rm * std::sin(a)};
    AddCapsule(prev, next, r);
    prev = next;
  }
}

TCopperShape CopperShapeOf(const TObjekt &o) {
  TCopperShape s;
  switch (o.Typ) {
  case okLine:
    s.AddCapsule(TVec{double(o.X), double(o.Y)}, TVec{double(o.Dim1), double(o.Dim2)},
                 o.Dim3 / 2.0);
    break;
  case okTrack:
    AddTrack(s, o);
    break;
  case okZone: {
    if (o.Cutout || o.Points.size() < 2)
      break;
    if (o.Points.size() == 2) {
      s.AddCapsule(V(o.Points[0]), V(o.Points[1]), o.Dim3 / 2.0);
      break;
    }
    std::vector<TVec> pts;
    pts.reserve(o.Points.size());
    for (TPoint p : o.Points)
      pts.push_back(V(p));
    s.AddArea(pts, o.Dim3 / 2.0);
    break;
  }
  case okPad:
    AddPad(s, o);
    break;
  case okSmdPad: {
    const int32_t hw = rnd(o.Dim1 * 0.5), hh = rnd(o.Dim2 * 0.5);
    AddRect(s, o.X, o.Y, hw, hh, 0);
    break;
  }
  case okCircle:
    AddCircle(s, o);
    break;
  case okFontText:
    s.AddConvex({{double(o.X), double(o.Y)},
                 {double(o.Dim1), double(o.Y)},
                 {double(o.Dim1), double(o.Dim2)},
                 {double(o.X), double(o.Dim2)}},
                0);
    break;
  case okText:
    for (const auto &stroke : o.Strokes)
      if (stroke && stroke->Typ == okTrack)
        AddTrack(s, *stroke);
    break;
  default:
    break;
  }
  return s;
}

TCopperShape HoleShapeOf(const TObjekt &pad) {
  TCopperShape s;
  if (pad.Typ == okPad && pad.Dim2 > 0)
    s.AddCapsule(TVec{double(pad.X), double(pad.Y)}, TVec{double(pad.X), double(pad.Y)}, pad.Dim2);
  return s;
}

bool ShapeGap(const TCopperShape &a, const TCopperShape &b, double limit, TShapeGap &gap) {
  if (a.IsEmpty() || b.IsEmpty() || !a.Box.Near(b.Box, limit))
    return false;
  TVec at;
  if (FigureInArea(a, b, at) || FigureInArea(b, a, at)) {
    gap = TShapeGap{0, at, at};
    return true;
  }
  bool found = false;
  for (const TCopperFigure &f : a.Figures) {
    if (!f.Box.Near(b.Box, limit))
      continue;
    for (const TCopperFigure &g : b.Figures) {
      if (!f.Box.Near(g.Box, limit))
        continue;
      TShapeGap e;
      FigureGap(f, g, e);
      if (!found || e.Distance < gap.Distance) {
        gap = e;
        found = true;
        if (gap.Distance <= 0)
          return true;
      }
    }
  }
  return found;
}

double PointGap(const TCopperShape &s, TVec p, double limit) {
  const TBox at{p.X, p.Y, p.X, p.Y};
  if (s.IsEmpty() || !s.Box.Near(at, limit))
    return limit;
  for (size_t k = 0; k < s.Areas.size(); ++k) {
    const TBox &b = s.AreaBoxes[k];
    if (b.Near(at, 0) && InsideArea(s.Areas[k], p))
      return 0;
  }
  double best = limit;
  for (const TCopperFigure &f : s.Figures) {
    if (!f.Box.Near(at, best))
      continue;
    if (InsideConvex(f, p))
      return 0;
    double core2 = std::numeric_limits<double>::infinity();
    const int edges = f.N < 3 ? 1 : f.N;
    for (int i = 0; i < edges; ++i) {
      const TVec a = f.P[size_t(i)], b = f.P[size_t(f.N == 1 ? 0 : (i + 1) % f.N)];
      core2 = std::min(core2, Dist2(p, NearestOnSegment(p, a, b)));
    }
    best = std::min(best, std::max(0.0, std::sqrt(core2) - f.Radius));
    if (best <= 0)
      return 0;
  }
  return best;
}
