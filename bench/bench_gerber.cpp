// Gerber export of copper side 1 with its ground plane, for a full 160 x 100 mm board of
// 20,000 track segments, 5,000 pads and 500 texts; and, beside it, how long gerbv takes to
// render that file at 600 dpi (an independent reader's cost for the same file).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <random>
#include <string>

#include "files/LayoutFile.h"
#include "model/Common.h"
#include "model/StrokeFont.h"
#include "output/GerberExport.h"
#include "output/OutputFile.h"

namespace {
struct TBenchBoard {
  TBoardSettings Settings;
  TObjektList Objects;
};

const TBenchBoard &Board() {
  static const TBenchBoard board = [] {
    TBenchBoard b;
    b.Settings.Width = 16000;
    b.Settings.Height = 10000;
    b.Settings.GroundPlane1 = 1;
    std::mt19937 rng(4711);
    auto coord = [&rng](int32_t lo, int32_t hi) {
      return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    const int32_t widths[] = {20, 30, 40, 60, 80, 120};
    // 4,000 tracks of 5 segments each.
    for (int i = 0; i < 4000; ++i) {
      auto t = NewTrack(widths[i % 6], i % 4 == 3 ? 3 : 1);
      t->Clearance = 40;
      TPoint p{coord(200, 15800), coord(-9800, -200)};
      AddPoint(*t, p);
      for (int s = 0; s < 5; ++s) {
        p.X = std::clamp(p.X + coord(-500, 500), 0, 16000);
        p.Y = std::clamp(p.Y + coord(-500, 500), -10000, 0);
        AddPoint(*t, p);
      }
      b.Objects.push_back(std::move(t));
    }
    // 5,000 pads of every shape and a few sizes.
    for (int i = 0; i < 5000; ++i) {
      const int32_t r = 50 + 10 * (i % 5);
      auto pad = NewPad({coord(200, 15800), coord(-9800, -200)}, r, 20 + 5 * (i % 3), 1,
                        uint8_t(1 + i % 9));
      pad->Clearance = 30 + 10 * (i % 2);
      b.Objects.push_back(std::move(pad));
    }
    // 500 texts.
    for (int i = 0; i < 500; ++i) {
      auto text = NewText({coord(200, 14000), coord(-9500, -300)}, "R" + std::to_string(i + 1),
                          false, false, 1, i % 4, 1, 1, 150);
      GenerateTextStrokes(*text, 40);
      text->Clearance = 40;
      b.Objects.push_back(std::move(text));
    }
    return b;
  }();
  return board;
}

TGerberOptions CopperSide1() {
  TGerberOptions o = GerberDefaults(glK1);
  o.BohrungenFrei = true;
  return o;
}

void BM_GerberCopper1GroundPlane(benchmark::State &state) {
  const TBenchBoard &b = Board();
  const TGerberOptions o = CopperSide1();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = PlotteGerberfile(GerberBoardOf(b.Settings, b.Objects), o);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["file_kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_GerberCopper1GroundPlane)->Unit(benchmark::kMillisecond);

// Export and atomic save of the same file.
void BM_GerberExportToFile(benchmark::State &state) {
  const TBenchBoard &b = Board();
  const TGerberOptions o = CopperSide1();
  const std::string path = QDir::tempPath().toStdString() + "/platorix_bench_c1.gbr";
  for (auto _ : state)
    ExportGerber(path, GerberBoardOf(b.Settings, b.Objects), o);
}
BENCHMARK(BM_GerberExportToFile)->Unit(benchmark::kMillisecond);

// The whole command as a user runs it: platorix-cli reads the layout, exports copper side 1 with
// its ground plane and punched holes, and saves the file.
void BM_GerberCliCommand(benchmark::State &state) {
  const std::string lay = QDir::tempPath().toStdString() + "/platorix_bench_c1.lay";
  const std::string gbr = QDir::tempPath().toStdString() + "/platorix_bench_cli.gbr";
  {
    TDocument doc;
    InitDocument(doc);
    const TBenchBoard &b = Board();
    doc.Cur = b.Settings;
    CopyList(doc.Objects(), const_cast<TObjektList &>(b.Objects));
    WriteLayout(doc, lay);
  }
  const QStringList args{"gerber", QString::fromStdString(lay), "--layer", "C1", "--punch",
                         "-o",     QString::fromStdString(gbr)};
  for (auto _ : state) {
    QProcess p;
    p.start(PLATORIX_CLI_PATH, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      state.SkipWithError("platorix-cli gerber failed");
      break;
    }
  }
}
BENCHMARK(BM_GerberCliCommand)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_GerbvRender600dpi(benchmark::State &state) {
  const TBenchBoard &b = Board();
  const std::string gbr = QDir::tempPath().toStdString() + "/platorix_bench_gerbv.gbr";
  const std::string png = gbr + ".png";
  ExportGerber(gbr, GerberBoardOf(b.Settings, b.Objects), CopperSide1());
  for (auto _ : state) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("gerbv",
            QStringList{"-x", "png", "-D", "600", "-B", "0", "-O", "0x0", "-W", "6.2992x3.9370",
                        "-o", QString::fromStdString(png), QString::fromStdString(gbr)});
    if (!p.waitForStarted(10000)) {
      state.SkipWithError("gerbv not found");
      return;
    }
    p.waitForFinished(600000);
    const QByteArray messages = p.readAll();
    if (messages.contains("**")) {
      state.SkipWithError(("gerbv: " + messages.left(200).toStdString()).c_str());
      return;
    }
  }
}
BENCHMARK(BM_GerbvRender600dpi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace
