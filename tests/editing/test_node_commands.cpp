// The node menu's commands on one node of a track or area.

#include <gtest/gtest.h>

#include "EditTestBoard.h"
#include "editing/NodeCommands.h"
#include "model/Geometry.h"

namespace {
using TPoints = std::vector<TPoint>;
const TPoints kFive{{0, 0}, {1000, 0}, {1000, -1000}, {2000, -1000}, {2000, -2000}};
} // namespace

// A new node goes before the recorded node: the midpoint of its neighbours (integer division),
// or node 0 moved 2.54 mm left and up, rounded to the grid in either case.
TEST(NodeCommands, NewNodeGoesBeforeTheRecordedNode) {
  struct TCase {
    TPoints points;
    int node;
    double grid;
    TPoints expected;
  } cases[] = {
      {{{0, 0}, {1000, 0}}, 0, 254, {{-254, 254}, {0, 0}, {1000, 0}}},
      {{{100, -100}, {1000, 0}}, 0, 1, {{-154, 154}, {100, -100}, {1000, 0}}},
      {{{0, 0}, {1000, -1001}}, 1, 1, {{0, 0}, {500, -500}, {1000, -1001}}},
      {{{0, 0}, {1000, 0}, {1000, -1000}},
       2,
       254,
       {{0, 0}, {1000, 0}, {1016, -508}, {1000, -1000}}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "node " << c.node << " grid " << c.grid);
    TEditTestBoard b;
    b.Doc.Cur.Grid = c.grid;
    TObjekt &t = b.Track(c.points);
    const TRect before = ObjektBounds(t);
    const TEditResult r = InsertNode(b.Doc, {0, c.node});
    EXPECT_TRUE(r.Changed);
    EXPECT_EQ(t.Points, c.expected);
    EXPECT_TRUE(Covers(r.Area, before));
    EXPECT_TRUE(Covers(r.Area, ObjektBounds(t)));
  }
}

// Splitting a 5-node track at node 2: the old track keeps nodes 0..2, the new one (appended,
// with the old width and layer and the given clearance) runs 4, 3, 2.
TEST(NodeCommands, SplitTrackAtAnInnerNode) {
  TEditTestBoard b;
  TObjekt &t = b.Track(kFive);
  t.Layer = lyCopper2;
  t.Dim3 = 55;
  b.Pad({5000, -5000}, {}, false);
  const TEditResult r = SplitTrack(b.Doc, {0, 2}, 25);
  EXPECT_TRUE(r.Changed);
  ASSERT_EQ(b.List().size(), 3u);
  EXPECT_EQ(t.Points, (TPoints{kFive[0], kFive[1], kFive[2]}));
  const TObjekt &rest = *b.List()[2];
  EXPECT_EQ(rest.Typ, okTrack);
  EXPECT_EQ(rest.Points, (TPoints{kFive[4], kFive[3], kFive[2]}));
  EXPECT_EQ(rest.Dim3, 55);
  EXPECT_EQ(rest.Layer, lyCopper2);
  EXPECT_EQ(rest.Clearance, 25);
  EXPECT_TRUE(Covers(r.Area, ObjektBounds(rest)));
}

// The menu's rules: remove needs more than two nodes, split a track and an inner node; where a
// rule says no, the command changes nothing. A node that does not exist changes nothing either.
TEST(NodeCommands, AvailabilityRulesHoldAndGuardTheCommands) {
  struct TCase {
    bool zone;
    size_t nodes;
    int node;
    bool any, remove, split;
  } cases[] = {
      {false, 5, 2, true, true, true},     {false, 5, 0, true, true, false},
      {false, 5, 4, true, true, false},    {false, 2, 1, true, false, false},
      {false, 3, 1, true, true, true},     {true, 5, 2, true, true, false},
      {true, 2, 0, true, false, false},    {false, 5, 5, false, false, false},
      {false, 5, -1, false, false, false},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.zone ? "zone " : "track ") << c.nodes << " node " << c.node);
    TEditTestBoard b;
    const TPoints points(kFive.begin(), kFive.begin() + static_cast<long>(c.nodes));
    if (c.zone)
      b.Zone(points);
    else
      b.Track(points);
    const TNodeRef ref{0, c.node};
    EXPECT_EQ(NodeCommandsAvailable(b.Doc, ref), c.any);
    EXPECT_EQ(RemoveNodeAvailable(b.Doc, ref), c.remove);
    EXPECT_EQ(SplitTrackAvailable(b.Doc, ref), c.split);
    const std::string saved = b.Saved();
    if (!c.remove) {
      EXPECT_FALSE(RemoveNode(b.Doc, ref).Changed);
      EXPECT_EQ(b.Saved(), saved);
    }
    if (!c.split) {
      EXPECT_FALSE(SplitTrack(b.Doc, ref, 40).Changed);
      EXPECT_EQ(b.Saved(), saved);
    }
    if (!c.any) {
      EXPECT_FALSE(InsertNode(b.Doc, ref).Changed);
      EXPECT_FALSE(SnapNodeToGrid(b.Doc, ref).Changed);
      EXPECT_EQ(b.Saved(), saved);
    }
  }
  // Objects that have no nodes, and indices beyond the list.
  TEditTestBoard b;
  b.Pad({1000, -1000});
  for (TNodeRef ref : {TNodeRef{0, 0}, TNodeRef{1, 0}, TNodeRef{-1, 0}}) {
    EXPECT_FALSE(NodeCommandsAvailable(b.Doc, ref));
    EXPECT_FALSE(InsertNode(b.Doc, ref).Changed);
  }
}

TEST(NodeCommands, RemoveAndSnapTheRecordedNode) {
  TEditTestBoard b;
  TObjekt &t = b.Track({{0, 0}, {300, -300}, {1000, -1000}});
  EXPECT_TRUE(SnapNodeToGrid(b.Doc, {0, 1}).Changed);
  EXPECT_EQ(t.Points[1], (TPoint{254, -254}));
  EXPECT_FALSE(SnapNodeToGrid(b.Doc, {0, 1}).Changed);
  EXPECT_TRUE(RemoveNode(b.Doc, {0, 1}).Changed);
  EXPECT_EQ(t.Points, (TPoints{{0, 0}, {1000, -1000}}));
}
