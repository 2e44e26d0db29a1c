#include "view/Drawers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/CodePage.h"
#include "model/Rounding.h"

double TDrawContext::PixelScale() const {
  const QTransform &t = P->worldTransform();
  const double s = std::sqrt(std::abs(t.determinant()));
  return s > 0 ? s : 1.0;
}

QBrush TDrawContext::PatternBrush(const QImage &pattern) const {
  QBrush b(pattern);
  b.setTransform(QTransform::fromTranslate(PatternOrigin.x(), PatternOrigin.y()) *
                 P->worldTransform().inverted());
  return b;
}

QString Cp1252ToQString(const std::string &bytes) {
  QString s;
  s.reserve(qsizetype(bytes.size()));
  for (unsigned char c : bytes)
    s.append(QChar(Cp1252ToUnicode(c)));
  return s;
}

QColor ObjectColor(const TObjekt &o, const TColorScheme &s, int activeLayer) {
  if (o.Selected)
    return OnOtherSide(activeLayer, o.Layer) ? SelectedOtherSideColor() : SelectedColor();
  return s.LayerColor(o.Layer);
}

QColor StripeColor(const QColor &c) {
  const int sum = c.red() + c.green() + c.blue();
  const int d = sum < 383 ? 150 : -150;
  return QColor(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255),
                std::clamp(c.blue() + d, 0, 255));
}

int32_t StripeWidth(int32_t width, double pixelScale) {
  const int32_t px = rnd(width * pixelScale);
  if (px < 3)
    return 0;
  return rnd(double(width) / px * (px / 3));
}

