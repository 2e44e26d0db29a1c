#include <gtest/gtest.h>

#include <random>

#include "RoutingFixtures.h"
#include "model/HitTest.h"
#include "routing/Connectivity.h"

using Ints = std::vector<int>;

TEST(Connectivity, TouchRuleAcrossLayersKindsAndBoxes) {
  TTestBoard b;
  const int t1 = b.Track(1, 40, {{1000, -1000}, {5000, -1000}});
  const int t3 = b.Track(3, 40, {{3000, -500}, {3000, -3000}}); // crosses t1 on the other side
  // Diagonal tracks whose boxes overlap but whose copper stays apart.
  const int d1 = b.Track(1, 20, {{6000, -1000}, {7000, -2000}});
  const int d2 = b.Track(1, 20, {{6200, -1000}, {7200, -2000}});
  const int pad = b.Pad(1, {5000, -1000});
  const int smd = b.Smd(1, {5120, -1000}); // overlaps the pad
  const int ring = b.Add(NewCircle({5250, -1250}, 200, 150, 0, 1));

  EXPECT_EQ(NetOf(b.Doc, size_t(t1)), (Ints{t1, pad, smd, ring}));
  EXPECT_EQ(NetOf(b.Doc, size_t(t3)), (Ints{t3}));
  EXPECT_EQ(NetOf(b.Doc, size_t(d1)), (Ints{d1}));
  EXPECT_EQ(NetOf(b.Doc, size_t(d2)), (Ints{d2}));
  // The SMD pad's corner (5180, -1080) lies 184 from the ring's centre: in the ring, not the hole.
  EXPECT_EQ(NetOf(b.Doc, size_t(ring)), (Ints{t1, pad, smd, ring}));
}

TEST(Connectivity, ThroughPlatedPairJoinsBothSides) {
  TTestBoard b;
  const int t1 = b.Track(1, 40, {{1000, -1000}, {2000, -1000}});
  const int pad = b.Pad(1, {2000, -1000});
  const int twin = b.Pad(3, {2000, -1000});
  b.At(size_t(pad)).Partner = &b.At(size_t(twin));
  b.At(size_t(twin)).Partner = &b.At(size_t(pad));
  const int t3 = b.Track(3, 40, {{2000, -1000}, {2000, -3000}});
  const int lone = b.Track(3, 40, {{4000, -1000}, {5000, -1000}});
  EXPECT_EQ(NetOf(b.Doc, size_t(t3)), (Ints{t1, pad, twin, t3}));
  EXPECT_EQ(NetOf(b.Doc, size_t(lone)), (Ints{lone}));
}

TEST(Connectivity, GroundPlaneJoinsClearanceZeroCopperExceptInKeepOut) {
  TTestBoard b;
  const int a = b.Pad(1, {1000, -1000}, 90, 40, 1, 0);
  const int c = b.Track(1, 40, {{5000, -5000}, {6000, -5000}}, 0);
  const int isolated = b.Track(1, 40, {{8000, -5000}, {9000, -5000}}, 40);
  const int keepOut =
      b.Zone(1, {{10000, -1000}, {12000, -1000}, {12000, -3000}, {10000, -3000}}, true, 0);
  const int inKeepOut = b.Pad(1, {11000, -2000}, 90, 40, 1, 0);
  const int otherSide = b.Pad(3, {3000, -3000}, 90, 40, 1, 0);
  // Reaches out of the keep-out area: only copper wholly inside one is cut off the plane.
  const int partly = b.Track(1, 40, {{11500, -2500}, {13000, -2500}}, 0);

  EXPECT_EQ(NetOf(b.Doc, size_t(a)), (Ints{a}));
  EXPECT_EQ(NetOf(b.Doc, size_t(partly)), (Ints{partly}));
  b.Doc.Cur.GroundPlane1 = 1;
  EXPECT_EQ(NetOf(b.Doc, size_t(a)), (Ints{a, c, partly}));
  EXPECT_EQ(NetOf(b.Doc, size_t(c)), (Ints{a, c, partly}));
  EXPECT_FALSE(InsideCutout(b.List(), b.At(size_t(partly))));
  EXPECT_EQ(NetOf(b.Doc, size_t(isolated)), (Ints{isolated}));
  EXPECT_EQ(NetOf(b.Doc, size_t(inKeepOut)), (Ints{inKeepOut}));
  EXPECT_EQ(NetOf(b.Doc, size_t(otherSide)), (Ints{otherSide}));
  EXPECT_TRUE(InsideCutout(b.List(), b.At(size_t(inKeepOut))));
  EXPECT_TRUE(InsideCutout(b.List(), b.At(size_t(keepOut))));
  EXPECT_FALSE(InsideCutout(b.List(), b.At(size_t(c))));
}

