#include "view/SpanFill.h"

#include <algorithm>
#include <cmath>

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
      Scale_(std::abs(mapping.m11())) {}

void TSpanFill::Span(int y, double xl, double xr, QRgb c) {
  if (y < Clip_.top() || y > Clip_.bottom() || !(xl <= xr))
    return;
  // Pixels whose centre x + 0.5 lies in [xl, xr].
  int x0 = int(std::ceil(xl - 0.5));
  int x1 = int(std::floor(xr - 0.5));
  x0 = std::max(x0, Clip_.left());
  x1 = std::min(x1, Clip_.right());
  if (x0 > x1)
    return;
  auto *row = reinterpret_cast<QRgb *>(Bits_ + qsizetype(y) * Bpl_);
  std::fill(row + x0, row + x1 + 1, c | 0xFF000000u);
}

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

void TSpanFill::Capsule(QPointF a0, QPointF b0, double halfWidth, QRgb c) {
  const QPointF a = Map(a0), b = Map(b0);
  // A one-pixel pen covers the pixels the line passes through.
  const double r = halfWidth > 0 ? std::max(halfWidth * Scale_, 0.5) : 0.5;
  const double top = std::min(a.y(), b.y()) - r, bottom = std::max(a.y(), b.y()) + r;
  const int y0 = std::max(Clip_.top(), int(std::floor(top - 0.5)));
  const int y1 = std::min(Clip_.bottom(), int(std::ceil(bottom)));
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double len = std::hypot(dx, dy);
  // Corners of the straight part, a convex quadrilateral.
  QPointF q[4];
  const bool straight = len > 1e-9;
  if (straight) {
    const double nx = -dy / len * r, ny = dx / len * r;
    q[0] = QPointF(a.x() + nx, a.y() + ny);
    q[1] = QPointF(b.x() + nx, b.y() + ny);
    q[2] = QPointF(b.x() - nx, b.y() - ny);
    q[3] = QPointF(a.x() - nx, a.y() - ny);
  }
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    double lo = INFINITY, hi = -INFINITY, l, h;
    if (DiscRow(a.x(), a.y(), r, yc, l, h)) {
      lo = std::min(lo, l);
      hi = std::max(hi, h);
    }
    if (DiscRow(b.x(), b.y(), r, yc, l, h)) {
      lo = std::min(lo, l);
      hi = std::max(hi, h);
    }
    if (straight) {
      for (int k = 0; k < 4; ++k) {
        const QPointF &p = q[k], &n = q[(k + 1) % 4];
        if ((p.y() <= yc && n.y() >= yc) || (n.y() <= yc && p.y() >= yc)) {
          const double ey = n.y() - p.y();
          const double x = std::abs(ey) < 1e-12 ? std::min(p.x(), n.x())
                                                : p.x() + (yc - p.y()) / ey * (n.x() - p.x());
          lo = std::min(lo, x);
          hi = std::max(hi, x);
          if (std::abs(ey) < 1e-12)
            hi = std::max(hi, std::max(p.x(), n.x()));
        }
      }
    }
    Span(y, lo, hi, c);
  }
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
  for (int y = ya; y <= yb; ++y)
    Span(y, r.left() - grow, r.right() + grow, c);
}