namespace {

// Board-unit pen: width 0 is a one-pixel cosmetic pen; wider pens have round ends and joins.
QPen BoardPen(const QColor &c, int32_t width) {
  QPen pen(c, width > 0 ? double(width) : 0.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (width <= 0)
    pen.setCosmetic(true);
  return pen;
}

// The direct filler, unless a rubber figure is being drawn.
TSpanFill *Fast(const TDrawContext &ctx) { return ctx.NotXor ? nullptr : ctx.Fast; }

QPen PixelPen(const QColor &c) {
  QPen pen(c, 0);
  pen.setCosmetic(true);
  return pen;
}

QColor ClearanceColor(const TDrawContext &ctx, const TDrawState &st) {
  QColor c = ctx.Colors.Color(csBackground);
  if (st.Mono)
    c = Qt::white;
  if (ctx.Photoview)
    c = TPhotoColors::Board();
  if (ctx.NegativePrint)
    c = ctx.NegativeColor;
  return c;
}

QPolygonF PointsPolygon(const std::vector<TPoint> &pts, int32_t dx, int32_t dy) {
  QPolygonF poly;
  poly.reserve(qsizetype(pts.size()));
  for (const TPoint &p : pts)
    poly.append(QPointF(double(p.X) + dx, double(p.Y) + dy));
  return poly;
}

// Handle radius: r, raised to three pixels when smaller.
double HandleRadius(int32_t r, const TDrawContext &ctx) {
  const double scale = ctx.PixelScale();
  if (r * scale < 3)
    return rnd(3 / scale);
  return r;
}

void DrawHandleDisc(QPainter &p, QPointF c, double r) {
  p.setPen(PixelPen(Qt::white));
  p.setBrush(QColor(0, 0, 255));
  p.drawEllipse(c, r, r);
}

void ResetPenBrush(QPainter &p) {
  p.setPen(PixelPen(Qt::black));
  p.setBrush(Qt::black);
}

// Polyline of a track with the track's width, plus handles and the routed stripe.
void DrawTrackWith(const TObjekt &o, TDrawContext &ctx, const TDrawState &st, int32_t dx,
                   int32_t dy) {
  if (o.Points.size() < 2)
    return;
  QPainter &p = *ctx.P;
  const bool stripe = o.Routed && !st.Mono && !ctx.Photoview && !ctx.NotXor;
  const int32_t sw = stripe ? StripeWidth(o.Dim3, ctx.PixelScale()) : 0;
  if (TSpanFill *f = Fast(ctx)) {
    // The corners as the painter's polyline would take them, without building one.
    auto at = [&](size_t i) {
      return QPointF(double(o.Points[i].X) + dx, double(o.Points[i].Y) + dy);
    };
    const QRgb c = st.Color.rgb();
    for (size_t i = 0; i + 1 < o.Points.size(); ++i)
      f->Capsule(at(i), at(i + 1), o.Dim3 / 2.0, c);
    if (st.Selected && o.Groups.empty() && dx == 0 && dy == 0 && !st.Mono)
      DrawHandles(o, ctx);
    if (sw > 0) {
      const QRgb sc = StripeColor(st.Color).rgb();
      for (size_t i = 0; i + 1 < o.Points.size(); ++i)
        f->Capsule(at(i), at(i + 1), sw / 2.0, sc);
    }
    return;
  }
  const QPolygonF poly = PointsPolygon(o.Points, dx, dy);
  p.setPen(BoardPen(st.Color, o.Dim3));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(poly);
  if (st.Selected && o.Groups.empty() && dx == 0 && dy == 0 && !st.Mono)
    DrawHandles(o, ctx);
  if (sw > 0) {
    p.setPen(BoardPen(StripeColor(st.Color), sw));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(poly);
  }
}

void DrawTrackClearance(const TObjekt &o, TDrawContext &ctx, const TDrawState &st,
                        int32_t clearance) {
  if (o.Points.size() < 2)
    return;
  QPainter &p = *ctx.P;
  const int32_t w = Clamp32(int64_t(o.Dim3) + 2 * int64_t(clearance));
  if (TSpanFill *f = Fast(ctx)) {
    const QRgb c = ClearanceColor(ctx, st).rgb();
    for (size_t i = 0; i + 1 < o.Points.size(); ++i)
      f->Capsule(QPointF(o.Points[i].X, o.Points[i].Y),
                 QPointF(o.Points[i + 1].X, o.Points[i + 1].Y), w / 2.0, c);
    return;
  }
  p.setPen(BoardPen(ClearanceColor(ctx, st), w));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(PointsPolygon(o.Points, 0, 0));
}

void DrawZoneWith(const TObjekt &o, TDrawContext &ctx, const TDrawState &st, int32_t dx,
                  int32_t dy) {
  if (o.Points.size() < 2)
    return;
  QPainter &p = *ctx.P;
  QBrush brush(st.Color);
  if (o.Cutout && !ctx.NotXor && ctx.Hatches)
    brush = ctx.PatternBrush(IsSide2(o.Layer) ? ctx.Hatches->Cutout2 : ctx.Hatches->Cutout1);
  p.setPen(BoardPen(st.Color, o.Dim3));
  if (&o == ctx.UnfinishedZone) {
    // Still being drawn: the corners so far as an open outline, filled once closed.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(PointsPolygon(o.Points, dx, dy));
  } else {
    p.setBrush(brush);
    p.drawPolygon(PointsPolygon(o.Points, dx, dy), Qt::OddEvenFill);
  }
  p.setBrush(Qt::black);
  if (st.Selected && o.Groups.empty() && dx == 0 && dy == 0 && !st.Mono)
    DrawHandles(o, ctx);
}

void DrawZoneClearance(const TObjekt &o, TDrawContext &ctx, const TDrawState &st) {
  if (o.Points.size() < 2)
    return;
  QPainter &p = *ctx.P;
  const int32_t w = o.Cutout ? o.Dim3 : Clamp32(int64_t(o.Dim3) + 2 * int64_t(o.Clearance));
  const QColor fill = ClearanceColor(ctx, st);
  QColor penColor = fill;
  const bool handles = o.Cutout && st.Selected && o.Groups.empty();
  if (handles && !st.Mono && !ctx.Photoview && !ctx.NegativePrint)
    penColor = SelectedColor();
  p.setPen(BoardPen(penColor, w));
  p.setBrush(fill);
  p.drawPolygon(PointsPolygon(o.Points, 0, 0), Qt::OddEvenFill);
  if (handles && !st.Mono)
    DrawHandles(o, ctx);
}

void DrawLineWith(const TObjekt &o, TDrawContext &ctx, const QColor &c, int32_t width) {
  if (TSpanFill *f = Fast(ctx)) {
    f->Capsule(QPointF(o.X, o.Y), QPointF(o.Dim1, o.Dim2), width / 2.0, c.rgb());
    return;
  }
  QPainter &p = *ctx.P;
  p.setPen(BoardPen(c, width));
  p.drawLine(QPointF(o.X, o.Y), QPointF(o.Dim1, o.Dim2));
}

// Copper shape of a pad grown by e, filled with the brush.
void DrawPadShape(const TObjekt &o, QPainter &p, int32_t e) {
  const double x = o.X, y = o.Y;
  const int32_t R = o.Dim1;
  const double r = double(R) + e;
  const double s = 2.0 * R + e;
  auto octagon = [&](double hx, double hy) {
    const double c = std::nearbyint(r * 0.585);
    const QPointF pts[8] = {{x - hx, y + hy - c}, {x - hx + c, y + hy}, {x + hx - c, y + hy},
                            {x + hx, y + hy - c}, {x + hx, y - hy + c}, {x + hx - c, y - hy},
                            {x - hx + c, y - hy}, {x - hx, y - hy + c}};
    p.drawPolygon(pts, 8);
  };
  auto rounded = [&](double hx, double hy) {
    const double ell = std::nearbyint(1.5 * r);
    p.drawRoundedRect(QRectF(x - hx, y - hy, 2 * hx, 2 * hy), ell / 2, ell / 2);
  };
  switch (o.PadForm) {
  case 1:
    p.drawEllipse(QPointF(x, y), r, r);
    break;
  case 2:
    octagon(r, r);
    break;
  case 3:
    p.drawRect(QRectF(x - r, y - r, 2 * r, 2 * r));
    break;
  case 4:
    rounded(s, r);
    break;
  case 5:
    octagon(s, r);
    break;
  case 6:
    p.drawRect(QRectF(x - s, y - r, 2 * s, 2 * r));
    break;
  case 7:
    rounded(r, s);
    break;
  case 8:
    octagon(r, s);
    break;
  case 9:
    p.drawRect(QRectF(x - r, y - s, 2 * r, 2 * s));
    break;
  default:
    break;
  }
}

// fill: F, hole: H, e: margin; hatch: draw the copper with the via pattern.
void DrawPad(const TObjekt &o, TDrawContext &ctx, const TDrawState &st, int32_t e,
             const QColor &fill, const QColor &hole, bool hatch) {
  QPainter &p = *ctx.P;
  const int32_t R = o.Dim1, d = o.Dim2;
  const QPointF c(o.X, o.Y);
  if (TSpanFill *f = Fast(ctx); f && (!hatch || !ctx.Hatches)) {
    // One-pixel outline in the fill colour around the shape, as the painter's pen draws it.
    const double half = 0.5 / f->Scale();
    const double r = double(R) + e, s = 2.0 * R + e;
    bool done = true;
    if (d == R) {
      f->Disc(c, d + half, fill.rgb());
      f->Disc(c, d - half, hole.rgb());
      if (ctx.Photoview)
        return; // photoview shows a hole-only pad without its X
      const double h = std::nearbyint(R * 0.5);
      f->Capsule(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h), 0, fill.rgb());
      f->Capsule(QPointF(c.x() + h, c.y() + h), QPointF(c.x() - h, c.y() - h), 0, fill.rgb());
      return;
    }
    const double x = c.x(), y = c.y();
    auto octagon = [&](double hx, double hy) {
      const double k = std::nearbyint(r * 0.585);
      const QPointF pts[8] = {{x - hx, y + hy - k}, {x - hx + k, y + hy}, {x + hx - k, y + hy},
                              {x + hx, y + hy - k}, {x + hx, y - hy + k}, {x + hx - k, y - hy},
                              {x - hx + k, y - hy}, {x - hx, y - hy + k}};
      f->ConvexPolygon(pts, 8, fill.rgb());
    };
    const double ell = std::nearbyint(1.5 * r) / 2;
    switch (o.PadForm) {
    case 1:
      f->Disc(c, r + half, fill.rgb());
      break;
    case 2:
      octagon(r, r);
      break;
    case 4:
      f->RoundRect(x - s, y - r, x + s, y + r, ell, 0.5, fill.rgb());
      break;
    case 5:
      octagon(s, r);
      break;
    case 7:
      f->RoundRect(x - r, y - s, x + r, y + s, ell, 0.5, fill.rgb());
      break;
    case 8:
      octagon(r, s);
      break;
    case 3:
      f->Rect(c.x() - r, c.y() - r, c.x() + r, c.y() + r, 0.5, fill.rgb());
      break;
    case 6:
      f->Rect(c.x() - s, c.y() - r, c.x() + s, c.y() + r, 0.5, fill.rgb());
      break;
    case 9:
      f->Rect(c.x() - r, c.y() - s, c.x() + r, c.y() + s, 0.5, fill.rgb());
      break;
    default:
      done = false;
    }
    if (done) {
      if (st.Mono)
        f->Disc(c, d + half, hole.rgb());
      return;
    }
  }
  p.setPen(ctx.NotXor ? QPen(Qt::NoPen) : PixelPen(fill));
  p.setBrush(fill);
  if (d == R) {
    p.setBrush(hole);
    p.drawEllipse(c, double(d), double(d));
    if (ctx.Photoview)
      return; // photoview shows a hole-only pad without its X
    const double h = std::nearbyint(R * 0.5);
    p.drawLine(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h));
    p.drawLine(QPointF(c.x() + h, c.y() + h), QPointF(c.x() - h, c.y() - h));
    return;
  }
  if (hatch && ctx.Hatches)
    p.setBrush(ctx.PatternBrush(ctx.Hatches->Via));
  DrawPadShape(o, p, e);
  if (ctx.NotXor) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, double(d), double(d));
  } else if (st.Mono) {
    p.setPen(PixelPen(hole));
    p.setBrush(hole);
    p.drawEllipse(c, double(d), double(d));
  }
}

