// The design-rule check on pairs of objects at known distances and on the single-object rules.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "RoutingFixtures.h"
#include "model/Geometry.h"
#include "routing/Connectivity.h"
#include "routing/DesignRules.h"

namespace {

constexpr TPoint kCentre{5000, -5000};
constexpr int32_t kLimit = 40;

// Only the rule under test.
TDesignRules ClearanceOnly(int32_t clearance = kLimit) {
  TDesignRules r;
  r.MinClearance = clearance;
  r.MinWidth = 0;
  r.MinRing = 0;
  r.MinDrill = 0;
  r.EdgeDistance = 0;
  r.PlaneChecks = false;
  return r;
}

std::vector<TViolation> OfKind(const std::vector<TViolation> &all, TViolationKind kind) {
  std::vector<TViolation> out;
  for (const auto &v : all)
    if (v.Kind == kind)
      out.push_back(v);
  return out;
}

// A 3-4-5 direction scaled to length d (d a multiple of 5 keeps the point on the grid).
TPoint Along345(TPoint from, int32_t d) { return TPoint{from.X + d / 5 * 3, from.Y + d / 5 * 4}; }

TObjekt &Circle(TTestBoard &b, TPoint c, int32_t outer, int32_t inner, int32_t start,
                int32_t stop) {
  const int k = b.Add(NewCircle(c, outer, inner, 0, 3));
  b.At(size_t(k)).Angle = start;
  b.At(size_t(k)).Dim3 = stop;
  return b.At(size_t(k));
}

// Two foreign objects whose copper outlines lie g apart (objects built around the origin and
// moved to the board's middle by the caller).
struct TPairCase {
  const char *Name;
  std::function<void(TTestBoard &, int32_t g)> Build;
};

const TPairCase kPairs[] = {
    {"round pads side by side",
     [](TTestBoard &b, int32_t g) {
       b.Pad(3, {0, 0}, 100, 30);
       b.Pad(3, {100 + g + 80, 0}, 80, 30);
     }},
    {"round pads on a slant",
     [](TTestBoard &b, int32_t g) {
       b.Pad(3, {0, 0}, 50, 20);
       b.Pad(3, Along345({0, 0}, 200), 150 - g, 30);
     }},
    {"round track end and pad on a slant",
     [](TTestBoard &b, int32_t g) {
       b.Track(3, 40, {{-1000, 0}, {0, 0}});
       b.Pad(3, Along345({0, 0}, 150), 130 - g, 30);
     }},
    {"parallel tracks",
     [](TTestBoard &b, int32_t g) {
       b.Track(3, 40, {{0, 0}, {1000, 0}});
       b.Track(3, 30, {{200, 20 + g + 15}, {1500, 20 + g + 15}});
     }},
    {"track joint and track",
     [](TTestBoard &b, int32_t g) {
       b.Track(3, 40, {{-800, -600}, {0, 0}, {800, -600}}); // a round joint at the origin
       b.Track(3, 20, {{-500, 20 + g + 10}, {500, 20 + g + 10}});
     }},
    {"SMD pad corner and round pad",
     [](TTestBoard &b, int32_t g) {
       b.Smd(3, {-60, -30}, 120, 60); // upper right corner at the origin
       b.Pad(3, Along345({0, 0}, 100), 100 - g, 30);
     }},
    {"SMD pad turned a quarter and track",
     [](TTestBoard &b, int32_t g) {
       const int s = b.Smd(3, {0, 0}, 60, 120);
       RotateObjekt(b.At(size_t(s)), {0, 0}); // now 120 wide, 60 high
       b.Track(3, 40, {{-300, 30 + g + 20}, {300, 30 + g + 20}});
     }},
    {"square pad corner and round pad",
     [](TTestBoard &b, int32_t g) {
       b.Pad(3, {0, 0}, 100, 30, 3);
       b.Pad(3, Along345({100, 100}, 150), 150 - g, 30);
     }},
    {"rounded pad corner and round pad",
     [](TTestBoard &b, int32_t g) {
       // Rounded, horizontal, radius 100: a 400 x 200 rectangle with corners of radius 75
       // around (125, 25).
       b.Pad(3, {0, 0}, 100, 30, 4);
       b.Pad(3, Along345({125, 25}, 200), 125 - g, 30);
     }},
    {"octagon pad flat side and round pad",
     [](TTestBoard &b, int32_t g) {
       b.Pad(3, {0, 0}, 100, 30, 2);
       b.Pad(3, {100 + g + 60, 0}, 60, 30);
     }},
    {"vertical rectangle pad and track",
     [](TTestBoard &b, int32_t g) {
       b.Pad(3, {0, 0}, 50, 20, 9); // 100 wide, 200 high
       b.Track(3, 40, {{50 + g + 20, -400}, {50 + g + 20, 400}});
     }},
    {"ring outside and pad",
     [](TTestBoard &b, int32_t g) {
       Circle(b, {0, 0}, 300, 260, 0, 0);
       b.Pad(3, Along345({0, 0}, 500), 200 - g, 30);
     }},
    {"pad inside a ring",
     [](TTestBoard &b, int32_t g) {
       Circle(b, {0, 0}, 300, 260, 0, 0);
       b.Pad(3, Along345({0, 0}, 100), 160 - g, 30);
     }},
    {"round end of an arc and pad",
     [](TTestBoard &b, int32_t g) {
       Circle(b, {0, 0}, 300, 260, 0, 90); // ends at (280, 0) with a cap of radius 20
       b.Pad(3, {280, -(20 + g + 60)}, 60, 30);
     }},
    {"area outline and track",
     [](TTestBoard &b, int32_t g) {
       b.Zone(3, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, false); // outline pen 10
       b.Track(3, 40, {{-200, -(5 + g + 20)}, {1200, -(5 + g + 20)}});
     }},
    {"track over the drill hole of a pad of the other side",
     [](TTestBoard &b, int32_t g) {
       b.Pad(1, {0, 0}, 100, 40);
       b.Track(3, 40, {{-500, 40 + g + 20}, {500, 40 + g + 20}});
     }},
};

// The variants every pair is checked in: as built, mirrored left-right and up-down, turned a
// quarter, and on the other copper side.
enum TVariant { vaPlain, vaMirrorH, vaMirrorV, vaRotated, vaSide1 };

void Apply(TTestBoard &b, TVariant v) {
  for (auto &o : b.List()) {
    MoveObjekt(*o, kCentre.X, kCentre.Y);
    switch (v) {
    case vaMirrorH:
      MirrorObjektH(*o, kCentre);
      break;
    case vaMirrorV:
      MirrorObjektV(*o, kCentre);
      break;
    case vaRotated:
      RotateObjekt(*o, kCentre);
      break;
    case vaSide1:
      o->Layer = uint8_t(OtherSideLayer(o->Layer));
      break;
    default:
      break;
    }
  }
}

} // namespace

