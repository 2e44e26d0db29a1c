// When the edit commands of the selection are enabled: the UI state's selection flags as the
// rotate, mirror, snap, side and layer commands (any selection), align and group (more than one
// part, not one group already) and ungroup (a grouped object) read them.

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
