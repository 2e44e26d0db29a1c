#include <gtest/gtest.h>

#include <algorithm>

#include "RoutingFixtures.h"
#include "routing/Connections.h"
#include "routing/Connectivity.h"

TEST(Connections, ToggleAddsRemovesAndRefusesSelfAndNonPads) {
  TTestBoard b;
  const int p = b.Pad(3, {1000, -1000}), q = b.Smd(3, {3000, -1000});
  const int t = b.Track(3, 40, {{0, 0}, {10, 10}});
  TObjekt &P = b.At(size_t(p)), &Q = b.At(size_t(q));
  EXPECT_EQ(ToggleConnection(b.Doc, P, Q), trAdded);
  EXPECT_EQ(P.Connections, std::vector<TObjekt *>{&Q});
  EXPECT_EQ(Q.Connections, std::vector<TObjekt *>{&P});
  EXPECT_EQ(ToggleConnection(b.Doc, Q, P), trRemoved);
  EXPECT_TRUE(P.Connections.empty());
  EXPECT_TRUE(Q.Connections.empty());
  EXPECT_EQ(ToggleConnection(b.Doc, P, P), trNothing);
  EXPECT_EQ(ToggleConnection(b.Doc, P, b.At(size_t(t))), trNothing);
  EXPECT_TRUE(P.Connections.empty());
}

TEST(Connections, ClearReportsRemovedAndRemaining) {
  {
    TTestBoard b;
    auto r = ClearRealisedConnections(b.Doc);
    EXPECT_EQ(r.Message.De, "Es konnten 0 Luftlinien entfernt werden.\rEs verbleiben noch 0 "
                            "Luftlinien");
    EXPECT_EQ(r.Message.En,
              "0 connections (rubberbands) removed.\r0 connections (rubberbands) remaining.");
  }
  TTestBoard b;
  const int a = b.Pad(3, {1000, -1000}), c = b.Pad(3, {3000, -1000});
  const int d = b.Smd(3, {1000, -3000}), e = b.Pad(3, {3000, -3000});
  b.Track(3, 40, {{1000, -1000}, {3000, -1000}});
  b.Track(3, 40, {{1000, -3000}, {3000, -3000}});
  b.Connect(a, c); // realised
  b.Connect(d, e); // realised
  b.Connect(a, e); // open
  b.At(size_t(c)).Selected = 1;
  auto r = ClearRealisedConnections(b.Doc);
  EXPECT_EQ(r.Removed, 4);
  EXPECT_EQ(r.Kept, 2);
  EXPECT_EQ(r.Message.En,
            "2 connections (rubberbands) removed.\r1 connections (rubberbands) remaining.");
  EXPECT_EQ(r.Message.De, "Es konnten 2 Luftlinien entfernt werden.\rEs verbleiben noch 1 "
                          "Luftlinien");
  EXPECT_EQ(b.At(size_t(a)).Connections, std::vector<TObjekt *>{&b.At(size_t(e))});
  EXPECT_EQ(b.At(size_t(e)).Connections, std::vector<TObjekt *>{&b.At(size_t(a))});
  EXPECT_TRUE(b.At(size_t(c)).Connections.empty());
  EXPECT_TRUE(b.Selected().empty());
  EXPECT_FALSE(CanUndo(b.Doc)); // the caller's undo step covers it (editing)
}