void DrawSmd(const TObjekt &o, TDrawContext &ctx, const QColor &c, int32_t grow) {
  const double hw = std::nearbyint(o.Dim1 / 2.0) + grow, hh = std::nearbyint(o.Dim2 / 2.0) + grow;
  if (TSpanFill *f = Fast(ctx)) {
    f->Rect(o.X - hw, o.Y - hh, o.X + hw, o.Y + hh, 0.5, c.rgb());
    return;
  }
  QPainter &p = *ctx.P;
  p.setPen(PixelPen(c));
  p.setBrush(c);
  p.drawRect(QRectF(o.X - hw, o.Y - hh, 2 * hw, 2 * hh));
}

// Ring sizes and angles are computed in 64 bits: a file may hold any 32-bit value, and their
// differences and sums leave that range. Angles are drawn reduced to one turn.
int64_t RingSweep(const TObjekt &o) { return ((int64_t(o.Dim3) - o.Angle) % 360 + 360) % 360; }

QPointF RingHandle(const TObjekt &o, double angleDeg) {
  const int64_t R = o.Dim1, i = o.Dim2;
  const double t = double(R - (R - i) / 2);
  const double a = angleDeg * std::numbers::pi / 180.0;
  return QPointF(o.X + std::nearbyint(std::cos(a) * t), o.Y + std::nearbyint(t * std::sin(a)));
}

