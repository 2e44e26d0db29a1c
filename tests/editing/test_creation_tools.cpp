// The creation tools fed with event sequences as the drawing area sends them: what each
// sequence leaves on the board, how many undo steps it takes, and that undo gives back the board
// exactly as it was.

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>
#include <deque>
#include <functional>
#include <optional>

#include "EditTestBoard.h"
#include "ToolTestSupport.h"
#include "editing/Create.h"
#include "editing/TextTool.h"
#include "editing/ToolMachine.h"
#include "editing/TrackTool.h"

namespace {
// What the user changes in a dialog before OK.
template <class T> using TEdit = std::function<void(T &)>;

// Answers the creation tools' dialogs from a script: each answer edits the values shown and
// confirms them, or is none for a cancel.
class TScriptedHost : public TRecordingHost {
public:
  std::deque<std::optional<TEdit<TPolygonParams>>> Polygons;
  std::deque<std::optional<TEdit<TTextParams>>> Texts;
  int TextDialogs = 0, Warnings = 0;
  bool PolygonDialog(TPolygonParams &p) override { return Answer(Polygons, p); }
  bool TextDialog(TTextParams &p) override {
    ++TextDialogs;
    return Answer(Texts, p);
  }
  void TextNotGenerated() override { ++Warnings; }

private:
  template <class T> static bool Answer(std::deque<std::optional<TEdit<T>>> &script, T &p) {
    if (script.empty())
      return false;
    const std::optional<TEdit<T>> a = script.front();
    script.pop_front();
    if (a)
      (*a)(p);
    return a.has_value();
  }
};

// One user action of a sequence: L a left click, C a left click with CTRL, M a move, R a right
// press, S the space bar, D the DELETE key.
struct TStep {
  char Op;
  TPoint P{};
};

struct TFixture : TEditTestBoard {
  TScriptedHost Host;
  TToolMachine Machine{Doc, Host};
  TFixture() { RegisterTools(Machine); }

  size_t UndoSteps() { return Doc.Current()->UndoStack.size(); }
  void Run(const std::vector<TStep> &steps) {
    for (const TStep &s : steps) {
      TToolEvent e;
      e.Board = s.P;
      switch (s.Op) {
      case 'L':
      case 'C':
        e.Modifiers = s.Op == 'C' ? kmCtrl : kmNone;
        e.Kind = tePress;
        e.Button = e.Buttons = tbLeft;
        Machine.Feed(e);
        e.Kind = teRelease;
        e.Buttons = tbNone;
        Machine.Feed(e);
        break;
      case 'M':
        e.Kind = teMove;
        Machine.Feed(e);
        break;
      case 'R':
        e.Kind = tePress;
        e.Button = e.Buttons = tbRight;
        Machine.Feed(e);
        break;
      case 'S':
      case 'D':
        e.Kind = teKeyDown;
        e.Key = s.Op == 'S' ? Qt::Key_Space : Qt::Key_Delete;
        Machine.Feed(e);
        e.Kind = teKeyUp;
        Machine.Feed(e);
        break;
      }
    }
  }
};

std::vector<TPoint> Pts(std::initializer_list<TPoint> p) { return p; }
} // namespace

