// Picture files of a 160 x 100 mm board with 20,000 objects: the 600 dpi colour bitmap and GIF
// (drawing and encoding) and the enhanced metafile.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <random>

#include "model/Geometry.h"
#include "view/PictureFiles.h"

namespace {
QGuiApplication &App() {
  static int argc = 1;
  static char name[] = "bench_picture_files";
  static char *argv[] = {name, nullptr};
  if (!getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(argc, argv);
  return app;
}

// Tracks of two to four points, pads, SMD pads and rings over the board, all four layers.
const TObjektList &Board() {
  static const TObjektList list = [] {
    std::mt19937 rng(42);
    constexpr int32_t w = 16000, h = 10000;
    auto x = [&] { return int32_t(rng() % uint32_t(w - 400)) + 200; };
    auto y = [&] { return -int32_t(rng() % uint32_t(h - 400)) - 200; };
    TObjektList l;
    for (int i = 0; i < 20000; ++i) {
      const int kind = int(rng() % 10);
      const uint8_t layer = uint8_t(1 + rng() % 4);
      const uint8_t copper = (rng() % 2) ? 1 : 3;
      std::unique_ptr<TObjekt> o;
      if (kind < 5) {
        o = NewTrack(int32_t(20 + rng() % 60), kind < 4 ? copper : layer);
        TPoint p{x(), y()};
        for (int k = 0, n = 2 + int(rng() % 3); k < n; ++k) {
          o->Points.push_back(p);
          p.X = std::clamp<int32_t>(p.X + int32_t(rng() % 800) - 400, 0, w);
          p.Y = std::clamp<int32_t>(p.Y + int32_t(rng() % 800) - 400, -h, 0);
        }
      } else if (kind < 8) {
        o = NewPad({x(), y()}, 60 + int32_t(rng() % 40), 30, copper, uint8_t(1 + rng() % 9));
      } else if (kind == 8) {
        o = NewSmdPad({x(), y()}, 100, 60, copper);
      } else {
        o = NewCircle({x(), y()}, 150, 120, 1, layer);
        o->Dim3 = int32_t(rng() % 360);
      }
      o->Clearance = 40;
      l.push_back(std::move(o));
    }
    return l;
  }();
  return list;
}

TBoardPaintSettings Settings() {
  TBoardPaintSettings s;
  s.BoardW = 16000;
  s.BoardH = 10000;
  s.ActiveLayer = 1;
  return s;
}

void BM_ColourBitmap600Dpi(benchmark::State &state) {
  App();
  const TObjektList &list = Board();
  for (auto _ : state) {
    const QImage img = RenderBoardPicture(list, Settings(), BuiltInScheme(), 600, false);
    benchmark::DoNotOptimize(EncodeBmp(img, false, 600));
  }
}
BENCHMARK(BM_ColourBitmap600Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Gif600Dpi(benchmark::State &state) {
  App();
  const TObjektList &list = Board();
  for (auto _ : state) {
    const QImage img = RenderBoardPicture(list, Settings(), BuiltInScheme(), 600, false);
    benchmark::DoNotOptimize(EncodeGif(img));
  }
}
BENCHMARK(BM_Gif600Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Metafile(benchmark::State &state) {
  App();
  const TObjektList &list = Board();
  for (auto _ : state)
    benchmark::DoNotOptimize(BoardEmf(list, Settings(), BuiltInScheme()));
}
BENCHMARK(BM_Metafile)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
