#include "view/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool TSpanFill::Usable(const QImage &img, const QTransform &m) {
  const auto f = img.format();
  const bool fmt = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                   f == QImage::Format_ARGB32_Premultiplied;
  return fmt && m.m12() == 0 && m.m21() == 0 &&
         std::abs(std::abs(m.m11()) - std::abs(m.m22())) < 1e-12 * std::abs(m.m11()) &&
         m.m11() != 0 && m.type() <= QTransform::TxScale;
}

TSpanFill::TSpanFill(QImage &img, const QTransform &mapping, const QRect &clip)
    : Bits_(img.bits()), Bpl_(img.bytesPerLine()), Clip_(clip & img.rect()), T_(mapping),
      M11_(mapping.m11()), M22_(mapping.m22()), Dx_(mapping.dx()), Dy_(mapping.dy()),
      Scale_(std::abs(mapping.m11())) {}

namespace {
// x range of the horizontal line at yc inside a disc, false when it misses.
bool DiscRow(double cx, double cy, double r, double yc, double &l, double &h) {
  const double dy = yc - cy;
  if (std::abs(dy) > r)
    return false;
  const double w = std::sqrt(r * r - dy * dy);
  l = cx - w;
  h = cx + w;
  return true;
}
} // namespace

template <class TRowSink>
void TSpanFill::CapsuleRows(QPointF a0, QPointF b0, double halfWidth, TRowSink &&row) {
  QPointF a = Map(a0), b = Map(b0);
  // A one-pixel pen covers the pixels the line passes through.
  const double r = halfWidth > 0 ? std::max(halfWidth * Scale_, 0.5) : 0.5;
  const double r2 = r * r;
  if (a.y() > b.y())
    std::swap(a, b); // a is the upper end
  const int y0 = std::max(Clip_.top(), int(std::floor(a.y() - r - 0.5)));
  const int y1 = std::min(Clip_.bottom(), int(std::ceil(b.y() + r)));
  if (y0 > y1)
    return;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  if (std::abs(dy) < 1e-9) {
    // Horizontal: one width per row.
    const double l = std::min(a.x(), b.x()), h = std::max(a.x(), b.x());
    for (int y = y0; y <= y1; ++y) {
      const double d = y + 0.5 - a.y();
      if (d * d <= r2) {
        const double w = std::sqrt(r2 - d * d);
        row(y, l - w, h + w);
      }
    }
    return;
  }
  // (Not horizontal, so the length is at least |dy| and never below the limit.)
  if (std::abs(dx) < 1e-9) {
    // Vertical: a band between the end caps.
    for (int y = y0; y <= y1; ++y) {
      const double yc = y + 0.5;
      if (yc >= a.y() && yc <= b.y()) {
        // The straight part: the same width in every row up to the lower end.
        int last = y;
        while (last < y1 && last + 1 + 0.5 <= b.y())
          ++last;
        row.Rows(y, last, a.x() - r, a.x() + r);
        y = last;
        continue;
      }
      const double d = yc < a.y() ? yc - a.y() : yc - b.y();
      if (d * d <= r2) {
        const double w = std::sqrt(r2 - d * d);
        row(y, a.x() - w, a.x() + w);
      }
    }
    return;
  }
  // General direction: the straight part's two long edges are lines x = x0 + (y - y0) * k;
  // its ends are the caps. Rows where a long edge does not reach fall back to the cap discs.
  const double len = std::hypot(dx, dy);
  const double nx = -dy / len * r, ny = dx / len * r;
  const double k = dx / dy;
  // Long edges through a +- n, and the short edges' y range at each end.
  const QPointF e1(a.x() + nx, a.y() + ny), e2(a.x() - nx, a.y() - ny);
  const double capTopLo = std::min(e1.y(), e2.y()), capTopHi = std::max(e1.y(), e2.y());
  const double capBotLo = capTopLo + dy, capBotHi = capTopHi + dy;
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    double lo = INFINITY, hi = -INFINITY;
    // Inside the straight part's y range: both long edges apply.
    if (yc >= capTopHi && yc <= capBotLo) {
      const double x1 = e1.x() + (yc - e1.y()) * k, x2 = e2.x() + (yc - e2.y()) * k;
      lo = std::min(x1, x2);
      hi = std::max(x1, x2);
    } else {
      // Near an end: the exact union of the cap discs and the clipped straight part.
      if (yc >= capTopLo && yc <= capBotHi) {
        const double x1 = e1.x() + (yc - e1.y()) * k, x2 = e2.x() + (yc - e2.y()) * k;
        const bool in1 = yc >= e1.y() && yc <= e1.y() + dy;
        const bool in2 = yc >= e2.y() && yc <= e2.y() + dy;
        if (in1) {
          lo = std::min(lo, x1);
          hi = std::max(hi, x1);
        }
        if (in2) {
          lo = std::min(lo, x2);
          hi = std::max(hi, x2);
        }
      }
      double l, h;
      if (DiscRow(a.x(), a.y(), r, yc, l, h)) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
      }
      if (DiscRow(b.x(), b.y(), r, yc, l, h)) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
      }
    }
    row(y, lo, hi);
  }
}