TEST(CreationTools, TracksAndAreasFromClickSequences) {
  struct TCase {
    const char *What;
    TToolMode Mode;
    uint8_t Bend;
    std::vector<TStep> Steps;
    std::optional<std::vector<TPoint>> Points; // none: nothing is left on the board
  };
  const TCase cases[] = {
      {"a track of three corners",
       tmTrack,
       bmDirect,
       {{'L', {0, 0}}, {'L', {1000, 0}}, {'L', {1000, -1000}}, {'R', {1000, -1000}}},
       Pts({{0, 0}, {1000, 0}, {1000, -1000}})},
      {"clicks snap to the grid, CTRL clicks do not",
       tmTrack,
       bmDirect,
       {{'L', {49, -151}}, {'C', {1049, -151}}, {'R'}},
       Pts({{0, -200}, {1049, -151}})},
      {"straight run, then 45 degrees into the pointer",
       tmTrack,
       bmOrthoThenDiagonal,
       {{'L', {0, 0}}, {'M', {1000, -500}}, {'L', {1000, -500}}, {'R'}},
       Pts({{0, 0}, {500, 0}, {1000, -500}})},
      {"45 degrees out of the corner, then straight",
       tmTrack,
       bmDiagonalThenOrtho,
       {{'L', {0, 0}}, {'L', {1000, -500}}, {'R'}},
       Pts({{0, 0}, {500, -500}, {1000, -500}})},
      {"vertical, then horizontal",
       tmTrack,
       bmVerticalThenHorizontal,
       {{'L', {0, 0}}, {'L', {1000, -500}}, {'R'}},
       Pts({{0, 0}, {0, -500}, {1000, -500}})},
      {"horizontal, then vertical",
       tmTrack,
       bmHorizontalThenVertical,
       {{'L', {0, 0}}, {'L', {1000, -500}}, {'R'}},
       Pts({{0, 0}, {1000, 0}, {1000, -500}})},
      {"a bend on a straight line adds no corner",
       tmTrack,
       bmOrthoThenDiagonal,
       {{'L', {0, 0}}, {'L', {1000, 0}}, {'R'}},
       Pts({{0, 0}, {1000, 0}})},
      {"the space bar bends the next corner the other way",
       tmTrack,
       bmOrthoThenDiagonal,
       {{'L', {0, 0}}, {'S'}, {'L', {1000, -500}}, {'R'}},
       Pts({{0, 0}, {500, -500}, {1000, -500}})},
      {"DELETE takes the last corner back",
       tmTrack,
       bmDirect,
       {{'L', {0, 0}}, {'L', {1000, 0}}, {'L', {1000, -1000}}, {'D'}, {'L', {0, -1000}}, {'R'}},
       Pts({{0, 0}, {1000, 0}, {0, -1000}})},
      {"a track of one corner is not kept", tmTrack, bmDirect, {{'L', {0, 0}}, {'R'}}, {}},
      {"an area closed on its first corner",
       tmArea,
       bmDirect,
       {{'L', {0, 0}}, {'L', {1000, 0}}, {'L', {1000, -1000}}, {'L', {0, 0}}},
       Pts({{0, 0}, {1000, 0}, {1000, -1000}, {0, 0}})},
      {"an area closed by a right-click",
       tmArea,
       bmDirect,
       {{'L', {0, 0}}, {'L', {1000, 0}}, {'L', {1000, -1000}}, {'R'}},
       Pts({{0, 0}, {1000, 0}, {1000, -1000}, {0, 0}})},
      {"an area whose corners share one X value is deleted",
       tmArea,
       bmDirect,
       {{'L', {0, 0}}, {'L', {0, -500}}, {'L', {0, -1000}}, {'R'}},
       {}},
      {"an area of two corners is deleted",
       tmArea,
       bmDirect,
       {{'L', {0, 0}}, {'L', {1000, -1000}}, {'R'}},
       {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TFixture f;
    const std::string before = LayoutBytes(f.Doc);
    f.Machine.Tools().BendMode = c.Bend;
    f.Machine.SetMode(c.Mode);
    f.Run(c.Steps);
    // Back to idle: only the pointer dot is shown.
    EXPECT_LE(f.Machine.Rubber().size(), 1u);
    if (!c.Points) {
      EXPECT_TRUE(f.List().empty());
      EXPECT_EQ(f.UndoSteps(), 0u); // the step of the object that went is taken back
      EXPECT_FALSE(f.Doc.Modified);
      continue;
    }
    ASSERT_EQ(f.List().size(), 1u);
    const TObjekt &o = *f.List()[0];
    EXPECT_EQ(o.Typ, c.Mode == tmTrack ? okTrack : okZone);
    EXPECT_EQ(o.Points, *c.Points);
    EXPECT_EQ(o.Layer, lyCopper2);
    EXPECT_EQ(o.Clearance, 40);
    EXPECT_EQ(o.Dim3, 80); // the track width
    EXPECT_EQ(f.UndoSteps(), 1u);
    const std::string after = LayoutBytes(f.Doc);
    Undo(f.Doc);
    EXPECT_EQ(LayoutBytes(f.Doc), before);
    Redo(f.Doc);
    EXPECT_EQ(LayoutBytes(f.Doc), after);
  }
}

TEST(CreationTools, FiveSpacesCycleTheBendModeBackAndItCarriesToTheNextTrack) {
  TFixture f;
  f.Machine.SetMode(tmTrack);
  f.Run({{'S'}}); // not constructing: the space bar is not the tool's
  EXPECT_EQ(f.Machine.Tools().BendMode, bmOrthoThenDiagonal);
  f.Run({{'L', {0, 0}}, {'M', {1000, -500}}});
  const TRubberFigures first = f.Machine.Rubber();
  for (uint8_t expected : {1, 2, 3, 4, 0}) {
    f.Run({{'S'}});
    EXPECT_EQ(f.Machine.Tools().BendMode, expected);
    // The rubber band follows each change at once.
    EXPECT_EQ(f.Machine.Rubber().size(), 1u);
  }
  EXPECT_EQ(f.Machine.Rubber(), first);
  f.Run({{'S'}, {'S'}, {'L', {1000, -500}}, {'R'}});
  f.Run({{'L', {0, -2000}}, {'L', {1000, -2500}}, {'R'}});
  ASSERT_EQ(f.List().size(), 2u);
  // The second track starts with mode 2 the first one ended with: vertical first.
  EXPECT_EQ(f.List()[1]->Points, Pts({{0, -2000}, {0, -2500}, {1000, -2500}}));
  EXPECT_EQ(f.UndoSteps(), 2u);
}

TEST(CreationTools, TheRubberBandShowsTheTrackToBeWithItsWidthAndTheLayersColour) {
  TFixture f;
  f.Doc.Cur.ActiveLayer = lySilk1;
  f.Machine.Tools().Tool.TrackWidth = 150;
  f.Machine.Tools().BendMode = bmHorizontalThenVertical;
  f.Machine.SetMode(tmTrack);
  f.Run({{'M', {300, -300}}});
  ASSERT_EQ(f.Machine.Rubber().size(), 1u);
  EXPECT_EQ(f.Machine.Rubber()[0].Points, Pts({{300, -300}})); // the pointer dot
  EXPECT_EQ(f.Machine.Rubber()[0].Color, kRubberRed);
  EXPECT_EQ(f.Host.Hints.back(), "Track: Click to start point");
  f.Run({{'L', {0, 0}}, {'M', {1000, -500}}});
  EXPECT_EQ(f.Host.Hints.back().substr(0, 27), "Track: Click to next point ");
  const TRubberFigure &band = f.Machine.Rubber().at(0);
  EXPECT_EQ(band.Points, Pts({{0, 0}, {1000, 0}, {1000, -500}}));
  EXPECT_EQ(band.Width, 150);
  EXPECT_EQ(band.Color, kRubberRed);
  // A move repaints the overlay only; the board is repainted for the created track alone.
  const size_t boardRepaints = f.Host.Invalidated.size();
  f.Run({{'M', {1400, -800}}, {'M', {1400, -800}}});
  EXPECT_EQ(f.Host.Invalidated.size(), boardRepaints);
}

TEST(CreationTools, KeepOutAreasLieOnTheCopperOfTheirSide) {
  struct TCase {
    int Active;
    bool KeepOut;
    uint8_t Layer;
  };
  for (const TCase c : {TCase{lySilk2, true, lyCopper2}, TCase{lySilk1, true, lyCopper1},
                        TCase{lyCopper1, true, lyCopper1}, TCase{lySilk2, false, lySilk2}}) {
    SCOPED_TRACE(c.Active * 10 + c.KeepOut);
    TFixture f;
    f.Doc.Cur.ActiveLayer = c.Active;
    f.Machine.Tools().KeepOut = c.KeepOut;
    f.Machine.Tools().BendMode = bmDirect;
    f.Machine.SetMode(tmArea);
    f.Run({{'L', {0, 0}}, {'L', {1000, 0}}, {'L', {1000, -1000}}, {'R'}});
    ASSERT_EQ(f.List().size(), 1u);
    EXPECT_EQ(f.List()[0]->Layer, c.Layer);
    EXPECT_EQ(f.List()[0]->Cutout, c.KeepOut ? 1 : 0);
  }
}

TEST(CreationTools, AnUndoDuringATrackEndsItsConstruction) {
  TFixture f;
  f.Machine.Tools().BendMode = bmDirect;
  f.Machine.SetMode(tmTrack);
  f.Run({{'L', {0, 0}}, {'L', {1000, 0}}});
  Undo(f.Doc);
  ASSERT_TRUE(f.List().empty());
  // The next click starts a new track instead of adding to the one undone.
  f.Run({{'M', {0, -500}}, {'L', {0, -500}}, {'L', {500, -500}}, {'R'}});
  ASSERT_EQ(f.List().size(), 1u);
  EXPECT_EQ(f.List()[0]->Points, Pts({{0, -500}, {500, -500}}));
}

TEST(CreationTools, PadsSmdPadsAndRingsWithTheToolValues) {
  TFixture f;
  TToolState &t = f.Machine.Tools();
  t.Tool.OuterDiameter = 200;
  t.Tool.DrillDiameter = 80;
  t.PadShape = 6;
  t.CurrentClearance = 55;
  f.Machine.SetMode(tmPad);
  f.Run({{'M', {1020, -990}}});
  EXPECT_FALSE(f.Machine.Rubber().empty()); // the preview: the pad's outline and its drill
  f.Run({{'L', {1020, -990}}});
  ASSERT_EQ(f.List().size(), 1u);
  const TObjekt &pad = *f.List()[0];
  EXPECT_EQ(pad.Typ, okPad);
  EXPECT_EQ((TPoint{pad.X, pad.Y}), (TPoint{1000, -1000}));
  EXPECT_EQ(pad.Dim1, 100);
  EXPECT_EQ(pad.Dim2, 40);
  EXPECT_EQ(pad.PadForm, 6);
  EXPECT_EQ(pad.Layer, lyCopper2);
  EXPECT_EQ(pad.Clearance, 55);
  EXPECT_EQ(pad.Partner, nullptr);

  f.Machine.SetMode(tmSMDPad);
  f.Run({{'M', {2000, -1000}}});
  ASSERT_EQ(f.Machine.Rubber().size(), 1u);
  EXPECT_TRUE(f.Machine.Rubber()[0].Filled);
  EXPECT_EQ(f.Machine.Rubber()[0].Points, Pts({{1955, -1090}, {2045, -910}}));
  f.Run({{'L', {2000, -1000}}});
  const TObjekt &smd = *f.List().at(1);
  EXPECT_EQ(smd.Typ, okSmdPad);
  EXPECT_EQ(smd.Dim1, 90);
  EXPECT_EQ(smd.Dim2, 180);

  // Rings: the larger coordinate distance of the drag makes the middle line.
  t.Tool.TrackWidth = 80;
  f.Machine.SetMode(tmRing);
  auto drag = [&](TPoint from, TPoint to) {
    TToolEvent e;
    e.Kind = tePress;
    e.Button = e.Buttons = tbLeft;
    e.Board = from;
    f.Machine.Feed(e);
    e.Kind = teMove;
    e.Board = to;
    e.Modifiers = kmCtrl;
    f.Machine.Feed(e);
    e.Kind = teRelease;
    e.Buttons = tbNone;
    f.Machine.Feed(e);
  };
  drag({3000, -3000}, {3300, -2900});
  ASSERT_EQ(f.List().size(), 3u);
  const TObjekt &ring = *f.List()[2];
  EXPECT_EQ(ring.Typ, okCircle);
  EXPECT_EQ((TPoint{ring.X, ring.Y}), (TPoint{3000, -3000}));
  EXPECT_EQ(ring.Dim1, 340);
  EXPECT_EQ(ring.Dim2, 260);
  EXPECT_EQ(ring.Angle, 0);
  EXPECT_EQ(ring.Dim3, 0);
  EXPECT_EQ(ring.Filled, 0);
  drag({5000, -3000}, {5005, -2997}); // offset (5, 3): no ring
  EXPECT_EQ(f.List().size(), 3u);
  EXPECT_EQ(f.UndoSteps(), 3u);
  // A right-click returns to the standard mode.
  f.Run({{'R'}});
  EXPECT_EQ(f.Machine.Mode(), tmStandard);
}

TEST(CreationTools, ThroughPlatingMakesTwinsThatNameEachOther) {
  TFixture f;
  f.Machine.Tools().ThroughPlating = true;
  f.Machine.SetMode(tmPad);
  const std::string before = LayoutBytes(f.Doc);
  f.Run({{'L', {1000, -1000}}});
  ASSERT_EQ(f.List().size(), 2u);
  TObjekt &a = *f.List()[0];
  TObjekt &b = *f.List()[1];
  EXPECT_EQ(a.Layer, lyCopper2);
  EXPECT_EQ(b.Layer, lyCopper1);
  EXPECT_EQ(a.Partner, &b);
  EXPECT_EQ(b.Partner, &a);
  EXPECT_TRUE(b.Connections.empty());
  EXPECT_EQ((TPoint{b.X, b.Y}), (TPoint{a.X, a.Y}));
  EXPECT_EQ(f.UndoSteps(), 1u); // both pads: one step
  Undo(f.Doc);
  EXPECT_EQ(LayoutBytes(f.Doc), before);
}

TEST(CreationTools, PolygonsFromTheDialogsValues) {
  const std::vector<TPoint> hexagon = PolygonCorners(TPolygonParams{}, {5000, -5000});
  ASSERT_EQ(hexagon.size(), 7u);
  EXPECT_EQ(hexagon[0], (TPoint{6000, -5000}));
  EXPECT_EQ(hexagon[1], (TPoint{5500, -4134}));
  EXPECT_EQ(hexagon[6], hexagon[0]);

  TFixture f;
  // Cancelled: back to the standard mode.
  f.Host.Polygons = {std::nullopt};
  f.Machine.SetMode(tmPolygon);
  EXPECT_EQ(f.Machine.Mode(), tmStandard);

  f.Host.Polygons = {[](TPolygonParams &p) {
    p.Corners = 4;
    p.Radius = 5;
    p.LineWidth = 0.5;
    p.AngleOffset = 45;
  }};
  f.Machine.Tools().KeepOut = true; // never for generated polygons
  f.Machine.SetMode(tmPolygon);
  ASSERT_EQ(f.Machine.Mode(), tmPolygon);
  f.Run({{'M', {2000, -2000}}});
  ASSERT_EQ(f.Machine.Rubber().size(), 1u);
  EXPECT_EQ(f.Machine.Rubber()[0].Width, 50);
  EXPECT_EQ(f.Machine.Rubber()[0].Points.size(), 5u);
  f.Run({{'L', {2000, -2000}}});
  f.Machine.Tools().Polygon.Filled = true;
  f.Run({{'L', {4000, -2000}}});
  ASSERT_EQ(f.List().size(), 2u);
  const TObjekt &track = *f.List()[0], &zone = *f.List()[1];
  EXPECT_EQ(track.Typ, okTrack);
  EXPECT_EQ(track.Dim3, 50);
  EXPECT_EQ(track.Points.front(), (TPoint{2354, -1646}));
  EXPECT_EQ(track.Points.size(), 5u);
  EXPECT_EQ(zone.Typ, okZone);
  EXPECT_EQ(zone.Dim3, 50);
  EXPECT_EQ(zone.Cutout, 0);
  EXPECT_EQ(f.UndoSteps(), 2u);
}

TEST(CreationTools, ThreeNumberedTextsAreThreeUndoSteps) {
  TFixture f;
  f.Host.Texts = {[](TTextParams &p) {
    p.Text = "R";
    p.Numbering = true;
    p.Start = 1;
  }};
  f.Machine.SetMode(tmText);
  ASSERT_EQ(f.Machine.Mode(), tmText);
  auto *tool = dynamic_cast<TTextTool *>(&f.Machine.Current());
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(tool->Template(), nullptr);
  EXPECT_EQ(tool->Template()->Text, "R1");
  f.Run({{'M', {1000, -3000}}});
  EXPECT_FALSE(f.Machine.Rubber().empty()); // the strokes of R1 at the pointer
  f.Run({{'L', {1000, -3000}}, {'L', {3000, -3000}}, {'L', {5000, -3000}}});
  EXPECT_EQ(tool->Template()->Text, "R4");
  f.Run({{'R'}});
  EXPECT_EQ(f.Machine.Mode(), tmStandard);
  ASSERT_EQ(f.List().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const TObjekt &t = *f.List()[i];
    EXPECT_EQ(t.Typ, okText);
    EXPECT_EQ(t.Text, "R" + std::to_string(i + 1));
    EXPECT_EQ(t.Layer, lyCopper2);
    EXPECT_EQ(t.MirrorH, 1); // side 2 starts mirrored
    EXPECT_FALSE(t.Strokes.empty());
  }
  EXPECT_EQ(f.UndoSteps(), 3u);
  Undo(f.Doc);
  EXPECT_EQ(f.List().size(), 2u);
}

TEST(CreationTools, TextsWithoutNumberingAskAgainAndAnEmptyTextWarns) {
  TFixture f;
  f.Doc.Cur.ActiveLayer = lySilk1;
  f.Host.Texts = {[](TTextParams &p) {
                    p.Text = "GND";
                    p.Rotation = 1;
                  },
                  std::nullopt};
  f.Machine.SetMode(tmText);
  f.Run({{'L', {2000, -5000}}});
  // The dialog came again and was cancelled: standard mode, one text.
  EXPECT_EQ(f.Host.TextDialogs, 2);
  EXPECT_EQ(f.Machine.Mode(), tmStandard);
  ASSERT_EQ(f.List().size(), 1u);
  EXPECT_EQ(f.List()[0]->Text, "GND");
  EXPECT_EQ(f.List()[0]->Angle, 1);
  EXPECT_EQ(f.List()[0]->MirrorH, 0); // side 1: not mirrored

  f.Host.Texts = {[](TTextParams &p) { p.Text = " "; }};
  f.Machine.SetMode(tmText);
  EXPECT_EQ(f.Host.Warnings, 1);
  EXPECT_EQ(f.Machine.Mode(), tmStandard);
  EXPECT_EQ(f.List().size(), 1u);
}

TEST(CreationTools, ATextBeingPlacedStaysOnTheBoard) {
  TTextParams p;
  p.Text = "AB";
  p.Height = 9.0; // h = 10 units per glyph unit
  const TPoint e = TextExtent(p, p.Text);
  EXPECT_EQ(e.Y, 80);
  EXPECT_EQ(e.X, 10 * AdvanceWidth('A') + 10 * AdvanceWidth('B') + 17);
  p.Rotation = 1;
  EXPECT_EQ(TextExtent(p, p.Text), (TPoint{80, -e.X}));

  TFixture f;
  p.Rotation = 0;
  f.Host.Texts = {[&p](TTextParams &shown) { shown = p; }, std::nullopt};
  f.Machine.SetMode(tmText);
  // Past the top right corner: the text's anchor is pulled back by its extent.
  f.Run({{'C', {16000 - 10, 0}}});
  ASSERT_EQ(f.List().size(), 1u);
  EXPECT_EQ(f.List()[0]->X, 16000 - e.X);
  EXPECT_EQ(f.List()[0]->Y, -80);
}

TEST(CreationTools, EveryCreationIsOneStepUndoneAndRedoneExactly) {
  struct TCase {
    const char *What;
    TToolMode Mode;
    std::vector<TStep> Steps;
    size_t Objects;
  };
  const TCase cases[] = {
      {"pad", tmPad, {{'L', {1000, -1000}}}, 1},
      {"SMD pad", tmSMDPad, {{'L', {1000, -1000}}}, 1},
      {"polygon", tmPolygon, {{'L', {3000, -3000}}}, 1},
      {"text", tmText, {{'L', {3000, -3000}}}, 1},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TFixture f;
    f.Pad({500, -500}); // something there before, selected
    f.Host.Polygons = {[](TPolygonParams &) {}};
    f.Host.Texts = {[](TTextParams &p) {
                      p.Text = "X";
                      p.Numbering = true;
                    },
                    std::nullopt};
    f.Machine.SetMode(c.Mode);
    // Entering a creation mode deselects; that is no change of the document's content.
    EXPECT_EQ(f.List()[0]->Selected, 0);
    const std::string before = LayoutBytes(f.Doc);
    f.Run(c.Steps);
    ASSERT_EQ(f.List().size(), 1 + c.Objects);
    EXPECT_EQ(f.UndoSteps(), 1u);
    const std::string after = LayoutBytes(f.Doc);
    Undo(f.Doc);
    EXPECT_EQ(LayoutBytes(f.Doc), before);
    Redo(f.Doc);
    EXPECT_EQ(LayoutBytes(f.Doc), after);
  }
}
