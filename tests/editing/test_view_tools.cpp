// The zoom and measuring tools on the tool machine: event sequences and the zoom calls, rubber
// figures and measured values they give. Neither tool changes the document.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditTestBoard.h"
#include "ToolTestSupport.h"
#include "editing/MeasureTool.h"
#include "editing/ToolMachine.h"
#include "editing/ZoomTool.h"

namespace {

// The recording host with a record of the zoom requests and the measuring panel.
class TViewToolsHost : public TRecordingHost {
public:
  std::vector<std::string> Zooms;
  std::optional<TMeasurement> Panel; // what the panel shows; none while hidden
  int PanelShows = 0;

  void ZoomBy(double factor, TPoint c) override {
    Zooms.push_back("by " + Factor(factor) + " at " + std::to_string(c.X) + "," +
                    std::to_string(c.Y));
  }
  void ZoomToRect(const TRect &r) override {
    Zooms.push_back("rect " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
                    std::to_string(r.Right) + "," + std::to_string(r.Bottom));
  }
  void ZoomInPlace(double factor) override { Zooms.push_back("in place " + Factor(factor)); }
  void ShowMeasurement(const TMeasurement *m) override {
    if (m) {
      Panel = *m;
      ++PanelShows;
    } else {
      Panel.reset();
    }
  }

private:
  static std::string Factor(double f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", f);
    return buf;
  }
};

struct TViewBench {
  TEditTestBoard B; // 16000 x 10000 units, 0.1 pixel per unit: 8 pixels are 80 units
  TViewToolsHost Host;
  TToolMachine Machine{B.Doc, Host};

