// Edit commands on a large selection, each as the window runs it: one undo step (a snapshot of
// the whole board), then the command. The board holds tracks of five points, through-hole pads
// (some through-plated, some joined by rubberband connections), SMD pads, rings and stroke texts,
// partly in groups; the first argument is the number of selected objects, the second the number
// of objects on the board.

#include <benchmark/benchmark.h>

#include "editing/TransformCommands.h"
#include "editing/UndoStep.h"
#include "model/Board.h"
#include "model/Common.h"

namespace {

void FillBoard(TObjektList &list, int count, int selected) {
  list.clear();
  TObjekt *previousPad = nullptr;
  for (int i = 0; static_cast<int>(list.size()) < count; ++i) {
    const int32_t x = (i * 37) % 30000, y = -((i * 53) % 30000);
    const int32_t group = i % 7 == 0 ? 1 + i % 400 : 0;
    const size_t first = list.size();
    switch (i % 6) {
    case 0:
    case 1: {
      auto t = NewTrack(30 + i % 4 * 10, i % 2 ? 1 : 3);
      const TPoint legs[4] = {{300, 0}, {150, -150}, {0, -300}, {150, -150}};
      TPoint p{x, y};
      AddPoint(*t, p);
      for (int k = 0; k < 4; ++k) {
        p = {p.X + legs[(k + i) % 4].X, p.Y + legs[(k + i) % 4].Y};
        AddPoint(*t, p);
      }
      list.push_back(std::move(t));
      break;
    }
    case 2: {
      auto p = NewPad({x, y}, 80, 40, 1, static_cast<uint8_t>(1 + i % 9));
      if (previousPad && i % 3 == 0) {
        p->Connections.push_back(previousPad);
        previousPad->Connections.push_back(p.get());
      }
      previousPad = p.get();
      TObjekt *pad = p.get();
      list.push_back(std::move(p));
      if (i % 4 == 0 && static_cast<int>(list.size()) < count) {
        auto twin = NewPad({x, y}, 80, 40, 3, pad->PadForm);
        twin->Partner = pad;
        pad->Partner = twin.get();
        list.push_back(std::move(twin));
      }
      break;
    }
    case 3:
      list.push_back(NewSmdPad({x, y}, 150, 60, 1));
      break;
    case 4:
      if (i % 5 == 0) {
        auto r = NewCircle({x, y}, 200, 150, 1, 2);
        r->Dim3 = i % 10 ? 0 : 270;
        list.push_back(std::move(r));
        break;
      }
      [[fallthrough]];
    default: {
      auto t = NewText({x, y}, "R12", false, false, 2, 0, 1, 1, 200);
      for (int k = 0; k < 8; ++k) {
        auto stroke = NewTrack(20, 2);
        AddPoint(*stroke, {x + k * 60, y});
        AddPoint(*stroke, {x + k * 60 + 30, y + 200});
        AddPoint(*stroke, {x + k * 60 + 50, y + 100});
        t->Strokes.push_back(std::move(stroke));
      }
      list.push_back(std::move(t));
      break;
    }
    }
    for (size_t k = first; k < list.size(); ++k) {
      list[k]->Clearance = 40;
      if (group)
        AddGroup(*list[k], group);
    }
  }
  // The first objects are selected, a through-plated pair always as a whole.
  for (size_t k = 0; k < list.size(); ++k)
    list[k]->Selected = static_cast<int>(k) < selected ? 1 : 0;
  for (auto &o : list)
    if (o->Partner && o->Selected)
      o->Partner->Selected = 1;
}

struct TBenchBoard {
  TDocument Doc;
  TBenchBoard(int selected, int count) {
    InitDocument(Doc);
    Doc.Cur.Width = 30000;
    Doc.Cur.Height = 30000;
    FillBoard(Doc.Objects(), count, selected);
  }
};

template <class Command> void RunCommand(benchmark::State &state, Command command) {
  TBenchBoard b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int n = 0;
  for (auto _ : state) {
    TUndoStep step(b.Doc);
    step.Take();
    TEditResult r = command(b.Doc, n++);
    benchmark::DoNotOptimize(r);
  }
}

void BM_Rotate(benchmark::State &state) {
  RunCommand(state, [](TDocument &d, int) { return RotateSelection(d); });
}
void BM_MirrorH(benchmark::State &state) {
  RunCommand(state, [](TDocument &d, int) { return MirrorSelectionH(d); });
}
void BM_MirrorV(benchmark::State &state) {
  RunCommand(state, [](TDocument &d, int) { return MirrorSelectionV(d); });
}
// Left and right in turn, so every step moves the objects.
void BM_Align(benchmark::State &state) {
  RunCommand(state,
             [](TDocument &d, int n) { return AlignSelection(d, n % 2 ? aeRight : aeLeft); });
}
void BM_AlignCentre(benchmark::State &state) {
  RunCommand(state,
             [](TDocument &d, int n) { return AlignSelection(d, n % 2 ? aeCentreV : aeCentreH); });
}

// The grid changes every step, so every step moves the objects.
void BM_SnapToGrid(benchmark::State &state) {
  RunCommand(state, [](TDocument &d, int n) {
    d.Cur.Grid = n % 2 ? 254 : 127.5;
    return SnapSelectionToGrid(d);
  });
}
void BM_Nudge(benchmark::State &state) {
  RunCommand(state, [](TDocument &d, int n) {
    return NudgeSelection(d, n % 2 ? ndLeft : ndRight, false);
  });
}

void Sizes(benchmark::internal::Benchmark *b) {
  b->Args({5000, 5000})->Args({5000, 20000})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Rotate)->Apply(Sizes);
BENCHMARK(BM_MirrorH)->Apply(Sizes);
BENCHMARK(BM_MirrorV)->Apply(Sizes);
BENCHMARK(BM_Align)->Apply(Sizes);
BENCHMARK(BM_AlignCentre)->Apply(Sizes);
BENCHMARK(BM_SnapToGrid)->Apply(Sizes);
BENCHMARK(BM_Nudge)->Apply(Sizes);