TEST(DesignRules, ClearanceBetweenTrueOutlinesBelowAtAndAboveTheLimit) {
  for (const TPairCase &c : kPairs)
    for (TVariant variant : {vaPlain, vaMirrorH, vaMirrorV, vaRotated, vaSide1})
      for (int32_t g : {kLimit - 1, kLimit, kLimit + 1}) {
        TTestBoard b(10000, 10000);
        c.Build(b, g);
        Apply(b, variant);
        const auto all = CheckDesignRules(b.List(), b.Doc.Cur, ClearanceOnly());
        const std::string what = std::string(c.Name) + ", variant " + std::to_string(variant) +
                                 ", gap " + std::to_string(g);
        const bool hole = std::string(c.Name).find("hole") != std::string::npos;
        const auto found = OfKind(all, hole ? vkHole : vkClearance);
        ASSERT_EQ(all.size(), found.size()) << what;
        if (g >= kLimit) {
          EXPECT_TRUE(found.empty()) << what << ": measured " << found[0].Measured;
          continue;
        }
        ASSERT_EQ(found.size(), 1u) << what;
        EXPECT_NEAR(found[0].Measured, g, 0.05) << what;
        EXPECT_EQ(found[0].Required, kLimit) << what;
        EXPECT_NE(found[0].A, found[0].B);
        // The position lies between the two objects, near the middle of the board.
        EXPECT_LT(std::abs(found[0].Position.X - kCentre.X), 2000) << what;
        EXPECT_LT(std::abs(found[0].Position.Y - kCentre.Y), 2000) << what;
      }
}

TEST(DesignRules, OneNetNeverViolatesClearanceButRubberbandsJoinNothing) {
  TTestBoard b(10000, 10000);
  const int p = b.Pad(3, {3000, -3000}, 80, 30);
  b.Track(3, 40, {{3000, -3000}, {4000, -3000}});
  b.Track(3, 40, {{3000, -3000}, {3000, -3050}, {4000, -3050}}); // 10 from the first track
  const int q = b.Pad(3, {3000, -3200}, 80, 30);                 // 40 from p, foreign
  const int r = b.Pad(3, {5000, -3000}, 80, 30);
  const int s = b.Pad(3, {5000, -3170}, 80, 30); // 10 from r, joined only by a rubberband
  b.Connect(r, s);
  const auto found = CheckDesignRules(b.List(), b.Doc.Cur, ClearanceOnly(50));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].A, p);
  EXPECT_EQ(found[0].B, q);
  EXPECT_EQ(found[1].A, r);
  EXPECT_EQ(found[1].B, s);
}

