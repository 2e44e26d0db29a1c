// Printing times: the full page of a 160 x 100 mm board with 20,000 objects and the ground plane
// of side 1 written as a PDF page, and the preview's redraw after an option changed.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <random>

#include "BenchSupport.h"
#include "model/Objekt.h"
#include "view/Printout.h"

namespace {

struct TFixture {
  TObjektList List = MakeDenseBoard(20000, 16000, 10000);
  TPrintBoard Board;
  TPrintSettings S;
  TFixture() {
    BenchApp();
    Board.Objects = &List;
    Board.W = 16000;
    Board.H = 10000;
    Board.GroundPlane1 = true;
    S.Loetstop1 = S.Bohrplan1 = true;
    S.Passkreuze = true;
  }
};

// The page as platorix-cli print writes it: A4 at 1200 dpi into memory.
void BM_PrintPdfPage(benchmark::State &state) {
  TFixture f;
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1200);
    QPainter p(&writer);
    DrawPrintout(p, f.S, f.Board,
                 PrinterMapping(f.S, f.Board, writer.logicalDpiX(), writer.logicalDpiY()));
    p.end();
    state.counters["bytes"] = double(bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_PrintPdfPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preview of a maximised dialog: an A4 sheet 800 pixels high, the printout drawn again after
// "Mirror" was ticked, as the preview draws it (into its image, in bands on several threads).
void BM_PrintPreviewRedraw(benchmark::State &state) {
  TFixture f;
  // 0: the dialog's defaults (four layers, outline); 1: with solder mask, drill plan, targets.
  if (state.range(0) == 0)
    f.S = TPrintSettings();
  QImage img(700, 900, QImage::Format_RGB32);
  const QRectF box(20, 20, 566, 800);
  bool mirror = false;
  const std::vector<TRect> bounds = PrintBounds(f.List); // measured when the dialog opens
  for (auto _ : state) {
    f.S.Spiegeln = mirror = !mirror;
    img.fill(Qt::white);
    DrawPrintoutImage(img, f.S, f.Board, PreviewMapping(f.S, f.Board, box, QSizeF(210, 297)),
                      box.toAlignedRect(), &bounds);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(BM_PrintPreviewRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
