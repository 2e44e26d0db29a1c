// The autoroute mode under the pointer and a route started in it, as the drawing area runs them:
// events go through the tool machine, the board rectangles the tool asks to repaint are painted
// into the cached board picture by the board painter, and the overlay (the router's search
// window) is painted over it from the cache, as the canvas does.
//
// BM_AutorouteHover/n/paint/routed: one pointer move over a 300 x 300 mm board of n objects
//   (pads, some connected, tracks, SMD pads, rings, texts); paint = 1 also repaints what the move
//   asked for (the pads and the connection that turn fuchsia or plain again); routed = 1 makes
//   one track in eight an autorouted one, so the pointer is often near one and the pick runs.
//   Counter: the share of moves over a connection or an autorouted track.
// BM_AutorouteAcross/board: a click on a connection across a 300 x 300 mm board; the router's
//   search window grows stage by stage, each stage painted at once, until a way is found.
//   board 0: 2,000 obstacles and a wall across the direct way; board 1: the 20,000 objects of
//   the hover benchmark, the connection from the left edge to the right one. Counters: stages
//   shown, ok (a track was laid every time).
// BM_ConnectHover/n: one pointer move in the connect mode over the board of n objects, a first
//   pad chosen (the hovered pad lit, the rubber line following), with the repaints it asks for.
// BM_CoreAcross: the route of board 1 by the router alone, without tool, undo step or painting;
//   its counters split the time (nets, obstacles, wave, total ms).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "editing/AutorouteTool.h"
#include "editing/RubberFigures.h"
#include "editing/ToolMachine.h"
#include "model/Board.h"
#include "model/Common.h"
#include "model/StrokeFont.h"
#include "routing/Autorouter.h"
#include "view/BoardPainter.h"
#include "view/ViewTransform.h"

namespace {

constexpr int kViewW = 1200, kViewH = 800;

// Pads (every third connected to the one before), tracks, SMD pads, rings and stroke texts in
// cells of 2.12 mm, row by row: 20,000 objects fill the 300 x 300 mm board.
void FillBoard(TObjektList &list, int count, bool routed) {
  TObjekt *previousPad = nullptr;
  for (int i = 0; static_cast<int>(list.size()) < count; ++i) {
    const int32_t x = 100 + (i % 141) * 212, y = -100 - (i / 141) * 212;
    std::unique_ptr<TObjekt> o;
    switch (i % 5) {
    case 0:
    case 1:
      o = NewTrack(30, i % 2 ? 1 : 3);
      AddPoint(*o, {x, y});
      AddPoint(*o, {x + 100, y - 100});
      AddPoint(*o, {x + 150, y - 100});
      // One track in eight was laid by the router.
      if (routed && previousPad && i % 20 == 0) {
        o->Routed = 1;
        o->RouteStart = previousPad;
        o->RouteEnd = previousPad;
      }
      break;
    case 2:
      o = NewPad({x, y}, 50, 25, 3, static_cast<uint8_t>(1 + i % 9));
      if (previousPad && i % 3 == 0) {
        o->Connections.push_back(previousPad);
        previousPad->Connections.push_back(o.get());
      }
      previousPad = o.get();
      break;
    case 3:
      o = i % 2 ? NewSmdPad({x, y}, 100, 50, 3) : NewCircle({x, y}, 80, 60, 0, 2);
      break;
    default:
      o = NewText({x, y}, "R1", false, false, 2, 0, tsNormal, twNormal, 100);
      GenerateTextStrokes(*o, 40);
      break;
    }
    o->Clearance = 40;
    list.push_back(std::move(o));
  }
}

// The drawing area without widgets: the cached board picture, the screen, the board painter.
class TBenchHost : public TToolHost, public TToolDialogs, public TAutorouteWindow {
public:
  TViewTransform View;
  TBoardPainter Painter;
  TBoardPaintSettings Settings;
  QImage Cache{kViewW, kViewH, QImage::Format_RGB32};
  QImage Screen{kViewW, kViewH, QImage::Format_RGB32};
  const TDocument *Doc = nullptr;
  const TRubberFigures *Figures = nullptr;
  bool PaintBoard = true;
  std::vector<QRect> BoardDirty, OverlayDirty;
  int PaintedStages = 0;

