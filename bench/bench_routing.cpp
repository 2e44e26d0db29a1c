// Connectivity test, clearing realised connections and the autorouter on generated boards.

#include <benchmark/benchmark.h>

#include <random>

#include "model/Common.h"
#include "routing/Autorouter.h"
#include "routing/Connections.h"
#include "routing/Connectivity.h"

namespace {

constexpr int32_t kPitch = 250;
constexpr int kSide = 100; // pads per row and rows

TPoint GridPad(int row, int col) { return TPoint{500 + col * kPitch, -500 - row * kPitch}; }

// 100 x 100 pads on copper 2. With joined = true, every row is one chain of tracks and the
// first column links the rows: one net of about 20,000 objects. Otherwise rows break into
// chains of five pads: 2,000 nets of nine objects.
void BuildGridBoard(TDocument &doc, bool joined) {
  InitDocument(doc);
  doc.Cur.Width = 27000;
  doc.Cur.Height = 27000;
  doc.Cur.ActiveLayer = 3;
  TObjektList &list = *doc.CurObjects;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      list.push_back(NewPad(GridPad(r, c), 70, 30, 3, 1));
  auto track = [&](TPoint a, TPoint b) {
    auto t = NewTrack(30, 3);
    AddPoint(*t, a);
    AddPoint(*t, b);
    t->Clearance = 40;
    list.push_back(std::move(t));
  };
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c + 1 < kSide; ++c)
      if (joined || c % 5 != 4)
        track(GridPad(r, c), GridPad(r, c + 1));
  if (joined)
    for (int r = 0; r + 1 < kSide; ++r)
      track(GridPad(r, 0), GridPad(r + 1, 0));
}

void BM_FloodOneLargeNet(benchmark::State &state) {
  TDocument doc;
  BuildGridBoard(doc, true);
  size_t marked = 0;
  for (auto _ : state)
    marked = TestConnectivityAt(doc, GridPad(50, 50)).size();
  state.counters["objects"] = double(doc.CurObjects->size());
  state.counters["marked"] = double(marked);
}
BENCHMARK(BM_FloodOneLargeNet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ClickAmongSmallNets(benchmark::State &state) {
  TDocument doc;
  BuildGridBoard(doc, false);
  size_t marked = 0;
  int k = 0;
  for (auto _ : state) {
    marked = TestConnectivityAt(doc, GridPad(k % kSide, (k * 7) % kSide)).size();
    ++k;
  }
  state.counters["objects"] = double(doc.CurObjects->size());
  state.counters["marked"] = double(marked);
}
BENCHMARK(BM_ClickAmongSmallNets)->Unit(benchmark::kMillisecond);

// 500 connections over the small-net board: half inside a chain (realised), half across.
void BM_ClearConnections(benchmark::State &state) {
  TDocument doc;
  BuildGridBoard(doc, false);
  TObjektList &list = *doc.CurObjects;
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> row(0, kSide - 1), chain(0, kSide / 5 - 1), in(0, 4);
  for (int k = 0; k < 500; ++k) {
    const int r = row(rng), c = chain(rng) * 5;
    TObjekt &a = *list[size_t(r * kSide + c + in(rng))];
    TObjekt &b = k % 2 ? *list[size_t(r * kSide + c + (in(rng) + 1) % 5)]
                       : *list[size_t(row(rng) * kSide + chain(rng) * 5 + in(rng))];
    if (&a == &b ||
        std::find(a.Connections.begin(), a.Connections.end(), &b) != a.Connections.end())
      continue;
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
  }
  int removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (CanUndo(doc))
      Undo(doc);
    state.ResumeTiming();
    removed = ClearRealisedConnections(doc).Removed / 2;
  }
  state.counters["removed"] = removed;
}
BENCHMARK(BM_ClearConnections)->Unit(benchmark::kMillisecond);

