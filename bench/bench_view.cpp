// Repaint times of the view: a full 1600 x 1000 repaint of a 160 x 100 mm board at zoom-to-fit
// and at zoom 0.3, with and without the ground plane, and the repaint after one pad changed.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <random>

#include "BenchSupport.h"
#include "model/Geometry.h"
#include "view/BoardPainter.h"
#include "view/ViewTransform.h"

namespace {

// A dense board: tracks of two to four points, pads, SMD pads, rings and small areas.
// The objects are spread over w x h board units.
TObjektList MakeBoard(int count, int32_t w = 16000, int32_t h = 10000) {
  std::mt19937 rng(42);
  auto x = [&] { return int32_t(rng() % uint32_t(w - 400)) + 200; };
  auto y = [&] { return -int32_t(rng() % uint32_t(h - 400)) - 200; };
  TObjektList list;
  for (int i = 0; i < count; ++i) {
    const int kind = int(rng() % 10);
    const uint8_t layer = uint8_t(1 + rng() % 4);
    const uint8_t copper = (rng() % 2) ? 1 : 3;
    std::unique_ptr<TObjekt> o;
    if (kind < 5) {
      o = NewTrack(int32_t(20 + rng() % 60), kind < 4 ? copper : layer);
      TPoint p{x(), y()};
      const int n = 2 + int(rng() % 3);
      // Routed the usual way: horizontal, vertical and 45-degree runs.
      static const int dirs[8][2] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                     {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
      for (int k = 0; k < n; ++k) {
        o->Points.push_back(p);
        const int *d = dirs[rng() % (k % 2 ? 8 : 4)];
        const int32_t run = int32_t(rng() % 400) + 50;
        p.X = std::clamp<int32_t>(p.X + d[0] * run, 0, w);
        p.Y = std::clamp<int32_t>(p.Y + d[1] * run, -h, 0);
      }
    } else if (kind < 8) {
      o = NewPad({x(), y()}, 60 + int32_t(rng() % 40), 30, copper, uint8_t(1 + rng() % 9));
    } else if (kind == 8) {
      o = NewSmdPad({x(), y()}, 100, 60, copper);
    } else {
      o = NewCircle({x(), y()}, 150, 120, 1, layer);
      o->Angle = 0;
      o->Dim3 = int32_t(rng() % 360);
    }
    o->Clearance = 40;
    list.push_back(std::move(o));
  }
  return list;
}

struct TFixture {
  TObjektList List;
  TViewController View;
  TBoardPainter Painter;
  TBoardPaintSettings S;
  QImage Img{1600, 1000, QImage::Format_RGB32};
  TFixture(int count, double zoom, bool plane, int32_t w = 16000, int32_t h = 10000)
      : List(MakeBoard(count, w, h)) {
    BenchApp();
    View.T.BoardW = S.BoardW = w;
    View.T.BoardH = S.BoardH = h;
    View.SetClientSize(1600, 1000);
    View.T.Zoom = zoom;
    View.CenterViewOn(w / 2, h / 2);
    S.Zoom = zoom;
    S.ActiveLayer = 1;
    S.GroundPlane1 = plane;
    S.GridVisible = true;
  }
  void Full() {
    Img.fill(Qt::gray);
    Painter.PaintImage(Img, View.T.Transform(), List, S, Img.rect());
  }
};

void BM_FullRepaint(benchmark::State &state) {
  TFixture f(int(state.range(0)), state.range(1) / 1000.0, state.range(2) != 0);
  f.Full();
  for (auto _ : state) {
    f.Full();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullRepaint)
    ->ArgNames({"objects", "zoom_x1000", "plane"})
    ->Args({20000, 100, 0})
    ->Args({20000, 100, 1})
    ->Args({20000, 300, 0})
    ->Args({20000, 300, 1})
    ->Args({5000, 100, 0})
    ->Args({5000, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One pad changes: its index entry is refiled and its rectangle (plus 5 pixels) repainted. The
// boards keep the density of 20,000 objects on 160 x 100 mm, so only the object count varies.
void BM_InvalidateOnePad(benchmark::State &state) {
  const double k = std::sqrt(state.range(0) / 20000.0);
  const int32_t w = int32_t(16000 * k), h = int32_t(10000 * k);
  TFixture f(int(state.range(0)), 0.3, state.range(1) != 0, w, h);
  f.Full();
  // A pad in the middle of the view.
  size_t pad = 0;
  while (f.List[pad]->Typ != okPad || std::abs(f.List[pad]->X - w / 2) > 2000 ||
         std::abs(f.List[pad]->Y + h / 2) > 1500)
    ++pad;
  const QTransform t = f.View.T.Transform();
  int step = 0;
  for (auto _ : state) {
    MoveObjekt(*f.List[pad], (step++ % 2) ? 10 : -10, 0);
    f.Painter.Index.Update(f.List, pad);
    const TRect b = ObjektBounds(*f.List[pad]);
    const QRect r = t.mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height()))
                        .toAlignedRect()
                        .adjusted(-5, -5, 5, 5);
    f.Painter.PaintImage(f.Img, t, f.List, f.S, r);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InvalidateOnePad)
    ->ArgNames({"objects", "plane"})
    ->Args({5000, 1})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({80000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same change reported as areas (the board view's document notices): the old and the new
// rectangle of the pad are reported and the new one repainted.
void BM_AreaNoticeOnePad(benchmark::State &state) {
  TFixture f(20000, 0.3, true);
  f.Full();
  size_t pad = 0;
  while (f.List[pad]->Typ != okPad || std::abs(f.List[pad]->X - 8000) > 2000 ||
         std::abs(f.List[pad]->Y + 5000) > 1500)
    ++pad;
  const QTransform t = f.View.T.Transform();
  int step = 0;
  for (auto _ : state) {
    const TRect before = ObjektBounds(*f.List[pad]);
    MoveObjekt(*f.List[pad], (step++ % 2) ? 10 : -10, 0);
    const TRect b = ObjektBounds(*f.List[pad]);
    f.Painter.Index.Refresh(before);
    f.Painter.Index.Refresh(b);
    const QRect r = t.mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height()))
                        .toAlignedRect()
                        .adjusted(-5, -5, 5, 5);
    f.Painter.PaintImage(f.Img, t, f.List, f.S, r);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AreaNoticeOnePad)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The index's share of that repaint: the sync before the paint and the query of the pad's
// rectangle, without the pixels (whose count depends on the pad's neighbourhood).
void BM_SyncAndQueryOnePad(benchmark::State &state) {
  const double k = std::sqrt(state.range(0) / 20000.0);
  const int32_t w = int32_t(16000 * k), h = int32_t(10000 * k);
  TFixture f(int(state.range(0)), 0.3, true, w, h);
  f.Full();
  size_t pad = 0;
  while (f.List[pad]->Typ != okPad || std::abs(f.List[pad]->X - w / 2) > 2000 ||
         std::abs(f.List[pad]->Y + h / 2) > 1500)
    ++pad;
  std::vector<uint32_t> found;
  int step = 0;
  for (auto _ : state) {
    MoveObjekt(*f.List[pad], (step++ % 2) ? 10 : -10, 0);
    f.Painter.Index.Update(f.List, pad);
    f.Painter.Index.Sync(f.List);
    TRect b = ObjektBounds(*f.List[pad]);
    f.Painter.Index.Query(TRect{b.Left - 20, b.Top - 20, b.Right + 20, b.Bottom + 20}, found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_SyncAndQueryOnePad)->Arg(20000)->Arg(80000)->Unit(benchmark::kMicrosecond);

void BM_IndexBuild(benchmark::State &state) {
  TFixture f(int(state.range(0)), 0.1, false);
  for (auto _ : state) {
    f.Painter.Index.Invalidate();
    f.Painter.Index.Sync(f.List);
  }
}
BENCHMARK(BM_IndexBuild)->Arg(20000)->Unit(benchmark::kMillisecond);
} // namespace