  TBenchHost() {
    View.Zoom = 0.1; // 120 x 80 mm in view
    View.BoardW = View.BoardH = 30000;
    Painter.HighlightSelectedConnections = true;
    Cache.fill(Qt::black);
    Screen.fill(Qt::black);
  }
  QRect Pixels(const TRect &r) const {
    return View.Transform()
               .mapRect(QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top))
               .toAlignedRect()
               .adjusted(-2, -2, 2, 2) &
           Screen.rect();
  }
  // What a paint event does with the requests since the last one.
  void Flush() {
    for (const QRect &px : BoardDirty) {
      if (px.isEmpty())
        continue;
      QPainter fill(&Cache);
      fill.fillRect(px, Qt::gray);
      fill.end();
      Painter.PaintImage(Cache, View.Transform(), *Doc->CurObjects, Settings, px);
      OverlayDirty.push_back(px);
    }
    BoardDirty.clear();
    for (const QRect &px : OverlayDirty) {
      if (px.isEmpty())
        continue;
      QPainter p(&Screen);
      p.drawImage(px.topLeft(), Cache, px);
      p.setClipRect(px);
      if (Figures)
        PaintRubberFigures(p, View.Transform(), *Figures);
    }
    OverlayDirty.clear();
  }

  TPoint SnapToGrid(TPoint p) const override { return ::SnapToGrid(p, 254); }
  double Zoom() const override { return View.Zoom; }
  void ZoomBy(double, TPoint) override {}
  void ZoomToRect(const TRect &) override {}
  bool AutoScroll(TPoint) override { return false; }
  void Invalidate(const TRect &r) override {
    if (PaintBoard)
      BoardDirty.push_back(Pixels(r));
  }
  void InvalidateOverlay(const TRect &r) override { OverlayDirty.push_back(Pixels(r)); }
  void SetPointer(TPointerShape) override {}
  void SetHint(const TBiText &) override {}
  TToolDialogs &Dialogs() override { return *this; }
  bool Confirm(const TBiText &) override { return false; }
  void ShowPopup(TPopupKind, TPoint) override {}
  void SelectMode(TToolMode) override {}
  bool ShowProperties(size_t) override { return false; }
  TCanvasMap ScreenMap() const override {
    const QTransform t = View.Transform();
    return TCanvasMap{t.m11(), t.dx(), t.dy(), true};
  }
  void PaintNow() override {
    ++PaintedStages;
    Flush();
  }
  TAutorouteWindow *AutorouteWindow() override { return this; }
  double WidthMm() const override { return 0.4; }
  double DistanceMm() const override { return 0.2; }
  void ShowStatus(const TBiText &) override {}
};

// The document listens like the view: its repaint notices go to the host as well.
class TNotices : public TDocumentListener {
public:
  explicit TNotices(TBenchHost &host) : Host_(host) {}
  void AreaChanged(const TRect &r) override { Host_.Invalidate(r); }

private:
  TBenchHost &Host_;
};

struct TBench {
  TDocument Doc;
  TBenchHost Host;
  TNotices Notices{Host};
  TToolMachine Machine{Doc, Host};
  TBench() {
    InitDocument(Doc);
    Doc.Cur.Width = Doc.Cur.Height = 30000;
    Doc.Cur.ActiveLayer = 3;
    Doc.Cur.Zoom = Host.View.Zoom;
    Host.Doc = &Doc;
    Host.Figures = &Machine.Rubber();
    Host.Settings = PaintSettingsOf(Doc.Cur);
    Host.Settings.Zoom = Host.View.Zoom;
    Doc.AddListener(&Notices);
    RegisterTools(Machine);
  }
  ~TBench() { Doc.RemoveListener(&Notices); }
  void Feed(TToolEventKind kind, TPoint p, uint8_t button = tbNone) {
    TToolEvent e;
    e.Kind = kind;
    e.Board = p;
    e.Screen = Host.View.BoardToScreen(p);
    e.Button = button;
    Machine.Feed(e);
  }
};

void BM_AutorouteHover(benchmark::State &state) {
  TBench b;
  FillBoard(b.Doc.Objects(), static_cast<int>(state.range(0)), state.range(2) != 0);
  b.Host.PaintBoard = state.range(1) != 0;
  // The view shows 120 x 80 mm in the middle of the board.
  b.Host.View.ScrollX = 900;
  b.Host.View.ScrollY = 1100;
  b.Machine.SetMode(tmAutoroute);
  b.Host.BoardDirty.push_back(b.Host.Cache.rect());
  b.Host.Flush();
  // The pointer wanders over the visible part in small steps (about 3 pixels).
  std::vector<TPoint> path;
  for (int k = 0; k < 4000; ++k) {
    const double t = k * 0.0007;
    path.push_back(b.Host.View.ScreenToBoard(
        {int32_t(600 + 560 * std::sin(3 * t)), int32_t(400 + 370 * std::sin(4 * t + 0.5))}));
  }
  const auto &tool = static_cast<const TAutorouteTool &>(b.Machine.Current());
  size_t n = 0;
  int over = 0, moves = 0;
  for (auto _ : state) {
    b.Feed(teMove, path[n++ % path.size()]);
    b.Host.Flush();
    over += tool.HoverState() != 0;
    ++moves;
  }
  state.counters["over_connection_or_route"] = double(over) / std::max(moves, 1);
}

// The connect mode over the same board: the pad under the pointer is lit, with the rubber line
// from a first pad drawn to the pointer.
void BM_ConnectHover(benchmark::State &state) {
  TBench b;
  FillBoard(b.Doc.Objects(), static_cast<int>(state.range(0)), false);
  b.Host.View.ScrollX = 900;
  b.Host.View.ScrollY = 1100;
  b.Machine.SetMode(tmConnect);
  b.Host.BoardDirty.push_back(b.Host.Cache.rect());
  b.Host.Flush();
  std::vector<TPoint> path;
  for (int k = 0; k < 4000; ++k) {
    const double t = k * 0.0007;
    path.push_back(b.Host.View.ScreenToBoard(
        {int32_t(600 + 560 * std::sin(3 * t)), int32_t(400 + 370 * std::sin(4 * t + 0.5))}));
  }
  // A first pad in view.
  for (const auto &o : b.Doc.Objects())
    if (o->Typ == okPad && o->X > 12000 && o->Y < -13000) {
      b.Feed(teMove, {o->X, o->Y});
      b.Feed(tePress, {o->X, o->Y}, tbLeft);
      break;
    }
  size_t n = 0;
  for (auto _ : state) {
    b.Feed(teMove, path[n++ % path.size()]);
    b.Host.Flush();
  }
  if (b.Machine.Rubber().empty())
    state.SkipWithError("no rubber line");
}

