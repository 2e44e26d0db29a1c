#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/Outline.h"
#include "model/StrokeFont.h"

namespace {

TPoint Polar(TPoint c, double deg, double r) {
  const double a = deg * std::numbers::pi / 180;
  return {c.X + rnd(r * std::cos(a)), c.Y + rnd(r * std::sin(a))};
}

std::unique_ptr<TObjekt> Track(int32_t width, std::initializer_list<TPoint> pts,
                               uint8_t kind = okTrack) {
  auto t = kind == okTrack ? NewTrack(width, 1) : NewZone(width, 1);
  for (TPoint p : pts)
    AddPoint(*t, p);
  return t;
}

} // namespace

TEST(Outline, PadShapesCoverTheirExtents) {
  const TPoint c{1000, -1000};
  struct Case {
    uint8_t shape;
    int32_t r;
    TRect bounds;   // relative to the centre
    TPoint inside;  // relative
    TPoint outside; // relative
  } cases[] = {
      {1, 90, {-90, -90, 90, 90}, {60, 60}, {66, 66}},
      {2, 90, {-90, -90, 90, 90}, {-60, -60}, {-66, 66}},
      {3, 90, {-90, -90, 90, 90}, {90, -90}, {91, 0}},
      // 400 x 200 with corner ellipses of 150: radius-75 corners.
      {4, 100, {-200, -100, 200, 100}, {-200, 25}, {-195, 95}},
      {5, 100, {-200, -100, 200, 100}, {100, -100}, {198, -98}},
      {6, 100, {-200, -100, 200, 100}, {200, 100}, {0, 101}},
      {7, 100, {-100, -200, 100, 200}, {25, 200}, {95, 195}},
      {8, 100, {-100, -200, 100, 200}, {-100, 0}, {-98, -198}},
      {9, 100, {-100, -200, 100, 200}, {-100, -200}, {101, 0}},
  };
  for (const auto &k : cases) {
    auto pad = NewPad(c, k.r, 40, 1, k.shape);
    const TRegion g = OutlineRegion(*pad);
    const TRect b = g.Bounds();
    EXPECT_EQ(b, (TRect{c.X + k.bounds.Left, c.Y + k.bounds.Top, c.X + k.bounds.Right,
                        c.Y + k.bounds.Bottom}))
        << int(k.shape);
    EXPECT_TRUE(g.Contains({c.X + k.inside.X, c.Y + k.inside.Y})) << int(k.shape);
    EXPECT_FALSE(g.Contains({c.X + k.outside.X, c.Y + k.outside.Y})) << int(k.shape);
  }
  EXPECT_TRUE(OutlineRegion(*NewPad(c, 90, 40, 1, 0)).IsEmpty());
  EXPECT_TRUE(OutlineRegion(*NewPad(c, 90, 40, 1, 10)).IsEmpty());

  // SMD half sizes round halves to even: 91 -> 46, 93 -> 46.
  auto smd = NewSmdPad({0, 0}, 91, 93, 1);
  EXPECT_EQ(OutlineRegion(*smd).Bounds(), (TRect{-46, -46, 46, 46}));
  TObjekt font;
  font.Typ = okFontText;
  font.X = 100, font.Y = -50, font.Dim1 = 20, font.Dim2 = -10;
  EXPECT_EQ(OutlineRegion(font).Bounds(), (TRect{20, -50, 100, -10}));
  TObjekt unknown;
  unknown.Typ = 9;
  EXPECT_TRUE(OutlineRegion(unknown).IsEmpty());
}

TEST(Outline, SegmentOutlinePointsAndDirection) {
  auto t = NewTrack(20, 1);
  const std::array<TPoint, 10> expect{
      TPoint{0, 10},    TPoint{-7, 7},   TPoint{-10, 0}, TPoint{-7, -7}, TPoint{0, -10},
      TPoint{100, -10}, TPoint{107, -7}, TPoint{110, 0}, TPoint{107, 7}, TPoint{100, 10}};
  EXPECT_EQ(SegmentOutline(*t, {0, 0}, {100, 0}), expect);

  // Point 3 lies at a + c(theta), theta the direction from b back to a.
  struct Dir {
    TPoint b;
    TPoint third;
  } dirs[] =
      {
          {{-100, 0}, {10, 0}},   {{0, 100}, {0, -10}},   {{0, -100}, {0, 10}},
          {{100, 100}, {-7, -7}}, {{-100, 100}, {7, -7}}, {{-100, -100}, {7, 7}},
          {{0, 0}, {0, -10}}, // a point: taken as pointing up, an octagon around it
      };
  for (const auto &d : dirs)
    EXPECT_EQ(SegmentOutline(*t, {0, 0}, d.b)[2], d.third) << d.b.X << "," << d.b.Y;
  EXPECT_EQ(SegmentOutline(*t, {0, 0}, {0, 0})[0], (TPoint{-10, 0}));

  // Zero width keeps a half width of one unit; on a canvas at least one pixel.
  auto thin = NewTrack(0, 1);
  EXPECT_EQ(SegmentOutline(*thin, {0, 0}, {100, 0})[0], (TPoint{0, 1}));
  TCanvasMap view{0.1, 5, 7, true};
  const auto px = SegmentOutline(*thin, {0, 0}, {100, 0}, &view);
  EXPECT_EQ(px[0], (TPoint{5, 6})); // (0, 10) board units -> one pixel above the axis
  EXPECT_EQ(px[7], (TPoint{16, 7}));
  EXPECT_DOUBLE_EQ(PixelScale(&view), 0.1);
  EXPECT_DOUBLE_EQ(PixelScale(nullptr), 1.0);
}