// A 160 x 100 mm board with 2,000 foreign obstacles and one connection across it.
void BuildRouteBoard(TDocument &doc) {
  InitDocument(doc);
  doc.Cur.Width = 16000;
  doc.Cur.Height = 10000;
  doc.Cur.ActiveLayer = 3;
  TObjektList &list = *doc.CurObjects;
  list.push_back(NewPad({300, -5117}, 80, 30, 3, 1));
  list.push_back(NewPad({15700, -5117}, 80, 30, 3, 1));
  list[0]->Connections.push_back(list[1].get());
  list[1]->Connections.push_back(list[0].get());
  list[0]->Selected = 1;
  list[1]->Selected = 1;
  // A jittered lattice of 50 x 40 obstacles, so that ways exist but wind between them.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> jitter(-40, 40), kind(0, 3), len(-120, 120);
  for (int k = 0; k < 2000; ++k) {
    const TPoint p{800 + (k % 50) * 292 + jitter(rng), -300 - (k / 50) * 235 + jitter(rng)};
    std::unique_ptr<TObjekt> o;
    switch (kind(rng)) {
    case 0:
      o = NewPad(p, 45, 20, 3, uint8_t(1 + k % 3));
      break;
    case 1:
      o = NewSmdPad(p, 80, 50, 3);
      break;
    case 2:
      o = NewPad(p, 90, 35, 1, 1); // other side: only its drill blocks
      break;
    default:
      o = NewTrack(25, 3);
      AddPoint(*o, p);
      AddPoint(*o, {p.X + len(rng), p.Y + len(rng)});
      break;
    }
    o->Clearance = 40;
    list.push_back(std::move(o));
  }
}

void BM_RouteAcrossBoard(benchmark::State &state) {
  TDocument doc;
  BuildRouteBoard(doc);
  TRouteParams params;
  params.Width = 40;
  params.Distance = 20;
  TRouteResult last;
  for (auto _ : state) {
    state.PauseTiming();
    if (CanUndo(doc))
      Undo(doc);
    (*doc.CurObjects)[0]->Selected = 1;
    (*doc.CurObjects)[1]->Selected = 1;
    // The router takes no undo step itself; the one taken here lets the next round start over.
    TakeSnapshot(doc);
    state.ResumeTiming();
    last = RouteConnection(doc, params);
  }
  state.counters["ok"] = last.Outcome == roSuccessful ? 1 : 0;
  state.counters["nets_ms"] = last.Stats.NetsMs;
  state.counters["obstacles_ms"] = last.Stats.ObstaclesMs;
  state.counters["wave_ms"] = last.Stats.WaveMs;
  state.counters["trace_check_ms"] = last.Stats.TraceMs;
  state.counters["total_ms"] = last.Stats.TotalMs;
  state.counters["stages"] = last.Stats.Stages;
  state.counters["passes"] = last.Stats.Passes;
  state.counters["obstacles"] = last.Stats.Obstacles;
}
BENCHMARK(BM_RouteAcrossBoard)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The largest grid: a 300 x 300 mm board with the smallest cells (0.4 mm), a connection from
// corner to corner around a long wall, and a walled-in target that the wave can never reach.
void BuildLargeBoard(TDocument &doc, bool walled) {
  InitDocument(doc);
  doc.Cur.Width = 30000;
  doc.Cur.Height = 30000;
  doc.Cur.ActiveLayer = 3;
  TObjektList &list = *doc.CurObjects;
  list.push_back(NewPad({1000, -1000}, 60, 20, 3, 1));
  list.push_back(NewPad({29000, -29000}, 60, 20, 3, 1));
  list[0]->Connections.push_back(list[1].get());
  list[1]->Connections.push_back(list[0].get());
  auto wall = NewTrack(50, 3);
  AddPoint(*wall, {500, -15000});
  AddPoint(*wall, {28000, -15000});
  list.push_back(std::move(wall));
  if (walled)
    list.push_back(NewCircle({29000, -29000}, 400, 300, 0, 3));
  for (auto &o : list)
    o->Clearance = 40;
}

void BM_RouteLargeBoard(benchmark::State &state) {
  TDocument doc;
  BuildLargeBoard(doc, state.range(0) != 0);
  TRouteParams params;
  params.Width = 10;
  params.Distance = 10;
  TRouteResult last;
  for (auto _ : state) {
    state.PauseTiming();
    if (CanUndo(doc))
      Undo(doc);
    (*doc.CurObjects)[0]->Selected = 1;
    (*doc.CurObjects)[1]->Selected = 1;
    // The router takes no undo step itself; the one taken here lets the next round start over.
    TakeSnapshot(doc);
    state.ResumeTiming();
    last = RouteConnection(doc, params);
  }
  state.counters["ok"] = last.Outcome == roSuccessful ? 1 : 0;
  state.counters["wave_ms"] = last.Stats.WaveMs;
  state.counters["obstacles_ms"] = last.Stats.ObstaclesMs;
  state.counters["stages"] = last.Stats.Stages;
  state.counters["passes"] = last.Stats.Passes;
}
BENCHMARK(BM_RouteLargeBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