// A 300 x 300 mm board with 2,000 obstacles, a connection across it from x = 10 mm to 290 mm,
// and a wall of copper between the pads from 60 mm to 240 mm from the top.
void BuildAcrossBoard(TBench &b) {
  TObjektList &list = b.Doc.Objects();
  list.push_back(NewPad({1000, -15000}, 80, 30, 3, 1));
  list.push_back(NewPad({29000, -15000}, 80, 30, 3, 1));
  list[0]->Connections.push_back(list[1].get());
  list[1]->Connections.push_back(list[0].get());
  auto wall = NewTrack(100, 3);
  AddPoint(*wall, {15000, -6000});
  AddPoint(*wall, {15000, -24000});
  list.push_back(std::move(wall));
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> jitter(-60, 60), kind(0, 2);
  for (int k = 0; k < 2000; ++k) {
    const TPoint p{2000 + (k % 50) * 520 + jitter(rng), -1500 - (k / 50) * 680 + jitter(rng)};
    if (std::abs(p.X - 15000) < 300)
      continue;
    std::unique_ptr<TObjekt> o;
    switch (kind(rng)) {
    case 0:
      o = NewPad(p, 50, 20, 3, uint8_t(1 + k % 3));
      break;
    case 1:
      o = NewSmdPad(p, 90, 50, 3);
      break;
    default:
      o = NewPad(p, 90, 35, 1, 1); // other side: only its drill blocks
      break;
    }
    list.push_back(std::move(o));
  }
  for (auto &o : list)
    o->Clearance = 40;
}

// The 20,000-object board with a connection from its left to its right edge, 150 mm down.
void BuildFullBoard(TBench &b) {
  TObjektList &list = b.Doc.Objects();
  FillBoard(list, 20000, false);
  for (auto &o : list)
    o->Connections.clear();
  list.push_back(NewPad({200, -15050}, 60, 25, 3, 1));
  list.push_back(NewPad({29800, -15050}, 60, 25, 3, 1));
  TObjekt *p = list[list.size() - 2].get(), *q = list.back().get();
  p->Connections.push_back(q);
  q->Connections.push_back(p);
}

void BM_AutorouteAcross(benchmark::State &state) {
  TBench b;
  if (state.range(0) == 0)
    BuildAcrossBoard(b);
  else
    BuildFullBoard(b);
  // The whole board in view.
  b.Host.View.Zoom = 0.025;
  b.Doc.Cur.Zoom = 0.025;
  b.Host.Settings.Zoom = 0.025;
  b.Machine.SetMode(tmAutoroute);
  b.Host.BoardDirty.push_back(b.Host.Cache.rect());
  b.Host.Flush();
  const TPoint onConnection = state.range(0) == 0 ? TPoint{8000, -15000} : TPoint{7000, -15050};
  int stages = 0;
  bool ok = true;
  for (auto _ : state) {
    b.Host.PaintedStages = 0;
    b.Feed(teMove, onConnection);
    if (static_cast<const TAutorouteTool &>(b.Machine.Current()).HoverState() != 1) {
      state.SkipWithError("the connection is not under the pointer");
      return;
    }
    b.Feed(tePress, onConnection, tbLeft);
    b.Feed(teRelease, onConnection, tbLeft);
    b.Host.Flush();
    state.PauseTiming();
    stages = b.Host.PaintedStages;
    ok = ok && b.Doc.Objects().back()->Routed == 1;
    if (CanUndo(b.Doc))
      Undo(b.Doc);
    state.ResumeTiming();
  }
  state.counters["stages"] = stages;
  state.counters["ok"] = ok ? 1 : 0;
}

} // namespace

void BM_CoreAcross(benchmark::State &state) {
  TBench b;
  BuildFullBoard(b);
  TObjektList &l = b.Doc.Objects();
  TRouteResult last;
  for (auto _ : state) {
    l[l.size() - 1]->Selected = 1;
    l[l.size() - 2]->Selected = 1;
    last = RouteConnection(b.Doc, TRouteParams{});
  }
  state.counters["nets"] = last.Stats.NetsMs;
  state.counters["obst"] = last.Stats.ObstaclesMs;
  state.counters["wave"] = last.Stats.WaveMs;
  state.counters["total"] = last.Stats.TotalMs;
  state.counters["passes"] = last.Stats.Passes;
  state.counters["nobst"] = last.Stats.Obstacles;
}
BENCHMARK(BM_CoreAcross)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutorouteHover)
    ->Args({20000, 0, 0})
    ->Args({20000, 1, 0})
    ->Args({20000, 0, 1})
    ->Args({20000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ConnectHover)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AutorouteAcross)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
