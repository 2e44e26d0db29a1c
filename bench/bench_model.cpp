// Undo snapshots and extents on a board of 20,000 objects: tracks of five points, through-hole
// pads (some through-plated, some joined by rubberband connections), SMD pads and stroke texts.

#include <benchmark/benchmark.h>

#include "model/Board.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {

constexpr int kObjects = 20000;

void FillBoard(TObjektList &list) {
  list.clear();
  TObjekt *previousPad = nullptr;
  for (int i = 0; static_cast<int>(list.size()) < kObjects; ++i) {
    const int32_t x = (i * 37) % 30000, y = -((i * 53) % 30000);
    switch (i % 5) {
    case 0:
    case 1: {
      // As the track tool lays them with its bend modes: straight and 45-degree legs, and now
      // and then a free direction.
      auto t = NewTrack(30 + i % 4 * 10, i % 2 ? 1 : 3);
      const TPoint legs[4] = {{300, 0}, {150, -150}, {0, -300}, {i % 3 ? 150 : 170, -150}};
      TPoint p{x, y};
      AddPoint(*t, p);
      for (int k = 0; k < 4; ++k) {
        p = {p.X + legs[(k + i) % 4].X, p.Y + legs[(k + i) % 4].Y};
        AddPoint(*t, p);
      }
      t->Clearance = 40;
      list.push_back(std::move(t));
      break;
    }
    case 2: {
      auto p = NewPad({x, y}, 80, 40, 1, static_cast<uint8_t>(1 + i % 9));
      p->Clearance = 40;
      if (previousPad && i % 3 == 0) {
        p->Connections.push_back(previousPad);
        previousPad->Connections.push_back(p.get());
      }
      previousPad = p.get();
      if (i % 4 == 0 && static_cast<int>(list.size()) + 2 <= kObjects) {
        auto twin = NewPad({x, y}, 80, 40, 3, p->PadForm);
        twin->Partner = p.get();
        p->Partner = twin.get();
        list.push_back(std::move(p));
        list.push_back(std::move(twin));
      } else {
        list.push_back(std::move(p));
      }
      break;
    }
    case 3: {
      auto s = NewSmdPad({x, y}, 150, 60, 1);
      s->Clearance = 30;
      list.push_back(std::move(s));
      break;
    }
    default: {
      auto t = NewText({x, y}, "R12", false, false, 2, 0, 1, 1, 200);
      for (int k = 0; k < 8; ++k) {
        auto stroke = NewTrack(20, 2);
        AddPoint(*stroke, {x + k * 60, y});
        AddPoint(*stroke, {x + k * 60 + 30, y + 200});
        AddPoint(*stroke, {x + k * 60 + 50, y + 100});
        t->Strokes.push_back(std::move(stroke));
      }
      AddGroup(*t, 1 + i % 50);
      list.push_back(std::move(t));
      break;
    }
    }
  }
}

struct TBenchBoard {
  TDocument Doc;
  TBenchBoard() {
    InitDocument(Doc);
    FillBoard(Doc.Objects());
  }
};

void BM_TakeSnapshot(benchmark::State &state) {
  TBenchBoard b;
  // Fill the stack first so every measured snapshot also disposes the oldest one.
  for (int i = 0; i < kMaxUndoSnapshots; ++i)
    TakeSnapshot(b.Doc);
  for (auto _ : state) {
    TakeSnapshot(b.Doc);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Undo(benchmark::State &state) {
  TBenchBoard b;
  for (auto _ : state) {
    state.PauseTiming();
    TakeSnapshot(b.Doc);
    state.ResumeTiming();
    Undo(b.Doc);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ObjectsExtent(benchmark::State &state) {
  TBenchBoard b;
  for (auto _ : state)
    benchmark::DoNotOptimize(ObjectsExtent(b.Doc.Objects()));
}
BENCHMARK(BM_ObjectsExtent)->Unit(benchmark::kMillisecond);

void BM_SelectionExtent(benchmark::State &state) {
  TBenchBoard b;
  for (auto &o : b.Doc.Objects())
    o->Selected = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(SelectionExtent(b.Doc));
}
BENCHMARK(BM_SelectionExtent)->Unit(benchmark::kMillisecond);

} // namespace
