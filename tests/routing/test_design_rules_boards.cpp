// The design-rule check on generated boards: no false alarm after the autorouter, every planted
// violation found, and the ground-plane rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <tuple>

#include "RoutingFixtures.h"
#include "routing/Autorouter.h"
#include "routing/Connectivity.h"
#include "routing/DesignRules.h"
#include "routing/DrcNets.h"

namespace {

using TKey = std::tuple<int, int, int>; // kind, object a, object b

std::set<TKey> Keys(const std::vector<TViolation> &found) {
  std::set<TKey> keys;
  for (const auto &v : found)
    keys.insert({v.Kind, v.A, v.B});
  return keys;
}

// 20 x 20 pads at a pitch of 2.5 mm on copper 2 in the left half of a 100 x 100 mm board, rows
// broken into chains of five pads joined by tracks. Row 0 has clearance 0 (it joins the ground
// plane when that is on).
void BuildGrid(TTestBoard &b) {
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) {
      const TPoint p{500 + c * 250, -500 - r * 250};
      b.Pad(3, p, 70, 30, 1, r == 0 ? 0 : 40);
      if (c % 5 != 4)
        b.Track(3, 30, {p, {p.X + 250, p.Y}}, r == 0 ? 0 : 40);
    }
}

} // namespace

TEST(DesignRulesBoards, AutoroutedBoardGivesNoFalseAlarm) {
  TTestBoard b(12000, 8000);
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> jitter(-60, 60), shape(0, 3);
  std::vector<int> pads;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 8; ++c) {
      const TPoint p{1000 + c * 1400 + jitter(rng), -1000 - r * 1400 + jitter(rng)};
      switch (shape(rng)) {
      case 0:
        pads.push_back(b.Smd(3, p, 120, 70));
        break;
      case 1:
        pads.push_back(b.Pad(3, p, 60, 25, 4));
        break;
      default:
        pads.push_back(b.Pad(3, p, 70, 30, uint8_t(1 + (c + r) % 3)));
        break;
      }
    }
  // Obstacles the tracks must wind around: short tracks and rings between the pads.
  for (int k = 0; k < 20; ++k) {
    const TPoint p{1700 + (k % 7) * 1400, -1700 - (k / 7) * 1400};
    if (k % 2)
      b.Track(3, 30, {{p.X - 200, p.Y - 150}, {p.X + 200, p.Y + 150}});
    else
      b.Add(NewCircle(p, 150, 110, 0, 3));
  }
  std::shuffle(pads.begin(), pads.end(), rng);
  TRouteParams params;
  params.Width = 30;
  params.Distance = 25;
  int routed = 0;
  for (size_t k = 0; k + 1 < pads.size(); k += 2) {
    b.Connect(pads[k], pads[k + 1]);
    for (auto &o : b.List())
      o->Selected = 0;
    b.At(size_t(pads[k])).Selected = 1;
    b.At(size_t(pads[k + 1])).Selected = 1;
    routed += RouteConnection(b.Doc, params).Outcome == roSuccessful;
  }
  ASSERT_GE(routed, 10);
  // The router keeps its distance from octagon-ended bands, which lie up to 0.076 of their
  // half width (w / 2 + c = 40) inside the round ends of the real track: it may come 3 units
  // closer than asked there, and the check reports that. Nothing else may be reported.
  constexpr double kRouterShortfall = 3.5;
  TDesignRules rules;
  rules.MinClearance = params.Distance;
  const auto found = CheckDesignRules(b.Doc, rules);
  for (const auto &v : found) {
    EXPECT_EQ(v.Kind, vkClearance) << DescribeViolation(v).En;
    EXPECT_GE(v.Measured, params.Distance - kRouterShortfall) << DescribeViolation(v).En;
  }
  rules.MinClearance = rnd(params.Distance - kRouterShortfall);
  EXPECT_TRUE(CheckDesignRules(b.Doc, rules).empty());
}

