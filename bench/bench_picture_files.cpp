// Picture files of a 160 x 100 mm board with 20,000 objects: the 600 dpi colour bitmap and GIF
// (drawing and encoding) and the enhanced metafile.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <random>

#include "BenchSupport.h"
#include "model/Geometry.h"
#include "view/PictureFiles.h"

namespace {

const TObjektList &Board() {
  static const TObjektList list = MakeDenseBoard(20000, 16000, 10000);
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
  BenchApp();
  const TObjektList &list = Board();
  for (auto _ : state) {
    const QImage img = RenderBoardPicture(list, Settings(), BuiltInScheme(), 600, false);
    benchmark::DoNotOptimize(EncodeBmp(img, false, 600));
  }
}
BENCHMARK(BM_ColourBitmap600Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Gif600Dpi(benchmark::State &state) {
  BenchApp();
  const TObjektList &list = Board();
  for (auto _ : state) {
    const QImage img = RenderBoardPicture(list, Settings(), BuiltInScheme(), 600, false);
    benchmark::DoNotOptimize(EncodeGif(img));
  }
}
BENCHMARK(BM_Gif600Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Metafile(benchmark::State &state) {
  BenchApp();
  const TObjektList &list = Board();
  for (auto _ : state)
    benchmark::DoNotOptimize(BoardEmf(list, Settings(), BuiltInScheme()));
}
BENCHMARK(BM_Metafile)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