TEST(Outline, TracksAndZones) {
  auto l = Track(20, {{0, 0}, {1000, 0}, {1000, 1000}});
  const TRegion g = OutlineRegion(*l);
  EXPECT_EQ(g.Bounds(), (TRect{-10, -10, 1010, 1010}));
  EXPECT_TRUE(g.Contains({500, 9}));
  EXPECT_TRUE(g.Contains({1007, -6})); // round-ish outer corner
  EXPECT_FALSE(g.Contains({500, 11}));
  EXPECT_FALSE(g.Contains({500, 500}));
  EXPECT_TRUE(OutlineRegion(*Track(20, {{0, 0}})).IsEmpty());

  TObjekt line;
  line.Typ = okLine;
  line.X = 0, line.Y = 0, line.Dim1 = 0, line.Dim2 = 500, line.Dim3 = 40;
  EXPECT_EQ(OutlineRegion(line).Bounds(), (TRect{-20, -20, 20, 520}));

  // A self-crossing zone (a pentagram): its doubly wound centre is inside.
  std::vector<TPoint> star;
  for (int i = 0; i < 5; ++i)
    star.push_back(Polar({0, 0}, 90 + i * 144, 1000));
  auto z = NewZone(10, 1);
  for (TPoint p : star)
    AddPoint(*z, p);
  const TRegion zg = OutlineRegion(*z);
  EXPECT_TRUE(zg.Contains({0, 0}));
  EXPECT_TRUE(zg.Contains({0, 1004})); // outline pen around a tip
  // The pen also runs along the closing edge (last point back to the first).
  auto tri = Track(40, {{0, 0}, {1000, 0}, {1000, 1000}}, okZone);
  const TRegion tg = OutlineRegion(*tri);
  EXPECT_TRUE(tg.Contains({500, 500}));
  EXPECT_TRUE(tg.Contains({490, 505})); // just outside the closing edge, under the pen
  EXPECT_FALSE(tg.Contains({480, 520}));
  // Two points: just the segment.
  EXPECT_EQ(OutlineRegion(*Track(40, {{0, 0}, {100, 0}}, okZone)).Bounds(),
            (TRect{-20, -20, 120, 20}));
}

TEST(Outline, RingsArcsAndFilledCircles) {
  const TPoint c{0, 0};
  auto ring = NewCircle(c, 100, 60, 0, 1);
  const double mid = 80;
  auto probe = [&](const TRegion &g, double deg) { return g.Contains(Polar(c, deg, mid)); };

  const TRegion full = OutlineRegion(*ring);
  for (int a = 0; a < 360; a += 30)
    EXPECT_TRUE(probe(full, a)) << a;
  EXPECT_FALSE(full.Contains(c));

  ring->Angle = 0, ring->Dim3 = 90;
  const TRegion quarter = OutlineRegion(*ring);
  EXPECT_TRUE(probe(quarter, 45));
  EXPECT_TRUE(probe(quarter, 0));
  EXPECT_TRUE(probe(quarter, -8)); // inside the round end cap
  for (int a : {135, 180, 225, 315})
    EXPECT_FALSE(probe(quarter, a)) << a;
  EXPECT_EQ(quarter.Bounds(), (TRect{-20, -20, 100, 100})); // caps reach past the axes

  ring->Angle = 90, ring->Dim3 = 0;
  const TRegion three = OutlineRegion(*ring);
  EXPECT_FALSE(probe(three, 45));
  for (int a : {135, 180, 225, 315})
    EXPECT_TRUE(probe(three, a)) << a;

  // 0 and 360 are the same direction: the full ring.
  ring->Angle = 0, ring->Dim3 = 360;
  EXPECT_TRUE(probe(OutlineRegion(*ring), 180));

  // Filled: a full disc, or its angular part widened by the end-cap angle.
  auto disc = NewCircle(c, 100, 60, 0, 1);
  disc->Filled = 1;
  EXPECT_TRUE(OutlineRegion(*disc).Contains(c));
  disc->Angle = 0, disc->Dim3 = 180;
  const TRegion half = OutlineRegion(*disc);
  EXPECT_TRUE(half.Contains({0, 90}));
  EXPECT_FALSE(half.Contains({0, -90}));
  // Without an inner radius the widening angle is limited to a quarter turn: the cut never
  // wraps round and narrows the sector instead of widening it.
  auto pie = NewCircle(c, 100, 0, 0, 1);
  pie->Filled = 1, pie->Angle = 0, pie->Dim3 = 90;
  const TRegion pg = OutlineRegion(*pie);
  for (int a : {5, 45, 85, 135, -45})
    EXPECT_TRUE(pg.Contains(Polar(c, a, 60))) << a;
  EXPECT_FALSE(pg.Contains(Polar(c, 225, 60)));

  // Damaged radii: an inner radius beyond the outer one leaves nothing, a negative one none.
  auto bad = NewCircle(c, 100, 150, 0, 1);
  bad->Angle = 0, bad->Dim3 = 90;
  EXPECT_TRUE(OutlineRegion(*bad).IsEmpty());
  bad->Dim2 = -50;
  EXPECT_TRUE(OutlineRegion(*bad).Contains({1, 1}));
  EXPECT_FALSE(OutlineRegion(*bad).Contains({-40, -40}));

  auto h = NewCircle({500, -500}, 100, 60, 0, 1);
  EXPECT_EQ(RingHandlePoint(*h, 90), (TPoint{500, -420}));
  EXPECT_EQ(RingHandlePoint(*h, 45), (TPoint{557, -443}));
}

