// The edit mode fed with event sequences: what it picks, selects, moves and edits, which undo
// steps it leaves and what it asks the drawing area to repaint.

#include <gtest/gtest.h>

#include <set>

#include "EditTestBoard.h"
#include "ToolTestSupport.h"
#include "editing/StandardTool.h"
#include "editing/ToolMachine.h"
#include "model/Geometry.h"

namespace {

struct TEv {
  TToolEventKind Kind;
  TPoint At;
  uint8_t Button = tbLeft;
  uint8_t Modifiers = kmNone;
};
TEv Down(TPoint p, uint8_t mods = kmNone) { return {tePress, p, tbLeft, mods}; }
TEv Drag(TPoint p, uint8_t mods = kmNone) { return {teMove, p, tbLeft, mods}; }
TEv Up(TPoint p, uint8_t mods = kmNone) { return {teRelease, p, tbLeft, mods}; }
TEv Hover(TPoint p) { return {teMove, p, tbNone}; }
TEv Right(TPoint p) { return {tePress, p, tbRight}; }

// A board of 160 x 100 mm on the 1 mm grid at 0.1 pixels per unit (two pixels: 20 units).
struct TFixture : TEditTestBoard {
  TRecordingHost Host;
  TToolMachine Machine{Doc, Host};
  TFixture() {
    Doc.Cur.Grid = 100;
    Host.Grid = 100;
    Host.Machine = &Machine;
  }
  const TStandardTool &Tool() { return static_cast<const TStandardTool &>(Machine.Current()); }
  void Feed(const TEv &e) {
    TToolEvent t;
    t.Kind = e.Kind;
    t.Board = e.At;
    t.Screen = {e.At.X / 10, -e.At.Y / 10};
    t.Modifiers = e.Modifiers;
    if (e.Kind == teMove) {
      t.Buttons = e.Button;
    } else {
      t.Button = e.Button;
      t.Buttons = e.Kind == teRelease ? uint8_t(tbNone) : e.Button;
    }
    Machine.Feed(t);
  }
  void Run(std::initializer_list<TEv> events) {
    for (const TEv &e : events)
      Feed(e);
  }
  std::set<size_t> Selected() {
    std::set<size_t> s;
    for (size_t i = 0; i < List().size(); ++i)
      if (List()[i]->Selected)
        s.insert(i);
    return s;
  }
  size_t UndoDepth() { return Doc.Current()->UndoStack.size(); }
};

using TSel = std::set<size_t>;

} // namespace

// Which object a click selects: pads win over the copper above them, keep-out areas yield to
// what lies below, and the active side's layers are searched first, silkscreen before copper.
TEST(StandardTool, AClickPicksByLayerOrderPadsFirstKeepOutLast) {
  struct TCase {
    const char *What;
    int ActiveLayer;
    std::vector<std::pair<TObjektKind, uint8_t>> Objects; // in list order, all at one point
    size_t Picked;
  } cases[] = {
      {"a pad under a track", 1, {{okPad, 1}, {okTrack, 1}}, 0},
      {"a track under a keep-out area", 1, {{okTrack, 1}, {okZone, 1}}, 0},
      {"side 1: silkscreen 1 over copper 1", 1, {{okTrack, 2}, {okTrack, 1}}, 0},
      {"side 1: silkscreen 2 over copper 1", 1, {{okTrack, 1}, {okTrack, 4}}, 1},
      {"side 2: silkscreen 2 over copper 2", 3, {{okTrack, 4}, {okTrack, 3}}, 0},
      {"side 2: silkscreen 1 over copper 2", 4, {{okTrack, 3}, {okTrack, 2}}, 1},
      {"side 2: copper 2 over copper 1", 3, {{okTrack, 3}, {okTrack, 1}}, 0},
      {"the topmost of one layer", 1, {{okTrack, 1}, {okTrack, 1}}, 1},
  };
  const TPoint at{5000, -5000};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TFixture f;
    f.Doc.Cur.ActiveLayer = c.ActiveLayer;
    for (auto [kind, layer] : c.Objects) {
      TObjekt *o = nullptr;
      if (kind == okPad) {
        o = &f.Pad(at, {}, false);
      } else if (kind == okZone) {
        o = &f.Zone({{4000, -4000}, {6000, -4000}, {6000, -6000}, {4000, -6000}}, false);
        o->Cutout = 1;
      } else {
        o = &f.Track({{4000, -5000}, {6000, -5000}}, {}, false);
      }
      o->Layer = layer;
    }
    f.Run({Down(at), Up(at)});
    EXPECT_EQ(f.Selected(), TSel{c.Picked});
  }
}

