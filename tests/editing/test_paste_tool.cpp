// The paste mode on the tool machine: the clipboard's outline follows the pointer on the grid and
// stays on the board, a left click pastes it there as one undo step and returns to the edit mode,
// a right click or ESC returns without a step.

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include "EditTestBoard.h"
#include "ToolTestSupport.h"
#include "editing/PasteTool.h"
#include "editing/ToolMachine.h"
#include "model/Geometry.h"

namespace {

struct TPasteBench {
  TEditTestBoard B;
  TRecordingHost Host;
  TToolMachine Machine{B.Doc, Host};
  std::vector<TToolMode> Modes; // told by the machine
  TObjekt *Pad = nullptr;

  TPasteBench() {
    B.Doc.Cur.Grid = Host.Grid; // the grid the host snaps to
    RegisterTools(Machine);
    Machine.ModeChanged = [this](TToolMode m) { Modes.push_back(m); };
    // Off the grid, so the offset's rounding shows.
    Pad = &B.Pad({1010, -1030});
    CopyToClipboard(B.Doc);
  }
  void Feed(TToolEventKind kind, TPoint p, uint8_t button = tbNone, uint8_t mods = kmNone) {
    TToolEvent e;
    e.Kind = kind;
    e.Board = p;
    e.Button = button;
    e.Modifiers = mods;
    Machine.Feed(e);
  }
  void Key(int key) {
    TToolEvent e;
    e.Kind = teKeyDown;
    e.Key = key;
    EXPECT_TRUE(Machine.Feed(e));
  }
  size_t Steps() const { return B.Doc.Current()->UndoStack.size(); }
};

TRect Moved(TRect r, TPoint d) {
  return {r.Left + d.X, r.Top + d.Y, r.Right + d.X, r.Bottom + d.Y};
}

} // namespace

TEST(PasteTool, TheOutlineFollowsOnTheGridWithinTheBoardAndAClickPastesItAsOneStep) {
  // The pad's box is 950..1070 x -1090..-970 on a 160 x 100 mm board, its centre on the grid
  // (1000, -1000); the grid is 1 mm.
  struct TCase {
    const char *what;
    TPoint pointer;
    uint8_t mods;
    TPoint offset;
  } cases[] = {
      {"on the grid", {5040, -3020}, kmNone, {4000, -2000}},
      {"CTRL: neither pointer nor offset rounded", {5040, -3020}, kmCtrl, {4040, -2020}},
      // Rounded, 970 would carry the top over the edge: the grid point below it.
      {"past the top right corner", {99999, 5000}, kmNone, {14900, 900}},
      {"CTRL past the top right corner: on the edge", {99999, 5000}, kmCtrl, {14930, 970}},
      {"past the bottom left corner", {-5000, -99999}, kmNone, {-900, -8900}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TPasteBench t;
    const TRect box = OutlineBox(*t.Pad);
    ASSERT_EQ(box, (TRect{950, -1090, 1070, -970}));
    const std::string before = t.B.Saved();
    StartPasting(t.Machine);
    ASSERT_EQ(t.Machine.Mode(), tmPaste);
    t.Feed(teMove, c.pointer, tbNone, c.mods);
    ASSERT_TRUE(RubberBounds(t.Machine.Rubber()));
    EXPECT_EQ(*RubberBounds(t.Machine.Rubber()), Moved(box, c.offset));
    EXPECT_EQ(t.Steps(), 0u);

    // The click pastes what the outline showed, whatever the click's own position.
    t.Feed(tePress, {0, 0}, tbLeft, c.mods);
    t.Feed(teRelease, {0, 0}, tbLeft, c.mods);
    ASSERT_EQ(t.B.List().size(), 2u);
    const TObjekt &copy = *t.B.List()[1];
    EXPECT_EQ((TPoint{copy.X, copy.Y}), (TPoint{1010 + c.offset.X, -1030 + c.offset.Y}));
    EXPECT_TRUE(copy.Selected);
    EXPECT_FALSE(t.Pad->Selected);
    EXPECT_EQ(t.Steps(), 1u);
    EXPECT_TRUE(t.Machine.Rubber().empty());
    EXPECT_EQ(t.Machine.Mode(), tmStandard);
    EXPECT_EQ(t.Modes, (std::vector<TToolMode>{tmPaste, tmStandard}));
    ASSERT_FALSE(t.Host.Invalidated.empty());
    EXPECT_TRUE(Covers(t.Host.Invalidated.back(), OutlineBox(copy)));

    Undo(t.B.Doc);
    EXPECT_EQ(t.B.Saved(), before);
  }
}

TEST(PasteTool, AClickWithoutAMovePastesThereAndRightClickOrEscLeavesWithoutAStep) {
  {
    TPasteBench t;
    StartPasting(t.Machine);
    t.Feed(tePress, {3040, -2020}, tbLeft);
    ASSERT_EQ(t.B.List().size(), 2u);
    EXPECT_EQ((TPoint{t.B.List()[1]->X, t.B.List()[1]->Y}), (TPoint{3010, -2030}));
    EXPECT_EQ(t.Steps(), 1u);
  }
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "ESC" : "right click");
    TPasteBench t;
    const std::string before = t.B.Saved();
    StartPasting(t.Machine);
    t.Feed(teMove, {5040, -3020});
    ASSERT_FALSE(t.Machine.Rubber().empty());
    if (esc)
      t.Key(Qt::Key_Escape);
    else
      t.Feed(tePress, {5040, -3020}, tbRight);
    EXPECT_EQ(t.Machine.Mode(), tmStandard);
    EXPECT_TRUE(t.Machine.Rubber().empty());
    EXPECT_EQ(t.B.Saved(), before);
    EXPECT_EQ(t.Steps(), 0u);
    EXPECT_FALSE(t.B.Doc.Modified);
  }
}

