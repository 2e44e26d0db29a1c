// The tool machine: which tool gets the events of the drawing area, mode changes that cancel
// the running tool, and the rubber figures with the overlay repaints they cause.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "editing/ToolMachine.h"

namespace {
// Records every call; shows a line from the press to the pointer while the left button is held
// and uses the space bar.
class TLineTool : public TTool {
public:
  explicit TLineTool(std::vector<std::string> &log) : Log_(log) {}
  TPointerShape Pointer() const override { return psCross; }
  void Activate(TToolMachine &) override { Log_.push_back("activate"); }
  void Cancel(TToolMachine &) override { Log_.push_back("cancel"); }
  void Press(TToolMachine &, const TToolEvent &e) override {
    Log_.push_back("press " + Point(e.Board));
    Start_ = e.Board;
  }
  void Move(TToolMachine &m, const TToolEvent &e) override {
    Log_.push_back("move " + Point(e.Board));
    if (e.Held(tbLeft))
      m.ShowRubber({{rkPolyline, {Start_, e.Board}, 0}});
  }
  void Release(TToolMachine &m, const TToolEvent &e) override {
    Log_.push_back("release " + Point(e.Board));
    m.ClearRubber();
  }
  void DoubleClick(TToolMachine &, const TToolEvent &) override { Log_.push_back("double"); }
  bool Key(TToolMachine &, const TToolEvent &e) override {
    Log_.push_back("key " + std::to_string(e.Key));
    return e.Key == ' ';
  }

private:
  static std::string Point(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }
  std::vector<std::string> &Log_;
  TPoint Start_;
};

TToolEvent Ev(TToolEventKind kind, TPoint p, uint8_t buttons = tbNone, int key = 0) {
  TToolEvent e;
  e.Kind = kind;
  e.Board = p;
  e.Buttons = buttons;
  e.Button = kind == teMove ? uint8_t(tbNone) : buttons;
  e.Key = key;
  return e;
}

struct TFixture {
  TDocument Doc;
  TRecordingHost Host;
  TToolMachine Machine{Doc, Host};
  std::vector<std::string> Log;
  TFixture() { Machine.RegisterTool(tmTrack, std::make_unique<TLineTool>(Log)); }
};
} // namespace

TEST(ToolMachine, EventsReachTheToolOfTheCurrentModeOnly) {
  struct TStep {
    const char *What;
    int Mode; // -1: an event instead
    TToolEvent Event;
    bool Handled;
    std::vector<std::string> Log; // the tool's calls caused by the step
  };
  const TStep steps[] = {
      {"standard mode ignores events", -1, Ev(tePress, {10, 20}, tbLeft), true, {}},
      {"a key the standard tool does not use", -1, Ev(teKeyDown, {}, 0, 'A'), false, {}},
      {"track mode", tmTrack, {}, true, {"activate"}},
      {"the same mode again", tmTrack, {}, true, {}},
      {"press", -1, Ev(tePress, {100, 200}, tbLeft), true, {"press 100,200"}},
      {"drag", -1, Ev(teMove, {300, 200}, tbLeft), true, {"move 300,200"}},
      {"space used", -1, Ev(teKeyDown, {}, 0, ' '), true, {"key 32"}},
      {"other key not used", -1, Ev(teKeyDown, {}, 0, 'A'), false, {"key 65"}},
      {"double-click", -1, Ev(teDoubleClick, {300, 200}, tbLeft), true, {"double"}},
      {"a mode without tool cancels the track", tmRing, {}, true, {"cancel"}},
      {"the ring mode runs the standard tool", -1, Ev(tePress, {1, 1}, tbLeft), true, {}},
      {"back to the track tool", tmTrack, {}, true, {"activate"}},
  };
  TFixture f;
  for (const TStep &s : steps) {
    SCOPED_TRACE(s.What);
    f.Log.clear();
    bool handled = true;
    if (s.Mode >= 0)
      f.Machine.SetMode(TToolMode(s.Mode));
    else
      handled = f.Machine.Feed(s.Event);
    EXPECT_EQ(handled, s.Handled);
    EXPECT_EQ(f.Log, s.Log);
  }
  // The pointer follows the tool of each mode change: track, ring (standard), track.
  EXPECT_EQ(f.Host.Pointers, (std::vector<TPointerShape>{psCross, psArrow, psCross}));
}

