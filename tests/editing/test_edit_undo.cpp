// Every edit command, run as one undo step on a board with every kind of object, references and
// groups: undo gives back the identical saved file, and redo the file the command produced.

#include <gtest/gtest.h>

#include <functional>

#include "EditTestBoard.h"
#include "editing/GroupCommands.h"
#include "editing/LayerCommands.h"
#include "editing/NodeCommands.h"
#include "editing/TransformCommands.h"

namespace {

// Index of the five-node track in the board below, for the node commands.
constexpr int32_t kTrack = 3;

// Off-grid positions throughout, so every command has something to change.
void FillBoard(TEditTestBoard &b) {
  auto [top, bottom] = b.PlatedPair({1010, -1030});
  TObjekt &smd = b.Smd({3005, -1111});
  TEditTestBoard::Connect(*top, smd);
  TObjekt &track =
      b.Track({{1010, -1030}, {1500, -1030}, {1500, -1500}, {2400, -1500}, {3005, -1111}});
  track.Routed = 1;
  track.RouteStart = top;
  track.RouteEnd = &smd;
  b.Track({{4000, -4000}, {4400, -4100}}, {1});
  b.Pad({4700, -4300}, {1});
  b.Smd({6000, -2000}, {2, 3});
  b.Smd({6400, -2300}, {2, 3});
  b.Text({500, -5000});
  b.Ring({7000, -6000}, 30, 200);
  b.Line({300, -7000}, {2000, -7600});
  b.FontText({3000, -8000}, {4000, -8300});
  b.Zone({{8000, -1000}, {9000, -1000}, {9000, -2000}});
  // Off the board (above its top edge), connected to a pad on it.
  TObjekt &off = b.Pad({5000, 2000});
  TEditTestBoard::Connect(off, smd);
}

struct TCase {
  const char *what;
  std::function<TEditResult(TDocument &)> command;
};

} // namespace

TEST(EditUndo, UndoAfterEveryCommandGivesTheIdenticalSavedFile) {
  const TCase cases[] = {
      {"rotate", RotateSelection},
      {"mirror left-right", MirrorSelectionH},
      {"mirror up-down", MirrorSelectionV},
      {"align top", [](TDocument &d) { return AlignSelection(d, aeTop); }},
      {"align bottom", [](TDocument &d) { return AlignSelection(d, aeBottom); }},
      {"align left", [](TDocument &d) { return AlignSelection(d, aeLeft); }},
      {"align right", [](TDocument &d) { return AlignSelection(d, aeRight); }},
      {"align centre h", [](TDocument &d) { return AlignSelection(d, aeCentreH); }},
      {"align centre v", [](TDocument &d) { return AlignSelection(d, aeCentreV); }},
      {"snap to grid", SnapSelectionToGrid},
      {"nudge", [](TDocument &d) { return NudgeSelection(d, ndLeft, false); }},
      {"nudge fine", [](TDocument &d) { return NudgeSelection(d, ndUp, true); }},
      {"other side", ChangeSideOfSelection},
      {"set to K1", [](TDocument &d) { return SetSelectionToLayer(d, 1); }},
      {"set to B1", [](TDocument &d) { return SetSelectionToLayer(d, 2); }},
      {"set to K2", [](TDocument &d) { return SetSelectionToLayer(d, 3); }},
      {"set to B2", [](TDocument &d) { return SetSelectionToLayer(d, 4); }},
      {"delete outside", DeleteOutsideBoard},
      {"group", GroupSelection},
      {"ungroup", UngroupSelection},
      {"remove node",
       [](TDocument &d) {
         return RemoveNode(d, {kTrack, 2});
       }},
      {"new node",
       [](TDocument &d) {
         return InsertNode(d, {kTrack, 0});
       }},
      {"snap node",
       [](TDocument &d) {
         return SnapNodeToGrid(d, {kTrack, 1});
       }},
      {"split track",
       [](TDocument &d) {
         return SplitTrack(d, {kTrack, 2}, 40);
       }},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TEditTestBoard b;
    FillBoard(b);
    ASSERT_EQ(b.List()[kTrack]->Points.size(), 5u);
    const std::string before = b.Saved();
    TakeSnapshot(b.Doc);
    ASSERT_TRUE(c.command(b.Doc).Changed);
    const std::string after = b.Saved();
    EXPECT_NE(after, before);
    Undo(b.Doc);
    EXPECT_EQ(b.Saved(), before);
    Redo(b.Doc);
    EXPECT_EQ(b.Saved(), after);
  }
}
