// Zoom, scrolling, grid values, pointer texts, rulers and the board overview.

#include <gtest/gtest.h>

#include "view/Rulers.h"
#include "view/ViewTransform.h"

namespace {
TViewController Controller(int32_t w = 16000, int32_t h = 10000, double zoom = 0.1) {
  TViewController v;
  v.T.BoardW = w;
  v.T.BoardH = h;
  v.T.Zoom = zoom;
  v.SetClientSize(800, 600);
  return v;
}
} // namespace

TEST(ViewTransform, MapsBoardToPixelsBothWaysAndMirrored) {
  TViewTransform t;
  t.Zoom = 0.1;
  t.ScrollX = 30;
  t.ScrollY = 20;
  EXPECT_EQ(t.BoardToScreen({1000, -2000}), (TPoint{70, 180}));
  EXPECT_EQ(t.ScreenToBoard({70, 180}), (TPoint{1000, -2000}));
  // The transform agrees with the point conversion.
  const QPointF q = t.Transform().map(QPointF(1000, -2000));
  EXPECT_DOUBLE_EQ(q.x(), 70);
  EXPECT_DOUBLE_EQ(q.y(), 180);
  t.Mirrored = true;
  EXPECT_EQ(t.BoardToScreen({1000, -2000}), (TPoint{1470, 180}));
  EXPECT_EQ(t.ScreenToBoard({1470, 180}), (TPoint{1000, -2000}));
  // The scale is the zoom quantised to 1/10000.
  t.Zoom = 0.123456;
  EXPECT_DOUBLE_EQ(t.Scale(), 0.1235);
}

TEST(ViewTransform, ZoomLimitsAndVirtualSize) {
  TViewController v = Controller();
  EXPECT_EQ(v.T.VirtualWidth(), 1601);
  EXPECT_EQ(v.T.VirtualHeight(), 1001);
  v.SetZoom(1.0);
  v.SetZoom(v.T.Zoom * kZoomStep);
  EXPECT_DOUBLE_EQ(v.T.Zoom, 1.0);
  v.SetZoom(0.01);
  v.SetZoom(v.T.Zoom / kZoomStep);
  EXPECT_DOUBLE_EQ(v.T.Zoom, 0.01);
  EXPECT_EQ(v.T.ScrollX, 0); // the whole board fits: scroll clamped to 0
}

TEST(ViewTransform, SetZoomKeepsTheViewCentre) {
  TViewController v = Controller(16000, 10000, 0.1);
  v.SetZoom(0.5);
  v.CenterViewOn(8000, 5000);
  const TPoint before = v.T.ScreenToBoard({400, 300});
  v.SetZoom(0.7);
  const TPoint after = v.T.ScreenToBoard({400, 300});
  EXPECT_NEAR(after.X, before.X, 3);
  EXPECT_NEAR(after.Y, before.Y, 3);
}

TEST(ViewTransform, ZoomExtentTooSmallLeavesViewAndHistoryWorks) {
  TViewController v = Controller();
  v.SetZoom(0.5);
  v.SetScroll(300, 200);
  std::vector<TViewHistoryEntry> history;
  v.PushViewHistory(history);
  EXPECT_FALSE(v.ZoomExtent(TRect{1000, -2000, 1040, -1000}, {820, 620}));
  EXPECT_DOUBLE_EQ(v.T.Zoom, 0.5);
  EXPECT_TRUE(v.ZoomExtent(TRect{1000, -2000, 3000, -1000}, {820, 620}));
  EXPECT_DOUBLE_EQ(v.T.Zoom, 0.4); // min(800 / 2000, 600 / 1000)
  EXPECT_TRUE(v.ZoomPrevious(history));
  EXPECT_DOUBLE_EQ(v.T.Zoom, 0.5);
  EXPECT_EQ(v.T.ScrollX, 300);
  EXPECT_EQ(v.T.ScrollY, 200);
  EXPECT_FALSE(v.ZoomPrevious(history)); // empty history does nothing
  EXPECT_DOUBLE_EQ(v.T.Zoom, 0.5);
}

TEST(ViewTransform, WheelZoomsInOnThePointerAndOutAboutTheCentre) {
  TViewController v = Controller(16000, 10000, 0.1);
  v.Wheel(120, {100, 100}); // board (1000, -1000)
  EXPECT_NEAR(v.T.Zoom, 0.14, 1e-12);
  // The pointer's board point is now in the middle of the view (clamped by the scroll range).
  const TPoint c = v.T.ScreenToBoard({400, 300});
  EXPECT_LE(std::abs(c.X - 1000), 3000);
  v.SetZoom(0.5);
  v.CenterViewOn(8000, 5000);
  v.Wheel(120, {400, 300});
  EXPECT_NEAR(v.T.ScreenToBoard({400, 300}).X, 8000, 5);
  v.Wheel(-120, {0, 0});
  EXPECT_NEAR(v.T.Zoom, 0.7 / 1.4, 1e-12);
  EXPECT_NEAR(v.T.ScreenToBoard({400, 300}).X, 8000, 5);
}

