#include "model/Outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Sizes of damaged objects can carry coordinates past the 32-bit range; they stop at its ends.
int32_t Round32(double v) {
  return v >= double(INT32_MAX) ? INT32_MAX : v <= double(INT32_MIN) ? INT32_MIN : rnd(v);
}
TPoint Pt(int64_t x, int64_t y) { return TPoint{Clamp32(x), Clamp32(y)}; }

// Builds the figures of one outline in board units or, with a canvas, in its pixels: every
// corner is converted before the figure is made.
class TFigures {
public:
  explicit TFigures(const TCanvasMap *canvas) : Canvas(canvas) {}

  TPoint Map(TPoint p) const { return Canvas ? Canvas->ToPixel(p) : p; }

  TRegion Rect(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    const TPoint a = Map(Pt(x1, y1)), b = Map(Pt(x2, y2));
    return TRegion::FromRect(a.X, a.Y, b.X, b.Y);
  }
  TRegion Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    const TPoint a = Map(Pt(x1, y1)), b = Map(Pt(x2, y2));
    return TRegion::FromEllipse(a.X, a.Y, b.X, b.Y);
  }
  // Ring between the discs of radius r and ri around c.
  TRegion Ring(TPoint c, int32_t r, int32_t ri) const {
    const TPoint a = Map(Pt(int64_t(c.X) - r, int64_t(c.Y) + r));
    const TPoint b = Map(Pt(int64_t(c.X) + r, int64_t(c.Y) - r));
    const TPoint ia = Map(Pt(int64_t(c.X) - ri, int64_t(c.Y) + ri));
    const TPoint ib = Map(Pt(int64_t(c.X) + ri, int64_t(c.Y) - ri));
    return TRegion::FromRing(TRect{a.X, a.Y, b.X, b.Y}, TRect{ia.X, ia.Y, ib.X, ib.Y});
  }
  TRegion Disc(TPoint c, int32_t r) const {
    return r > 0 ? Ellipse(int64_t(c.X) - r, int64_t(c.Y) + r, int64_t(c.X) + r, int64_t(c.Y) - r)
                 : TRegion();
  }
  // Rounded rectangle whose corner ellipse is the given fraction of its mapped height or width.
  TRegion RoundRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool byHeight) const {
    const TPoint a = Map(Pt(x1, y1)), b = Map(Pt(x2, y2));
    const int64_t side = byHeight ? std::abs(int64_t(b.Y) - a.Y) : std::abs(int64_t(b.X) - a.X);
    const int32_t e = Round32(0.75 * double(side));
    return TRegion::FromRoundRect(a.X, a.Y, b.X, b.Y, e, e);
  }
  TRegion Polygon(std::vector<TPoint> points) const {
    if (Canvas)
      for (TPoint &p : points)
        p = Canvas->ToPixel(p);
    return TRegion::FromPolygon(points);
  }

private:
  const TCanvasMap *Canvas;
};

// Point at the angle (degrees) on radius r around the object's centre.
TPoint OnRadius(const TObjekt &o, double angle, double r) {
  return Pt(int64_t(o.X) + Round32(r * std::cos(angle * kDegree)),
            int64_t(o.Y) + Round32(r * std::sin(angle * kDegree)));
}

// Appends the segment polygons of every consecutive point pair of a track-like object; with
// `closed`, also the edge from the last point back to the first.
void AddSegments(const TObjekt &o, const TCanvasMap *canvas, bool closed,
                 std::vector<TRegion> &parts) {
  const auto &pts = o.Points;
  if (pts.size() < 2)
    return;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto s = SegmentOutline(o, pts[i], pts[i + 1], canvas);
    parts.push_back(TRegion::FromPolygon(std::vector<TPoint>(s.begin(), s.end())));
  }
  if (closed) {
    const auto s = SegmentOutline(o, pts.back(), pts.front(), canvas);
    parts.push_back(TRegion::FromPolygon(std::vector<TPoint>(s.begin(), s.end())));
  }
}

TRegion PadRegion(const TObjekt &o, const TFigures &fig) {
  const int64_t x = o.X, y = o.Y, r = o.Dim1, s = 2 * r;
  switch (o.PadForm) {
  case 1:
  case 2: // the octagon counts as its circle
    return fig.Ellipse(x - r, y + r, x + r, y - r);
  case 3:
    return fig.Rect(x - r, y + r, x + r, y - r);
  case 4:
  case 5:
    return fig.RoundRect(x - s, y + r, x + s, y - r, true);
  case 6:
    return fig.Rect(x - s, y + r, x + s, y - r);
  case 7:
  case 8:
    return fig.RoundRect(x - r, y + s, x + r, y - s, false);
  case 9:
    return fig.Rect(x - r, y + s, x + r, y - s);
  default:
    return TRegion();
  }
}

// Ring, arc or filled circle: the disc (minus the inner disc for a ring), cut to its angular
// part by a wedge reaching beyond the disc, plus round caps at both ends of an arc.
TRegion CircleRegion(const TObjekt &o, const TFigures &fig) {
  // An inner radius outside 0..R (only from damaged files) is taken at the nearest bound.
  const int32_t R = o.Dim1, i = std::clamp(o.Dim2, 0, std::max(o.Dim1, 0));
  if (R <= 0)
    return TRegion();
  const TPoint c{o.X, o.Y};
  TRegion g = !o.Filled && i > 0 ? fig.Ring(c, R, i) : fig.Disc(c, R);
  const int32_t start = o.Angle, stop = o.Dim3;
  const int32_t f = int32_t(((int64_t(stop) - start) % 360 + 360) % 360);
  // Equal directions (also 0 and 360) make the full ring.
  if (start == stop || f == 0)
    return g;

  const int32_t half = idiv(R - i, 2);
  int32_t widen = 0;
  if (o.Filled) {
    const double inner = i == 0 ? 1.0 : double(i);
    widen = Round32(half / (inner * 2 * std::numbers::pi) * 360);
    // Near the centre that angle grows without bound (thousands of degrees with no inner
    // radius), and the wedge would wrap round and narrow the sector instead of widening it;
    // it is limited to a quarter turn each way.
    widen = std::min(widen, 90);
  }
  const double far = 2.0 * R;
  // Wedge from angle a to angle b (counter-clockwise when ccw, else clockwise) through the
  // middle angle; outer points at most 90 degrees apart, so its outer edges stay beyond the
  // disc also when the widening makes the span large.
  auto wedge = [&](double a, double b, double mid, double span, bool ccw) {
    std::vector<TPoint> w;
    w.push_back(OnRadius(o, a, i));
    const int steps = std::max(2, int(std::ceil(span / 90.0)));
    w.push_back(OnRadius(o, a, far));
    if (steps == 2) {
      w.push_back(OnRadius(o, mid, far));
    } else {
      for (int k = 1; k < steps; ++k)
        w.push_back(OnRadius(o, a + (ccw ? 1 : -1) * span * k / steps, far));
    }
    w.push_back(OnRadius(o, b, far));
    w.push_back(OnRadius(o, b, i));
    return fig.Polygon(std::move(w));
  };
  if (f <= 180) {
    const int32_t span = f + 2 * widen;
    if (span < 360)
      g.Intersect(wedge(double(start) - widen, double(stop) + widen, double(start) + idiv(f, 2),
                        span, true));
  } else {
    // The wedge covers the missing part (narrowed by the widening) and is cut away.
    const int32_t span = 360 - f - 2 * widen;
    if (span > 0)
      g.Subtract(wedge(double(start) - widen, double(stop) + widen,
                       double(start) - idiv(360 - f, 2), span, false));
  }
  const double capRadius = i + half;
  std::vector<TRegion> parts;
  parts.push_back(std::move(g));
  parts.push_back(fig.Disc(OnRadius(o, start, capRadius), half));
  parts.push_back(fig.Disc(OnRadius(o, stop, capRadius), half));
  return TRegion::UniteAll(std::move(parts));
}

} // namespace

double PixelScale(const TCanvasMap *canvas) { return canvas ? canvas->Scale : 1.0; }

std::array<TPoint, 10> SegmentOutline(const TObjekt &o, TPoint a, TPoint b,
                                      const TCanvasMap *canvas) {
  int32_t u = std::max(idiv(o.Dim3, 2), 1);
  if (canvas) {
    const double scale = PixelScale(canvas);
    if (scale > 0)
      u = std::max(u, Round32(1.0 / scale));
  }
  const double dx = double(b.X) - a.X;
  const double dy = a == b ? 1.0 : double(b.Y) - a.Y;
  const double len = std::sqrt(dx * dx + dy * dy);
  const TPoint n{-rnd(u * dy / len), rnd(u * dx / len)};
  // Direction of a - b in whole degrees, 0..359.
  int32_t theta;
  if (dx == 0)
    theta = dy < 0 ? 90 : 270;
  else {
    theta = rnd(std::atan(dy / dx) / kDegree);
    if (dx >= 1)
      theta += 180;
    if (theta < 0)
      theta += 360;
  }
  auto at = [u, theta](TPoint p, int32_t offset) {
    const double phi = (theta + offset) * kDegree;
    return Pt(int64_t(p.X) + rnd(u * std::cos(phi)), int64_t(p.Y) + rnd(u * std::sin(phi)));
  };
  std::array<TPoint, 10> s{
      Pt(int64_t(a.X) + n.X, int64_t(a.Y) + n.Y),
      at(a, -45),
      at(a, 0),
      at(a, 45),
      Pt(int64_t(a.X) - n.X, int64_t(a.Y) - n.Y),
      Pt(int64_t(b.X) - n.X, int64_t(b.Y) - n.Y),
      at(b, 135),
      at(b, 180),
      at(b, 225),
      Pt(int64_t(b.X) + n.X, int64_t(b.Y) + n.Y),
  };
  if (canvas)
    for (TPoint &p : s)
      p = canvas->ToPixel(p);
  return s;
}

TPoint RingHandlePoint(const TObjekt &o, double angle) {
  // In 64 bits: the radii of a damaged ring may lie far apart.
  const double t = double(int64_t(o.Dim1) - (int64_t(o.Dim1) - o.Dim2) / 2);
  const double theta = angle * kDegree;
  return Pt(int64_t(o.X) + Round32(std::cos(theta) * t),
            int64_t(o.Y) + Round32(t * std::sin(theta)));
}

TRegion OutlineRegion(const TObjekt &o, const TCanvasMap *canvas) {
  const TFigures fig(canvas);
  switch (o.Typ) {
  case okLine: {
    const auto s = SegmentOutline(o, {o.X, o.Y}, {o.Dim1, o.Dim2}, canvas);
    return TRegion::FromPolygon(std::vector<TPoint>(s.begin(), s.end()));
  }
  case okTrack: {
    std::vector<TRegion> parts;
    AddSegments(o, canvas, false, parts);
    return TRegion::UniteAll(std::move(parts));
  }
  case okZone: {
    // The outline pen runs round the closed polygon, so the closing edge carries copper too.
    std::vector<TRegion> parts;
    const bool polygon = o.Points.size() > 2;
    AddSegments(o, canvas, polygon, parts);
    if (polygon)
      parts.push_back(fig.Polygon(o.Points));
    return TRegion::UniteAll(std::move(parts));
  }
  case okPad:
    return PadRegion(o, fig);
  case okFontText:
    return fig.Rect(o.X, o.Y, o.Dim1, o.Dim2);
  case okCircle:
    return CircleRegion(o, fig);
  case okText: {
    std::vector<TRegion> parts;
    for (const auto &stroke : o.Strokes)
      if (stroke && stroke->Typ == okTrack)
        AddSegments(*stroke, canvas, false, parts);
    return TRegion::UniteAll(std::move(parts));
  }
  case okSmdPad: {
    const int32_t hw = rnd(o.Dim1 * 0.5), hh = rnd(o.Dim2 * 0.5);
    return fig.Rect(int64_t(o.X) - hw, int64_t(o.Y) + hh, int64_t(o.X) + hw, int64_t(o.Y) - hh);
  }
  default:
    return TRegion();
  }
}
