#include "editing/MoveOutline.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

#include "model/Geometry.h"
#include "model/Rounding.h"

namespace {

TPoint Add(TPoint p, TPoint d) {
  return TPoint{Clamp32(int64_t(p.X) + d.X), Clamp32(int64_t(p.Y) + d.Y)};
}

TRubberFigure Figure(TRubberKind kind, std::vector<TPoint> points, int32_t width, bool filled) {
  TRubberFigure f;
  f.Kind = kind;
  f.Points = std::move(points);
  f.Width = width;
  f.Filled = filled;
  return f;
}

// The eight corners of an octagon over the box half-widths hx, hy with the corner cut c.
std::vector<TPoint> Octagon(TPoint m, int32_t hx, int32_t hy, int32_t c) {
  return {{m.X - hx, m.Y + hy - c}, {m.X - hx + c, m.Y + hy}, {m.X + hx - c, m.Y + hy},
          {m.X + hx, m.Y + hy - c}, {m.X + hx, m.Y - hy + c}, {m.X + hx - c, m.Y - hy},
          {m.X - hx + c, m.Y - hy}, {m.X - hx, m.Y - hy + c}};
}

void AppendPad(TRubberFigures &out, const TObjekt &o, TPoint m) {
  const int32_t r = o.Dim1, d = o.Dim2, s = 2 * o.Dim1;
  if (d >= r) { // only a hole: its circle and a cross
    const int32_t h = rnd(r * 0.5);
    out.push_back(Figure(rkEllipse, {{m.X - d, m.Y - d}, {m.X + d, m.Y + d}}, 0, false));
    out.push_back(Figure(rkPolyline, {{m.X - h, m.Y + h}, {m.X + h, m.Y - h}}, 0, false));
    out.push_back(Figure(rkPolyline, {{m.X + h, m.Y + h}, {m.X - h, m.Y - h}}, 0, false));
    return;
  }
  const int32_t c = rnd(r * 0.585);
  switch (o.PadForm) {
  case 1:
    out.push_back(Figure(rkEllipse, {{m.X - r, m.Y - r}, {m.X + r, m.Y + r}}, -1, true));
    break;
  case 2:
    out.push_back(Figure(rkPolygon, Octagon(m, r, r, c), -1, true));
    break;
  case 3:
    out.push_back(Figure(rkRect, {{m.X - r, m.Y - r}, {m.X + r, m.Y + r}}, -1, true));
    break;
  case 4:
  case 6:
    out.push_back(Figure(rkRect, {{m.X - s, m.Y - r}, {m.X + s, m.Y + r}}, -1, true));
    break;
  case 5:
    out.push_back(Figure(rkPolygon, Octagon(m, s, r, c), -1, true));
    break;
  case 7:
  case 9:
    out.push_back(Figure(rkRect, {{m.X - r, m.Y - s}, {m.X + r, m.Y + s}}, -1, true));
    break;
  case 8:
    out.push_back(Figure(rkPolygon, Octagon(m, r, s, c), -1, true));
    break;
  default:
    return;
  }
  // The hole shows through: its inside is inverted back.
  if (d > 0)
    out.push_back(Figure(rkEllipse, {{m.X - d, m.Y - d}, {m.X + d, m.Y + d}}, -1, true));
}

// The ring's path circle (radius between the inner and the outer edge) from the start angle
// counter-clockwise to the stop angle; equal angles: the whole circle.
void AppendRing(TRubberFigures &out, const TObjekt &o, TPoint c) {
  const int32_t w = std::max(o.Dim1 - o.Dim2, 0);
  const int32_t m = o.Dim1 - rnd(w / 2.0);
  if (o.Angle % 360 == o.Dim3 % 360 && !o.Filled) {
    out.push_back(Figure(rkEllipse, {{c.X - m, c.Y - m}, {c.X + m, c.Y + m}}, w, false));
    return;
  }
  double sweep = std::fmod(double(o.Dim3 - o.Angle), 360.0);
  if (sweep <= 0)
    sweep += 360.0;
  const int steps = std::max(4, int(sweep / 6.0));
  std::vector<TPoint> arc;
  arc.reserve(size_t(steps) + 2);
  for (int k = 0; k <= steps; ++k) {
    const double a = (o.Angle + sweep * k / steps) * std::numbers::pi / 180.0;
    arc.push_back({c.X + rnd(std::cos(a) * m), c.Y + rnd(std::sin(a) * m)});
  }
  if (o.Filled)
    out.push_back(Figure(rkPolygon, std::move(arc), w, true));
  else
    out.push_back(Figure(rkPolyline, std::move(arc), w, false));
}

std::vector<TPoint> Moved(const std::vector<TPoint> &points, TPoint d) {
  std::vector<TPoint> r;
  r.reserve(points.size());
  for (const TPoint &p : points)
    r.push_back(Add(p, d));
  return r;
}

} // namespace

