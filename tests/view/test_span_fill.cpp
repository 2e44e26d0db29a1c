// The direct span filler against the painter's own aliased rendering of the same figures.

#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "view/SpanFill.h"

namespace {
// Pixels that differ between two renderings, and the pixels set in the reference.
std::pair<int, int> Compare(const QImage &a, const QImage &b) {
  int diff = 0, set = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      diff += a.pixel(x, y) != b.pixel(x, y);
      set += a.pixel(x, y) != qRgb(0, 0, 0);
    }
  return {diff, set};
}
} // namespace

TEST(SpanFill, CapsulesDiscsAndRectsMatchThePainter) {
  std::mt19937 rng(3);
  const QTransform t(0.37, 0, 0, -0.37, 13, 7); // board units, y up
  for (int k = 0; k < 60; ++k) {
    QImage ref(300, 300, QImage::Format_RGB32), fast(300, 300, QImage::Format_RGB32);
    ref.fill(Qt::black);
    fast.fill(Qt::black);
    const int kind = k % 3;
    const QPointF a(rng() % 700, -double(rng() % 700));
    // Orthogonal, diagonal and arbitrary directions.
    QPointF b = k % 4 == 0   ? QPointF(a.x() + rng() % 300, a.y())
                : k % 4 == 1 ? QPointF(a.x(), a.y() - rng() % 300)
                             : QPointF(rng() % 700, -double(rng() % 700));
    const double w = 10 + rng() % 120;
    QPainter p(&ref);
    p.setWorldTransform(t);
    TSpanFill f(fast, t, fast.rect());
    if (kind == 0) {
      p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(a, b);
      f.Capsule(a, b, w / 2, qRgb(255, 255, 255));
    } else if (kind == 1) {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawEllipse(a, w, w);
      f.Disc(a, w, qRgb(255, 255, 255));
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(a, b).normalized());
      f.Rect(a.x(), a.y(), b.x(), b.y(), 0, qRgb(255, 255, 255));
    }
    p.end();
    const auto [diff, set] = Compare(ref, fast);
    // Single boundary pixels may round the other way; a wrong figure differs in many.
    EXPECT_LE(diff, 2 + set / 25) << "case " << k << " kind " << kind;
  }
  // Clipping: nothing outside the clip rectangle is touched.
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::black);
  TSpanFill f(img, QTransform(), QRect(10, 10, 20, 20));
  f.Disc(QPointF(50, 50), 80, qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(9, 15), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(15, 15), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(30, 15), qRgb(0, 0, 0));
}

TEST(SpanFill, ConvexPolygonIsItsAreaWithItsOutline) {
  // The figure is written row by row as one interval; it must be exactly the pixels whose
  // centres lie inside the polygon plus its one-pixel outline, at any position, size, mapping
  // and clip (a gap or a missing row would show as a few pixels).
  std::mt19937 rng(11);
  const QTransform mappings[] = {QTransform(0.1, 0, 0, -0.1, 3, 250),
                                 QTransform(-0.37, 0, 0, -0.37, 290, 7),
                                 QTransform(1.3, 0, 0, -1.3, -11, 280)};
  const QRect clip(20, 30, 230, 200);
  for (const QTransform &t : mappings) {
    const QTransform inv = t.inverted();
    for (int k = 0; k < 40; ++k) {
      // Octagons as the pads use them, and triangles and quadrilaterals of any shape.
      const QPointF c = inv.map(QPointF(rng() % 300, rng() % 300));
      const double r = (5 + rng() % 120) / std::abs(t.m11());
      std::vector<QPointF> pts;
      if (k % 3 == 0) {
        const double hx = r * (1 + rng() % 2), hy = r, e = std::nearbyint(r * 0.585);
        pts = {{c.x() - hx, c.y() + hy - e}, {c.x() - hx + e, c.y() + hy},
               {c.x() + hx - e, c.y() + hy}, {c.x() + hx, c.y() + hy - e},
               {c.x() + hx, c.y() - hy + e}, {c.x() + hx - e, c.y() - hy},
               {c.x() - hx + e, c.y() - hy}, {c.x() - hx, c.y() - hy + e}};
      } else {
        // Corners at increasing angles round the centre: convex, either orientation.
        const int n = 3 + k % 2;
        double a = (rng() % 360) * M_PI / 180;
        for (int i = 0; i < n; ++i, a += (40 + rng() % (300 / n)) * M_PI / 180)
          pts.push_back(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)));
      }
      QImage fast(300, 300, QImage::Format_RGB32), ref(300, 300, QImage::Format_RGB32);
      fast.fill(Qt::black);
      ref.fill(Qt::black);
      TSpanFill(fast, t, clip).ConvexPolygon(pts.data(), int(pts.size()), qRgb(255, 255, 255));
      TSpanFill outline(ref, t, clip);
      std::vector<QPointF> dev;
      for (size_t i = 0; i < pts.size(); ++i) {
        outline.Capsule(pts[i], pts[(i + 1) % pts.size()], 0, qRgb(255, 255, 255));
        dev.push_back(t.map(pts[i]));
      }
      for (int y = clip.top(); y <= clip.bottom(); ++y)
        for (int x = clip.left(); x <= clip.right(); ++x) {
          int pos = 0, neg = 0;
          for (size_t i = 0; i < dev.size(); ++i) {
            const QPointF a = dev[i], b = dev[(i + 1) % dev.size()];
            const double cross =
                (b.x() - a.x()) * (y + 0.5 - a.y()) - (b.y() - a.y()) * (x + 0.5 - a.x());
            pos += cross >= 0;
            neg += cross <= 0;
          }
          if (pos == int(dev.size()) || neg == int(dev.size()))
            ref.setPixel(x, y, qRgb(255, 255, 255));
        }
      int diff = 0;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
          diff += fast.pixel(x, y) != ref.pixel(x, y);
      EXPECT_EQ(diff, 0) << "mapping " << t.m11() << " case " << k;
    }
  }
}
