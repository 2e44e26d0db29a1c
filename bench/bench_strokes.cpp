// Stroke generation of a text and outline regions of the objects hit tests, the connectivity
// test and the router build by the thousand. Unions of many outlines: bench_region.

#include <benchmark/benchmark.h>

#include <string>

#include "model/Outline.h"
#include "model/StrokeFont.h"

namespace {

void BM_GenerateStrokes50(benchmark::State &state) {
  const std::string text = "Platorix 4.0 - Netzteil 12V/2A, R1..R47 & C3 (Rev.B) GND";
  for (auto _ : state) {
    TObjektList strokes;
    GenerateStrokes({1000, -2000}, text.substr(0, 50), 2.5, twNormal, tsNormal, strokes, 2, 40);
    benchmark::DoNotOptimize(strokes.data());
  }
  state.SetLabel("50 characters");
}
BENCHMARK(BM_GenerateStrokes50);

void BM_OutlineRegionTrack5(benchmark::State &state) {
  auto t = NewTrack(80, 1);
  for (TPoint p : {TPoint{0, 0}, TPoint{1000, 0}, TPoint{1500, -500}, TPoint{1500, -2000},
                   TPoint{3000, -2000}})
    AddPoint(*t, p);
  for (auto _ : state) {
    TRegion g = OutlineRegion(*t);
    benchmark::DoNotOptimize(g.Contours().data());
  }
}
BENCHMARK(BM_OutlineRegionTrack5);

// The hit test's question: does a small square near a track edge share area with it.
void BM_TrackIntersectsRect(benchmark::State &state) {
  auto t = NewTrack(80, 1);
  for (TPoint p : {TPoint{0, 0}, TPoint{1000, 0}, TPoint{1500, -500}, TPoint{1500, -2000},
                   TPoint{3000, -2000}})
    AddPoint(*t, p);
  const TRegion g = OutlineRegion(*t);
  const TRect probe{480, 30, 520, 70};
  for (auto _ : state)
    benchmark::DoNotOptimize(g.IntersectsRect(probe));
}
BENCHMARK(BM_TrackIntersectsRect);

void BM_OutlineRegionPad(benchmark::State &state) {
  auto pad = NewPad({1000, -1000}, 90, 40, 1, static_cast<uint8_t>(state.range(0)));
  for (auto _ : state) {
    TRegion g = OutlineRegion(*pad);
    benchmark::DoNotOptimize(g.Contours().data());
  }
}
BENCHMARK(BM_OutlineRegionPad)->Arg(1)->Arg(4);

void BM_OutlineRegionArc(benchmark::State &state) {
  auto ring = NewCircle({0, 0}, 340, 260, 0, 1);
  ring->Angle = 30, ring->Dim3 = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TRegion g = OutlineRegion(*ring);
    benchmark::DoNotOptimize(g.Contours().data());
  }
}
BENCHMARK(BM_OutlineRegionArc)->Arg(30)->Arg(250); // full ring, arc

void BM_OutlineRegionText(benchmark::State &state) {
  auto text = NewText({0, 0}, "IC12 74HC595", false, false, 2, 0, tsNormal, twNormal, 250);
  GenerateTextStrokes(*text, 40);
  for (auto _ : state) {
    TRegion g = OutlineRegion(*text);
    benchmark::DoNotOptimize(g.Contours().data());
  }
}
BENCHMARK(BM_OutlineRegionText);

} // namespace
