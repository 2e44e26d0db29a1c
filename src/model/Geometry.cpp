#include "model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/Rounding.h"

namespace {

TRect Box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  TRect r{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};
  NormalizeRect(r);
  return r;
}

TRect Grow(const TRect &r, int64_t m) {
  return Box(r.Left - m, r.Top - m, r.Right + m, r.Bottom + m);
}

// The generic line-width margin: half the width (truncated), 20 when that is 0.
int64_t HalfWidthMargin(int32_t width) {
  int32_t w = idiv(width, 2);
  return w == 0 ? 20 : w;
}

TRect PointsBox(const std::vector<TPoint> &points) {
  if (points.size() < 2)
    return TRect{};
  int32_t minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
  for (const TPoint &p : points) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  return TRect{minX, minY, maxX, maxY};
}

TPoint RotatePoint(TPoint p, TPoint c) {
  return TPoint{Clamp32(int64_t(c.X) + p.Y - c.Y), Clamp32(int64_t(c.Y) + c.X - p.X)};
}

int32_t MirrorCoord(int32_t v, int32_t c) { return Clamp32(2 * int64_t(c) - v); }

void RotatePoints(std::vector<TPoint> &points, TPoint c) {
  for (TPoint &p : points)
    p = RotatePoint(p, c);
}

int32_t WrapNegative(int32_t angle) { return angle < 0 ? angle + 360 : angle; }

// Half-open square of half-size t around the centre: the low edges belong to it, the high edges
// do not.
bool InHalfOpenSquare(TPoint centre, int64_t t, TPoint p) {
  return p.X >= centre.X - t && p.X < centre.X + t && p.Y >= centre.Y - t && p.Y < centre.Y + t;
}

// A handle tolerance in board units, raised to 3 pixels at the zoom when it would be smaller.
int64_t HandleTolerance(int64_t t, double zoom) {
  if (zoom > 0 && double(t) * zoom < 3)
    return rnd64(3 / zoom);
  return t;
}

// A coordinate moved by d, stopping at the ends of the 32-bit frame: damaged files may hold
// coordinates near them, and a translate must not wrap around to the other side.
void Shift(int32_t &v, int32_t d) { v = Clamp32(int64_t(v) + d); }

} // namespace

void MoveObjekt(TObjekt &o, int32_t dx, int32_t dy) {
  switch (o.Typ) {
  case okLine:
  case okFontText:
    Shift(o.X, dx);
    Shift(o.Dim1, dx);
    Shift(o.Y, dy);
    Shift(o.Dim2, dy);
    break;
  case okPad:
  case okCircle:
  case okSmdPad:
    Shift(o.X, dx);
    Shift(o.Y, dy);
    break;
  case okTrack:
  case okZone:
    for (TPoint &p : o.Points) {
      Shift(p.X, dx);
      Shift(p.Y, dy);
    }
    break;
  case okText:
    Shift(o.X, dx);
    Shift(o.Y, dy);
    for (auto &s : o.Strokes)
      MoveObjekt(*s, dx, dy);
    break;
  default:
    break;
  }
}

