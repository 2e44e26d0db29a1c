// The connect, test and autoroute modes on the tool machine: event sequences and the
// connections, selection, undo steps, rubber figures and status texts they leave.

#include <gtest/gtest.h>

#include <algorithm>

#include "EditTestBoard.h"
#include "ToolTestSupport.h"
#include "editing/AutorouteTool.h"
#include "editing/ConnectTool.h"
#include "editing/ToolMachine.h"
#include "model/Geometry.h"
#include "routing/Connections.h"

namespace {

// The recording host with the autorouter's window and a record of what was on the screen each
// time the tool asked for an immediate paint.
class TElectricHost : public TRecordingHost, public TAutorouteWindow {
public:
  double Width = 0.4, Distance = 0.2;
  std::vector<std::string> Status;
  std::vector<TRubberFigures> Painted;
  int Busy = 0, BusyCalls = 0;

  void PaintNow() override {
    if (Machine)
      Painted.push_back(Machine->Rubber());
  }
  void SetBusy(bool busy) override {
    Busy += busy ? 1 : -1;
    ++BusyCalls;
  }
  TAutorouteWindow *AutorouteWindow() override { return this; }
  double WidthMm() const override { return Width; }
  double DistanceMm() const override { return Distance; }
  void ShowStatus(const TBiText &text) override { Status.push_back(text.En); }
};

struct TElectricBench {
  TEditTestBoard B;
  TElectricHost Host;
  TToolMachine Machine{B.Doc, Host};

  explicit TElectricBench(TToolMode mode) {
    B.Doc.Cur.Zoom = Host.PixelsPerUnit;
    Host.Machine = &Machine;
    RegisterTools(Machine);
    Machine.SetMode(mode);
  }
  TObjekt &Pad(TPoint c, uint8_t layer = lyCopper2) {
    return B.Add(NewPad(c, 60, 25, layer, 1), {}, false);
  }
  void Feed(TToolEventKind kind, TPoint p, uint8_t button = tbNone) {
    TToolEvent e;
    e.Kind = kind;
    e.Board = p;
    e.Screen = Host.ScreenMap().ToPixel(p);
    e.Button = button;
    Machine.Feed(e);
  }
  void Click(TPoint p, uint8_t button = tbLeft) {
    Feed(teMove, p);
    Feed(tePress, p, button);
    Feed(teRelease, p, button);
  }
  size_t Steps() const { return B.Doc.Current()->UndoStack.size(); }
  std::vector<size_t> Selected() {
    std::vector<size_t> s;
    for (size_t i = 0; i < B.List().size(); ++i)
      if (B.List()[i]->Selected)
        s.push_back(i);
    return s;
  }
  TConnectTool &Connect() { return static_cast<TConnectTool &>(Machine.Current()); }
  TAutorouteTool &Autoroute() { return static_cast<TAutorouteTool &>(Machine.Current()); }
};

std::vector<size_t> Peers(TEditTestBoard &b, const TObjekt &pad) {
  std::vector<size_t> out;
  for (const TObjekt *q : pad.Connections)
    for (size_t i = 0; i < b.List().size(); ++i)
      if (b.List()[i].get() == q)
        out.push_back(i);
  return out;
}

} // namespace

TEST(ConnectTool, ClicksOnPadsToggleTheirConnectionAsOneStep) {
  // Pads 0 and 1 on copper side 2, an SMD pad 2 on side 1, a silkscreen pad 3, a track 4.
  const TPoint a{1000, -1000}, b{3000, -1000}, smd{5000, -1000}, silk{7000, -1000},
      track{9000, -1000}, empty{5000, -5000};
  struct TCase {
    const char *what;
    std::vector<TPoint> clicks;
    bool connectedBefore;
    std::vector<size_t> peersOfA; // afterwards
    size_t steps;
    int firstPad; // afterwards
  } cases[] = {
      {"two pads connect", {a, b}, false, {1}, 1, -1},
      {"connected pads are disconnected", {a, b}, true, {}, 1, -1},
      {"a pad to itself does nothing", {a, a}, false, {}, 0, 0},
      {"a pad and an SMD pad connect", {a, smd}, false, {2}, 1, -1},
      {"a silkscreen pad cannot be chosen", {a, silk}, false, {}, 0, 0},
      {"neither can a track", {a, track}, false, {}, 0, 0},
      {"a click beside the pads chooses nothing", {empty, a}, false, {}, 0, 0},
      {"the next pair starts with the next click", {a, b, a, smd}, false, {1, 2}, 2, -1},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TElectricBench t(tmConnect);
    TObjekt &pa = t.Pad(a);
    TObjekt &pb = t.Pad(b);
    t.B.Add(NewSmdPad(smd, 120, 60, lyCopper1), {}, false);
    t.Pad(silk, lySilk1);
    t.B.Track({{track.X - 200, track.Y}, {track.X + 200, track.Y}}, {}, false);
    if (c.connectedBefore)
      TEditTestBoard::Connect(pa, pb);
    for (TPoint p : c.clicks)
      t.Click(p);
    EXPECT_EQ(Peers(t.B, pa), c.peersOfA);
    for (size_t q : c.peersOfA) // both entries or neither
      EXPECT_TRUE(Connected(*t.B.List()[q], pa));
    EXPECT_EQ(t.Steps(), c.steps);
    EXPECT_EQ(t.Connect().FirstPad(), c.firstPad);
    // Undo gives the connections of before (on the objects it brings back).
    for (size_t k = 0; k < c.steps; ++k)
      Undo(t.B.Doc);
    EXPECT_EQ(t.B.List()[0]->Connections.empty(), !c.connectedBefore);
  }
}