TEST(PasteTool, PastingAgainWhilePastingShowsTheNewClipboard) {
  TPasteBench t;
  StartPasting(t.Machine);
  t.Feed(teMove, {5040, -3020});
  // Duplicate of another object while the paste mode is current.
  t.Pad->Selected = 0;
  TObjekt &far = t.B.Pad({8000, -8000});
  CopyToClipboard(t.B.Doc);
  StartPasting(t.Machine);
  EXPECT_EQ(t.Machine.Mode(), tmPaste);
  EXPECT_TRUE(t.Machine.Rubber().empty());
  t.Feed(teMove, {9000, -8000});
  EXPECT_EQ(*RubberBounds(t.Machine.Rubber()), Moved(OutlineBox(far), {1000, 0}));
  t.Feed(tePress, {9000, -8000}, tbLeft);
  ASSERT_EQ(t.B.List().size(), 3u);
  EXPECT_EQ((TPoint{t.B.List()[2]->X, t.B.List()[2]->Y}), (TPoint{9000, -8000}));
}

TEST(PasteTool, TheOutlineShowsEachObjectInItsShape) {
  TEditTestBoard b;
  b.Track({{0, 0}, {100, 0}, {100, -100}});
  b.Zone({{0, 0}, {100, 0}, {100, -100}});
  b.Line({0, 0}, {50, -50});
  b.Smd({500, -500});
  b.Pad({800, -800});
  b.Ring({900, -900});
  b.Text({1000, -1000});
  TRubberFigures f;
  for (const auto &o : b.List())
    AppendObjectFigures(f, *o);
  std::vector<TRubberKind> kinds;
  for (const TRubberFigure &x : f)
    kinds.push_back(x.Kind);
  // The text's strokes follow the ring: one polyline each.
  const size_t strokes = b.List().back()->Strokes.size();
  ASSERT_GT(strokes, 0u);
  std::vector<TRubberKind> expected = {rkPolyline, rkPolygon, rkPolyline,
                                       rkRect,     rkEllipse, rkEllipse};
  expected.insert(expected.end(), strokes, rkPolyline);
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(f[0].Width, 30); // a track with its width
  EXPECT_EQ(f[0].Points, b.List()[0]->Points);
}