TEST(DesignRulesBoards, EveryPlantedViolationIsFound) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    TTestBoard b(10000, 10000);
    BuildGrid(b);
    b.Doc.Cur.GroundPlane2 = 1;
    ASSERT_TRUE(CheckDesignRules(b.Doc).empty()) << "the grid itself is clean";

    // Free places in the right half, 1 mm apart, taken in a random order.
    std::vector<TPoint> slots;
    for (int x = 6500; x <= 9000; x += 1000)
      for (int y = -1000; y >= -9000; y -= 1000)
        slots.push_back({x, y});
    std::mt19937 rng(seed);
    std::shuffle(slots.begin(), slots.end(), rng);
    size_t next = 0;
    std::set<TKey> expected;
    auto plant = [&](TViolationKind kind, int a, int b2) { expected.insert({kind, a, b2}); };

    TPoint s = slots[next++];
    plant(vkWidth, b.Track(3, 10, {s, {s.X + 300, s.Y}}), -1);
    s = slots[next++];
    plant(vkRing, b.Pad(3, s, 40, 30), -1);
    s = slots[next++];
    plant(vkDrill, b.Pad(3, s, 60, 10), -1);
    s = slots[next++];
    // A ring whose gap cuts a disc out of the plane.
    const int ring = b.Add(NewCircle(s, 300, 200, 0, 3));
    (void)ring;
    plant(vkPlaneIsland, -1, -1);
    s = slots[next++];
    // Two tracks 0.9 mm apart: their gaps leave 0.1 mm of plane between them.
    const int t1 = b.Track(3, 30, {s, {s.X + 400, s.Y}});
    const int t2 = b.Track(3, 30, {{s.X, s.Y - 120}, {s.X + 400, s.Y - 120}});
    plant(vkPlaneSliver, t1, t2);
    // A foreign pad 0.2 mm from the last pad of a random row (the pad comes before it).
    const int row = std::uniform_int_distribution<int>(1, 19)(rng);
    const int last = row * 20 * 2 - row * 4 + 19 * 2 - 3; // pads and tracks before it
    ASSERT_EQ(b.At(size_t(last)).Typ, okPad);
    const TPoint lp{b.At(size_t(last)).X, b.At(size_t(last)).Y};
    plant(vkClearance, last, b.Pad(3, {lp.X + 140 + 20, lp.Y}, 70, 30));
    // A pad of side 1 0.1 mm from the left edge; its drill passes through the plane of side 2.
    const int edge = b.Pad(1, {80, -9500}, 70, 30);
    plant(vkEdge, edge, -1);
    plant(vkHole, edge, -1);

    const auto found = CheckDesignRules(b.Doc);
    EXPECT_EQ(Keys(found), expected) << "seed " << seed;
  }
}

TEST(DesignRulesBoards, GroundPlaneIslandsSliversAndClearance) {
  struct Case {
    const char *Name;
    std::function<void(TTestBoard &)> Build;
    TDesignRules Rules;
    std::set<int> Kinds; // kinds expected
  };
  TDesignRules strict;
  strict.MinClearance = 30;
  // The plane is joined by a pad with clearance 0 at one corner in every case.
  const Case cases[] = {
      {"ring cuts an island",
       [](TTestBoard &b) {
         b.Add(NewCircle({3000, -3000}, 300, 200, 0, 3));
       },
       {},
       {vkPlaneIsland}},
      {"pad of the plane's net inside the ring",
       [](TTestBoard &b) {
         b.Add(NewCircle({3000, -3000}, 300, 200, 0, 3));
         b.Pad(3, {3000, -3000}, 50, 20, 1, 0);
       },
       {},
       {}},
      {"keep-out area cuts the plane, no island",
       [](TTestBoard &b) {
         b.Zone(3, {{2000, -2000}, {4000, -2000}, {4000, -4000}}, true);
       },
       {},
       {}},
      {"gaps 0.14 mm apart",
       [](TTestBoard &b) {
         b.Track(3, 30, {{2000, -2000}, {3000, -2000}});
         b.Track(3, 30, {{2000, -2124}, {3000, -2124}});
       },
       {},
       {vkPlaneSliver}},
      {"gaps 0.15 mm apart",
       [](TTestBoard &b) {
         b.Track(3, 30, {{2000, -2000}, {3000, -2000}});
         b.Track(3, 30, {{2000, -2125}, {3000, -2125}});
       },
       {},
       {}},
      {"narrow strip whose nearest spot is covered by a third gap",
       [](TTestBoard &b) {
         b.Track(3, 30, {{2000, -2000}, {3000, -2000}});
         b.Track(3, 30, {{2000, -2120}, {3000, -2120}});
         b.Zone(3, {{1900, -1900}, {2300, -1900}, {2300, -2200}, {1900, -2200}}, true);
       },
       {},
       {vkPlaneSliver}},
      {"narrow strip covered by a third gap",
       [](TTestBoard &b) {
         b.Track(3, 30, {{2000, -2000}, {3000, -2000}});
         b.Track(3, 30, {{2000, -2120}, {3000, -2120}});
         b.Zone(3, {{1900, -1900}, {3100, -1900}, {3100, -2200}, {1900, -2200}}, true);
       },
       {},
       {}},
      {"gap 0.1 mm from the board edge",
       [](TTestBoard &b) {
         b.Pad(3, {150 + 10, -5000}, 100, 30, 1, 50);
       },
       {},
       {vkPlaneSliver}},
      {"clearance below the minimum",
       [](TTestBoard &b) {
         b.Pad(3, {3000, -3000}, 70, 30, 1, 20);
       },
       strict,
       {vkPlaneClearance}},
      {"clearance below the minimum inside a keep-out area",
       [](TTestBoard &b) {
         b.Pad(3, {3000, -3000}, 70, 30, 1, 20);
         b.Zone(3, {{2500, -2500}, {3500, -2500}, {3500, -3500}, {2500, -3500}}, true);
       },
       strict,
       {}},
      {"drill of side 1 under the plane",
       [](TTestBoard &b) {
         b.Pad(1, {3000, -3000}, 70, 30);
       },
       {},
       {vkHole}},
      {"drill of side 1 in a keep-out area of side 2",
       [](TTestBoard &b) {
         b.Pad(1, {3000, -3000}, 70, 30);
         b.Zone(3, {{2800, -2800}, {3200, -2800}, {3200, -3200}, {2800, -3200}}, true);
       },
       {},
       {}},
      {"drill of side 1 joined to the plane by its twin",
       [](TTestBoard &b) {
         const int p = b.Pad(1, {3000, -3000}, 70, 30);
         const int q = b.Pad(3, {3000, -3000}, 70, 30, 1, 0);
         b.At(size_t(p)).Partner = &b.At(size_t(q));
         b.At(size_t(q)).Partner = &b.At(size_t(p));
       },
       {},
       {}},
  };
  for (const Case &c : cases) {
    TTestBoard b(8000, 6000);
    b.Doc.Cur.GroundPlane2 = 1;
    b.Pad(3, {7000, -5000}, 70, 30, 1, 0);
    c.Build(b);
    std::set<int> kinds;
    for (const auto &v : CheckDesignRules(b.Doc, c.Rules))
      kinds.insert(v.Kind);
    EXPECT_EQ(kinds, c.Kinds) << c.Name;
  }
  // Without anything of the plane's net the whole plane floats.
  TTestBoard lone(8000, 6000);
  lone.Doc.Cur.GroundPlane1 = 1;
  lone.Pad(1, {3000, -3000}, 70, 30);
  const auto found = CheckDesignRules(lone.Doc);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Kind, vkPlaneIsland);
  EXPECT_EQ(found[0].Layer, 1);
}

