// The design-rule check of a large generated board: 300 x 300 mm, 10,000 parts of six objects
// each (60,000 objects), with and without ground planes.

#include <benchmark/benchmark.h>

#include "model/Board.h"
#include "model/Objekt.h"
#include "routing/DesignRules.h"

namespace {

constexpr int kParts = 100; // per row and rows
constexpr int32_t kPitch = 298;
constexpr int32_t kFirst = 249; // centre of the first part from the board's edges

// Even rows: two-pin through-plated parts (two pads, their twins on side 1, a track on side 2
// to the next part's pad, a stub on side 1), the parts of a row forming one chain. Odd rows:
// four SMD pads joined in pairs by two tracks. The board is clean: the check finds nothing. Every
// tenth chain keeps clearance 0 and joins the ground plane; everything else keeps 0.2 mm.
void BuildLargeBoard(TDocument &doc, int planes) {
  InitDocument(doc);
  doc.Cur.Width = 30000;
  doc.Cur.Height = 30000;
  doc.Cur.GroundPlane2 = planes >= 1 ? 1 : 0;
  doc.Cur.GroundPlane1 = planes >= 2 ? 1 : 0;
  TObjektList &list = *doc.CurObjects;
  list.reserve(size_t(kParts) * kParts * 6);
  auto add = [&](std::unique_ptr<TObjekt> o, int32_t clearance) {
    o->Clearance = clearance;
    list.push_back(std::move(o));
    return list.back().get();
  };
  auto track = [&](uint8_t layer, int32_t width, TPoint a, TPoint b, int32_t clearance) {
    auto t = NewTrack(width, layer);
    AddPoint(*t, a);
    AddPoint(*t, b);
    add(std::move(t), clearance);
  };
  for (int r = 0; r < kParts; ++r)
    for (int c = 0; c < kParts; ++c) {
      const int32_t x = kFirst + c * kPitch, y = -kFirst - r * kPitch;
      if (r % 2 == 0) {
        const int32_t cl = r % 20 == 0 ? 0 : 20;
        for (int32_t dx : {-75, 75}) {
          TObjekt *pad = add(NewPad({x + dx, y}, 45, 20, 3, 1), cl);
          TObjekt *twin = add(NewPad({x + dx, y}, 45, 20, 1, 1), cl);
          pad->Partner = twin;
          twin->Partner = pad;
        }
        if (c + 1 < kParts)
          track(3, 25, {x + 75, y}, {x + kPitch - 75, y}, cl);
        else
          track(3, 25, {x + 75, y}, {x + 75, y - 100}, cl);
        track(1, 20, {x - 75, y}, {x - 75, y - 149}, cl);
      } else {
        for (int32_t dy : {-50, 50}) {
          add(NewSmdPad({x - 60, y + dy}, 50, 30, 3), 20);
          add(NewSmdPad({x + 60, y + dy}, 50, 30, 3), 20);
          track(3, 20, {x - 60, y + dy}, {x + 60, y + dy}, 20);
        }
      }
    }
}

void BM_CheckLargeBoard(benchmark::State &state) {
  TDocument doc;
  BuildLargeBoard(doc, int(state.range(0)));
  size_t found = 0;
  for (auto _ : state)
    found = CheckDesignRules(doc).size();
  state.counters["objects"] = double(doc.CurObjects->size());
  state.counters["violations"] = double(found);
  state.counters["threads"] = AvailableThreads();
}
BENCHMARK(BM_CheckLargeBoard)
    ->ArgName("planes")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace
