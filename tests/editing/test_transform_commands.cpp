// Rotate, mirror, align, snap to grid and nudge on the selection of a board.

#include <gtest/gtest.h>

#include <functional>

#include "EditTestBoard.h"
#include "editing/TransformCommands.h"
#include "model/Geometry.h"

namespace {

using TCommand = std::function<TEditResult(TDocument &)>;

TPoint At(const TObjekt &o) { return {o.X, o.Y}; }

} // namespace

TEST(SelectionCentre, IsTheOutlineBoxCentreByIntegerDivisionBroughtOntoTheGrid) {
  TEditTestBoard b;
  // SMD pads have exact rectangular outlines: x -60..101, y -31..30.
  b.Smd({0, 0});
  b.Smd({41, -1});
  b.Doc.Cur.Grid = 1;
  EXPECT_EQ(SelectionCentre(b.Doc), (TPoint{20, 0}));
  b.Doc.Cur.Grid = 254;
  EXPECT_EQ(SelectionCentre(b.Doc), (TPoint{0, 0}));
  b.List().clear();
  b.Pad({1000, -1000});
  EXPECT_EQ(SelectionCentre(b.Doc), (TPoint{1016, -1016}));
}

// A single pad centred at (1000, -1000) turns and mirrors about the grid point (1016, -1016),
// not about its own centre; a pad on that grid point stays where it is, and the command says so.
TEST(RotateMirror, TurnAboutTheGridPointOfTheSelectionCentre) {
  struct TCase {
    const char *what;
    TCommand command;
    TPoint offGrid; // where the pad at (1000, -1000) goes
  } cases[] = {
      {"rotate", RotateSelection, {1032, -1000}},
      {"mirror left-right", MirrorSelectionH, {1032, -1000}},
      {"mirror up-down", MirrorSelectionV, {1000, -1032}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TEditTestBoard b;
    TObjekt &pad = b.Pad({1000, -1000});
    TObjekt &far = b.Pad({9000, -9000}, {}, false);
    TEditTestBoard::Connect(pad, far);
    const TRect before = ObjektBounds(pad);
    const TEditResult r = c.command(b.Doc);
    EXPECT_TRUE(r.Changed);
    EXPECT_EQ(At(pad), c.offGrid);
    EXPECT_EQ(At(far), (TPoint{9000, -9000}));
    // Where the pad was, where it is, and its rubberband connection to the unselected pad.
    EXPECT_TRUE(Covers(r.Area, before));
    EXPECT_TRUE(Covers(r.Area, ObjektBounds(pad)));
    EXPECT_TRUE(Covers(r.Area, ObjektBounds(far)));

    TEditTestBoard g;
    TObjekt &onGrid = g.Pad({1016, -1016});
    const TEditResult unchanged = c.command(g.Doc);
    EXPECT_FALSE(unchanged.Changed);
    EXPECT_EQ(At(onGrid), (TPoint{1016, -1016}));
  }
}

// Tracks and areas change by their points alone: a vertical track on the vertical mirror axis
// is unchanged by the left-right mirror, not by the others; an area alone always changes.
TEST(RotateMirror, ReportWhetherTheirPointsMoved) {
  struct TCase {
    const char *what;
    TCommand command;
    bool trackChanges;
  } cases[] = {
      {"rotate", RotateSelection, true},
      {"mirror left-right", MirrorSelectionH, false},
      {"mirror up-down", MirrorSelectionV, true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TEditTestBoard b;
    TObjekt &t = b.Track({{1016, -500}, {1016, -1500}});
    const std::vector<TPoint> points = t.Points;
    EXPECT_EQ(c.command(b.Doc).Changed, c.trackChanges);
    EXPECT_EQ(t.Points == points, !c.trackChanges);
    TEditTestBoard z;
    z.Zone({{300, -300}, {700, -300}, {700, -900}});
    EXPECT_TRUE(c.command(z.Doc).Changed);
  }
}

// The repaint area covers rings and arcs, filled or not, where they were and where they are.
TEST(RotateMirror, AreaCoversRingsAndArcsBeforeAndAfter) {
  struct TArc {
    int32_t start, stop;
    uint8_t filled;
  } arcs[] = {{0, 0, 0}, {0, 90, 0}, {30, 200, 1}, {270, 45, 0}, {100, 350, 1}};
  for (const TCommand &c :
       {TCommand(RotateSelection), TCommand(MirrorSelectionH), TCommand(MirrorSelectionV)}) {
    for (const TArc &a : arcs) {
      SCOPED_TRACE(testing::Message() << a.start << ".." << a.stop << " filled " << int(a.filled));
      TEditTestBoard b;
      TObjekt &ring = b.Ring({3000, -2000}, a.start, a.stop);
      ring.Filled = a.filled;
      b.Pad({1000, -1000});
      const TRect before = ObjektBounds(ring);
      const TEditResult r = c(b.Doc);
      EXPECT_TRUE(Covers(r.Area, before));
      EXPECT_TRUE(Covers(r.Area, ObjektBounds(ring)));
    }
  }
}

TEST(RotateMirror, ChangeNothingWithoutASelection) {
  TEditTestBoard b;
  b.Pad({1000, -1000}, {}, false);
  const std::string saved = b.Saved();
  for (const TCommand &c :
       {TCommand(RotateSelection), TCommand(MirrorSelectionH), TCommand(MirrorSelectionV)}) {
    EXPECT_FALSE(c(b.Doc).Changed);
    EXPECT_EQ(b.Saved(), saved);
  }
}

// Objects that lie on the grid stay on it: every point of a selection of tracks, pads and lines
// on grid points is on a grid point after a turn or mirror.
TEST(RotateMirror, KeepObjectsOfTheGridOnTheGrid) {
  for (const TCommand &c :
       {TCommand(RotateSelection), TCommand(MirrorSelectionH), TCommand(MirrorSelectionV)}) {
    TEditTestBoard b;
    TObjekt &t = b.Track({{254, -254}, {1270, -254}, {1270, -1778}});
    TObjekt &p = b.Pad({2540, -508});
    ASSERT_TRUE(c(b.Doc).Changed);
    for (TPoint q : {t.Points[0], t.Points[1], t.Points[2], At(p)})
      EXPECT_TRUE(q.X % 254 == 0 && q.Y % 254 == 0) << q.X << "," << q.Y;
  }
}

// Align: three ungrouped SMD pads (boxes +-60 x +-30) line up with the selection's box
// x 940..2060, y -3030..-970; y grows upward, so "top" is the larger y.
TEST(Align, MovesEachUngroupedObjectToTheSelectionEdge) {
  struct TCase {
    TAlignEdge edge;
    TPoint a, b, c; // the pads' centres afterwards
  } cases[] = {
      {aeTop, {1000, -1000}, {2000, -1000}, {1500, -1000}},
      {aeBottom, {1000, -3000}, {2000, -3000}, {1500, -3000}},
      {aeLeft, {1000, -1000}, {1000, -1500}, {1000, -3000}},
      {aeRight, {2000, -1000}, {2000, -1500}, {2000, -3000}},
      {aeCentreH, {1500, -1000}, {1500, -1500}, {1500, -3000}},
      {aeCentreV, {1000, -2000}, {2000, -2000}, {1500, -2000}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.edge);
    TEditTestBoard b;
    TObjekt &p = b.Smd({1000, -1000});
    TObjekt &q = b.Smd({2000, -1500});
    TObjekt &r = b.Smd({1500, -3000});
    b.Smd({5000, -5000}, {}, false);
    const TEditResult res = AlignSelection(b.Doc, c.edge);
    EXPECT_TRUE(res.Changed);
    EXPECT_EQ(At(p), c.a);
    EXPECT_EQ(At(q), c.b);
    EXPECT_EQ(At(r), c.c);
    EXPECT_EQ(At(*b.List()[3]), (TPoint{5000, -5000}));
    EXPECT_TRUE(Covers(res.Area, TRect{940, -3030, 2060, -970}));
  }
}

// Centres are compared in real numbers and the difference is rounded, halves to even: the
// selection's centre x is 500.5, so the pad at 0 moves by 500 and the one at 1001 by -500.
TEST(Align, RoundsTheDifferenceOfRealCentres) {
  TEditTestBoard b;
  TObjekt &p = b.Smd({0, -1000});
  TObjekt &q = b.Smd({1001, -1000});
  AlignSelection(b.Doc, aeCentreH);
  EXPECT_EQ(At(p), (TPoint{500, -1000}));
  EXPECT_EQ(At(q), (TPoint{501, -1000}));
}

// A group and a single pad: the group is one rigid unit with the box of its members.
TEST(Align, MovesAGroupRigidly) {
  struct TCase {
    TAlignEdge edge;
    TPoint g1, g2, single;
  } cases[] = {
      {aeRight, {2600, -1000}, {3000, -1200}, {3000, -2000}},
      {aeLeft, {1000, -1000}, {1400, -1200}, {1000, -2000}},
      {aeBottom, {1000, -1800}, {1400, -2000}, {3000, -2000}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.edge);
    TEditTestBoard b;
    TObjekt &g1 = b.Smd({1000, -1000}, {1});
    TObjekt &single = b.Smd({3000, -2000});
    TObjekt &g2 = b.Smd({1400, -1200}, {1});
    AlignSelection(b.Doc, c.edge);
    EXPECT_EQ(At(g1), c.g1);
    EXPECT_EQ(At(g2), c.g2);
    EXPECT_EQ(At(single), c.single);
  }
}

TEST(Align, ChangesNothingWhenTheSelectionIsAlignedAlready) {
  TEditTestBoard b;
  b.Smd({1000, -1000});
  b.Smd({1000, -3000});
  EXPECT_FALSE(AlignSelection(b.Doc, aeLeft).Changed);
  EXPECT_TRUE(AlignSelection(b.Doc, aeTop).Changed);
}

// A group of a track and two pads moves as a whole by the offset that puts its first pad on
// the grid; the track (first in the list) does not set the offset.
TEST(SnapToGrid, MovesAGroupByItsFirstPad) {
  TEditTestBoard b;
  TObjekt &t = b.Track({{100, -100}, {600, -100}}, {3});
  TObjekt &p1 = b.Pad({610, -350}, {3});
  TObjekt &p2 = b.Smd({1000, -350}, {3});
  TObjekt &loose = b.Pad({300, -300}, {}, false);
  const TEditResult r = SnapSelectionToGrid(b.Doc);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(At(p1), (TPoint{508, -254}));
  EXPECT_EQ(At(p2), (TPoint{898, -254}));
  EXPECT_EQ(t.Points, (std::vector<TPoint>{{-2, -4}, {498, -4}}));
  EXPECT_EQ(At(loose), (TPoint{300, -300}));
}

TEST(SnapToGrid, MovesAGroupWithoutPadsByItsFirstObject) {
  TEditTestBoard b;
  TObjekt &t = b.Track({{300, -300}, {700, -300}}, {1});
  TObjekt &z = b.Track({{1000, -1000}, {1100, -1000}}, {1});
  SnapSelectionToGrid(b.Doc);
  EXPECT_EQ(t.Points, (std::vector<TPoint>{{254, -254}, {654, -254}}));
  EXPECT_EQ(z.Points, (std::vector<TPoint>{{954, -954}, {1054, -954}}));
}

// Ungrouped objects each by their own rule.
TEST(SnapToGrid, SnapsEachUngroupedKindByItsRule) {
  TEditTestBoard b;
  TObjekt &line = b.Line({100, -100}, {400, -380});
  TObjekt &pad = b.Pad({300, -300});
  TObjekt &ring = b.Ring({1300, -1300});
  TObjekt &smd = b.Smd({260, -250});
  TObjekt &track = b.Track({{300, -300}, {700, -300}, {700, -777}});
  TObjekt &zone = b.Zone({{300, -300}, {700, -300}, {700, -700}});
  TObjekt &legacy = b.FontText({300, -300}, {900, -400});
  TObjekt &text = b.Text({300, -300});
  ASSERT_FALSE(text.Strokes.empty());
  const TPoint stroke0 = text.Strokes[0]->Points[0];
  EXPECT_TRUE(SnapSelectionToGrid(b.Doc).Changed);
  // Both ends of a line on their own: (100, -100) -> (0, 0), (400, -380) -> (508, -254).
  EXPECT_EQ((TRect{line.X, line.Y, line.Dim1, line.Dim2}), (TRect{0, 0, 508, -254}));
  EXPECT_EQ(At(pad), (TPoint{254, -254}));
  EXPECT_EQ(At(ring), (TPoint{1270, -1270}));
  EXPECT_EQ(At(smd), (TPoint{254, -254}));
  // The first point onto the grid, the others keep their offsets from it.
  EXPECT_EQ(track.Points, (std::vector<TPoint>{{254, -254}, {654, -254}, {654, -731}}));
  EXPECT_EQ(zone.Points, (std::vector<TPoint>{{254, -254}, {654, -254}, {654, -654}}));
  EXPECT_EQ((TRect{legacy.X, legacy.Y, legacy.Dim1, legacy.Dim2}), (TRect{254, -254, 854, -354}));
  EXPECT_EQ(At(text), (TPoint{254, -254}));
  EXPECT_EQ(text.Strokes[0]->Points[0], (TPoint{stroke0.X - 46, stroke0.Y + 46}));
}

TEST(SnapToGrid, LeavesATextWithoutStrokesAndObjectsOnTheGridAlone) {
  TEditTestBoard b;
  TObjekt &text = b.Add(NewText({300, -300}, "", false, false, lySilk1, 0, 1, 1, 100));
  b.Pad({254, -508});
  b.Track({{508, -508}, {600, -600}});
  EXPECT_FALSE(SnapSelectionToGrid(b.Doc).Changed);
  EXPECT_EQ(At(text), (TPoint{300, -300}));
}

// One step per key: the grid rounded to whole units (7.9375 gives 8), or one unit with CTRL;
// up is toward larger y; unselected objects stay.
TEST(Nudge, MovesTheSelectionByTheRoundedGrid) {
  struct TCase {
    double grid;
    TNudgeDirection direction;
    bool fine;
    TPoint offset;
  } cases[] = {
      {7.9375, ndRight, false, {8, 0}}, {7.9375, ndLeft, false, {-8, 0}},
      {7.9375, ndUp, false, {0, 8}},    {7.9375, ndDown, false, {0, -8}},
      {254, ndRight, false, {254, 0}},  {254, ndDown, true, {0, -1}},
      {12.5, ndLeft, false, {-12, 0}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.grid << " " << int(c.direction) << " " << c.fine);
    TEditTestBoard b;
    b.Doc.Cur.Grid = c.grid;
    TObjekt &pad = b.Smd({1000, -1000});
    TObjekt &track = b.Track({{0, 0}, {100, -50}});
    TObjekt &other = b.Pad({500, -500}, {}, false);
    const TEditResult r = NudgeSelection(b.Doc, c.direction, c.fine);
    EXPECT_TRUE(r.Changed);
    EXPECT_EQ(At(pad), (TPoint{1000 + c.offset.X, -1000 + c.offset.Y}));
    EXPECT_EQ(track.Points[1], (TPoint{100 + c.offset.X, -50 + c.offset.Y}));
    EXPECT_EQ(At(other), (TPoint{500, -500}));
    EXPECT_TRUE(Covers(r.Area, ObjektBounds(pad)));
  }
}

// There is no clamp to the board: a nudge past the top edge goes through.
TEST(Nudge, IsNotClampedToTheBoard) {
  TEditTestBoard b;
  TObjekt &pad = b.Pad({1000, 0});
  NudgeSelection(b.Doc, ndUp, false);
  EXPECT_EQ(At(pad), (TPoint{1000, 254}));
}