TEST(DesignRules, DefaultClearanceIsTheLargerOfTheTwoObjects) {
  struct Case {
    int32_t ca, cb, gap;
    bool violation;
  } cases[] = {{40, 20, 39, true}, {40, 20, 40, false}, {20, 20, 39, false}, {0, 50, 49, true}};
  for (const Case &c : cases) {
    TTestBoard b(10000, 10000);
    b.Pad(3, {3000, -3000}, 80, 30, 1, c.ca);
    b.Pad(3, {3000 + 160 + c.gap, -3000}, 80, 30, 1, c.cb);
    TDesignRules rules = ClearanceOnly(-1);
    EXPECT_EQ(CheckDesignRules(b.List(), b.Doc.Cur, rules).size(), c.violation ? 1u : 0u)
        << c.ca << "/" << c.cb << " gap " << c.gap;
  }
}

TEST(DesignRules, WidthRingDrillAndEdgeBelowAtAndAboveTheirMinimum) {
  TDesignRules rules;
  rules.MinClearance = 0;
  rules.MinWidth = 20;
  rules.MinRing = 25;
  rules.MinDrill = 50;
  rules.EdgeDistance = 100;
  struct Case {
    const char *Name;
    TViolationKind Kind;
    std::function<void(TTestBoard &, int32_t delta)> Build; // delta -1, 0, +1 around the limit
  } cases[] = {
      {"track width", vkWidth,
       [](TTestBoard &b, int32_t d) {
         b.Track(3, 20 + d, {{2000, -2000}, {3000, -2000}});
       }},
      {"ring width", vkWidth,
       [](TTestBoard &b, int32_t d) {
         Circle(b, {3000, -3000}, 300, 280 - d, 0, 0);
       }},
      {"pad ring", vkRing,
       [](TTestBoard &b, int32_t d) {
         b.Pad(3, {3000, -3000}, 60 + d, 35);
       }},
      {"drill", vkDrill,
       [](TTestBoard &b, int32_t d) {
         b.Pad(1, {3000, -3000}, 80, 25 + d);
       }},
      {"round pad at the left edge", vkEdge,
       [](TTestBoard &b, int32_t d) {
         b.Pad(3, {180 + d, -3000}, 80, 30);
       }},
      {"track at the lower edge", vkEdge,
       [](TTestBoard &b, int32_t d) {
         b.Track(3, 40, {{2000, -10000 + 120 + d}, {3000, -10000 + 120 + d}});
       }},
      {"SMD pad at the right edge", vkEdge,
       [](TTestBoard &b, int32_t d) {
         b.Smd(3, {10000 - 160 - d, -3000}, 120, 60);
       }},
      {"arc at the upper edge", vkEdge,
       [](TTestBoard &b, int32_t d) {
         Circle(b, {3000, -400 - d}, 300, 260, 0, 180);
       }},
  };
  for (const auto &c : cases)
    for (int32_t d : {-1, 0, 1}) {
      TTestBoard b(10000, 10000);
      c.Build(b, d);
      const auto found = CheckDesignRules(b.List(), b.Doc.Cur, rules);
      const std::string what = std::string(c.Name) + " " + std::to_string(d);
      ASSERT_EQ(found.size(), d < 0 ? 1u : 0u) << what;
      if (d < 0) {
        EXPECT_EQ(found[0].Kind, c.Kind) << what;
        EXPECT_EQ(found[0].A, 0) << what;
        EXPECT_GT(found[0].Required - found[0].Measured, 0.9) << what;
        EXPECT_LT(found[0].Required - found[0].Measured, 2.1) << what;
      }
    }
}

TEST(DesignRules, ThroughPlatedPairReportsItsRingOnceAndKeepsItsHoleToItself) {
  TTestBoard b(10000, 10000);
  const int p = b.Pad(3, {3000, -3000}, 50, 40);
  const int q = b.Pad(1, {3000, -3000}, 50, 40);
  b.At(size_t(p)).Partner = &b.At(size_t(q));
  b.At(size_t(q)).Partner = &b.At(size_t(p));
  b.Track(1, 40, {{3000, -3000}, {4000, -3000}}); // joins the twin on side 1
  TDesignRules rules;
  const auto found = CheckDesignRules(b.List(), b.Doc.Cur, rules);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Kind, vkRing);
  EXPECT_EQ(found[0].A, p);
}