// Arc (or chord) of radius m from Angle counter-clockwise to Dim3 in the y-up frame.
void DrawRingPath(const TObjekt &o, QPainter &p, double m, bool filled) {
  const QPointF c(o.X, o.Y);
  const int f = int(RingSweep(o));
  if (f == 0) {
    p.drawEllipse(c, m, m);
    return;
  }
  // The painter's arc angles turn the other way round in a y-up logical frame.
  const QRectF box(c.x() - m, c.y() - m, 2 * m, 2 * m);
  QPainterPath path;
  path.arcMoveTo(box, -double(o.Angle % 360));
  path.arcTo(box, -double(o.Angle % 360), -double(f));
  if (filled)
    path.closeSubpath();
  p.drawPath(path);
}

void DrawCircleWith(const TObjekt &o, TDrawContext &ctx, const TDrawState &st) {
  QPainter &p = *ctx.P;
  const int64_t R = o.Dim1, i = o.Dim2;
  const int64_t w = R - i;
  const double m = double(R - rnd64(w / 2.0));
  const bool full = RingSweep(o) == 0;
  TSpanFill *f = Fast(ctx);
  const bool arc = f && !full && !o.Filled;
  if (f && full) {
    if (o.Filled || m - w / 2.0 <= 0)
      f->Disc(QPointF(o.X, o.Y), m + w / 2.0, st.Color.rgb());
    else
      f->Ring(QPointF(o.X, o.Y), m - w / 2.0, m + w / 2.0, st.Color.rgb());
  } else if (arc) {
    f->Arc(QPointF(o.X, o.Y), m, double(o.Angle % 360), double(RingSweep(o)), w / 2.0,
           st.Color.rgb());
  }
  if (!(f && full) && !arc) {
    QPen pen = BoardPen(st.Color, Clamp32(w));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (o.Filled)
      p.setBrush(st.Color);
    else
      p.setBrush(Qt::NoBrush);
    DrawRingPath(o, p, m, o.Filled);
  }
  if (st.Selected && o.Groups.empty() && !st.Mono) {
    const double hr = HandleRadius(Clamp32((R - i) / 2), ctx);
    DrawHandleDisc(p, RingHandle(o, o.Angle), hr);
    DrawHandleDisc(p, RingHandle(o, o.Dim3), hr);
    ResetPenBrush(p);
  }
  if (!f)
    p.setBrush(st.Color);
}

