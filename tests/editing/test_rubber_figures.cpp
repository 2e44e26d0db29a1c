// Rubber figures painted with the inverting pen: every pixel they touch shows its inverse, and
// none lies outside their bounds, so repainting the bounds erases them completely.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include "editing/RubberFigures.h"

namespace {
// Board units 1/100 mm at 0.1 pixels per unit, y up, origin 20 pixels in from the bottom left.
const QTransform kMap(0.1, 0, 0, -0.1, 20, 180);

QImage Background() {
  QImage img(400, 200, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.setPixel(x, y, x < 200 ? 0xff336699u : 0xffffffffu); // a colour and white
  return img;
}
} // namespace

TEST(RubberFigures, InvertThePixelsTheyTouchAndStayInsideTheirBounds) {
  struct TCase {
    const char *What;
    TRubberFigure Figure;
  };
  const TCase cases[] = {
      {"line", {rkPolyline, {{0, 0}, {3000, 1000}}, 0}},
      {"track of three corners, 0.8 mm wide", {rkPolyline, {{0, 0}, {1000, 0}, {1000, 1500}}, 80}},
      {"wide track across both colours", {rkPolyline, {{1000, 800}, {3000, 800}}, 300}},
      {"selection rectangle", {rkRect, {{2500, 1500}, {500, 200}}, 0}},
      {"ring outline", {rkEllipse, {{1500, 300}, {2500, 1300}}, 0}},
      {"area outline", {rkPolygon, {{100, 100}, {1800, 200}, {900, 1400}}, 0}},
      {"a single point", {rkPolyline, {{1200, 1200}}, 0}},
  };
  const QImage before = Background();
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    QImage img = before;
    {
      QPainter p(&img);
      PaintRubberFigures(p, kMap, {c.Figure});
    }
    const std::optional<TRect> bounds = RubberBounds({c.Figure});
    ASSERT_TRUE(bounds);
    const QRect allowed =
        kMap.mapRect(QRectF(bounds->Left, bounds->Top, bounds->Width(), bounds->Height()))
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    int changed = 0;
    QRect touched;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb was = before.pixel(x, y), now = img.pixel(x, y);
        if (was == now)
          continue;
        ++changed;
        touched |= QRect(x, y, 1, 1);
        ASSERT_EQ(now & 0xffffffu, ~was & 0xffffffu) << x << "," << y;
      }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(allowed.contains(touched)) << "touched " << touched.left() << "," << touched.top()
                                           << " " << touched.width() << "x" << touched.height();
  }
}

TEST(RubberFigures, BoundsCoverEveryFigureWithItsPen) {
  EXPECT_FALSE(RubberBounds({}));
  EXPECT_FALSE(RubberBounds({{rkPolyline, {}, 100}}));
  const TRubberFigures figures{{rkPolyline, {{0, 0}, {1000, -200}}, 100},
                               {rkRect, {{-300, 500}, {200, 400}}, 0}};
  EXPECT_EQ(RubberBounds(figures), (TRect{-300, -250, 1050, 500}));
}