TEST(Connections, ThroughPlatingAndItsRemoval) {
  TTestBoard b;
  const int p = b.Pad(1, {1000, -1000});
  const int q = b.Pad(3, {4000, -1000});
  b.Connect(p, q);
  TObjekt *twin = ThroughPlate(b.At(size_t(p)), b.List());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->Layer, 3);
  EXPECT_TRUE(twin->Connections.empty());
  EXPECT_EQ(twin->Partner, &b.At(size_t(p)));
  EXPECT_EQ(b.At(size_t(p)).Partner, twin);
  EXPECT_EQ(ThroughPlate(b.At(size_t(p)), b.List()), nullptr);
  EXPECT_EQ(ThroughPlate(b.At(size_t(q)), b.List())->Layer, 1);

  // Active side 2: the twin on layer 3 stays and takes over the connection to q.
  EXPECT_TRUE(RemoveThroughPlating(b.At(size_t(p)), b.List(), 3));
  ASSERT_EQ(b.List().size(), 3u);
  TObjekt &stay = b.At(1), &peer = b.At(0);
  EXPECT_EQ(&stay, twin);
  EXPECT_EQ(stay.Partner, nullptr);
  EXPECT_EQ(stay.Connections, std::vector<TObjekt *>{&peer});
  EXPECT_EQ(peer.Connections, std::vector<TObjekt *>{&stay});
  EXPECT_FALSE(RemoveThroughPlating(stay, b.List(), 3));

  // Active side 1 for the pad on layer 3: its twin on layer 1 stays, takes over the connection
  // and the end of an autorouted track that ended on the leaving pad.
  TObjekt *twinQ = peer.Partner;
  ASSERT_NE(twinQ, nullptr);
  const int track = b.Track(3, 40, {{1000, -1000}, {4000, -1000}});
  b.At(size_t(track)).Routed = 1;
  b.At(size_t(track)).RouteStart = &stay;
  b.At(size_t(track)).RouteEnd = &peer;
  EXPECT_TRUE(RemoveThroughPlating(peer, b.List(), 1));
  ASSERT_EQ(b.List().size(), 3u);
  EXPECT_EQ(&b.At(0), &stay);
  EXPECT_EQ(&b.At(1), twinQ);
  EXPECT_EQ(twinQ->Layer, 1);
  EXPECT_EQ(twinQ->Partner, nullptr);
  EXPECT_EQ(twinQ->Connections, std::vector<TObjekt *>{&stay});
  EXPECT_EQ(stay.Connections, std::vector<TObjekt *>{twinQ});
  EXPECT_EQ(b.At(2).RouteStart, &stay);
  EXPECT_EQ(b.At(2).RouteEnd, twinQ);
}

// Clearing on a generated board gives what one flood per pad gives, also when a broken partner
// reference makes the relation one-sided.
TEST(Connections, ClearMatchesOneFloodPerPad) {
  for (int round = 0; round < 2; ++round) {
    TTestBoard b;
    b.Doc.Cur.GroundPlane1 = 1;
    std::vector<int> pads;
    for (int k = 0; k < 40; ++k) {
      const TPoint p{300 + (k % 8) * 400, -300 - (k / 8) * 400};
      pads.push_back(b.Pad(k % 3 ? 3 : 1, p, 90, 40, 1, k % 5 == 0 ? 0 : 40));
      if (k % 3)
        b.Track(3, 40, {p, {p.X + 400 * (k % 2), p.Y}});
    }
    if (round == 1)
      b.At(size_t(pads[1])).Partner = &b.At(size_t(pads[2])); // one-sided
    for (size_t k = 0; k + 3 < pads.size(); k += 2) {
      b.Connect(pads[k], pads[k + 1]);
      b.Connect(pads[k], pads[k + 3]);
    }
    // Expected: an entry goes when the flood from its own pad reaches the peer.
    int removed = 0, kept = 0;
    std::vector<std::vector<TObjekt *>> expected(b.List().size());
    for (size_t p = 0; p < b.List().size(); ++p) {
      const std::vector<int> net = NetOf(b.Doc, p);
      for (TObjekt *q : b.At(p).Connections) {
        const int qi = int(std::find_if(b.List().begin(), b.List().end(),
                                        [q](const auto &o) { return o.get() == q; }) -
                           b.List().begin());
        if (std::binary_search(net.begin(), net.end(), qi))
          ++removed;
        else {
          ++kept;
          expected[p].push_back(q);
        }
      }
    }
    const auto r = ClearRealisedConnections(b.Doc);
    EXPECT_EQ(r.Removed, removed) << round;
    EXPECT_EQ(r.Kept, kept) << round;
    for (size_t p = 0; p < b.List().size(); ++p)
      EXPECT_EQ(b.At(p).Connections, expected[p]) << round << " pad " << p;
  }
}