// Clicks, SHIFT clicks, right-clicks and the selection rectangle, step by step.
TEST(StandardTool, ClicksAndTheRectangleSelect) {
  const TPoint a{2000, -2000}, b{4000, -2000}, far{3000, -2500}; // c lies far away
  struct TStep {
    const char *What;
    std::vector<TEv> Events;
    TSel Expected;
  } steps[] = {
      {"click on a", {Down(a), Up(a)}, {0}},
      {"click on b replaces it", {Down(b), Up(b)}, {1}},
      {"SHIFT adds a", {Down(a, kmShift), Up(a, kmShift)}, {0, 1}},
      {"SHIFT on a again takes it away", {Down(a, kmShift), Up(a, kmShift)}, {1}},
      {"a click on the empty board deselects", {Down(far), Up(far)}, {}},
      {"a rectangle over a and b",
       {Down({1500, -1500}), Drag({3000, -2500}), Drag({4500, -2500}), Up({4500, -2500})},
       {0, 1}},
      {"a rectangle that touches c only",
       {Down({7000, -7000}), Drag({8000, -7940}), Up({0, 0})},
       {2}},
      {"SHIFT keeps a and b while the rectangle adds c",
       {Down(a), Up(a), Down(b, kmShift), Up(b, kmShift), Down({7000, -7000}, kmShift),
        Drag({8000, -8000}, kmShift), Up({8000, -8000}, kmShift)},
       {0, 1, 2}},
      {"a rectangle press without a drag deselects and selects nothing",
       {Down({7000, -7000}), Up({7000, -7000})},
       {}},
  };
  TFixture f;
  f.Pad(a, {}, false);
  f.Pad(b, {}, false);
  f.Pad({8000, -8000}, {}, false); // c: outer radius 60, so its edge is at y -7940
  for (const TStep &s : steps) {
    SCOPED_TRACE(s.What);
    for (const TEv &e : s.Events)
      f.Feed(e);
    EXPECT_EQ(f.Selected(), s.Expected);
    EXPECT_TRUE(f.Machine.Rubber().empty());
  }
  EXPECT_EQ(f.UndoDepth(), 0u); // selecting is no change of the board
}

TEST(StandardTool, SelectAllThenAClickOrARightClickOnTheEmptyBoardDeselects) {
  for (const TEv &click : {Down({9000, -9000}), Right({9000, -9000})}) {
    TFixture f;
    f.Pad({1000, -1000}, {}, false);
    f.Track({{2000, -2000}, {3000, -2000}}, {}, false);
    SelectAll(f.Doc);
    f.Feed(click);
    f.Feed(Up({9000, -9000}));
    EXPECT_TRUE(f.Selected().empty());
  }
}

// The rectangle is a red dotted frame from the press to the pointer, drawn on the overlay only.
TEST(StandardTool, TheRectangleIsARubberFigureOnly) {
  TFixture f;
  f.Pad({1000, -1000}, {}, false);
  f.Run({Down({500, -500}), Drag({1500, -1500})});
  ASSERT_EQ(f.Machine.Rubber().size(), 1u);
  const TRubberFigure &r = f.Machine.Rubber()[0];
  EXPECT_EQ(r.Kind, rkRect);
  EXPECT_EQ(r.Points, (std::vector<TPoint>{{500, -500}, {1500, -1500}}));
  EXPECT_EQ(r.Color, kRubberRed);
  EXPECT_TRUE(r.Dotted);
  EXPECT_TRUE(f.Host.Invalidated.empty());
}