void DrawCircleClearance(const TObjekt &o, TDrawContext &ctx, const TDrawState &st) {
  QPainter &p = *ctx.P;
  const int64_t w = int64_t(o.Dim1) - o.Dim2 + 2 * int64_t(o.Clearance);
  const double m = double(int64_t(o.Clearance) + o.Dim1 - rnd64(w / 2.0));
  const QColor c = ClearanceColor(ctx, st);
  const int sweep = int(RingSweep(o));
  if (TSpanFill *f = Fast(ctx); f && sweep == 0) {
    if (o.Filled || m - w / 2.0 <= 0)
      f->Disc(QPointF(o.X, o.Y), m + w / 2.0, c.rgb());
    else
      f->Ring(QPointF(o.X, o.Y), m - w / 2.0, m + w / 2.0, c.rgb());
    return;
  } else if (f && !o.Filled) {
    f->Arc(QPointF(o.X, o.Y), m, double(o.Angle % 360), sweep, w / 2.0, c.rgb());
    return;
  }
  p.setPen(BoardPen(c, Clamp32(w)));
  p.setBrush(o.Filled ? QBrush(c) : QBrush(Qt::NoBrush));
  DrawRingPath(o, p, m, o.Filled);
}

void DrawFontText(const TObjekt &o, TDrawContext &ctx, const TDrawState &st) {
  QPainter &p = *ctx.P;
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  // The size as a magnitude in 64 bits: the negative end of the field has no 32-bit magnitude.
  font.setPixelSize(Clamp32(std::max<int64_t>(1, std::abs(int64_t(o.Dim3)))));
  double ax = o.X, ay = o.Y;
  const int a = ((o.Angle % 360) + 360) % 360;
  if (ctx.Mirrored) {
    // The text keeps reading left to right: anchored at the opposite corner of its box.
    if (a == 0 || a == 180)
      ax = o.Dim1;
    else
      ay = o.Dim2;
  }
  p.save();
  p.translate(ax, ay);
  p.scale(ctx.Mirrored ? -1.0 : 1.0, -1.0);
  // The angle turns clockwise on the screen, as the rotate command turns the anchor and the
  // opposite corner; the mirrored view shows the text read from the other side, turning the
  // other way.
  p.rotate(ctx.Mirrored ? -double(o.Angle) : double(o.Angle));
  p.setFont(font);
  p.setPen(st.Color);
  p.setBackgroundMode(Qt::TransparentMode);
  QFontMetricsF fm(font);
  p.drawText(QPointF(0, fm.ascent()), Cp1252ToQString(o.Text));
  p.restore();
  p.setBrush(Qt::black);
}

void DrawFontTextClearance(const TObjekt &o, TDrawContext &ctx, const TDrawState &st) {
  TRect r{o.X, o.Y, o.Dim1, o.Dim2};
  NormalizeRect(r);
  const double c = o.Clearance;
  const QColor col = ClearanceColor(ctx, st);
  ctx.P->setPen(Qt::NoPen);
  ctx.P->setBrush(col);
  ctx.P->drawRect(QRectF(r.Left - c, r.Top - c, r.Width() + 2 * c, r.Height() + 2 * c));
}

enum TDrawMode { dmNormal, dmClearance, dmMono, dmMonoMask };