TEST(ConnectTool, TheHoveredPadIsHighlightedAndTheRubberLineRunsFromTheFirstPad) {
  TElectricBench t(tmConnect);
  TObjekt &a = t.Pad({1000, -1000});
  TObjekt &b = t.Pad({3000, -1000});
  TObjekt &silk = t.Pad({5000, -1000}, lySilk2);
  EXPECT_EQ(t.Host.Hints.back(), "Connection: Select first pad");

  t.Feed(teMove, {1010, -1000});
  EXPECT_EQ(t.Selected(), (std::vector<size_t>{0}));
  EXPECT_EQ(t.Connect().HoverPad(), 0);
  ASSERT_FALSE(t.Host.Invalidated.empty());
  EXPECT_TRUE(Covers(t.Host.Invalidated.back(), ObjektBounds(a)));
  t.Feed(teMove, {5000, -1000}); // silkscreen: the highlight goes, nothing new is lit
  EXPECT_TRUE(t.Selected().empty());
  EXPECT_EQ(t.Connect().HoverPad(), -1);
  EXPECT_FALSE(silk.Selected);
  EXPECT_TRUE(t.Machine.Rubber().empty());

  t.Click({1000, -1000});
  EXPECT_EQ(t.Connect().FirstPad(), 0);
  EXPECT_EQ(t.Host.Hints.back(),
            "Connection: Select second pad for connection, abort with right mouse button");
  t.Feed(teMove, {2000, -1500});
  // Away from the pads the first pad is no longer lit, the line follows the pointer unsnapped.
  EXPECT_TRUE(t.Selected().empty());
  ASSERT_EQ(t.Machine.Rubber().size(), 1u);
  const TRubberFigure &line = t.Machine.Rubber()[0];
  EXPECT_EQ(line.Kind, rkPolyline);
  EXPECT_EQ(line.Points, (std::vector<TPoint>{{1000, -1000}, {2000, -1500}}));
  EXPECT_TRUE(line.Dotted);
  EXPECT_EQ(line.Color, kRubberBlue);
  EXPECT_EQ(line.Width, 0);
  t.Feed(teMove, {3000, -1010});
  EXPECT_EQ(t.Selected(), (std::vector<size_t>{1}));
  EXPECT_EQ(t.Machine.Rubber()[0].Points.back(), (TPoint{3000, -1010}));

  // The right click takes the line and the first pad back; the next one leaves the mode.
  t.Feed(tePress, {3000, -1010}, tbRight);
  EXPECT_TRUE(t.Machine.Rubber().empty());
  EXPECT_EQ(t.Connect().FirstPad(), -1);
  EXPECT_EQ(t.Machine.Mode(), tmConnect);
  EXPECT_EQ(t.Host.Hints.back(), "Connection: Select first pad");
  t.Feed(tePress, {3000, -1010}, tbRight);
  EXPECT_EQ(t.Machine.Mode(), tmStandard);
  // Leaving the mode takes the highlight with it.
  EXPECT_FALSE(b.Selected);
  EXPECT_TRUE(a.Connections.empty());
  EXPECT_EQ(t.Steps(), 0u);
}

TEST(ConnectTool, AFirstPadThatWentAwayIsForgotten) {
  TElectricBench t(tmConnect);
  t.Pad({1000, -1000});
  TObjekt &b = t.Pad({3000, -1000});
  t.Click({1000, -1000});
  ASSERT_EQ(t.Connect().FirstPad(), 0);
  // The first pad is deleted behind the tool's back (another window command).
  t.B.List().erase(t.B.List().begin());
  t.Feed(teMove, {3000, -1000});
  EXPECT_EQ(t.Connect().FirstPad(), -1);
  EXPECT_TRUE(t.Machine.Rubber().empty());
  t.Click({3000, -1000});
  EXPECT_EQ(t.Connect().FirstPad(), 0); // b is the first pad of a new connection
  EXPECT_TRUE(b.Connections.empty());
}

