// A pointer move in every creation mode over a board of many objects, as the drawing area runs
// it: the tool machine handles the move and the overlay is repainted where the rubber figures
// were and are, from the cached board picture with the figures on top. The board picture itself
// is never repainted for a move (the counter "board_repaints" stays 0), so the time must not grow
// with the number of objects (the argument).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cmath>

#include "editing/ToolMachine.h"
#include "model/Board.h"
#include "model/Common.h"
#include "view/ViewTransform.h"

namespace {
// Zoom 0.1 pixel per unit: the 160 x 100 mm board is 1600 x 1000 pixels.
const QTransform kBoardToPixels(0.1, 0, 0, -0.1, 0, 0);

class TBenchHost : public TToolHost, public TToolDialogs {
public:
  QImage Cache{1600, 1000, QImage::Format_RGB32};
  QImage Screen{1600, 1000, QImage::Format_RGB32};
  TToolMachine *Machine = nullptr;
  int64_t BoardRepaints = 0;
  TPolygonParams Polygon;
  TTextParams Text;

  TBenchHost() {
    Cache.fill(0xff202020);
    Screen.fill(0xff202020);
  }
  TPoint SnapToGrid(TPoint p) const override { return ::SnapToGrid(p, 254.0); }
  double Zoom() const override { return 0.1; }
  void ZoomBy(double, TPoint) override {}
  void ZoomToRect(const TRect &) override {}
  bool AutoScroll(TPoint) override { return false; }
  void Invalidate(const TRect &) override { ++BoardRepaints; }
  // The overlay-only updates of one event collect into one region, as the widget's updates do.
  void InvalidateOverlay(const TRect &r) override {
    Pending += kBoardToPixels.mapRect(QRectF(r.Left, r.Top, r.Width(), r.Height()))
                   .toAlignedRect()
                   .adjusted(-2, -2, 2, 2) &
               Screen.rect();
  }
  // The paint event that follows: the region from the cached board picture, the figures over it.
  void Paint() {
    if (Pending.isEmpty())
      return;
    QPainter p(&Screen);
    for (const QRect &r : Pending)
      p.drawImage(r.topLeft(), Cache, r);
    p.setClipRegion(Pending);
    PaintRubberFigures(p, kBoardToPixels, Machine->Rubber());
    Pending = QRegion();
  }
  QRegion Pending;
  void SetPointer(TPointerShape) override {}
  void SetHint(const TBiText &) override {}
  TToolDialogs &Dialogs() override { return *this; }
  void ShowPopup(TPopupKind, TPoint) override {}
  void SelectMode(TToolMode mode) override {
    if (Machine)
      Machine->SetMode(mode);
  }
  bool ShowProperties(size_t) override { return false; }
  bool Confirm(const TBiText &) override { return true; }
  bool PolygonDialog(TPolygonParams &p) override {
    p = Polygon;
    return true;
  }
  bool TextDialog(TTextParams &p) override {
    p = Text;
    return true;
  }
};

void FillBoard(TDocument &doc, int count) {
  TObjektList &list = doc.Objects();
  for (int i = 0; static_cast<int>(list.size()) < count; ++i) {
    const int32_t x = (i * 37) % 16000, y = -((i * 53) % 10000);
    switch (i % 4) {
    case 0: {
      auto t = NewTrack(30, i % 2 ? 1 : 3);
      AddPoint(*t, {x, y});
      AddPoint(*t, {x + 300, y});
      AddPoint(*t, {x + 300, y - 300});
      list.push_back(std::move(t));
      break;
    }
    case 1:
      list.push_back(NewPad({x, y}, 80, 40, 3, uint8_t(1 + i % 9)));
      break;
    case 2:
      list.push_back(NewSmdPad({x, y}, 150, 60, 1));
      break;
    default:
      list.push_back(NewCircle({x, y}, 200, 150, 1, 2));
      break;
    }
  }
}

TToolEvent Event(TToolEventKind kind, TPoint p, uint8_t buttons) {
  TToolEvent e;
  e.Kind = kind;
  e.Board = p;
  e.Button = kind == teMove ? uint8_t(tbNone) : buttons;
  e.Buttons = buttons;
  return e;
}

// state.range(0): objects on the board; the mode and whether a construction is running are
// fixed per benchmark.
void PointerMove(benchmark::State &state, TToolMode mode, bool constructing) {
  TDocument doc;
  InitDocument(doc);
  FillBoard(doc, int(state.range(0)));
  TBenchHost host;
  host.Text.Text = "R";
  host.Text.Numbering = true;
  TToolMachine machine(doc, host);
  host.Machine = &machine;
  RegisterTools(machine);
  machine.SetMode(mode);
  const TPoint start{4000, -4000};
  if (constructing) {
    // A track or area with its first corner, a ring with its centre: the button stays held for
    // the ring.
    machine.Feed(Event(tePress, start, tbLeft));
    if (mode != tmRing)
      machine.Feed(Event(teRelease, start, tbNone));
  }
  const uint8_t held = constructing && mode == tmRing ? uint8_t(tbLeft) : uint8_t(tbNone);
  host.BoardRepaints = 0;
  int i = 0;
  for (auto _ : state) {
    // A pointer moving to the next grid point and back: every move changes the figures.
    const TPoint p{7000 + (i & 1) * 254, -6000 - (i & 2) * 127};
    machine.Feed(Event(teMove, p, held));
    host.Paint();
    ++i;
  }
  state.counters["board_repaints"] = double(host.BoardRepaints);
}

void Args(benchmark::internal::Benchmark *b) {
  b->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
}
} // namespace

BENCHMARK_CAPTURE(PointerMove, TrackDot, tmTrack, false)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, TrackBand, tmTrack, true)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, AreaBand, tmArea, true)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, Pad, tmPad, false)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, SmdPad, tmSMDPad, false)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, RingDrag, tmRing, true)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, Polygon, tmPolygon, false)->Apply(Args);
BENCHMARK_CAPTURE(PointerMove, Text, tmText, false)->Apply(Args);