TEST(DesignRules, CopperTheConnectivityTestJoinsIsOneNetEvenWhereTheShapesDiffer) {
  // The test takes a horizontal octagon pad (radius 100) as a rectangle with rounded corners
  // that reach a little beyond the cut corners of the octagon the board gets: a small pad
  // 4 units outside the octagon's corner lies inside that rounding and is joined to it. The
  // check follows the test's nets (and measures the true copper elsewhere).
  TTestBoard b(10000, 10000);
  const int big = b.Pad(3, {3000, -3000}, 100, 30, 5);
  const int small = b.Pad(3, {3000 + 200 - 26, -3000 + 100 - 26}, 2, 1);
  ASSERT_EQ(NetOf(b.Doc, size_t(big)), (std::vector<int>{big, small}));
  EXPECT_TRUE(CheckDesignRules(b.List(), b.Doc.Cur, ClearanceOnly()).empty());
}

namespace {
// The copper of a pad (round, square, rectangles), an SMD pad or a two-point track as a polygon
// region built independently of the check: discs and rectangles of the region type.
TRegion ReferenceRegion(const TObjekt &o) {
  switch (o.Typ) {
  case okPad: {
    const int32_t r = o.Dim1, l = 2 * r;
    switch (o.PadForm) {
    case 1:
      return TRegion::FromCircle({o.X, o.Y}, r);
    case 3:
      return TRegion::FromRect(o.X - r, o.Y - r, o.X + r, o.Y + r);
    case 6:
      return TRegion::FromRect(o.X - l, o.Y - r, o.X + l, o.Y + r);
    default:
      return TRegion::FromRect(o.X - r, o.Y - l, o.X + r, o.Y + l);
    }
  }
  case okSmdPad:
    return TRegion::FromRect(o.X - o.Dim1 / 2, o.Y - o.Dim2 / 2, o.X + o.Dim1 / 2,
                             o.Y + o.Dim2 / 2);
  default: {
    const TPoint a = o.Points[0], b = o.Points[1];
    const int32_t h = o.Dim3 / 2;
    const double len = std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
    const int32_t nx = int32_t(std::lround(-(b.Y - a.Y) / len * h));
    const int32_t ny = int32_t(std::lround((b.X - a.X) / len * h));
    TRegion r = TRegion::FromPolygon(
        {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}});
    r.Unite(TRegion::FromCircle(a, h));
    r.Unite(TRegion::FromCircle(b, h));
    return r;
  }
  }
}
} // namespace

TEST(DesignRules, MeasuredGapsAgreeWithGrownPolygonsOnRandomPairs) {
  std::mt19937 rng(7);
  auto num = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto make = [&](TPoint c) -> std::unique_ptr<TObjekt> {
    switch (num(0, 2)) {
    case 0: {
      static const uint8_t forms[] = {1, 3, 6, 9};
      return NewPad(c, num(20, 120), 10, 3, forms[num(0, 3)]);
    }
    case 1:
      return NewSmdPad(c, 2 * num(10, 100), 2 * num(10, 100), 3);
    default: {
      auto t = NewTrack(2 * num(5, 40), 3);
      AddPoint(*t, c);
      AddPoint(*t, {c.X + num(-500, 500), c.Y + num(-500, 500)});
      return t;
    }
    }
  };
  int measured = 0;
  for (int k = 0; k < 300; ++k) {
    TTestBoard b(10000, 10000);
    b.Add(make({5000, -5000}));
    b.Add(make({5000 + num(-600, 600), -5000 + num(-600, 600)}));
    const auto found = CheckDesignRules(b.List(), b.Doc.Cur, ClearanceOnly(1000));
    if (found.empty() || found[0].Measured <= 0)
      continue; // apart by more than the limit, or touching (one net)
    ++measured;
    const double gap = found[0].Measured;
    const TRegion a = ReferenceRegion(b.At(0)), other = ReferenceRegion(b.At(1));
    // Polygon corners lie within a unit of the true outlines.
    EXPECT_FALSE(a.Grown(int32_t(std::floor(gap)) - 2).Intersects(other)) << k << ": " << gap;
    EXPECT_TRUE(a.Grown(int32_t(std::ceil(gap)) + 2).Intersects(other)) << k << ": " << gap;
  }
  EXPECT_GT(measured, 150);
}