TEST(TestTool, AClickMarksTheNetOnBothSidesOfThroughPlatedPads) {
  // A through-plated pad (0 on side 1, 1 on side 2) with a track on each side; a track of
  // side 2 that crosses the side-1 track without touching it, a keep-out area, a silkscreen line.
  struct TCase {
    const char *what;
    TPoint click;
    std::vector<size_t> marked;
  } cases[] = {
      {"the track of side 2", {2500, -1000}, {0, 1, 2, 3}},
      {"the track of side 1", {1000, -2500}, {0, 1, 2, 3}},
      {"the pad", {1000, -1000}, {0, 1, 2, 3}},
      {"the crossing track of side 2 alone", {1000, -3000}, {4}},
      {"empty space", {7000, -7000}, {}},
      {"a keep-out area", {8200, -8200}, {}},
      {"silkscreen", {6000, -500}, {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TElectricBench t(tmTest);
    t.B.PlatedPair({1000, -1000}, false);
    t.B.Add(NewTrack(30, lyCopper2), {}, false).Points = {{1000, -1000}, {4000, -1000}};
    t.B.Track({{1000, -1000}, {1000, -4000}}, {}, false); // side 1
    t.B.Add(NewTrack(30, lyCopper2), {}, false).Points = {{0, -3000}, {3000, -3000}};
    auto zone = NewZone(10, lyCopper2);
    zone->Points = {{8000, -8000}, {8400, -8000}, {8400, -8400}, {8000, -8400}};
    zone->Cutout = 1;
    t.B.Add(std::move(zone), {}, false);
    t.B.Line({5000, -500}, {7000, -500}, false);
    t.B.List()[6]->Selected = 1; // a selection of before goes
    t.Click(c.click);
    EXPECT_EQ(t.Selected(), c.marked);
    EXPECT_EQ(t.Host.Busy, 0);
    EXPECT_EQ(t.Steps(), 0u);
    EXPECT_EQ(t.Host.Hints.back(), "Test: Click to find connected areas");
  }
  TElectricBench t(tmTest);
  t.Feed(tePress, {0, 0}, tbRight);
  EXPECT_EQ(t.Machine.Mode(), tmStandard);
}

namespace {
// Two pads on side 2 connected across free board, and a third pad below connected to the first.
struct TRouteBench : TElectricBench {
  TObjekt *PadA, *PadB, *PadC;
  TRouteBench() : TElectricBench(tmAutoroute) {
    PadA = &Pad({1000, -2000});
    PadB = &Pad({5000, -2000});
    PadC = &Pad({1000, -6000});
    TEditTestBoard::Connect(*PadA, *PadB);
    TEditTestBoard::Connect(*PadA, *PadC);
  }
  const TObjekt *RoutedTrack() {
    for (const auto &o : B.List())
      if (o->Typ == okTrack && o->Routed)
        return o.get();
    return nullptr;
  }
};
} // namespace

TEST(AutorouteTool, HoveringAConnectionSelectsItsPadsAndAClickRoutesExactlyThatOne) {
  TRouteBench t;
  EXPECT_EQ(t.Host.Hints.back(), "Autoroute: Click on a connection to autoroute.\rClick on an "
                                 "existing autoroute to resolve it");
  t.Feed(teMove, {3000, -2020}); // within the tolerance of the line A-B
  EXPECT_EQ(t.Autoroute().HoverState(), 1);
  EXPECT_EQ(t.Selected(), (std::vector<size_t>{0, 1}));
  // The line is repainted (in short pieces) along its whole length.
  TRect lit{};
  for (const TRect &r : t.Host.Invalidated)
    lit = lit.IsEmpty() ? r : UnionRect(lit, r);
  EXPECT_TRUE(Covers(lit, TRect{1000, -2000, 5000, -2000}));
  t.Feed(teMove, {1000, -4000}); // the line A-C
  EXPECT_EQ(t.Selected(), (std::vector<size_t>{0, 2}));
  t.Feed(teMove, {3000, -4000});
  EXPECT_EQ(t.Autoroute().HoverState(), 0);
  EXPECT_TRUE(t.Selected().empty());

  t.Host.Width = 0.5;
  t.Feed(teMove, {3000, -1990});
  t.Feed(tePress, {3000, -1990}, tbLeft);
  t.Feed(teRelease, {3000, -1990}, tbLeft);
  const TObjekt *track = t.RoutedTrack();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Dim3, 50);
  EXPECT_EQ(track->Layer, lyCopper2);
  EXPECT_EQ(track->Clearance, t.Machine.Tools().CurrentClearance);
  EXPECT_EQ(track->RouteStart, t.PadA);
  EXPECT_EQ(track->RouteEnd, t.PadB);
  EXPECT_EQ(Peers(t.B, *t.PadA), (std::vector<size_t>{2})); // A-C stays
  EXPECT_TRUE(t.PadB->Connections.empty());
  EXPECT_TRUE(t.PadA->Selected && t.PadB->Selected && track->Selected);
  EXPECT_EQ(t.Steps(), 1u);
  EXPECT_EQ(t.Host.Busy, 0);
  EXPECT_GT(t.Host.BusyCalls, 0);

  // The status: analysing, one line per stage, the result. Each stage's window was on the
  // screen while it searched, painted at once, and is gone afterwards.
  ASSERT_GE(t.Host.Status.size(), 3u);
  EXPECT_EQ(t.Host.Status.front(), "Analyzing...");
  EXPECT_EQ(t.Host.Status.back(), "Successful");
  const size_t stages = t.Host.Status.size() - 2;
  ASSERT_EQ(t.Host.Painted.size(), stages);
  for (const TRubberFigures &during : t.Host.Painted) {
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].Kind, rkRect);
    EXPECT_TRUE(during[0].Filled);
    EXPECT_LT(during[0].Width, 0); // no outline
    TRect w{during[0].Points[0].X, during[0].Points[0].Y, during[0].Points[1].X,
            during[0].Points[1].Y};
    NormalizeRect(w);
    EXPECT_TRUE(Covers(w, TRect{1000, -2000, 5000, -2000}));
  }
  EXPECT_TRUE(t.Machine.Rubber().empty());

  // A second press without a move does nothing more.
  t.Feed(tePress, {3000, -1990}, tbLeft);
  EXPECT_EQ(t.Steps(), 1u);

  // The routed track under the pointer is lit, a click turns it back into the connection.
  // The middle of its longest segment, away from both pads.
  TPoint onTrack{};
  int64_t longest = -1;
  for (size_t k = 0; k + 1 < track->Points.size(); ++k) {
    const TPoint p = track->Points[k], q = track->Points[k + 1];
    const int64_t d = std::abs(int64_t(p.X) - q.X) + std::abs(int64_t(p.Y) - q.Y);
    if (d > longest) {
      longest = d;
      onTrack = {(p.X + q.X) / 2, (p.Y + q.Y) / 2};
    }
  }
  t.Host.Status.clear();
  t.Feed(teMove, onTrack);
  EXPECT_EQ(t.Autoroute().HoverState(), 2);
  EXPECT_TRUE(track->Selected);
  t.Feed(tePress, onTrack, tbLeft);
  EXPECT_EQ(t.RoutedTrack(), nullptr);
  EXPECT_EQ(Peers(t.B, *t.PadA), (std::vector<size_t>{2, 1}));
  EXPECT_EQ(t.Host.Status, (std::vector<std::string>{"Autoroute resolved"}));
  EXPECT_EQ(t.Steps(), 2u);
  Undo(t.B.Doc);
  EXPECT_NE(t.RoutedTrack(), nullptr);

  t.Feed(tePress, onTrack, tbRight);
  EXPECT_EQ(t.Machine.Mode(), tmStandard);
}

TEST(AutorouteTool, APressOverNothingOrAConnectionWithoutAWayChangesNothing) {
  TRouteBench t;
  const std::string before = t.B.Saved();
  t.Feed(teMove, {3000, -4000});
  t.Feed(tePress, {3000, -4000}, tbLeft);
  EXPECT_TRUE(t.Host.Status.empty());
  // B walled in by a ring of copper on side 2: no way.
  t.B.Add(NewCircle({5000, -2000}, 400, 300, 0, lyCopper2), {}, false);
  t.Feed(teMove, {3000, -2000});
  ASSERT_EQ(t.Autoroute().HoverState(), 1);
  t.Feed(tePress, {3000, -2000}, tbLeft);
  EXPECT_EQ(t.Host.Status.back(), "Not found");
  EXPECT_EQ(t.RoutedTrack(), nullptr);
  EXPECT_EQ(t.Steps(), 0u);
  EXPECT_TRUE(t.Machine.Rubber().empty());
  EXPECT_EQ(Peers(t.B, *t.PadA), (std::vector<size_t>{1, 2}));
}