TEST(ViewTransform, MirroringKeepsTheSamePartOfTheBoardInView) {
  TViewController v = Controller(16000, 10000, 0.5);
  v.SetScroll(1000, 500);
  const TPoint left = v.T.ScreenToBoard({0, 300});
  const TPoint right = v.T.ScreenToBoard({800, 300});
  v.SetMirrored(true);
  // The same board strip, seen from the other side: left and right edges exchanged.
  EXPECT_NEAR(v.T.ScreenToBoard({800, 300}).X, left.X, 2);
  EXPECT_NEAR(v.T.ScreenToBoard({0, 300}).X, right.X, 2);
}

TEST(ViewTransform, SnapGridCaptionAndTags) {
  EXPECT_EQ(SnapToGrid({130, -380}, 254), (TPoint{254, -254}));
  EXPECT_EQ(SnapToGrid({127, 0}, 254), (TPoint{0, 0})); // half goes to even
  EXPECT_EQ(GridCaption(254), QStringLiteral("  2.54 mm"));
  EXPECT_EQ(GridCaption(7.9375), QStringLiteral("0.079375 mm"));
  EXPECT_EQ(GridCaption(100), QStringLiteral("     1 mm"));
  EXPECT_DOUBLE_EQ(GridFromTag(2540000), 254.0);
  EXPECT_DOUBLE_EQ(GridFromTag(79375), 7.9375);
  EXPECT_DOUBLE_EQ(GridFromTag(50), 50.0);
}

TEST(ViewTransform, PointerPositionRelativeToOrigin) {
  const TPoint origin{1000, -2000};
  TPointerTexts t = PointerPositionTexts({1000, -2000}, origin, false);
  EXPECT_EQ(t.X, QStringLiteral("X: 0 mm"));
  EXPECT_EQ(t.Y, QStringLiteral("Y: 0 mm"));
  t = PointerPositionTexts({1254, -2100}, origin, false);
  EXPECT_EQ(t.X, QStringLiteral("X: 2.54 mm"));
  EXPECT_EQ(t.Y, QStringLiteral("Y: 1 mm"));
  t = PointerPositionTexts({1254, -2000}, origin, true);
  EXPECT_EQ(t.X, QStringLiteral("X: 0.1 \""));
}

TEST(Rulers, LabelStepsAndTickLengths) {
  struct Case {
    double zoom;
    int step;
  } cases[] = {{0.41, 1}, {0.4, 10}, {0.03, 10}, {0.029, 25}, {0.01, 25}, {1.0, 1}};
  for (const Case &c : cases)
    EXPECT_EQ(RulerLabelStep(c.zoom * 100), c.step) << c.zoom;

  // Tick spacing of 4 pixels: the vertical ruler keeps the half-way ticks, the horizontal not.
  TRulerParams p;
  p.Zoom = 0.04;
  p.BoardH = 10000;
  auto count = [](const std::vector<TRulerTick> &ticks, int len) {
    return std::count_if(ticks.begin(), ticks.end(), [&](auto &t) { return t.Length == len; });
  };
  const auto h = HorizontalRulerTicks(p);
  const auto v = VerticalRulerTicks(p);
  EXPECT_EQ(h.size(), 61u); // only the labelled ticks of +-300 mm
  EXPECT_EQ(count(h, 8), 0);
  EXPECT_EQ(count(h, 4), 0);
  EXPECT_GT(count(v, 8), 0);
  EXPECT_EQ(count(v, 4), 0);
  // Tick positions follow the origin and the scroll position; labels count from the origin.
  p.Zoom = 0.5;
  p.Origin = {1000, 0};
  p.Scroll = 100;
  for (const TRulerTick &t : HorizontalRulerTicks(p))
    if (t.Label == QStringLiteral("0"))
      EXPECT_EQ(t.Pos, 400);
  p.Inch = true;
  bool found = false;
  for (const TRulerTick &t : HorizontalRulerTicks(p))
    if (t.Label == QStringLiteral("0.1")) {
      found = true;
      EXPECT_EQ(t.Pos, 400 + 127);
    }
  EXPECT_TRUE(found);
  // In the mirrored view the labels keep naming board positions, now growing to the left.
  p.Inch = false;
  p.Origin = {0, 0};
  p.Scroll = 0;
  p.MirrorW = 16000;
  for (const TRulerTick &t : HorizontalRulerTicks(p))
    if (t.Label == QStringLiteral("10"))
      EXPECT_EQ(t.Pos, (16000 - 1000) / 2);
}

TEST(Overview, FrameFollowsTheViewAndDragsScroll) {
  TViewController v = Controller(16000, 10000, 0.2);
  v.SetScroll(400, 200);
  TOverview o = OverviewGeometry(v);
  EXPECT_DOUBLE_EQ(o.C, 200.0);
  EXPECT_EQ(o.BoardW, 80);
  EXPECT_EQ(o.BoardH, 50);
  EXPECT_EQ(o.FrameW, 20); // 800 / 0.2 / 200
  EXPECT_EQ(o.FrameLeft, 10);
  OverviewDragTo(v, 500, 500); // clamped into the panel
  o = OverviewGeometry(v);
  EXPECT_EQ(o.FrameLeft, 60);
  EXPECT_EQ(v.T.ScrollX, 2400);
  // Clicking the frame zooms about the view centre.
  const TPoint c = v.T.ScreenToBoard({400, 300});
  v.SetZoom(v.T.Zoom * kZoomStep);
  EXPECT_NEAR(v.T.ScreenToBoard({400, 300}).X, c.X, 4);
}
