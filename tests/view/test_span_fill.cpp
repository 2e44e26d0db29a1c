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
