// Unions of many outlines: the copper of a generated board (track segments, pads, SMD pads and
// text strokes at a board's density), the clearance outlines of the dense board the view
// benchmarks paint, a dense tangle of track segments, and outlines piled up in one spot.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/Outline.h"
#include "model/Region.h"
#include "model/StrokeFont.h"

namespace {

// The outlines of a board's copper side, one region per track segment, pad, SMD pad and text
// stroke segment, n of them. The board grows with n so that the density stays that of a
// 160 x 100 mm board with 20,000 outlines.
std::vector<TRegion> BoardOutlines(int n) {
  std::vector<TRegion> parts;
  parts.reserve(size_t(n));
  const double scale = std::sqrt(n / 20000.0);
  const int32_t w = int32_t(16000 * scale), h = int32_t(10000 * scale);
  std::mt19937 rng(4711);
  auto coord = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  const int32_t widths[] = {20, 30, 40, 60, 80, 120};
  auto add = [&parts, n](TRegion g) {
    if (int(parts.size()) < n)
      parts.push_back(std::move(g));
  };
  auto addSegments = [&add](const TObjekt &t) {
    for (size_t s = 0; s + 1 < t.Points.size(); ++s) {
      const auto o = SegmentOutline(t, t.Points[s], t.Points[s + 1]);
      add(TRegion::FromPolygon(std::vector<TPoint>(o.begin(), o.end())));
    }
  };
  for (int i = 0; int(parts.size()) < n; ++i) {
    switch (i % 8) {
    case 0:
    case 1:
    case 2: { // a track of five segments in random directions
      auto t = NewTrack(widths[i % 6], 1);
      TPoint p{coord(200, w - 200), coord(-h + 200, -200)};
      AddPoint(*t, p);
      for (int s = 0; s < 5; ++s) {
        p.X = std::clamp(p.X + coord(-500, 500), 0, w);
        p.Y = std::clamp(p.Y + coord(-500, 500), -h, 0);
        AddPoint(*t, p);
      }
      addSegments(*t);
      break;
    }
    case 3:
    case 4:
    case 5: {
      auto pad = NewPad({coord(200, w - 200), coord(-h + 200, -200)}, 50 + 10 * (i % 5), 25, 1,
                        uint8_t(1 + i % 9));
      add(OutlineRegion(*pad));
      break;
    }
    case 6: {
      auto smd = NewSmdPad({coord(200, w - 200), coord(-h + 200, -200)}, 150, 60, 1);
      add(OutlineRegion(*smd));
      break;
    }
    default: {
      auto text = NewText({coord(200, w - 1000), coord(-h + 300, -300)},
                          "R" + std::to_string(i % 1000 + 1), false, false, 1, i % 4, 1, 1, 150);
      GenerateTextStrokes(*text, 40);
      for (const auto &stroke : text->Strokes)
        if (stroke)
          addSegments(*stroke);
      break;
    }
    }
  }
  return parts;
}

// Overlapping track segments over a 200 x 200 mm square (a dense layer).
std::vector<TRegion> DenseSegments(int n) {
  std::vector<TRegion> parts;
  auto t = NewTrack(60, 1);
  for (int i = 0; i < n; ++i) {
    const int32_t x = (i * 7919) % 20000, y = -((i * 104729) % 20000);
    const auto s = SegmentOutline(*t, {x, y}, {x + 800 - (i % 3) * 800, y - 600 + (i % 5) * 300});
    parts.push_back(TRegion::FromPolygon(std::vector<TPoint>(s.begin(), s.end())));
  }
  return parts;
}

// Pads and segments piled up in one 3 x 3 mm spot, all overlapping one another.
std::vector<TRegion> PiledUp(int n) {
  std::vector<TRegion> parts;
  std::mt19937 rng(815);
  auto coord = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  auto t = NewTrack(40, 1);
  for (int i = 0; i < n; ++i) {
    if (i % 2) {
      auto pad = NewPad({coord(-100, 100), coord(-100, 100)}, 60, 25, 1, uint8_t(1 + i % 9));
      parts.push_back(OutlineRegion(*pad));
    } else {
      const auto s = SegmentOutline(*t, {coord(-150, 150), coord(-150, 150)},
                                    {coord(-150, 150), coord(-150, 150)});
      parts.push_back(TRegion::FromPolygon(std::vector<TPoint>(s.begin(), s.end())));
    }
  }
  return parts;
}

void RunUniteAll(benchmark::State &state, const std::vector<TRegion> &parts) {
  size_t points = 0, largest = 0;
  for (auto _ : state) {
    TRegion g = TRegion::UniteAll(parts);
    benchmark::DoNotOptimize(g.Contours().data());
    points = largest = 0;
    for (const auto &c : g.Contours()) {
      points += c.size();
      largest = std::max(largest, c.size());
    }
  }
  state.counters["result_points"] = double(points);
  state.counters["largest_contour"] = double(largest);
}

void BM_UniteAllBoard(benchmark::State &state) {
  RunUniteAll(state, BoardOutlines(int(state.range(0))));
}
BENCHMARK(BM_UniteAllBoard)
    ->UseRealTime()
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// Every object of the dense board (tracks, pads, SMD pads, rings on all layers) as its outline
// grown by its clearance: the area a ground plane leaves free around them.
void BM_UniteAllClearances(benchmark::State &state) {
  const TObjektList list = MakeDenseBoard(int(state.range(0)), 16000, 10000);
  std::vector<TRegion> parts;
  parts.reserve(list.size());
  for (const auto &o : list)
    parts.push_back(OutlineRegion(*o).Grown(o->Clearance));
  RunUniteAll(state, parts);
}
BENCHMARK(BM_UniteAllClearances)->UseRealTime()->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UniteAllDense(benchmark::State &state) {
  RunUniteAll(state, DenseSegments(int(state.range(0))));
}
BENCHMARK(BM_UniteAllDense)->UseRealTime()->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UniteAllPiledUp(benchmark::State &state) {
  RunUniteAll(state, PiledUp(int(state.range(0))));
}
BENCHMARK(BM_UniteAllPiledUp)->UseRealTime()->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same parts united one after another, for comparison.
void BM_UniteChained(benchmark::State &state) {
  const auto parts = DenseSegments(int(state.range(0)));
  for (auto _ : state) {
    TRegion g;
    for (const auto &p : parts)
      g.Unite(p);
    benchmark::DoNotOptimize(g.Contours().data());
  }
}
BENCHMARK(BM_UniteChained)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
