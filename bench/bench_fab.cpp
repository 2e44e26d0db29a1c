// The fabrication package of a 300 x 300 mm board of 10,000 parts (about 60,000 objects):
// building every file, packing the zip and saving it, without and with a ground plane on the
// bottom side; and the whole platorix-cli fab command as a user runs it.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <string>

#include "files/LayoutFile.h"
#include "model/Common.h"
#include "model/StrokeFont.h"
#include "output/FabPackage.h"
#include "output/ZipArchive.h"

namespace {
struct TBenchBoard {
  TBoardSettings Settings;
  TObjektList Objects;
};

// 100 x 100 parts at a 3 mm pitch. Even parts are through-hole: two plated pads (a pad on each
// copper side, twinned), a silkscreen frame and a bottom track to the next part. Odd parts are
// SMD: two top pads, a top track between them, a via and a silkscreen frame. Every hundredth part
// has a label on the bottom silkscreen.
TBenchBoard BuildBoard(bool groundPlane) {
  TBenchBoard b;
  b.Settings.Width = 30000;
  b.Settings.Height = 30000;
  b.Settings.GroundPlane1 = groundPlane ? 1 : 0;
  TObjektList &l = b.Objects;
  auto add = [&l](std::unique_ptr<TObjekt> o) -> TObjekt & {
    o->Clearance = 30;
    l.push_back(std::move(o));
    return *l.back();
  };
  auto plated = [&](TPoint p, int32_t r, int32_t h, uint8_t shape) {
    TObjekt &a = add(NewPad(p, r, h, 1, shape));
    TObjekt &c = add(NewPad(p, r, h, 3, shape));
    a.Partner = &c;
    c.Partner = &a;
  };
  auto track = [&](uint8_t layer, int32_t width, std::initializer_list<TPoint> pts) {
    auto t = NewTrack(width, layer);
    for (TPoint p : pts)
      AddPoint(*t, p);
    add(std::move(t));
  };
  for (int k = 0; k < 10000; ++k) {
    const int32_t x = 150 + (k % 100) * 300, y = -150 - (k / 100) * 300;
    if (k % 2 == 0) {
      plated({x - 100, y}, 60, 30, uint8_t(1 + k % 9));
      plated({x + 100, y}, 60, 30, uint8_t(1 + (k + 4) % 9));
      track(1, 30, {{x + 100, y}, {x + 150, y + 50}, {x + 200, y + 50}});
    } else {
      add(NewSmdPad({x - 80, y}, 60, 80, 3));
      add(NewSmdPad({x + 80, y}, 60, 80, 3));
      track(3, 25, {{x - 80, y}, {x, y - 60}, {x + 80, y}});
      plated({x, y - 110}, 40, 20, 1);
    }
    track(2, 15,
          {{x - 140, y - 90},
           {x + 140, y - 90},
           {x + 140, y + 90},
           {x - 140, y + 90},
           {x - 140, y - 90}});
    if (k % 100 == 0) {
      TObjekt &text = add(NewText({x, y}, "U" + std::to_string(k), false, true, 4, 0, 1, 1, 100));
      GenerateTextStrokes(text, 15);
    }
  }
  return b;
}

const TBenchBoard &Board(bool groundPlane) {
  static const TBenchBoard plain = BuildBoard(false), plane = BuildBoard(true);
  return groundPlane ? plane : plain;
}

TFabOptions Options() {
  TFabOptions o;
  o.X2 = true;
  o.When = TAttributeTime{1798130750, 0};
  return o;
}

// Every file built (in parallel), packed and saved atomically.
void BM_FabPackage(benchmark::State &state) {
  const TBenchBoard &b = Board(state.range(0) != 0);
  const TFabOptions o = Options();
  const std::string zip = QDir::tempPath().toStdString() + "/platorix_bench_fab.zip";
  size_t bytes = 0, files = 0;
  for (auto _ : state) {
    const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "bench", o);
    SaveFabZip(zip, p, o);
    files = p.Files.size();
    bytes = 0;
    for (const auto &f : p.Files)
      bytes += f.Bytes.size();
  }
  state.counters["objects"] = double(b.Objects.size());
  state.counters["files"] = double(files);
  state.counters["text_MB"] = double(bytes) / 1e6;
  state.counters["zip_MB"] = double(QFileInfo(QString::fromStdString(zip)).size()) / 1e6;
}
BENCHMARK(BM_FabPackage)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("plane")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parts on their own: the files (in parallel) and the archive of them.
void BM_FabFilesOnly(benchmark::State &state) {
  const TBenchBoard &b = Board(state.range(0) != 0);
  const TFabOptions o = Options();
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildFabPackage(b.Settings, b.Objects, "bench", o));
}
BENCHMARK(BM_FabFilesOnly)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("plane")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FabZipOnly(benchmark::State &state) {
  const TBenchBoard &b = Board(false);
  const TFabOptions o = Options();
  const TFabPackage p = BuildFabPackage(b.Settings, b.Objects, "bench", o);
  std::vector<TZipEntry> entries;
  for (const auto &f : p.Files)
    entries.push_back(TZipEntry{f.Name, f.Bytes});
  for (auto _ : state)
    benchmark::DoNotOptimize(ZipArchiveBytes(entries, o.When.UnixTime));
}
BENCHMARK(BM_FabZipOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The command as a user runs it: read the layout, build, pack and save.
void BM_FabCliCommand(benchmark::State &state) {
  const std::string lay = QDir::tempPath().toStdString() + "/platorix_bench_fab.lay";
  const std::string zip = QDir::tempPath().toStdString() + "/platorix_bench_fab_cli.zip";
  {
    TDocument doc;
    InitDocument(doc);
    TBenchBoard b = BuildBoard(state.range(0) != 0);
    doc.Cur = b.Settings;
    CopyList(doc.Objects(), b.Objects);
    WriteLayout(doc, lay);
  }
  const QStringList args{"fab", QString::fromStdString(lay), "--x2", "-o",
                         QString::fromStdString(zip)};
  for (auto _ : state) {
    QProcess p;
    p.start(PLATORIX_CLI_PATH, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      state.SkipWithError("platorix-cli fab failed");
      break;
    }
  }
}
BENCHMARK(BM_FabCliCommand)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("plane")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();
} // namespace
