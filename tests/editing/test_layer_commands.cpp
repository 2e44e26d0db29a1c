// Other board side, set to layer, delete outside the board, group and ungroup.

#include <gtest/gtest.h>

#include "EditTestBoard.h"
#include "editing/GroupCommands.h"
#include "editing/LayerCommands.h"
#include "model/Geometry.h"

// Every selected object goes to the other side; a through-plated pair exchanges its layers and
// so stays on opposite sides; a text's strokes follow the text.
TEST(ChangeSide, MovesEverySelectedObjectToTheOtherSide) {
  TEditTestBoard b;
  auto [first, second] = b.PlatedPair({1000, -1000});
  TObjekt &silk = b.Line({0, -100}, {500, -100});
  TObjekt &text = b.Text({2000, -2000}, lySilk2);
  TObjekt &unselected = b.Pad({3000, -3000}, {}, false);
  const TEditResult r = ChangeSideOfSelection(b.Doc);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(first->Layer, lyCopper2);
  EXPECT_EQ(second->Layer, lyCopper1);
  EXPECT_EQ(first->Partner, second);
  EXPECT_EQ(silk.Layer, lySilk2);
  EXPECT_EQ(text.Layer, lySilk1);
  for (const auto &s : text.Strokes)
    EXPECT_EQ(s->Layer, lySilk1);
  EXPECT_EQ(unselected.Layer, lyCopper1);
  EXPECT_TRUE(Covers(r.Area, ObjektBounds(text)));
  EXPECT_TRUE(ChangeSideOfSelection(b.Doc).Changed);
  EXPECT_EQ(first->Layer, lyCopper1);
}

// Set to layer: the pad of a pair whose partner stands earlier in the list gets the same kind of
// layer on the other side.
TEST(SetToLayer, KeepsAThroughPlatedPairOnOppositeSides) {
  struct TCase {
    int tag;
    uint8_t first, second, other;
  } cases[] = {
      {1, 1, 3, 1},
      {2, 2, 4, 2},
      {3, 3, 1, 3},
      {4, 4, 2, 4},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.tag);
    TEditTestBoard b;
    TObjekt &smd = b.Smd({500, -500});
    // The pair in reverse order of its layers: the copper-2 pad stands first in the list.
    TObjekt &a = b.Add(NewPad({1000, -1000}, 60, 25, lyCopper2, 1));
    TObjekt &z = b.Pad({1000, -1000});
    a.Partner = &z;
    z.Partner = &a;
    EXPECT_TRUE(SetSelectionToLayer(b.Doc, c.tag).Changed);
    EXPECT_EQ(a.Layer, c.first);
    EXPECT_EQ(z.Layer, c.second);
    EXPECT_EQ(smd.Layer, c.other);
  }
}

TEST(SetToLayer, ReportsNoChangeWhenEverythingIsOnTheLayerOrTheTagIsUnknown) {
  TEditTestBoard b;
  b.Smd({500, -500});
  b.PlatedPair({1000, -1000});
  EXPECT_FALSE(SetSelectionToLayer(b.Doc, 1).Changed);
  const std::string saved = b.Saved();
  EXPECT_FALSE(SetSelectionToLayer(b.Doc, 0).Changed);
  EXPECT_FALSE(SetSelectionToLayer(b.Doc, 5).Changed);
  EXPECT_EQ(b.Saved(), saved);
}

// Objects whose bounding rectangle (with clearance) has no area in common with the board go,
// selected or not: entirely above the board (y > 0), beyond the right edge, touching the edge
// from outside. What straddles the edge stays, and no remaining object keeps a reference to a
// deleted one.
TEST(DeleteOutside, RemovesWhatLiesOffTheBoardAndTheReferencesToIt) {
  TEditTestBoard b;
  const int32_t w = b.Doc.Cur.Width;
  TObjekt &inside = b.Pad({1000, -1000}, {}, false);
  TObjekt &straddling = b.Track({{-500, -500}, {500, -500}});
  b.Pad({1000, 2000}, {}, false);             // above the board
  b.Smd({w + 1000, -500});                    // beyond the right edge
  b.Track({{0, 100}, {500, 100}}, {}, false); // margin 15 + clearance 40 ends at y 45: outside
  // Pad of 60 + clearance 40 touching the top edge from above.
  TObjekt &touching = b.Pad({3000, 100}, {}, false);
  auto [top, bottom] = b.PlatedPair({2000, 1000}, false);
  TObjekt &routed = b.Track({{1000, -1000}, {2000, 1000}}, {}, false);
  routed.RouteStart = &inside;
  routed.RouteEnd = top;
  TEditTestBoard::Connect(inside, *top);
  TEditTestBoard::Connect(inside, touching);
  inside.Connections.push_back(bottom); // one-sided: still must not dangle

  const TRect topBounds = ObjektBounds(*top);
  const TEditResult r = DeleteOutsideBoard(b.Doc);
  EXPECT_TRUE(r.Changed);
  ASSERT_EQ(b.List().size(), 3u);
  EXPECT_EQ(b.List()[0].get(), &inside);
  EXPECT_EQ(b.List()[1].get(), &straddling);
  EXPECT_EQ(b.List()[2].get(), &routed);
  EXPECT_TRUE(inside.Connections.empty());
  EXPECT_EQ(routed.RouteStart, &inside);
  EXPECT_EQ(routed.RouteEnd, nullptr);
  EXPECT_TRUE(Covers(r.Area, topBounds));
  EXPECT_TRUE(Covers(r.Area, ObjektBounds(inside))); // the rubberband to the deleted pad

  EXPECT_FALSE(DeleteOutsideBoard(b.Doc).Changed);
}

// Grouping adds one outermost id; a selection that is one group already gets none, and ungroup
// takes nested groups apart one level at a time.
TEST(GroupCommands, GroupOnceAndUngroupOneLevelPerCommand) {
  TEditTestBoard b;
  TObjekt &p = b.Pad({1000, -1000}, {1, 2});
  TObjekt &q = b.Pad({2000, -1000}, {1, 2});
  TObjekt &loose = b.Pad({3000, -1000}, {}, false);
  EXPECT_FALSE(GroupSelection(b.Doc).Changed);
  EXPECT_TRUE(UngroupSelection(b.Doc).Changed);
  EXPECT_EQ(p.Groups, (std::vector<int32_t>{1}));
  EXPECT_EQ(q.Groups, (std::vector<int32_t>{1}));
  loose.Selected = 1;
  const TEditResult g = GroupSelection(b.Doc);
  EXPECT_TRUE(g.Changed);
  EXPECT_TRUE(Covers(g.Area, ObjektBounds(loose)));
  EXPECT_EQ(p.Groups, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(loose.Groups, (std::vector<int32_t>{2}));
  EXPECT_TRUE(UngroupSelection(b.Doc).Changed);
  EXPECT_TRUE(UngroupSelection(b.Doc).Changed);
  EXPECT_FALSE(UngroupSelection(b.Doc).Changed);
  EXPECT_TRUE(p.Groups.empty());
}