TEST(Connectivity, TestClickMarksNetAndNeverKeepOuts) {
  TTestBoard b;
  b.Doc.Cur.ActiveLayer = 1;
  const int t = b.Track(1, 40, {{1000, -1000}, {4000, -1000}});
  const int pad = b.Pad(1, {4000, -1000});
  // A keep-out area lying over the track: touched copper never marks it.
  const int keepOut = b.Zone(1, {{2000, -500}, {3000, -500}, {3000, -1500}, {2000, -1500}}, true);
  const int silk = b.Track(2, 40, {{1000, -1000}, {4000, -1000}});
  b.At(size_t(silk)).Selected = 1;

  EXPECT_EQ(TestConnectivityAt(b.Doc, {1500, -1000}), (Ints{t, pad}));
  EXPECT_EQ(b.Selected(), (Ints{t, pad}));
  // A click where only the keep-out area and the track lie picks the track.
  EXPECT_EQ(TestConnectivityAt(b.Doc, {2500, -1000}).size(), 2u);
  // Only the keep-out area under the point: nothing is marked.
  EXPECT_TRUE(TestConnectivityAt(b.Doc, {2500, -1400}).empty());
  EXPECT_TRUE(b.Selected().empty());
  EXPECT_TRUE(TestConnectivityAt(b.Doc, {8000, -8000}).empty());
  EXPECT_EQ(b.At(size_t(keepOut)).Selected, 0);
}

TEST(HitTest, LayerOrderPadsOverTracksAndNodes) {
  TTestBoard b;
  const int t1 = b.Track(1, 100, {{1000, -1000}, {3000, -1000}});
  const int t3 = b.Track(3, 100, {{1000, -1000}, {3000, -1000}});
  const int pad = b.Pad(3, {2000, -1000}, 60, 20);
  const int track3b = b.Track(3, 100, {{2000, -1000}, {2000, -2000}}); // topmost, not a pad
  const int silk = b.Track(4, 100, {{1000, -1000}, {3000, -1000}});
  // A keep-out area on top of t3's left end yields to the track below it.
  const int keepOut = b.Zone(3, {{1100, -800}, {1300, -800}, {1300, -1400}, {1100, -1400}}, true);

  b.Doc.Cur.ActiveLayer = 3;
  EXPECT_EQ(HitTest(b.Doc, {2000, -1000}, false), silk);
  EXPECT_EQ(HitTest(b.Doc, {2000, -1000}, true), pad);
  EXPECT_EQ(HitTest(b.Doc, {1200, -1000}, true), t3);
  EXPECT_EQ(HitTest(b.Doc, {1200, -1300}, true), keepOut); // nothing else there
  b.Doc.Cur.ActiveLayer = 1;
  EXPECT_EQ(HitTest(b.Doc, {1200, -1000}, true), t1);
  b.Doc.Cur.LayerVisible[0] = 0;
  EXPECT_EQ(HitTest(b.Doc, {1200, -1000}, true), t3);
  EXPECT_EQ(HitTest(b.Doc, {9000, -9000}, false), -1);
  // A node of a selected track wins over the pad lying on it.
  b.Doc.Cur.ActiveLayer = 3;
  b.At(size_t(track3b)).Selected = 1;
  EXPECT_EQ(HitTest(b.Doc, {2000, -1000}, true), track3b);
}

// Invariant over generated boards: whenever a flood from X reaches Y, the flood from Y reaches
// X, so the nets partition the copper.
TEST(Connectivity, SymmetricOverGeneratedBoards) {
  std::mt19937 rng(7);
  for (int round = 0; round < 4; ++round) {
    TTestBoard b;
    b.Doc.Cur.GroundPlane1 = round % 2;
    std::uniform_int_distribution<int> x(0, 4000), y(-3000, 0), kind(0, 4), layer(0, 1);
    for (int k = 0; k < 120; ++k) {
      const uint8_t l = layer(rng) ? 1 : 3;
      const TPoint p{x(rng), y(rng)};
      const int32_t clearance = (k % 3 == 0) ? 0 : 40;
      switch (kind(rng)) {
      case 0:
        b.Track(l, 30, {p, {p.X + x(rng) / 8, p.Y - x(rng) / 8}}, clearance);
        break;
      case 1: {
        const int a = b.Pad(l, p, 80, 30, uint8_t(1 + k % 9), clearance);
        if (k % 4 == 0) {
          const int t = b.Pad(l == 1 ? 3 : 1, p, 80, 30, 1, clearance);
          b.At(size_t(a)).Partner = &b.At(size_t(t));
          b.At(size_t(t)).Partner = &b.At(size_t(a));
        }
        break;
      }
      case 2:
        b.Smd(l, p, 100, 60, clearance);
        break;
      case 3:
        b.Add(NewCircle(p, 150, 100, 0, l), clearance);
        break;
      default:
        b.Zone(l, {p, {p.X + 300, p.Y}, {p.X + 300, p.Y - 300}}, k % 5 == 0, clearance);
        break;
      }
    }
    const size_t n = b.List().size();
    std::vector<Ints> nets(n);
    for (size_t i = 0; i < n; ++i)
      nets[i] = NetOf(b.Doc, i);
    for (size_t i = 0; i < n; ++i)
      for (int j : nets[i])
        EXPECT_TRUE(std::binary_search(nets[size_t(j)].begin(), nets[size_t(j)].end(), int(i)))
            << "round " << round << ": " << i << " reaches " << j;
  }
}