// Row sinks of CapsuleRows: one row (y, xl, xr) or a run of rows with the same span.
struct TSpanFill::TPaintRows {
  TSpanFill &F;
  QRgb C;
  void operator()(int y, double l, double h) const { F.Span(y, l, h, C); }
  void Rows(int y0, int y1, double l, double h) const { F.SpanRows(y0, y1, l, h, C); }
};

// Collects rows ra..rb of a figure as the union of what reaches each row (min and max).
struct TSpanFill::TMergeRows {
  int Ra, Rb;
  double *Los, *His;
  void operator()(int y, double l, double h) const {
    if (y < Ra || y > Rb || !(l <= h))
      return;
    double &lo = Los[size_t(y - Ra)], &hi = His[size_t(y - Ra)];
    lo = std::min(lo, l);
    hi = std::max(hi, h);
  }
  void Rows(int y0, int y1, double l, double h) const {
    for (int y = y0; y <= y1; ++y)
      (*this)(y, l, h);
  }
};

void TSpanFill::Capsule(QPointF a, QPointF b, double halfWidth, QRgb c) {
  CapsuleRows(a, b, halfWidth, TPaintRows{*this, c});
}

void TSpanFill::Disc(QPointF centre, double radius, QRgb c) {
  const QPointF m = Map(centre);
  const double r = std::max(radius * Scale_, 0.5);
  const int y0 = std::max(Clip_.top(), int(std::floor(m.y() - r - 0.5)));
  const int y1 = std::min(Clip_.bottom(), int(std::ceil(m.y() + r)));
  for (int y = y0; y <= y1; ++y) {
    double l, h;
    if (DiscRow(m.x(), m.y(), r, y + 0.5, l, h))
      Span(y, l, h, c);
  }
}

void TSpanFill::Ring(QPointF centre, double inner, double outer, QRgb c) {
  const QPointF m = Map(centre);
  const double ro = std::max(outer * Scale_, 0.5), ri = inner * Scale_;
  const int y0 = std::max(Clip_.top(), int(std::floor(m.y() - ro - 0.5)));
  const int y1 = std::min(Clip_.bottom(), int(std::ceil(m.y() + ro)));
  for (int y = y0; y <= y1; ++y) {
    double l, h, il, ih;
    if (!DiscRow(m.x(), m.y(), ro, y + 0.5, l, h))
      continue;
    if (ri > 0 && DiscRow(m.x(), m.y(), ri, y + 0.5, il, ih)) {
      // Left and right parts; a pixel centre exactly on the inner circle stays set.
      Span(y, l, std::nextafter(il, -INFINITY), c);
      Span(y, std::nextafter(ih, INFINITY), h, c);
    } else {
      Span(y, l, h, c);
    }
  }
}

void TSpanFill::Rect(double x1, double y1, double x2, double y2, double grow, QRgb c) {
  const QRectF r = T_.mapRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  const double top = r.top() - grow, bottom = r.bottom() + grow;
  const int ya = std::max(Clip_.top(), int(std::ceil(top - 0.5)));
  const int yb = std::min(Clip_.bottom(), int(std::floor(bottom - 0.5)));
  SpanRows(ya, yb, r.left() - grow, r.right() + grow, c);
}

