// The edit mode under the pointer, as the drawing area runs it: each pointer move goes through
// the tool machine and the overlay rectangles it asks for are repainted as the canvas does it,
// from the cached board picture with the rubber figures on top. The board itself is never
// repainted (a benchmark that sees a board repaint stops with an error).
//
// BM_HoverMove/n:        the pointer moves over a board of n objects with nothing going on.
// BM_RectangleMove/n:    the selection rectangle follows the pointer over a board of n objects.
// BM_DragSelection/s/n:  s selected objects of a board of n follow the pointer.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "editing/RubberFigures.h"
#include "editing/StandardTool.h"
#include "editing/ToolMachine.h"
#include "model/Board.h"
#include "model/Common.h"
#include "view/ViewTransform.h"

namespace {

constexpr int kViewW = 1200, kViewH = 800;

// Tracks, pads (some connected), SMD pads, rings and stroke texts in cells of 2.12 mm over
// 300 x 300 mm, row by row (20,000 objects fill the board).
void FillBoard(TObjektList &list, int count) {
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
      break;
    case 2:
      o = NewPad({x, y}, 50, 25, 1, static_cast<uint8_t>(1 + i % 9));
      if (previousPad && i % 3 == 0) {
        o->Connections.push_back(previousPad);
        previousPad->Connections.push_back(o.get());
      }
      previousPad = o.get();
      break;
    case 3:
      o = i % 2 ? NewSmdPad({x, y}, 100, 50, 1) : NewCircle({x, y}, 80, 60, 1, 2);
      break;
    default:
      o = NewText({x, y}, "R1", false, false, 2, 0, 1, 1, 100);
      for (int k = 0; k < 4; ++k) {
        auto s = NewTrack(15, 2);
        AddPoint(*s, {x + k * 40, y});
        AddPoint(*s, {x + k * 40 + 20, y + 100});
        o->Strokes.push_back(std::move(s));
      }
      break;
    }
    o->Clearance = 40;
    list.push_back(std::move(o));
  }
}

// The drawing area without widgets: the cached board picture, the screen, and the overlay
// repaints of the canvas.
class TBenchHost : public TToolHost, public TToolDialogs {
public:
  TViewTransform View;
  QImage Cache{kViewW, kViewH, QImage::Format_RGB32};
  QImage Screen{kViewW, kViewH, QImage::Format_RGB32};
  const TRubberFigures *Figures = nullptr;
  int BoardRepaints = 0;

  TBenchHost() {
    View.Zoom = 0.1; // 120 x 80 mm in view
    View.BoardW = View.BoardH = 30000;
    Cache.fill(Qt::darkGreen);
    Screen.fill(Qt::darkGreen);
  }
  TPoint SnapToGrid(TPoint p) const override { return ::SnapToGrid(p, 254); }
  double Zoom() const override { return View.Zoom; }
  void ZoomBy(double, TPoint) override {}
  void ZoomToRect(const TRect &) override {}
  bool AutoScroll(TPoint) override { return false; }
  void Invalidate(const TRect &) override { ++BoardRepaints; }
  void InvalidateOverlay(const TRect &r) override {
    const QRect px = View.Transform()
                         .mapRect(QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top))
                         .toAlignedRect()
                         .adjusted(-2, -2, 2, 2) &
                     Screen.rect();
    if (px.isEmpty() || !Figures)
      return;
    QPainter p(&Screen);
    p.drawImage(px.topLeft(), Cache, px);
    p.setClipRect(px);
    PaintRubberFigures(p, View.Transform(), *Figures);
  }
  void SetPointer(TPointerShape) override {}
  void SetHint(const TBiText &) override {}
  TToolDialogs &Dialogs() override { return *this; }
  void ShowPopup(TPopupKind, TPoint) override {}
  void SelectMode(TToolMode) override {}
  bool ShowProperties(size_t) override { return false; }
  bool Confirm(const TBiText &) override { return false; }
};

struct TBench {
  TDocument Doc;
  TBenchHost Host;
  TToolMachine Machine{Doc, Host};
  explicit TBench(int count) {
    InitDocument(Doc);
    Doc.Cur.Width = Doc.Cur.Height = 30000;
    FillBoard(Doc.Objects(), count);
    Host.Figures = &Machine.Rubber();
  }
  void Feed(TToolEventKind kind, TPoint p, uint8_t buttons) {
    TToolEvent e;
    e.Kind = kind;
    e.Board = p;
    e.Screen = Host.View.BoardToScreen(p);
    e.Buttons = buttons;
    e.Button = kind == teMove ? uint8_t(tbNone) : buttons;
    Machine.Feed(e);
  }
};

// A point that changes on every step: the pointer moves back and forth by 1.27 mm steps.
TPoint Wander(TPoint start, int n) {
  const int k = n % 40 < 20 ? n % 40 : 40 - n % 40;
  return TPoint{start.X + 127 * k, start.Y - 127 * k};
}

void BM_HoverMove(benchmark::State &state) {
  TBench b(static_cast<int>(state.range(0)));
  // A few selected tracks: their nodes decide the pointer shape.
  for (size_t i = 0; i < 10; ++i)
    b.Doc.Objects()[i * 5]->Selected = 1;
  int n = 0;
  for (auto _ : state)
    b.Feed(teMove, Wander({5000, -5000}, n++), tbNone);
  if (b.Host.BoardRepaints)
    state.SkipWithError("the board was repainted");
}

void BM_RectangleMove(benchmark::State &state) {
  TBench b(static_cast<int>(state.range(0)));
  // A press between the objects, in view.
  TPoint start{-1, 1};
  for (int32_t d = 0; d < 2000 && start.X < 0; d += 7)
    if (b.Machine.Pick({3000 + d, -3000 - d}) < 0)
      start = {3000 + d, -3000 - d};
  b.Feed(tePress, start, tbLeft);
  int n = 1;
  for (auto _ : state)
    b.Feed(teMove, Wander(start, n++), tbLeft);
  if (b.Machine.Rubber().empty() || b.Host.BoardRepaints)
    state.SkipWithError("no rectangle, or the board was repainted");
}

void BM_DragSelection(benchmark::State &state) {
  const int selected = static_cast<int>(state.range(0));
  TBench b(static_cast<int>(state.range(1)));
  TObjektList &list = b.Doc.Objects();
  for (int i = 0; i < selected; ++i)
    list[size_t(i)]->Selected = 1;
  // A selected pad that the pick finds at its centre, not a node of a selected track nearby.
  TPoint start{-1, 1};
  for (int i = 0; i < selected && start.X < 0; ++i) {
    const TObjekt &o = *list[size_t(i)];
    const int hit = o.IsPadLike() ? b.Machine.Pick({o.X, o.Y}) : -1;
    if (hit >= 0 && list[size_t(hit)]->Selected && list[size_t(hit)]->IsPadLike())
      start = {o.X, o.Y};
  }
  b.Feed(tePress, start, tbLeft);
  const auto &tool = static_cast<const TStandardTool &>(b.Machine.Current());
  if (tool.State() != TStandardTool::stMoving) {
    state.SkipWithError("the press did not start a move");
    return;
  }
  int n = 1;
  for (auto _ : state)
    b.Feed(teMove, Wander(start, n++), tbLeft);
  if (b.Host.BoardRepaints)
    state.SkipWithError("the board was repainted");
  state.counters["figures"] = double(b.Machine.Rubber().size());
}

} // namespace

BENCHMARK(BM_HoverMove)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectangleMove)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragSelection)->Args({1000, 2000})->Args({1000, 20000})->Unit(benchmark::kMillisecond);