TEST(DesignRulesBoards, NetsAreThoseOfTheConnectivityTest) {
  // Random copper of every kind crowded on a small board, both planes on, keep-out areas and
  // through-plated pairs among it: the check's nets are exactly the floods of the test.
  for (uint32_t seed : {5u, 6u}) {
    TTestBoard b(6000, 6000);
    b.Doc.Cur.GroundPlane1 = 1;
    b.Doc.Cur.GroundPlane2 = 1;
    std::mt19937 rng(seed);
    auto num = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto pt = [&] { return TPoint{num(200, 5800), -num(200, 5800)}; };
    for (int k = 0; k < 300; ++k) {
      const uint8_t layer = num(0, 1) ? 3 : 1;
      const int32_t clearance = num(0, 3) == 0 ? 0 : 40;
      switch (num(0, 5)) {
      case 0: {
        const int32_t r = num(30, 90);
        const int p = b.Pad(layer, pt(), r, num(0, 3) == 0 ? r : num(0, r - 1), uint8_t(num(1, 9)),
                            clearance);
        if (num(0, 2) == 0) {
          TObjekt &pad = b.At(size_t(p));
          const int q = b.Add(CopyObjekt(pad), clearance);
          b.At(size_t(q)).Layer = uint8_t(OtherSideLayer(layer));
          b.At(size_t(p)).Partner = &b.At(size_t(q));
          b.At(size_t(q)).Partner = &b.At(size_t(p));
        }
        break;
      }
      case 1:
        b.Smd(layer, pt(), num(30, 150), num(30, 150), clearance);
        break;
      case 2: {
        const TPoint a = pt();
        b.Track(layer, num(10, 60), {a, {a.X + num(-600, 600), a.Y + num(-600, 600)}, pt()},
                clearance);
        break;
      }
      case 3: {
        const int c = b.Add(NewCircle(pt(), num(50, 300), num(0, 40), 0, layer), clearance);
        b.At(size_t(c)).Angle = num(0, 3) * 90;
        b.At(size_t(c)).Dim3 = num(0, 359);
        b.At(size_t(c)).Filled = uint8_t(num(0, 3) == 0);
        break;
      }
      case 4: {
        const TPoint a = pt();
        b.Zone(layer, {a, {a.X + num(100, 500), a.Y}, {a.X + num(0, 500), a.Y - num(100, 500)}},
               num(0, 4) == 0, clearance);
        break;
      }
      default: {
        auto line = std::make_unique<TObjekt>();
        line->Typ = okLine;
        const TPoint a = pt();
        line->X = a.X;
        line->Y = a.Y;
        line->Dim1 = a.X + num(-400, 400);
        line->Dim2 = a.Y + num(-400, 400);
        line->Dim3 = num(10, 50);
        line->Layer = layer;
        b.Add(std::move(line), clearance);
        break;
      }
      }
    }
    const auto &list = b.List();
    std::vector<TCopperShape> shapes;
    for (const auto &o : list)
      shapes.push_back(CopperShapeOf(*o));
    const std::vector<int> nets = CopperNets(list, true, true, shapes, 4);
    std::vector<uint8_t> seen(list.size(), 0);
    for (size_t i = 0; i < list.size(); ++i) {
      if (!IsConductor(*list[i])) {
        EXPECT_EQ(nets[i], -1);
        continue;
      }
      if (seen[i])
        continue;
      std::vector<int> same;
      for (size_t j = 0; j < list.size(); ++j)
        if (nets[j] == nets[i]) {
          same.push_back(int(j));
          seen[j] = 1;
        }
      ASSERT_EQ(same, NetOf(b.Doc, i)) << "seed " << seed << ", object " << i;
    }
  }
}
