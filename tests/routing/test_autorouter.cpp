#include <gtest/gtest.h>

#include <random>

#include "RoutingFixtures.h"
#include "model/Geometry.h"
#include "model/Outline.h"
#include "routing/Autorouter.h"
#include "routing/Connectivity.h"

namespace {

// A connection between two pads on copper 2 of a 160 x 100 mm board, both selected (as the
// hover over the connection leaves them).
struct TRouteBoard : TTestBoard {
  int A = -1, B = -1;
  TRouteBoard(TPoint a, TPoint b, uint8_t layer = 3) {
    A = Pad(layer, a, 60, 25);
    B = Pad(layer, b, 60, 25);
    Connect(A, B);
    At(size_t(A)).Selected = 1;
    At(size_t(B)).Selected = 1;
  }
  TRouteResult Route(int32_t w = 40, int32_t c = 20) {
    TRouteParams params;
    params.Width = w;
    params.Distance = c;
    return RouteConnection(Doc, params);
  }
};

// Does any segment of the track (width w) come closer than c to copper outside the given nets?
bool ViolatesClearance(TTestBoard &b, const TObjekt &track, int32_t w, int32_t c,
                       const std::vector<int> &nets) {
  TObjekt band;
  band.Typ = okTrack;
  band.Dim3 = w + 2 * c;
  for (size_t k = 0; k + 1 < track.Points.size(); ++k) {
    const auto outline = SegmentOutline(band, track.Points[k], track.Points[k + 1]);
    const TRegion r = TRegion::FromPolygon(std::vector<TPoint>(outline.begin(), outline.end()));
    for (size_t m = 0; m < b.List().size(); ++m) {
      const TObjekt &o = b.At(m);
      if (&o == &track || o.Layer != track.Layer || o.Cutout ||
          std::binary_search(nets.begin(), nets.end(), int(m)))
        continue;
      if (OutlineRegion(o).Intersects(r))
        return true;
    }
  }
  return false;
}

} // namespace

TEST(Autorouter, CellSizeFromWidthAndDistance) {
  EXPECT_EQ(RouteCellSize(RouteUnits(0.4), RouteUnits(0.2)), 80);
  EXPECT_EQ(RouteCellSize(RouteUnits(0.1), RouteUnits(0.1)), 40);
  EXPECT_EQ(RouteCellSize(100, 50), 200);
  EXPECT_EQ(RouteCellSize(45, 20), 80); // 8.5 tenths of a millimetre go to the even 8
}

TEST(Autorouter, StraightFreeRunGivesFourPoints) {
  // P is the first pad in list order. The bend points are the centres of Q's and P's cells,
  // pulled back where they would lie behind Q's centre or beyond P's along the way.
  struct Case {
    TPoint p, q;
    std::vector<TPoint> points;
    std::string window; // the first search window, in whole millimetres
  } cases[] = {
      // Leftwards in one row: both cell centres lie outside the pads' x and are pulled in.
      {{1990, -2000},
       {4010, -2000},
       {{4010, -2000}, {4010, -1960}, {1990, -1960}, {1990, -2000}},
       "11/11 48/24"},
      // Rightwards: the same pull-back the other way round.
      {{4010, -2000},
       {1990, -2000},
       {{1990, -2000}, {1990, -1960}, {4010, -1960}, {4010, -2000}},
       "11/11 48/24"},
      // Upwards in one column: Q's cell centre lies ahead of Q and stays, P's lies beyond P.
      {{1960, -2050},
       {1960, -4050},
       {{1960, -4050}, {1960, -4040}, {1960, -2050}, {1960, -2050}},
       "10/11 24/48"},
  };
  for (const Case &c : cases) {
    TRouteBoard b(c.p, c.q);
    std::vector<std::string> status;
    int toggles = 0;
    TRouteCallbacks cb;
    cb.ShowStatus = [&](const TBiText &t) { status.push_back(t.En); };
    cb.ToggleWindow = [&](const TRect &) { ++toggles; };
    TRouteParams params;
    const TRouteResult r = RouteConnection(b.Doc, params, cb);
    ASSERT_EQ(r.Outcome, roSuccessful) << c.window;
    ASSERT_NE(r.Track, nullptr);
    EXPECT_EQ(r.Track->Points, c.points) << c.window;
    EXPECT_EQ(r.Track->Dim3, 40);
    EXPECT_EQ(r.Track->Layer, 3);
    EXPECT_EQ(r.Track->Routed, 1);
    EXPECT_EQ(r.Track->RouteStart, &b.At(size_t(b.A)));
    EXPECT_EQ(r.Track->RouteEnd, &b.At(size_t(b.B)));
    EXPECT_TRUE(b.At(size_t(b.A)).Connections.empty());
    EXPECT_TRUE(b.At(size_t(b.B)).Connections.empty());
    EXPECT_EQ(b.Selected(), (std::vector<int>{b.A, b.B, 2}));
    ASSERT_GE(status.size(), 3u);
    EXPECT_EQ(status.front(), "Analyzing...");
    // The first window (the pads' cells rounded out to tens, 10 cells around) clipped to the
    // objects' extent with 10 cells around it.
    EXPECT_EQ(status[1], c.window);
    EXPECT_EQ(status.back(), "Successful");
    EXPECT_EQ(toggles % 2, 0);
    EXPECT_GT(toggles, 0);
  }
}