// Dragging the selection: the offset on the grid unless CTRL, kept as drawn last, held on the
// board; one undo step per drag, none for a click; the release repaints where the selection was
// and where it is, the moves only the overlay.
TEST(StandardTool, DraggingMovesTheSelectionByTheDrawnOffset) {
  struct TCase {
    const char *What;
    std::vector<TEv> Drag; // after the press on the pad at (2030, -2030)
    TPoint Moved;          // the pad's offset
    bool Step;
  } cases[] = {
      {"no move: nothing, no step", {Up({2030, -2030})}, {0, 0}, false},
      {"a move within the grid point: nothing",
       {Drag({2040, -2020}), Up({2040, -2020})},
       {0, 0},
       false},
      {"the offset on the grid, the pad keeps its place to the grid",
       {Drag({2540, -1960}), Up({2540, -1960})},
       {500, 0},
       true},
      {"away and back: a move by nothing, but a step",
       {Drag({3030, -2030}), Drag({2030, -2030}), Up({2030, -2030})},
       {0, 0},
       true},
      // The press point went onto the grid: (2000, -2000).
      {"CTRL: the exact offset",
       {Drag({2077, -2001}, kmCtrl), Up({2077, -2001}, kmCtrl)},
       {77, -1},
       true},
      {"CTRL let go before the button: the offset drawn last counts",
       {Drag({2077, -2001}, kmCtrl), Up({2077, -2001})},
       {77, -1},
       true},
      {"the release point does not count",
       {Drag({2530, -2030}), Up({9000, -9000})},
       {500, 0},
       true},
      // On the grid the offset would pass the edge: the edge wins.
      {"held at the left edge", {Drag({-5000, -2030}), Up({-5000, -2030})}, {-1970, 0}, true},
      {"held at the top edge", {Drag({2030, 5000}), Up({2030, 5000})}, {0, 1970}, true},
      {"held at the right and bottom edges",
       {Drag({90000, -90000}), Up({90000, -90000})},
       {13900, -7900}, // 13910 and -7910 would reach the edges; on the grid they stay inside
       true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TFixture f;
    f.Pad({2030, -2030}, {}, false); // outer radius 60: the box 1970..2090
    f.Track({{100, -100}, {200, -100}}, {}, false);
    const std::string before = f.Saved();
    const TRect oldPlace = ObjektBounds(*f.List()[0]);
    f.Feed(Down({2030, -2030}));
    EXPECT_EQ(f.Selected(), TSel{0});
    for (const TEv &e : c.Drag) {
      f.Feed(e);
      if (e.Kind == teMove)
        EXPECT_TRUE(f.Host.Invalidated.empty()); // the board picture is not repainted
    }
    const TObjekt &pad = *f.List()[0];
    EXPECT_EQ(TPoint(pad.X - 2030, pad.Y + 2030), c.Moved);
    EXPECT_EQ(f.UndoDepth(), c.Step ? 1u : 0u);
    EXPECT_TRUE(f.Machine.Rubber().empty());
    EXPECT_EQ(f.Tool().State(), TStandardTool::stIdle);
    if (c.Step) {
      // Repainted: the old place and the new one, each covered by one rectangle.
      auto covered = [&](const TRect &r) {
        for (const TRect &i : f.Host.Invalidated)
          if (Covers(i, r))
            return true;
        return false;
      };
      EXPECT_TRUE(covered(ObjektBounds(pad)));
      EXPECT_TRUE(covered(oldPlace));
      // Only there: at most two rectangles of the pad's size (not one that spans the way).
      EXPECT_LE(f.Host.Invalidated.size(), 2u);
      for (const TRect &i : f.Host.Invalidated)
        EXPECT_LE(i.Right - i.Left, ObjektBounds(pad).Right - ObjektBounds(pad).Left);
      Undo(f.Doc);
      EXPECT_EQ(f.Saved(), before);
    }
  }
}

// The outline follows the pointer: every selected object in its shape, and the connection to a
// pad that stays runs from the moved pad to it.
TEST(StandardTool, TheMoveOutlineShowsTheSelectionAtTheOffset) {
  TFixture f;
  TObjekt &a = f.Pad({2000, -2000}, {}, false);
  TObjekt &b = f.Pad({6000, -2000}, {}, false);
  TEditTestBoard::Connect(a, b);
  f.Track({{2000, -2000}, {2000, -4000}}, {}, false);
  f.PlatedPair({8000, -2000}, true);                                 // moves along, shown once
  f.Run({Down({2000, -2000}, kmShift), Up({2000, -2000}, kmShift)}); // pad a
  f.Feed(Down({2000, -3000}, kmShift));                              // and the track
  f.Feed(Drag({2500, -3500}, kmShift));                              // moved by (500, -500)
  const TRubberFigures &fig = f.Machine.Rubber();
  auto has = [&](TRubberKind kind, std::vector<TPoint> points) {
    return std::any_of(fig.begin(), fig.end(), [&](const TRubberFigure &g) {
      return g.Kind == kind && g.Points == points;
    });
  };
  EXPECT_TRUE(has(rkPolyline, {{2500, -2500}, {2500, -4500}})); // the track
  EXPECT_TRUE(has(rkPolyline, {{2500, -2500}, {6000, -2000}})); // a's connection to b
  EXPECT_TRUE(has(rkEllipse, {{2440, -2560}, {2560, -2440}}));  // pad a
  // The plated pair: one pad and its hole, not two pads that would cancel out.
  EXPECT_EQ(std::count_if(fig.begin(), fig.end(),
                          [](const TRubberFigure &g) {
                            return g.Kind == rkEllipse && g.Points[0] == TPoint{8440, -2560};
                          }),
            1);
  f.Feed(Up({2500, -3500}));
  EXPECT_EQ(a.X, 2500);
  EXPECT_EQ(b.X, 6000);
}

// A node of a selected, ungrouped track or area is dragged; the first press on an unselected
// one only selects it. The offset from the node goes onto the grid unless CTRL.
TEST(StandardTool, NodesOfSelectedTracksAndAreasAreDragged) {
  struct TCase {
    const char *What;
    bool Zone, Selected, Grouped;
    std::vector<TEv> Events;
    std::vector<TPoint> Points;
    size_t Steps;
  } cases[] = {
      {"a selected track's node",
       false,
       true,
       false,
       {Down({1000, -1000}), Drag({1480, -1530}), Up({1480, -1530})},
       {{0, 0}, {1500, -1500}, {2000, 0}},
       1},
      {"with CTRL exactly",
       false,
       true,
       false,
       {Down({1000, -1000}), Drag({1480, -1530}, kmCtrl), Up({1480, -1530}, kmCtrl)},
       {{0, 0}, {1480, -1530}, {2000, 0}},
       1},
      {"pressed and released: no step",
       false,
       true,
       false,
       {Down({1005, -1005}), Drag({1010, -1010}), Up({1010, -1010})},
       {{0, 0}, {1000, -1000}, {2000, 0}},
       0},
      {"unselected: the first press selects and moves the whole track",
       false,
       false,
       false,
       {Down({1000, -1000}), Drag({1500, -1500}), Up({1500, -1500})},
       {{500, -500}, {1500, -1500}, {2500, -500}},
       1},
      {"grouped: the group moves",
       false,
       true,
       true,
       {Down({1000, -1000}), Drag({1500, -1500}), Up({1500, -1500})},
       {{500, -500}, {1500, -1500}, {2500, -500}},
       1},
      {"SHIFT on a node takes the track away: nothing is dragged, no step",
       false,
       true,
       false,
       {Down({1000, -1000}, kmShift), Drag({1500, -1500}, kmShift), Up({1500, -1500}, kmShift)},
       {{0, 0}, {1000, -1000}, {2000, 0}},
       0},
      {"an area's node",
       true,
       true,
       false,
       {Down({2000, 0}), Drag({2000, -300}), Up({2000, -300})},
       {{0, 0}, {1000, -1000}, {2000, -300}},
       1},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TFixture f;
    const std::vector<TPoint> points{{0, 0}, {1000, -1000}, {2000, 0}};
    TObjekt &o = c.Zone
                     ? f.Zone(points, c.Selected)
                     : f.Track(points, c.Grouped ? std::vector<int32_t>{1} : std::vector<int32_t>{},
                               c.Selected);
    o.Layer = lyCopper1;
    for (const TEv &e : c.Events)
      f.Feed(e);
    EXPECT_EQ(o.Points, c.Points);
    EXPECT_EQ(f.UndoDepth(), c.Steps);
    EXPECT_TRUE(f.Machine.Rubber().empty());
  }
}

// During a node drag only the node rubber changes; the release repaints the object.
TEST(StandardTool, TheNodeRubberIsTheObjectWithTheNodeMoved) {
  TFixture f;
  TObjekt &t = f.Track({{0, -1000}, {1000, -1000}, {2000, -1000}});
  f.Run({Down({1000, -1000}), Drag({1000, -2000})});
  ASSERT_EQ(f.Machine.Rubber().size(), 1u);
  EXPECT_EQ(f.Machine.Rubber()[0].Points,
            (std::vector<TPoint>{{0, -1000}, {1000, -2000}, {2000, -1000}}));
  EXPECT_EQ(f.Machine.Rubber()[0].Width, t.Dim3);
  EXPECT_EQ(t.Points[1], (TPoint{1000, -1000})); // not yet
  EXPECT_TRUE(f.Host.Invalidated.empty());
  f.Feed(Up({1000, -2000}));
  EXPECT_EQ(t.Points[1], (TPoint{1000, -2000}));
  ASSERT_EQ(f.Host.Invalidated.size(), 1u);
  EXPECT_TRUE(Covers(f.Host.Invalidated[0], ObjektBounds(t)));
  Undo(f.Doc);
  EXPECT_EQ(t.Points.size(), 3u);
  EXPECT_EQ(f.List()[0]->Points[1], (TPoint{1000, -1000}));
}

// A ring's handle follows the direction from the centre in whole degrees; handle 0 sets the
// start angle, handle 1 the stop angle; one step for the drag.
TEST(StandardTool, RingHandlesTakeTheDirectionFromTheCentre) {
  struct TCase {
    int Handle;
    TPoint To; // relative to the centre
    int32_t Start, Stop;
  } cases[] = {
      {0, {100, 100}, 45, 90},   {0, {-100, 100}, 135, 90}, {0, {-100, -100}, 225, 90},
      {0, {100, -100}, 315, 90}, {0, {-100, 0}, 180, 90},   {1, {100, 0}, 0, 0},
      {0, {0, 300}, 90, 90},     {0, {0, -300}, 270, 90},   {1, {173, 100}, 0, 30},
  };
  const TPoint c{5000, -5000};
  for (const TCase &k : cases) {
    SCOPED_TRACE(testing::Message() << k.Handle << " to " << k.To.X << "," << k.To.Y);
    TFixture f;
    TObjekt &r = f.Ring(c, 0, 90); // outer 200, inner 150: handles on radius 175
    r.Layer = lySilk1;
    const TPoint handle = RingHandlePoint(r, k.Handle == 0 ? 0 : 90);
    f.Run({Down(handle), Drag({c.X + k.To.X, c.Y + k.To.Y}), Up({c.X + k.To.X, c.Y + k.To.Y})});
    EXPECT_EQ(r.Angle, k.Start);
    EXPECT_EQ(r.Dim3, k.Stop);
    EXPECT_EQ(f.UndoDepth(), 1u);
  }
}

// A right-click opens the node menu on a node of a selected ungrouped track or area and the
// object menu elsewhere; an unselected object under it becomes the selection.
TEST(StandardTool, RightClickOpensTheNodeMenuOnANodeAndTheObjectMenuElsewhere) {
  TFixture f;
  f.Track({{0, -1000}, {1000, -1000}, {2000, -1000}}, {}, true);
  f.Pad({5000, -5000}, {}, false);
  f.Feed(Right({1000, -1000}));
  EXPECT_EQ(f.Machine.NodeContext(), (TNodeRef{0, 1}));
  f.Feed(Right({500, -1000})); // on the track between nodes
  EXPECT_EQ(f.Machine.NodeContext(), (TNodeRef{-1, -1}));
  f.Feed(Right({5000, -5000})); // the unselected pad
  EXPECT_EQ(f.Selected(), TSel{1});
  f.Feed(Right({1000, -1000})); // the node of the track, selected again by the click
  EXPECT_EQ(f.Selected(), TSel{0});
  EXPECT_EQ(f.Machine.NodeContext(), (TNodeRef{0, 1}));
  using TP = TRecordingHost::TPopup;
  EXPECT_EQ(f.Host.Popups, (std::vector<TP>{{pkNode, {100, 100}},
                                            {pkObjects, {50, 100}},
                                            {pkObjects, {500, 500}},
                                            {pkNode, {100, 100}}}));
}

TEST(StandardTool, TheNodePointerShowsOverTheNodesOfSelectedObjectsOnly) {
  TFixture f;
  f.Track({{0, -1000}, {1000, -1000}}, {}, true);
  f.Track({{0, -3000}, {1000, -3000}}, {}, false);
  f.Track({{0, -5000}, {1000, -5000}}, {7}, true);
  for (TPoint p : {TPoint{1000, -1000}, TPoint{500, -1000}, TPoint{1000, -3000},
                   TPoint{1000, -5000}, TPoint{0, -1000}})
    f.Feed(Hover(p));
  EXPECT_EQ(f.Host.Pointers, (std::vector<TPointerShape>{psNode, psArrow, psNode}));
}

TEST(StandardTool, ADoubleClickOnATextAsksForItsProperties) {
  TFixture f;
  f.Pad({1000, -1000}, {}, false);
  f.FontText({3000, -3000}, {4000, -3500}, false);
  TToolEvent d;
  d.Kind = teDoubleClick;
  d.Button = tbLeft;
  d.Board = {1000, -1000};
  f.Machine.Feed(d);
  d.Board = {3500, -3200};
  f.Machine.Feed(d);
  EXPECT_EQ(f.Host.Properties, (std::vector<size_t>{1}));
}

// A mode that only shows its pointer for now goes back to the edit mode on a right-click.
TEST(StandardTool, RoutedModesGoBackToTheEditModeOnARightClick) {
  for (TToolMode mode : {tmConnect, tmTest, tmAutoroute, tmZoom, tmMeasure}) {
    TFixture f;
    f.Machine.SetMode(mode);
    f.Feed(Right({100, -100}));
    EXPECT_EQ(f.Machine.Mode(), tmStandard);
  }
}