TEST(Outline, CanvasMappingAndTexts) {
  // y flips, scale 0.1, offset (5, 7): centre (1000, -1000) lands on pixel (105, 107).
  TCanvasMap view{0.1, 5, 7, true};
  auto pad = NewPad({1000, -1000}, 90, 40, 1, 1);
  EXPECT_EQ(OutlineRegion(*pad, &view).Bounds(), (TRect{96, 98, 114, 116}));
  auto rounded = NewPad({1000, -1000}, 100, 40, 1, 4);
  EXPECT_EQ(OutlineRegion(*rounded, &view).Bounds(), (TRect{85, 97, 125, 117}));
  auto ring = NewCircle({0, 0}, 1000, 600, 0, 1);
  ring->Angle = 0, ring->Dim3 = 90;
  const TRegion px = OutlineRegion(*ring, &view);
  EXPECT_TRUE(px.Contains(view.ToPixel(Polar({0, 0}, 45, 800))));
  EXPECT_FALSE(px.Contains(view.ToPixel(Polar({0, 0}, 225, 800))));

  auto text = NewText({0, 0}, "-", false, false, 1, 0, 1, 1, 500);
  auto s1 = Track(20, {{0, 0}, {100, 0}});
  auto s2 = Track(20, {{300, 0}, {300, 100}});
  text->Strokes.push_back(std::move(s1));
  text->Strokes.push_back(std::move(s2));
  const TRegion tg = OutlineRegion(*text);
  EXPECT_EQ(tg.Bounds(), (TRect{-10, -10, 310, 110}));
  EXPECT_TRUE(tg.Contains({300, 50}));
  EXPECT_FALSE(tg.Contains({200, 0}));
}

TEST(Outline, DamagedSizesStopAtTheCoordinateRange) {
  // Values no tool makes, as a damaged file may carry them: the figures saturate instead of
  // wrapping round to the other side of the board.
  auto pad = NewPad({INT32_MAX - 10, 0}, INT32_MAX, 10, 1, 6);
  const TRect b = OutlineRegion(*pad).Bounds();
  EXPECT_EQ(b.Right, INT32_MAX);
  EXPECT_EQ(b.Left, INT32_MIN);
  auto smd = NewSmdPad({INT32_MIN + 5, 0}, 100, 100, 1);
  EXPECT_EQ(OutlineRegion(*smd).Bounds().Left, INT32_MIN);
  auto ring = NewCircle({0, 0}, INT32_MAX / 2, 0, 0, 1);
  ring->Filled = 1, ring->Angle = INT32_MIN, ring->Dim3 = INT32_MAX;
  EXPECT_TRUE(OutlineRegion(*ring).Contains({0, 0}));

  auto text = NewText({0, 0}, "AAAA", false, false, 1, 0, 1, 1, INT32_MAX);
  ASSERT_TRUE(GenerateTextStrokes(*text, 0));
  for (const auto &s : text->Strokes)
    for (const TPoint &p : s->Points)
      EXPECT_GE(p.X, 0);
  EXPECT_EQ(text->Strokes.back()->Points.back().X, INT32_MAX);
}
