#pragma once
// Direct span filling of the simple solid figures that make up most of a board — round-capped
// track segments, discs, rings and axis-aligned rectangles — into a 32-bit image, for mappings
// without rotation. A pixel is set when its centre lies inside the figure, as the painter's
// aliased fill does; there is no path building, stroking or curve flattening, so a dense board
// paints several times faster than through the generic painter.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

class TSpanFill {
public:
  // Usable when the image has 32-bit pixels and the mapping only scales (either sign) and moves.
  static bool Usable(const QImage &img, const QTransform &mapping);
  // Pixels of `img` within `clip` (device pixels), board units mapped by `mapping`.
  TSpanFill(QImage &img, const QTransform &mapping, const QRect &clip);

  // Segment a-b (board units) with round ends, half width in board units (0: one pixel wide).
  void Capsule(QPointF a, QPointF b, double halfWidth, QRgb c);
  void Disc(QPointF centre, double radius, QRgb c);
  // Ring between the two radii (board units), inner < outer.
  void Ring(QPointF centre, double inner, double outer, QRgb c);
  // Axis-aligned board rectangle grown by `growPixels` on every side.
  void Rect(double x1, double y1, double x2, double y2, double growPixels, QRgb c);
  // Convex polygon (board units, any orientation), with a one-pixel outline of the same colour.
  void ConvexPolygon(const QPointF *points, int count, QRgb c);
  // Rectangle with corners rounded by radius cr (board units), grown by growPixels.
  void RoundRect(double x1, double y1, double x2, double y2, double cr, double growPixels, QRgb c);
  // Arc of radius m from angle a counter-clockwise by `sweep` degrees (y-up board frame), drawn
  // with a round-ended pen of the half width, as a chain of short capsules.
  void Arc(QPointF centre, double m, double a, double sweep, double halfWidth, QRgb c);
  double Scale() const { return Scale_; }

private:
  // Sets the pixels of row y whose centres x + 0.5 lie in [xl, xr]. Inline: a dense board at a
  // small zoom has a million short spans per repaint, and their stores are most of its cost.
  void Span(int y, double xl, double xr, QRgb c) {
    if (y < Clip_.top() || y > Clip_.bottom())
      return;
    int x0, x1;
    if (Columns(xl, xr, x0, x1))
      Fill(y, x0, x1 - x0 + 1, c | 0xFF000000u);
  }
  // The same span in each of the rows y0..y1: its columns are found once (the straight part of
  // a vertical track, a rectangle).
  void SpanRows(int y0, int y1, double xl, double xr, QRgb c) {
    y0 = std::max(y0, Clip_.top());
    y1 = std::min(y1, Clip_.bottom());
    int x0, x1;
    if (y0 > y1 || !Columns(xl, xr, x0, x1))
      return;
    const QRgb v = c | 0xFF000000u;
    for (int y = y0; y <= y1; ++y)
      Fill(y, x0, x1 - x0 + 1, v);
  }
  // The columns of the pixels whose centres lie in [xl, xr], within the clip; false if none.
  bool Columns(double xl, double xr, int &x0, int &x1) const {
    if (!(xl <= xr))
      return false;
    x0 = std::max(int(std::ceil(xl - 0.5)), Clip_.left());
    x1 = std::min(int(std::floor(xr - 0.5)), Clip_.right());
    return x0 <= x1;
  }
  // n >= 1 pixels of value v from (x0, y).
  void Fill(int y, int x0, int n, QRgb v) {
    QRgb *p = reinterpret_cast<QRgb *>(Bits_ + qsizetype(y) * Bpl_) + x0;
    if (n < 4) {
      p[0] = v;
      p[n > 1 ? 1 : 0] = v;
      p[n - 1] = v;
      return;
    }
    // Four pixels per 16-byte move; the last move ends at the span's end and may overlap the
    // one before, so no span needs a loop over single pixels.
    const QRgb four[4] = {v, v, v, v};
    for (int i = 0; i < n - 4; i += 4)
      std::memcpy(p + i, four, sizeof four);
    std::memcpy(p + n - 4, four, sizeof four);
  }
  struct TPaintRows;
  struct TMergeRows;
  // The rows of a capsule (as Capsule paints it), each handed to row(y, xl, xr), a run of rows
  // with the same span to row.Rows(y0, y1, xl, xr).
  template <class TRowSink>
  void CapsuleRows(QPointF a, QPointF b, double halfWidth, TRowSink &&row);
  // The mapping only scales and moves (Usable): the same arithmetic as QTransform::map, inline.
  QPointF Map(QPointF p) const { return QPointF(M11_ * p.x() + Dx_, M22_ * p.y() + Dy_); }
  uchar *Bits_;
  qsizetype Bpl_;
  QRect Clip_;
  QTransform T_;
  double M11_, M22_, Dx_, Dy_;
  double Scale_;
};
