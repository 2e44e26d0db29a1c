// When the edit commands of the selection are enabled: the UI state's selection flags as the
// rotate, mirror, snap, side and layer commands (any selection), align and group (more than one
// part, not one group already) and ungroup (a grouped object) read them; and the node menu's
// flags from the node its right-click recorded.

#include <gtest/gtest.h>

#include "EditTestBoard.h"
#include "editing/UiState.h"

TEST(EditAvailability, SelectionRulesOfTheEditCommands) {
  struct TObj {
    std::vector<int32_t> groups;
    bool selected;
  };
  struct TCase {
    const char *what;
    std::vector<TObj> objects;
    bool any, alignAndGroup, ungroup;
  } cases[] = {
      {"nothing selected", {{{}, false}, {{}, false}}, false, false, false},
      {"one ungrouped", {{{}, true}, {{}, false}}, true, false, false},
      {"two ungrouped", {{{}, true}, {{}, true}}, true, true, false},
      {"one group of two", {{{1}, true}, {{1}, true}}, true, false, true},
      {"each alone in its own group", {{{1}, true}, {{2}, true}}, true, false, true},
      {"a group of two and one ungrouped",
       {{{1}, true}, {{1}, true}, {{}, true}},
       true,
       true,
       true},
      {"a one-object group and one ungrouped", {{{1}, true}, {{}, true}}, true, false, true},
      {"nested, sharing the outer group", {{{1, 3}, true}, {{2, 3}, true}}, true, false, true},
      {"three one-object groups", {{{1}, true}, {{2}, true}, {{3}, true}}, true, true, true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TEditTestBoard b;
    int32_t x = 1000;
    for (const TObj &o : c.objects) {
      b.Pad({x, -1000}, o.groups, o.selected);
      x += 1000;
    }
    const TUiState s = ComputeUiState(b.Doc);
    EXPECT_EQ(s.AnySelected, c.any);
    EXPECT_EQ(s.CanGroup, c.alignAndGroup);
    EXPECT_EQ(s.Grouped, c.ungroup);
    EXPECT_TRUE(s.HasBoard); // deleting outside the board needs only a board
  }
}

TEST(EditAvailability, NodeMenuRulesFollowTheRecordedNode) {
  TEditTestBoard b;
  b.Track({{0, 0}, {100, 0}});                                              // 0: two nodes
  b.Track({{0, -500}, {100, -500}, {200, -500}, {300, -500}, {400, -500}}); // 1: five nodes
  b.Zone({{0, -900}, {100, -900}, {100, -1000}, {0, -900}});                // 2: an area
  b.Pad({2000, -2000});                                                     // 3: no nodes
  struct TCase {
    const char *what;
    TNodeRef node;
    bool any, remove, split;
  } cases[] = {
      {"no node recorded", {-1, -1}, false, false, false},
      {"end of a two-node track", {0, 1}, true, false, false},
      {"inner node of a five-node track", {1, 2}, true, true, true},
      {"first node of a five-node track", {1, 0}, true, true, false},
      {"last node of a five-node track", {1, 4}, true, true, false},
      {"inner node of an area", {2, 1}, true, true, false},
      {"a pad", {3, 0}, false, false, false},
      {"a node past the end", {1, 5}, false, false, false},
      {"an object past the end", {4, 0}, false, false, false},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    const TUiState s = ComputeUiState(b.Doc, tmStandard, c.node);
    EXPECT_EQ(s.NodeContext, c.any);
    EXPECT_EQ(s.CanRemoveNode, c.remove);
    EXPECT_EQ(s.CanSplitTrack, c.split);
  }
}