TEST(ToolMachine, RubberFiguresRepaintTheOverlayWhereTheyWereAndAre) {
  TFixture f;
  f.Machine.SetMode(tmTrack);
  f.Machine.Feed(Ev(tePress, {0, 0}, tbLeft));
  f.Machine.Feed(Ev(teMove, {100, 50}, tbLeft));
  f.Machine.Feed(Ev(teMove, {100, 50}, tbLeft)); // same figure: no repaint
  f.Machine.Feed(Ev(teMove, {1000, 900}, tbLeft));
  ASSERT_EQ(f.Machine.Rubber().size(), 1u);
  EXPECT_EQ(f.Machine.Rubber()[0].Points.back(), (TPoint{1000, 900}));
  // Shown; then erased where it was and shown where it is (a one-pixel pen adds no board units:
  // the host adds its pixel margin).
  const std::vector<TRect> shown{{0, 0, 100, 50}, {0, 0, 100, 50}, {0, 0, 1000, 900}};
  EXPECT_EQ(f.Host.OverlayInvalidated, shown);
  EXPECT_TRUE(f.Host.Invalidated.empty()); // the board picture is never repainted for a move

  // A mode change in the middle of a drag takes the figure away.
  f.Host.OverlayInvalidated.clear();
  f.Machine.SetMode(tmStandard);
  EXPECT_TRUE(f.Machine.Rubber().empty());
  EXPECT_EQ(f.Host.OverlayInvalidated, (std::vector<TRect>{{0, 0, 1000, 900}}));
  EXPECT_EQ(f.Log.back(), "cancel");
}

TEST(ToolMachine, AQuestionIsAskedWithoutRubberFiguresAndGetsThemBack) {
  TFixture f;
  f.Machine.SetMode(tmTrack);
  f.Machine.Feed(Ev(tePress, {0, 0}, tbLeft));
  f.Machine.Feed(Ev(teMove, {200, 0}, tbLeft));
  const TRubberFigures shown = f.Machine.Rubber();
  ASSERT_FALSE(shown.empty());
  bool sawFigures = true;
  f.Host.DuringQuestion = [&] { sawFigures = !f.Machine.Rubber().empty(); };
  f.Host.Answers = {true, false};
  EXPECT_TRUE(f.Machine.Confirm({"Weiter?", "Go on?"}));
  EXPECT_FALSE(sawFigures);
  EXPECT_EQ(f.Machine.Rubber(), shown);
  EXPECT_FALSE(f.Machine.Confirm({"Weiter?", "Go on?"}));
  EXPECT_EQ(f.Host.Questions, (std::vector<std::string>{"Go on?", "Go on?"}));
}

// The space bar held: the zoom tool while it is down, then the mode before; not while the tool
// uses the space bar, in the text and polygon modes or with the left button held.
TEST(ToolMachine, TheSpaceBarHeldZoomsForAWhile) {
  auto key = [](TToolEventKind kind, bool repeat = false, uint8_t buttons = tbNone) {
    TToolEvent e = Ev(kind, {}, buttons, kKeySpace);
    e.AutoRepeat = repeat;
    return e;
  };
  TFixture f;
  f.Host.Machine = &f.Machine;
  f.Machine.SetMode(tmRing);
  EXPECT_TRUE(f.Machine.Feed(key(teKeyDown)));
  EXPECT_EQ(f.Machine.Mode(), tmZoom);
  EXPECT_TRUE(f.Machine.TemporaryZoom());
  EXPECT_TRUE(f.Machine.Feed(key(teKeyUp, true))); // repeats change nothing
  EXPECT_TRUE(f.Machine.Feed(key(teKeyDown, true)));
  EXPECT_EQ(f.Machine.Mode(), tmZoom);
  EXPECT_TRUE(f.Machine.Feed(key(teKeyUp)));
  EXPECT_EQ(f.Machine.Mode(), tmRing);
  EXPECT_FALSE(f.Machine.TemporaryZoom());
  EXPECT_EQ(f.Host.ModesSelected, (std::vector<TToolMode>{tmZoom, tmRing}));

  f.Machine.SetMode(tmTrack); // its tool uses the space bar
  EXPECT_TRUE(f.Machine.Feed(key(teKeyDown)));
  EXPECT_EQ(f.Machine.Mode(), tmTrack);
  for (TToolMode mode : {tmText, tmPolygon}) {
    f.Machine.SetMode(mode);
    EXPECT_FALSE(f.Machine.Feed(key(teKeyDown)));
    EXPECT_EQ(f.Machine.Mode(), mode);
  }
  f.Machine.SetMode(tmStandard);
  EXPECT_FALSE(f.Machine.Feed(key(teKeyDown, false, tbLeft)));
  // The paste mode has no button: the look ends in the edit mode.
  f.Machine.SetMode(tmPaste);
  f.Machine.Feed(key(teKeyDown));
  f.Machine.Feed(key(teKeyUp));
  EXPECT_EQ(f.Machine.Mode(), tmStandard);
}