void AppendObjektFigures(TRubberFigures &out, const TObjekt &o, TPoint d) {
  switch (o.Typ) {
  case okLine:
    out.push_back(
        Figure(rkPolyline, {Add({o.X, o.Y}, d), Add({o.Dim1, o.Dim2}, d)}, o.Dim3, false));
    break;
  case okTrack:
    if (o.Points.size() >= 2)
      out.push_back(Figure(rkPolyline, Moved(o.Points, d), o.Dim3, false));
    break;
  case okZone:
    if (o.Points.size() >= 2)
      out.push_back(Figure(rkPolygon, Moved(o.Points, d), o.Dim3, true));
    break;
  case okPad:
    AppendPad(out, o, Add({o.X, o.Y}, d));
    break;
  case okSmdPad: {
    const TPoint m = Add({o.X, o.Y}, d);
    const int32_t hw = rnd(o.Dim1 / 2.0), hh = rnd(o.Dim2 / 2.0);
    out.push_back(Figure(rkRect, {{m.X - hw, m.Y - hh}, {m.X + hw, m.Y + hh}}, -1, true));
    break;
  }
  case okCircle:
    AppendRing(out, o, Add({o.X, o.Y}, d));
    break;
  case okText:
    for (const auto &s : o.Strokes)
      AppendObjektFigures(out, *s, d);
    break;
  case okFontText:
    out.push_back(Figure(rkRect, {Add({o.X, o.Y}, d), Add({o.Dim1, o.Dim2}, d)}, 0, false));
    break;
  default:
    break;
  }
}

TRubberFigure NodeRubber(const TObjekt &o, size_t node, TPoint at) {
  std::vector<TPoint> points = o.Points;
  if (node < points.size())
    points[node] = at;
  return Figure(o.Typ == okZone ? rkPolygon : rkPolyline, std::move(points), o.Dim3, false);
}

void TMoveOutline::Clear() {
  Rigid_.clear();
  Tethers_.clear();
}

void TMoveOutline::Build(const TObjektList &list, bool all) {
  Clear();
  std::unordered_set<const TObjekt *> moving;
  for (const auto &o : list)
    if (all || o->Selected) {
      // The two pads of a through-plated pad lie on each other: inverted twice they would
      // vanish, so the pair shows once.
      const TObjekt *twin = o->Typ == okPad ? o->Partner : nullptr;
      if (!twin || !(all || twin->Selected) || o.get() < twin)
        AppendObjektFigures(Rigid_, *o, {0, 0});
      if (o->IsPadLike() && !o->Connections.empty())
        moving.insert(o.get());
    }
  for (const TObjekt *pad : moving)
    for (const TObjekt *q : pad->Connections) {
      if (!moving.count(q)) {
        Tethers_.push_back({{pad->X, pad->Y}, {q->X, q->Y}});
      } else if (pad < q) { // between two moving pads: once
        Rigid_.push_back(Figure(rkPolyline, {{pad->X, pad->Y}, {q->X, q->Y}}, 0, false));
      }
    }
}

TRubberFigures TMoveOutline::At(TPoint offset) const {
  TRubberFigures out;
  out.reserve(Rigid_.size() + Tethers_.size());
  for (const TRubberFigure &f : Rigid_) {
    TRubberFigure g = f;
    for (TPoint &p : g.Points)
      p = Add(p, offset);
    out.push_back(std::move(g));
  }
  for (const TTether &t : Tethers_)
    out.push_back(Figure(rkPolyline, {Add(t.Moving, offset), t.Fixed}, 0, false));
  return out;
}