TEST(Autorouter, ResolvingTrackWhosePadsAreGoneOnlyClearsRouted) {
  TRouteBoard b({1990, -2000}, {4010, -2000});
  ASSERT_EQ(b.Route().Outcome, roSuccessful);
  DeleteObjektAt(0, b.List());
  ASSERT_EQ(b.List().size(), 2u);
  TObjekt &track = b.At(1);
  track.Selected = 1;
  std::string status;
  TRouteCallbacks cb;
  cb.ShowStatus = [&](const TBiText &t) { status = t.En; };
  ASSERT_TRUE(ResolveAutoroute(b.Doc, cb));
  EXPECT_EQ(status, "Autoroute resolved");
  ASSERT_EQ(b.List().size(), 2u);
  EXPECT_EQ(track.Routed, 0);
  EXPECT_TRUE(b.At(0).Connections.empty());
  EXPECT_FALSE(CanUndo(b.Doc)); // the caller's undo step covers it (editing)
}

TEST(Autorouter, TargetInColumnOrRowZeroIsNotFound) {
  struct Case {
    TPoint a, b;
    TRouteOutcome outcome;
  } cases[] = {
      {{2000, -2000}, {20, -2000}, roNotFound},    // target in column 0
      {{2000, -2000}, {2000, -20}, roNotFound},    // target in row 0
      {{2000, -2000}, {15990, -2000}, roNotFound}, // target in column W
      {{20, -2000}, {2000, -2000}, roSuccessful},  // the start may lie there
  };
  for (const Case &c : cases) {
    TRouteBoard b(c.a, c.b);
    std::string last;
    TRouteCallbacks cb;
    cb.ShowStatus = [&](const TBiText &t) { last = t.En; };
    const auto r = RouteConnection(b.Doc, TRouteParams{}, cb);
    EXPECT_EQ(r.Outcome, c.outcome) << c.b.X << "," << c.b.Y;
    if (c.outcome == roNotFound) {
      EXPECT_EQ(last, "Not found");
      EXPECT_EQ(b.List().size(), 2u);
      EXPECT_FALSE(CanUndo(b.Doc));
      EXPECT_FALSE(b.Doc.Modified);
      EXPECT_EQ(b.At(0).Connections.size(), 1u);
      EXPECT_EQ(b.Selected(), (std::vector<int>{0, 1}));
    }
  }
}

TEST(Autorouter, NothingHappensWithoutSelectedConnection) {
  TRouteBoard b({1990, -2000}, {4010, -2000});
  b.At(size_t(b.B)).Selected = 0;
  EXPECT_EQ(b.Route().Outcome, roNothing);
  EXPECT_FALSE(CanUndo(b.Doc));
}

TEST(Autorouter, GoesAroundForeignCopperAndKeepsClearance) {
  TRouteBoard b({2000, -3000}, {6000, -3000});
  // A wall across the direct way with the way round below it.
  b.Track(3, 100, {{4000, -1000}, {4000, -4000}});
  const auto r = b.Route();
  ASSERT_EQ(r.Outcome, roSuccessful);
  EXPECT_GT(r.Track->Points.size(), 4u);
  int32_t lowest = 0, highest = -10000;
  for (TPoint p : r.Track->Points) {
    lowest = std::min(lowest, p.Y);
    highest = std::max(highest, p.Y);
  }
  EXPECT_TRUE(lowest < -4000 - 50 - 20 || highest > -1000 + 50 + 20) << lowest << " " << highest;
  EXPECT_FALSE(ViolatesClearance(b, *r.Track, 40, 20, {b.A, b.B}));
}

TEST(Autorouter, PadOnOtherSideBlocksOnlyByItsDrill) {
  TRouteBoard b({2000, -3000}, {6000, -3000});
  b.Pad(1, {4000, -3000}, 300, 30); // large copper on side 1, small hole
  const auto r = b.Route();
  ASSERT_EQ(r.Outcome, roSuccessful);
  for (TPoint p : r.Track->Points)
    EXPECT_LT(std::abs(p.Y + 3000), 300) << p.X << "," << p.Y;
}

TEST(Autorouter, PadCellInsideForeignCopperIsStillReached) {
  // Cells of 0.4 mm with a band of 0.3 mm; P sits in the middle of cell (50, 75), which spans
  // x 2000..2040 and y -3040..-3000, Q in the middle of cell (150, 75) at x 6000..6040.
  struct Case {
    TPoint foreign; // a small SMD pad reaching into one of the two cells without touching its pad
    TRect cell;
  } cases[] = {
      {{6040, -2993}, TRect{6000, -3040, 6040, -3000}}, // the target cell: it is always free
      {{2000, -2993}, TRect{2000, -3040, 2040, -3000}}, // the start cell: it has distance 0
  };
  for (const Case &c : cases) {
    TTestBoard b;
    const int p = b.Pad(3, {2020, -3020}, 15, 5);
    const int q = b.Pad(3, {6020, -3020}, 15, 5);
    const int smd = b.Smd(3, c.foreign, 20, 20);
    ASSERT_TRUE(OutlineRegion(b.At(size_t(smd))).IntersectsRect(c.cell));
    ASSERT_EQ(NetOf(b.Doc, size_t(p)), std::vector<int>{p});
    ASSERT_EQ(NetOf(b.Doc, size_t(q)), std::vector<int>{q});
    b.Connect(p, q);
    b.At(size_t(p)).Selected = 1;
    b.At(size_t(q)).Selected = 1;
    TRouteParams params;
    params.Width = 10;
    params.Distance = 10;
    const auto r = RouteConnection(b.Doc, params);
    ASSERT_EQ(r.Outcome, roSuccessful) << c.foreign.X;
    EXPECT_EQ(r.Track->RouteStart, &b.At(size_t(p)));
    EXPECT_FALSE(ViolatesClearance(b, *r.Track, 10, 10, {p, q})) << c.foreign.X;
  }
}

TEST(Autorouter, NetsJoinedByGroundPlaneStillRoute) {
  TRouteBoard b({2000, -3000}, {6000, -3000});
  b.At(0).Clearance = 0;
  b.At(1).Clearance = 0;
  b.Doc.Cur.GroundPlane2 = 1;
  b.Track(3, 40, {{1000, -1000}, {8000, -1000}}, 0); // joins the plane's net as well
  EXPECT_EQ(b.Route().Outcome, roSuccessful);
}

TEST(Autorouter, HoverPicksConnectionThenRoutedTrack) {
  TRouteBoard b({2000, -3000}, {6000, -3000});
  b.At(0).Selected = 0;
  b.At(1).Selected = 0;
  b.Doc.Cur.Zoom = 0.1;
  const TCanvasMap view{0.1, 0, 0, true};
  EXPECT_EQ(AutorouteHover(b.Doc, view.ToPixel({4000, -3020}), {4000, -3020}, view), 1);
  EXPECT_EQ(b.Selected(), (std::vector<int>{0, 1}));
  EXPECT_EQ(AutorouteHover(b.Doc, view.ToPixel({4000, -5000}), {4000, -5000}, view), 0);
  EXPECT_TRUE(b.Selected().empty());
  AutorouteHover(b.Doc, view.ToPixel({4000, -3000}), {4000, -3000}, view);
  ASSERT_EQ(b.Route().Outcome, roSuccessful);
  const auto &pts = b.At(2).Points; // away from the pads, which a hit would prefer
  const TPoint onTrack{(pts[1].X + pts[2].X) / 2, (pts[1].Y + pts[2].Y) / 2};
  DeselectAll(b.Doc);
  EXPECT_EQ(AutorouteHover(b.Doc, view.ToPixel(onTrack), onTrack, view), 2);
  EXPECT_EQ(b.Selected(), (std::vector<int>{2}));
}

