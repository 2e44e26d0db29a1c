// Opening a folder of 500 macros in the macro panel of the real window: the folder menu and the
// file list filled, the first macro loaded and its preview painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/MacroPanel.h"
#include "app/Unit1.h"
#include "files/MacroFile.h"

namespace {

QApplication &WidgetApp() {
  static int argc = 1;
  static char name[] = "bench_macro";
  static char *argv[] = {name, nullptr};
  if (!getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

// A dual-in-line footprint of n pins with its outline: what a library folder mostly holds.
void WriteDil(const QString &path, int pins) {
  TObjektList list;
  for (int i = 0; i < pins; ++i) {
    const bool left = i < pins / 2;
    const int row = left ? i : pins - 1 - i;
    list.push_back(NewPad({left ? 0 : 762, -254 * row}, 80, 40, lyCopper1, i == 0 ? 2 : 1));
  }
  const int32_t h = 254 * (pins / 2 - 1);
  const TPoint corners[] = {{-150, 150}, {912, 150}, {912, -h - 150}, {-150, -h - 150}};
  auto outline = NewTrack(20, lySilk1);
  for (TPoint p : corners)
    outline->Points.push_back(p);
  outline->Points.push_back(corners[0]);
  list.push_back(std::move(outline));
  for (auto &o : list)
    o->Clearance = kDefaultClearance;
  WriteMacro(path.toStdString(), list, "DIL", std::to_string(pins));
}

void BM_OpenMacroFolder(benchmark::State &state) {
  WidgetApp();
  QTemporaryDir config;
  qputenv("PLATORIX_CONFIG_DIR", config.path().toLocal8Bit());
  QTemporaryDir library;
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i)
    WriteDil(QDir(library.path()).filePath(QString("DIL-%1.lmk").arg(i, 4, 10, QChar('0'))),
             8 + 2 * (i % 17));
  TForm1 form({}, false);
  form.resize(1200, 800);
  form.SetMacroPanelVisible(true);
  form.show();
  QCoreApplication::processEvents();
  TMacroPanel &panel = *form.MacroPanel;
  int listed = 0;
  size_t loaded = 0;
  for (auto _ : state) {
    panel.SetRoot(library.path(), "...");
    panel.LB_Makro->setCurrentRow(0);
    benchmark::DoNotOptimize(panel.PB_Makro->grab());
    state.PauseTiming();
    listed = panel.LB_Makro->count();
    loaded = panel.Library.Objects().size();
    panel.Library.Clear();
    panel.LB_Makro->clear();
    state.ResumeTiming();
  }
  state.counters["macros"] = listed;
  state.counters["objects"] = double(loaded);
}
BENCHMARK(BM_OpenMacroFolder)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