TRect ObjektBounds(const TObjekt &o) {
  const int64_t c = o.Clearance;
  const int64_t x = o.X, y = o.Y;
  switch (o.Typ) {
  case okLine: {
    TRect r = Box(o.X, o.Y, o.Dim1, o.Dim2);
    return Grow(r, HalfWidthMargin(o.Dim3) + c);
  }
  case okPad: {
    const int64_t r = o.Dim1;
    if (o.PadForm >= 4 && o.PadForm <= 6)
      return Box(x - 2 * r - 2 * c, y - r - c, x + 2 * r + 2 * c, y + r + c);
    if (o.PadForm >= 7 && o.PadForm <= 9)
      return Box(x - r - c, y - 2 * r - 2 * c, x + r + c, y + 2 * r + 2 * c);
    // Shapes 1..3 (and unknown shapes, which get the round pad's box).
    return Box(x - r - c, y - r - c, x + r + c, y + r + c);
  }
  case okSmdPad: {
    const int64_t hw = rnd64(o.Dim1 / 2.0), hh = rnd64(o.Dim2 / 2.0);
    return Box(x - hw - c, y - hh - c, x + hw + c, y + hh + c);
  }
  case okFontText:
    return Grow(Box(o.X, o.Y, o.Dim1, o.Dim2), c);
  case okTrack:
  case okZone:
    return Grow(PointsBox(o.Points), HalfWidthMargin(o.Dim3) + c);
  case okCircle: {
    // The outline region covers the copper; the margin adds the clearance and the generic
    // line-width rule on Dim3 (which holds the stop angle of a ring).
    TRect r = OutlineRegion(o).Bounds();
    return Grow(r, HalfWidthMargin(o.Dim3) + c);
  }
  case okText: {
    if (o.Strokes.empty()) {
      // A text without strokes covers nothing; its anchor with the default margin keeps the
      // repaint area and hit pre-tests meaningful.
      return Grow(Box(o.X, o.Y, o.X, o.Y), 20 + c);
    }
    TRect r{};
    for (const auto &s : o.Strokes)
      r = UnionRect(r, ObjektBounds(*s));
    return r;
  }
  default:
    return Grow(Box(o.X, o.Y, o.X, o.Y), c);
  }
}

void NormalizeLine(TObjekt &o) {
  if (o.Dim1 < o.X || (o.Dim1 == o.X && o.Dim2 > o.Y)) {
    std::swap(o.X, o.Dim1);
    std::swap(o.Y, o.Dim2);
  }
}

void RotateObjekt(TObjekt &o, TPoint centre) {
  switch (o.Typ) {
  case okLine: {
    TPoint a = RotatePoint({o.X, o.Y}, centre), b = RotatePoint({o.Dim1, o.Dim2}, centre);
    o.X = a.X;
    o.Y = a.Y;
    o.Dim1 = b.X;
    o.Dim2 = b.Y;
    NormalizeLine(o);
    break;
  }
  case okPad: {
    TPoint p = RotatePoint({o.X, o.Y}, centre);
    o.X = p.X;
    o.Y = p.Y;
    if (o.PadForm >= 4 && o.PadForm <= 6)
      o.PadForm += 3;
    else if (o.PadForm >= 7 && o.PadForm <= 9)
      o.PadForm -= 3;
    break;
  }
  case okFontText: {
    TPoint a = RotatePoint({o.X, o.Y}, centre), b = RotatePoint({o.Dim1, o.Dim2}, centre);
    o.X = a.X;
    o.Y = a.Y;
    o.Dim1 = b.X;
    o.Dim2 = b.Y;
    o.Angle += 90;
    if (o.Angle >= 360)
      o.Angle -= 360;
    break;
  }
  case okTrack:
  case okZone:
    RotatePoints(o.Points, centre);
    break;
  case okCircle: {
    TPoint p = RotatePoint({o.X, o.Y}, centre);
    o.X = p.X;
    o.Y = p.Y;
    o.Angle = WrapNegative(o.Angle - 90);
    o.Dim3 = WrapNegative(o.Dim3 - 90);
    break;
  }
  case okText:
    o.Angle += 1;
    if (o.Angle >= 4)
      o.Angle = 0;
    for (auto &s : o.Strokes)
      RotateObjekt(*s, centre);
    break;
  case okSmdPad: {
    TPoint p = RotatePoint({o.X, o.Y}, centre);
    o.X = p.X;
    o.Y = p.Y;
    std::swap(o.Dim1, o.Dim2);
    break;
  }
  default:
    break;
  }
}