// Routed tracks of generated boards never come closer than the distance to foreign copper,
// judged on the exact outlines in board units.
TEST(Autorouter, RoutedTracksKeepClearanceOnGeneratedBoards) {
  std::mt19937 rng(11);
  int routed = 0;
  for (int round = 0; round < 6; ++round) {
    TTestBoard b(8000, 6000);
    std::uniform_int_distribution<int> x(300, 7700), y(-5700, -300), len(-800, 800), kind(0, 3);
    for (int k = 0; k < 70; ++k) {
      const TPoint p{x(rng), y(rng)};
      switch (kind(rng)) {
      case 0:
        b.Track(3, 30 + k % 3 * 10, {p, {p.X + len(rng), p.Y + len(rng)}});
        break;
      case 1:
        b.Pad(3, p, 70, 30, uint8_t(1 + k % 9));
        break;
      case 2:
        b.Smd(3, p, 100, 60);
        break;
      default:
        b.Pad(1, p, 90, 35);
        break;
      }
    }
    std::vector<int> pads;
    for (size_t i = 0; i < b.List().size(); ++i)
      if (b.At(i).Layer == 3 && b.At(i).IsPadLike())
        pads.push_back(int(i));
    for (size_t k = 0; k + 1 < pads.size() && k < 12; k += 2) {
      const int a = pads[k], c = pads[k + 1];
      b.Connect(a, c);
      DeselectAll(b.Doc);
      b.At(size_t(a)).Selected = 1;
      b.At(size_t(c)).Selected = 1;
      std::vector<int> nets = NetOf(b.Doc, size_t(a));
      for (int m : NetOf(b.Doc, size_t(c)))
        nets.push_back(m);
      std::sort(nets.begin(), nets.end());
      const int32_t w = 20 + 10 * (k % 3), dist = 10 + 10 * (k % 2);
      TRouteParams params;
      params.Width = w;
      params.Distance = dist;
      const auto r = RouteConnection(b.Doc, params);
      if (r.Outcome != roSuccessful)
        continue;
      ++routed;
      EXPECT_FALSE(ViolatesClearance(b, *r.Track, w, dist, nets))
          << "round " << round << " pads " << a << "-" << c;
    }
  }
  EXPECT_GT(routed, 10);
}

TEST(Autorouter, MoveRuleOfTheCheck) {
  struct Case {
    TPoint a, d, g, j;
    TPoint d2, g2; // after a shift by 10
  } cases[] = {
      // Horizontal D-G between a vertical and a rising diagonal neighbour.
      {{0, 0}, {0, 100}, {200, 100}, {300, 200}, {0, 110}, {210, 110}},
      // Horizontal with falling neighbours on both sides.
      {{-100, 200}, {0, 100}, {200, 100}, {300, 0}, {-10, 110}, {190, 110}},
      // Vertical D-G between horizontal neighbours: only x moves.
      {{-100, 0}, {0, 0}, {0, 200}, {100, 200}, {10, 0}, {10, 200}},
      // Vertical D-G with a rising A-D and a falling G-J.
      {{-100, -100}, {0, 0}, {0, 200}, {100, 100}, {10, 10}, {10, 190}},
      // Rising diagonal between a horizontal and a vertical neighbour.
      {{-100, 0}, {0, 0}, {100, 100}, {100, 200}, {-10, 0}, {100, 110}},
      // Falling diagonal between a vertical and a horizontal neighbour.
      {{0, 200}, {0, 100}, {100, 0}, {200, 0}, {0, 110}, {110, 0}},
  };
  for (const Case &c : cases) {
    TPoint d = c.d, g = c.g;
    MoveRouteSegment(c.a, d, g, c.j, 10);
    EXPECT_EQ(d, c.d2) << c.d.X << "," << c.d.Y << " -> " << c.g.X << "," << c.g.Y;
    EXPECT_EQ(g, c.g2) << c.d.X << "," << c.d.Y << " -> " << c.g.X << "," << c.g.Y;
  }
}

TEST(Autorouter, PressRoutesTheHoveredConnection) {
  TTestBoard b;
  const int a = b.Pad(3, {2000, -3000}), c1 = b.Pad(3, {6000, -3000}), c2 = b.Pad(3, {2000, -7000});
  b.Connect(a, c1);
  b.Connect(a, c2);
  const TCanvasMap view{0.1, 0, 0, true};
  ASSERT_EQ(AutorouteHover(b.Doc, view.ToPixel({2000, -5000}), {2000, -5000}, view), 1);
  const auto r = RouteConnection(b.Doc, TRouteParams{});
  ASSERT_EQ(r.Outcome, roSuccessful);
  EXPECT_EQ(r.Track->RouteEnd, &b.At(size_t(c2)));
  EXPECT_EQ(b.At(size_t(a)).Connections, std::vector<TObjekt *>{&b.At(size_t(c1))});
}