  explicit TViewBench(TToolMode mode) {
    Host.Machine = &Machine;
    RegisterTools(Machine);
    Machine.SetMode(mode);
  }
  void Feed(TToolEventKind kind, TPoint p, uint8_t button = tbNone, uint8_t held = tbNone) {
    TToolEvent e;
    e.Kind = kind;
    e.Board = p;
    e.Screen = Host.ScreenMap().ToPixel(p);
    e.Button = button;
    e.Buttons = held;
    Machine.Feed(e);
  }
  // Press at `from`, moves through `path`, release at the last point (or at `from`).
  void Drag(TPoint from, const std::vector<TPoint> &path) {
    Feed(tePress, from, tbLeft, tbLeft);
    for (TPoint p : path)
      Feed(teMove, p, tbNone, tbLeft);
    Feed(teRelease, path.empty() ? from : path.back(), tbLeft);
  }
};

TEST(ZoomTool, ClicksFramesAndRightClicksGiveTheirZoom) {
  struct TCase {
    const char *Name;
    TPoint From;
    std::vector<TPoint> Path;
    std::string Zoom;
  };
  const std::vector<TCase> cases = {
      {"click", {5000, -3000}, {}, "by 1.4000 at 5000,-3000"},
      {"frame", {1000, -1000}, {{3000, -2000}}, "rect 1000,-2000 3000,-1000"},
      {"frame drawn up and left", {3000, -2000}, {{1000, -1000}}, "rect 1000,-2000 3000,-1000"},
      // 80 units are 8 pixels: not more than 8, so a click about the release point.
      {"frame of 8 pixels", {1000, -1000}, {{1080, -1080}}, "by 1.4000 at 1080,-1080"},
      {"frame 8 pixels high", {1000, -1000}, {{3000, -1080}}, "by 1.4000 at 3000,-1080"},
      {"frame of 9 pixels", {1000, -1000}, {{1090, -1090}}, "rect 1000,-1090 1090,-1000"},
      // Outside the board the points are taken at the board's edge.
      {"click off the board", {20000, 500}, {}, "by 1.4000 at 16000,0"},
      {"frame past the corner", {15000, -9000}, {{17000, -12000}}, "rect 15000,-10000 16000,-9000"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TViewBench t(tmZoom);
    t.Drag(c.From, c.Path);
    EXPECT_EQ(t.Host.Zooms, std::vector<std::string>{c.Zoom});
    EXPECT_TRUE(t.Machine.Rubber().empty());
    EXPECT_FALSE(t.B.Doc.Modified);
  }
  TViewBench t(tmZoom);
  t.Feed(tePress, {4000, -4000}, tbRight, tbRight);
  EXPECT_EQ(t.Host.Zooms, std::vector<std::string>{"in place 0.7143"});
  EXPECT_EQ(t.Machine.Mode(), tmZoom);
}

TEST(ZoomTool, FrameFollowsThePointerAsARedDottedRectangle) {
  TViewBench t(tmZoom);
  t.Feed(tePress, {1000, -1000}, tbLeft, tbLeft);
  EXPECT_TRUE(t.Machine.Rubber().empty());
  t.Feed(teMove, {2000, -3000}, tbNone, tbLeft);
  ASSERT_EQ(t.Machine.Rubber().size(), 1u);
  const TRubberFigure &f = t.Machine.Rubber()[0];
  EXPECT_EQ(f.Kind, rkRect);
  EXPECT_EQ(f.Points, (std::vector<TPoint>{{1000, -1000}, {2000, -3000}}));
  EXPECT_EQ(f.Color, kRubberRed);
  EXPECT_TRUE(f.Dotted);
  // Another mode chosen in the middle of a frame drops it: no zoom on a later release.
  t.Machine.SetMode(tmStandard);
  t.Machine.SetMode(tmZoom);
  t.Feed(teRelease, {2000, -3000}, tbLeft);
  EXPECT_TRUE(t.Host.Zooms.empty());
  EXPECT_TRUE(t.Machine.Rubber().empty());
}

TEST(MeasureLabels, ShowMillimetresOrInchesAndTheAngleToTheHorizontal) {
  struct TCase {
    TPoint From, To;
    bool Inch;
    TMeasureLabels Shown;
  };
  const std::vector<TCase> cases = {
      {{0, 0}, {300, -400}, false, {"3 mm", "4 mm", "5 mm", "53.1°"}},
      {{0, 0}, {2540, 0}, false, {"25.4 mm", "0 mm", "25.4 mm", "0°"}},
      {{0, 0}, {2540, 0}, true, {"1 \"", "0 \"", "1 \"", "0°"}},
      // The direction does not change the angle; dY counts downwards.
      {{500, -500}, {200, -100}, false, {"-3 mm", "-4 mm", "5 mm", "53.1°"}},
      {{100, -100}, {100, -2100}, false, {"0 mm", "20 mm", "20 mm", "90°"}},
      {{0, 0}, {0, 0}, false, {"0 mm", "0 mm", "0 mm", "0°"}},
      // Whole units first, four significant digits: 123.46 mm shows as 123.5.
      {{0, 0}, {12346, 0}, false, {"123.5 mm", "0 mm", "123.5 mm", "0°"}},
      {{0, 0}, {1, 1}, false, {"0.01 mm", "-0.01 mm", "0.01 mm", "45°"}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Shown.Dx + " " + c.Shown.Dy);
    EXPECT_EQ(MeasureLabels(c.From, c.To, c.Inch), c.Shown);
  }
}

TEST(MeasureTool, LineFollowsThePointerWhileThePanelShowsTheMeasurement) {
  TViewBench t(tmMeasure);
  EXPECT_EQ(t.Host.Pointers.back(), psCross);
  t.Feed(tePress, {0, 0}, tbLeft, tbLeft);
  ASSERT_TRUE(t.Host.Panel);
  t.Feed(teMove, {300, -400}, tbNone, tbLeft);
  ASSERT_TRUE(t.Host.Panel);
  EXPECT_EQ(t.Host.Panel->From, (TPoint{0, 0}));
  EXPECT_EQ(t.Host.Panel->To, (TPoint{300, -400}));
  EXPECT_EQ(t.Host.Panel->Screen, t.Host.ScreenMap().ToPixel({300, -400}));
  const TRubberFigures &r = t.Machine.Rubber();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Kind, rkRect);
  EXPECT_TRUE(r[0].Dotted);
  EXPECT_EQ(r[1].Kind, rkPolyline);
  EXPECT_EQ(r[1].Points, (std::vector<TPoint>{{0, 0}, {300, -400}}));
  EXPECT_EQ(r[1].Color, kMeasureLineColor);
  // The pointer itself is not snapped to the grid: 37 units stay 37.
  t.Feed(teMove, {37, -1}, tbNone, tbLeft);
  EXPECT_EQ(t.Host.Panel->To, (TPoint{37, -1}));
  t.Feed(teRelease, {37, -1}, tbLeft);
  EXPECT_FALSE(t.Host.Panel);
  EXPECT_TRUE(t.Machine.Rubber().empty());
  // Moves without the button show nothing; a press off the board starts at its edge.
  const int shows = t.Host.PanelShows;
  t.Feed(teMove, {500, -500});
  EXPECT_EQ(t.Host.PanelShows, shows);
  t.Feed(tePress, {-300, 200}, tbLeft, tbLeft);
  EXPECT_EQ(t.Host.Panel->From, (TPoint{0, 0}));
  // Leaving the mode hides the panel; a right click goes back to the edit mode.
  t.Machine.SetMode(tmStandard);
  EXPECT_FALSE(t.Host.Panel);
  t.Machine.SetMode(tmMeasure);
  t.Feed(tePress, {100, -100}, tbRight, tbRight);
  EXPECT_EQ(t.Machine.Mode(), tmStandard);
  EXPECT_FALSE(t.B.Doc.Modified);
}

} // namespace