void Dispatch(const TObjekt &o, TDrawContext &ctx, const TDrawState &st, TDrawMode mode, int32_t dx,
              int32_t dy) {
  const bool clearance = mode == dmClearance;
  switch (o.Typ) {
  case okLine:
    if (clearance)
      DrawLineWith(o, ctx, ClearanceColor(ctx, st),
                   Clamp32(int64_t(o.Dim3) + 2 * int64_t(o.Clearance)));
    else
      DrawLineWith(o, ctx, st.Color, o.Dim3);
    break;
  case okTrack:
    if (clearance)
      DrawTrackClearance(o, ctx, st, o.Clearance);
    else
      DrawTrackWith(o, ctx, st, dx, dy);
    break;
  case okText:
    for (const auto &s : o.Strokes) {
      TDrawState ss = st;
      ss.Selected = false; // strokes are never selected themselves
      if (clearance)
        DrawTrackClearance(*s, ctx, ss, o.Clearance);
      else
        DrawTrackWith(*s, ctx, ss, dx, dy);
    }
    break;
  case okZone:
    if (clearance)
      DrawZoneClearance(o, ctx, st);
    else
      DrawZoneWith(o, ctx, st, dx, dy);
    break;
  case okPad: {
    if (clearance) {
      const QColor c = ClearanceColor(ctx, st);
      DrawPad(o, ctx, st, o.Clearance, c, c, false);
    } else if (mode == dmNormal) {
      const bool plated = o.Partner != nullptr;
      QColor hole = plated && !ctx.Photoview ? ctx.Colors.LayerColor(OtherSideLayer(o.Layer))
                                             : QColor(Qt::white);
      if (ctx.NegativePrint)
        hole = ctx.NegativeColor;
      const bool hatch = plated && !ctx.Photoview && !st.Selected && !st.Mono &&
                         (o.Layer == 1 || o.Layer == 3) && !ctx.NotXor;
      DrawPad(o, ctx, st, 0, st.Color, hole, hatch);
    } else if (mode == dmMono) {
      DrawPad(o, ctx, st, 0, st.Color, ctx.NegativePrint ? ctx.NegativeColor : Qt::white, false);
    } else {
      DrawPad(o, ctx, st, ctx.PadMaskMargin, st.Color, st.Color, false);
    }
    break;
  }
  case okSmdPad:
    if (clearance)
      DrawSmd(o, ctx, ClearanceColor(ctx, st), o.Clearance);
    else
      DrawSmd(o, ctx, st.Color, mode == dmMonoMask ? ctx.SmdMaskMargin : 0);
    break;
  case okCircle:
    if (clearance)
      DrawCircleClearance(o, ctx, st);
    else
      DrawCircleWith(o, ctx, st);
    break;
  case okFontText:
    if (clearance)
      DrawFontTextClearance(o, ctx, st);
    else
      DrawFontText(o, ctx, st);
    break;
  default:
    break;
  }
}

TDrawState NormalState(const TObjekt &o, const TDrawContext &ctx, int activeLayer) {
  TDrawState st;
  st.ActiveLayer = activeLayer;
  st.Selected = o.Selected != 0;
  st.Color = ObjectColor(o, ctx.Colors, activeLayer);
  return st;
}

} // namespace

void DrawObject(const TObjekt &o, TDrawContext &ctx, int activeLayer) {
  Dispatch(o, ctx, NormalState(o, ctx, activeLayer), dmNormal, 0, 0);
}

void DrawObjectMoved(const TObjekt &o, TDrawContext &ctx, int activeLayer, int32_t dx, int32_t dy) {
  Dispatch(o, ctx, NormalState(o, ctx, activeLayer), dmNormal, dx, dy);
}

void DrawClearance(const TObjekt &o, TDrawContext &ctx, int activeLayer) {
  Dispatch(o, ctx, NormalState(o, ctx, activeLayer), dmClearance, 0, 0);
}

void DrawObjectMono(const TObjekt &o, TDrawContext &ctx, const QColor &color, bool mask) {
  TDrawState st;
  st.Mono = true;
  st.Selected = false;
  st.Color = color;
  Dispatch(o, ctx, st, mask ? dmMonoMask : dmMono, 0, 0);
}

void DrawHandles(const TObjekt &o, TDrawContext &ctx) {
  QPainter &p = *ctx.P;
  const double r = HandleRadius(o.Dim3 / 2, ctx);
  for (const TPoint &pt : o.Points)
    DrawHandleDisc(p, QPointF(pt.X, pt.Y), r);
  ResetPenBrush(p);
}