void TSpanFill::ConvexPolygon(const QPointF *points, int count, QRgb c) {
  if (count < 3)
    return;
  count = std::min(count, 16);
  double top = INFINITY, bottom = -INFINITY;
  for (int i = 0; i < count; ++i) {
    const double y = Map(points[i]).y();
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // The area with its one-pixel outline: capsules of half a pixel along the edges, reaching a
  // pixel further up and half a pixel further down than the corners. The figure is convex and
  // so is the outline around it, so each row is one interval: the union of the outline pieces
  // that reach it, written once. The area adds nothing to that: where a row crosses the area,
  // its ends lie on edges, and each edge's capsule reaches half a pixel beyond them.
  if (!(top <= bottom))
    return;
  const int ra = std::max(Clip_.top(), int(std::floor(std::max(top - 1.0, -2.0e9))));
  const int rb = std::min(Clip_.bottom(), int(std::ceil(std::min(bottom + 0.5, 2.0e9))));
  if (ra > rb)
    return;
  const size_t rows = size_t(rb - ra + 1);
  constexpr size_t kStackRows = 512;
  double stackLo[kStackRows], stackHi[kStackRows];
  std::vector<double> heapLo, heapHi; // a figure taller than that (a large zoom)
  double *los = stackLo, *his = stackHi;
  if (rows > kStackRows) {
    heapLo.resize(rows);
    heapHi.resize(rows);
    los = heapLo.data();
    his = heapHi.data();
  }
  std::fill(los, los + rows, INFINITY);
  std::fill(his, his + rows, -INFINITY);
  const TMergeRows merge{ra, rb, los, his};
  for (int i = 0; i < count; ++i)
    CapsuleRows(points[i], points[(i + 1) % count], 0, merge);
  for (int y = ra; y <= rb; ++y)
    Span(y, los[size_t(y - ra)], his[size_t(y - ra)], c);
}

void TSpanFill::RoundRect(double x1, double y1, double x2, double y2, double cr, double grow,
                          QRgb c) {
  const QRectF r = T_.mapRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  const double rad = std::min({cr * Scale_, r.width() / 2, r.height() / 2}) + grow;
  // Inner rectangle whose Minkowski sum with the corner disc is the figure.
  const double il = r.left() + rad - grow, ir = r.right() - rad + grow;
  const double it = r.top() + rad - grow, ib = r.bottom() - rad + grow;
  const int ya = std::max(Clip_.top(), int(std::ceil(it - rad - 0.5)));
  const int yb = std::min(Clip_.bottom(), int(std::floor(ib + rad - 0.5)));
  for (int y = ya; y <= yb; ++y) {
    const double yc = y + 0.5;
    if (yc >= it && yc <= ib) {
      // Between the corners: the full width in every row.
      int last = y;
      while (last < yb && last + 1 + 0.5 <= ib)
        ++last;
      SpanRows(y, last, il - rad, ir + rad, c);
      y = last;
      continue;
    }
    const double d = yc < it ? it - yc : yc - ib;
    if (d > rad)
      continue;
    const double w = std::sqrt(rad * rad - d * d);
    Span(y, il - w, ir + w, c);
  }
}

void TSpanFill::Arc(QPointF centre, double m, double a, double sweep, double halfWidth, QRgb c) {
  // Chord error below a quarter pixel.
  const double mp = std::max(m * Scale_, 0.5);
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.25 / mp)) * 180.0 / M_PI;
  const int n = std::clamp(int(std::ceil(std::abs(sweep) / std::max(step, 1.0))), 1, 720);
  auto at = [&](double deg) {
    const double t = deg * M_PI / 180.0;
    return QPointF(centre.x() + m * std::cos(t), centre.y() + m * std::sin(t));
  };
  QPointF prev = at(a);
  for (int i = 1; i <= n; ++i) {
    const QPointF next = at(a + sweep * i / n);
    Capsule(prev, next, halfWidth, c);
    prev = next;
  }
}
