// Pictures of a large board: a 300 x 300 mm board of 4,000 two-pin parts (pads, silkscreen
// outline, a track to the next part, ground plane on copper side 1), drawn by
// `platorix-cli render --dpi 600`, and beside it gerbv's PNG of the board's copper side 1 at
// 600 dpi (an independent program's cost for a picture of the same board). The painting and the
// PNG encoding are also timed on their own. The layout and the Gerber file stay in the
// temporary folder (platorix_bench_render.lay / .gbr) for timing the commands by hand.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "output/GerberExport.h"
#include "output/OutputFile.h"
#include "view/BoardPainter.h"
#include "view/PngWriter.h"

namespace {

std::string TempPath(const char *name) { return QDir::tempPath().toStdString() + "/" + name; }

// The board, written once as a layout and as the Gerber file of copper side 1.
TDocument &Board() {
  static TDocument doc = [] {
    TDocument d;
    InitDocument(d);
    d.Cur.Width = 30000;
    d.Cur.Height = 30000;
    d.Cur.GroundPlane1 = 1;
    d.Cur.ActiveLayer = 1;
    std::mt19937 rng(17);
    TObjektList &list = d.Objects();
    // 4,000 parts on a 64 x 63 grid of 4.6 mm, each turned one of two ways.
    int parts = 0;
    for (int row = 0; row < 63 && parts < 4000; ++row) {
      for (int col = 0; col < 64 && parts < 4000; ++col, ++parts) {
        const int32_t x = 600 + col * 460, y = -600 - row * 460;
        const bool upright = rng() % 2;
        const TPoint a{x, y}, b = upright ? TPoint{x, y - 254} : TPoint{x + 254, y};
        for (TPoint p : {a, b}) {
          auto pad = NewPad(p, 80, 40, 1, uint8_t(1 + rng() % 3));
          pad->Clearance = 40;
          list.push_back(std::move(pad));
        }
        auto silk = NewTrack(20, 2);
        const int32_t l = std::min(a.X, b.X) - 130, r = std::max(a.X, b.X) + 130;
        const int32_t t = std::max(a.Y, b.Y) + 130, u = std::min(a.Y, b.Y) - 130;
        for (TPoint p : {TPoint{l, t}, TPoint{r, t}, TPoint{r, u}, TPoint{l, u}, TPoint{l, t}})
          AddPoint(*silk, p);
        list.push_back(std::move(silk));
        auto track = NewTrack(40 + 20 * int32_t(rng() % 3), rng() % 4 ? 1 : 3);
        track->Clearance = 40;
        AddPoint(*track, b);
        AddPoint(*track, {b.X + 230, b.Y});
        AddPoint(*track, {b.X + 230, b.Y - 230});
        list.push_back(std::move(track));
      }
    }
    WriteLayout(d, TempPath("platorix_bench_render.lay"));
    TGerberOptions o = GerberDefaults(glK1);
    o.BohrungenFrei = true;
    ExportGerber(TempPath("platorix_bench_render.gbr"), GerberBoardOf(d.Cur, d.Objects()), o);
    return d;
  }();
  return doc;
}

void RunCommand(benchmark::State &state, const char *program, const QStringList &args) {
  for (auto _ : state) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(600000) || p.exitCode() != 0) {
      state.SkipWithError((std::string(program) + " failed").c_str());
      return;
    }
  }
}

void BM_RenderCli600dpi(benchmark::State &state) {
  Board();
  RunCommand(state, PLATORIX_CLI_PATH,
             {"render", QString::fromStdString(TempPath("platorix_bench_render.lay")), "-o",
              QString::fromStdString(TempPath("platorix_bench_render.png")), "--dpi", "600"});
}
BENCHMARK(BM_RenderCli600dpi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GerbvPng600dpi(benchmark::State &state) {
  Board();
  RunCommand(state, "gerbv",
             {"-x", "png", "-D", "600", "-B", "0", "-O", "0x0", "-W", "11.811x11.811", "-o",
              QString::fromStdString(TempPath("platorix_bench_render_gerbv.png")),
              QString::fromStdString(TempPath("platorix_bench_render.gbr"))});
}
BENCHMARK(BM_GerbvPng600dpi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The two stages of the command inside one process: painting, then encoding.
void BM_PaintBoard600dpi(benchmark::State &state) {
  BenchApp();
  TDocument &d = Board();
  for (auto _ : state) {
    QImage img = RenderBoardImage(d.Objects(), PaintSettingsOf(d.Cur), BuiltInScheme(), 600, 0);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_PaintBoard600dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodePng600dpi(benchmark::State &state) {
  BenchApp();
  TDocument &d = Board();
  const QImage img = RenderBoardImage(d.Objects(), PaintSettingsOf(d.Cur), BuiltInScheme(), 600, 0);
  size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray png = EncodePng(img);
    bytes = size_t(png.size());
  }
  state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_EncodePng600dpi)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