void MirrorObjektH(TObjekt &o, TPoint centre) {
  const int32_t cx = centre.X;
  switch (o.Typ) {
  case okLine:
    o.X = MirrorCoord(o.X, cx);
    o.Dim1 = MirrorCoord(o.Dim1, cx);
    NormalizeLine(o);
    break;
  case okPad:
  case okSmdPad:
    o.X = MirrorCoord(o.X, cx);
    break;
  case okFontText: {
    int32_t oldX = o.X;
    o.X = MirrorCoord(o.Dim1, cx);
    o.Dim1 = MirrorCoord(oldX, cx);
    break;
  }
  case okTrack:
  case okZone:
    for (TPoint &p : o.Points)
      p.X = MirrorCoord(p.X, cx);
    break;
  case okCircle: {
    o.X = MirrorCoord(o.X, cx);
    int32_t start = WrapNegative(180 - o.Angle);
    int32_t stop = WrapNegative(180 - o.Dim3);
    // Exchanged so the arc still runs counter-clockwise from start to stop.
    o.Angle = stop;
    o.Dim3 = start;
    break;
  }
  case okText:
    o.MirrorH = o.MirrorH ? 0 : 1;
    for (auto &s : o.Strokes)
      MirrorObjektH(*s, centre);
    break;
  default:
    break;
  }
}

void MirrorObjektV(TObjekt &o, TPoint centre) {
  const int32_t cy = centre.Y;
  switch (o.Typ) {
  case okLine:
    o.Y = MirrorCoord(o.Y, cy);
    o.Dim2 = MirrorCoord(o.Dim2, cy);
    NormalizeLine(o);
    break;
  case okPad:
  case okSmdPad:
    o.Y = MirrorCoord(o.Y, cy);
    break;
  case okFontText: {
    int32_t oldY = o.Y;
    o.Y = MirrorCoord(o.Dim2, cy);
    o.Dim2 = MirrorCoord(oldY, cy);
    break;
  }
  case okTrack:
  case okZone:
    for (TPoint &p : o.Points)
      p.Y = MirrorCoord(p.Y, cy);
    break;
  case okCircle: {
    o.Y = MirrorCoord(o.Y, cy);
    // 0 becomes 360; the angles stay within 0..360.
    int32_t start = WrapNegative(360 - o.Angle);
    int32_t stop = WrapNegative(360 - o.Dim3);
    o.Angle = stop;
    o.Dim3 = start;
    break;
  }
  case okText:
    o.MirrorV = o.MirrorV ? 0 : 1;
    for (auto &s : o.Strokes)
      MirrorObjektV(*s, centre);
    break;
  default:
    break;
  }
}

TPoint RingPoint(const TObjekt &o, double angle) {
  // The angle in radians is held in single precision, as the ring's direction points always were.
  const float theta = static_cast<float>(angle * std::numbers::pi / 180.0);
  return TPoint{Clamp32(int64_t(o.X) + rnd64(std::cos(double(theta)) * o.Dim1)),
                Clamp32(int64_t(o.Y) + rnd64(std::sin(double(theta)) * o.Dim1))};
}

TRect ObjectsExtent(const TObjektList &list) {
  TRect r{};
  for (const auto &o : list)
    r = UnionRect(r, ObjektBounds(*o));
  return r;
}

int NodeAt(const TObjekt &o, TPoint p, double zoom) {
  switch (o.Typ) {
  case okTrack:
  case okZone: {
    const int64_t t = HandleTolerance(idiv(o.Dim3, 2), zoom);
    int found = -1;
    for (size_t i = 0; i < o.Points.size(); ++i)
      if (InHalfOpenSquare(o.Points[i], t, p))
        found = static_cast<int>(i);
    return found;
  }
  case okCircle: {
    const int64_t t = HandleTolerance((int64_t(o.Dim1) - o.Dim2) / 2, zoom);
    if (InHalfOpenSquare(RingHandlePoint(o, o.Dim3), t, p))
      return 1;
    if (InHalfOpenSquare(RingHandlePoint(o, o.Angle), t, p))
      return 0;
    return -1;
  }
  default:
    return -1;
  }
}

bool TouchesOutline(const TObjekt &o, TPoint p, const TCanvasMap *canvas, double zoom) {
  const int64_t d = zoom > 0 ? rnd64(2 / zoom) : 2;
  TPoint a{Clamp32(p.X - d), Clamp32(p.Y - d)};
  TPoint b{Clamp32(p.X + d), Clamp32(p.Y + d)};
  if (canvas) {
    a = canvas->ToPixel(a);
    b = canvas->ToPixel(b);
  }
  TRect square{a.X, a.Y, b.X, b.Y};
  NormalizeRect(square);
  return OutlineRegion(o, canvas).IntersectsRect(square);
}
