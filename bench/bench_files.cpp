// Reading and writing a version-4 layout file of 100,000 objects: 30 % tracks, 20 % pads (half of
// them through-plated pairs with rubberband connections), 15 % SMD pads, 10 % rings, 5 % zones
// and 20 % stroke texts. The file benchmarks go through the disk (writing includes the flush
// to disk); the byte benchmarks show the coding alone. The start-up of `platorix-cli info` on a
// small file is timed as a whole process. `platorix-cli dump` of the same file is
// timed from the shell (the file is left in the temp folder as bench_files_100k.lay).

#include <benchmark/benchmark.h>

#include <QDir>

#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "files/LayoutFile.h"
#include "model/StrokeFont.h"

namespace {
constexpr int kObjects = 100000;

TDocument &Document() {
  static TDocument doc = [] {
    TDocument d;
    InitDocument(d);
    d.Cur.Width = 30000;
    d.Cur.Height = 30000;
    std::mt19937 rng(7);
    auto coord = [&](int32_t max) { return static_cast<int32_t>(rng() % max); };
    TObjektList &list = d.Objects();
    TObjekt *lastPad = nullptr;
    for (int i = 0; i < kObjects; ++i) {
      const int kind = i % 20;
      const TPoint at{coord(30000), -coord(30000)};
      std::unique_ptr<TObjekt> o;
      if (kind < 6) {
        o = NewTrack(30 + coord(50), kind % 2 ? 1 : 3);
        for (int k = 0; k < 4; ++k)
          AddPoint(*o, {at.X + k * 100, at.Y - coord(300)});
      } else if (kind < 10) {
        o = NewPad(at, 90, 40, 1 + 2 * (kind % 2), 1 + kind % 9);
        if (lastPad && kind % 2) {
          o->Partner = lastPad;
          lastPad->Partner = o.get();
        }
        if (lastPad && lastPad->Typ == okPad) {
          lastPad->Connections.push_back(o.get());
          o->Connections.push_back(lastPad);
        }
        lastPad = o.get();
      } else if (kind < 13) {
        o = NewSmdPad(at, 120, 60, 3);
      } else if (kind < 15) {
        o = NewCircle(at, 300, 250, 1, 2);
      } else if (kind < 16) {
        o = NewZone(20, 1);
        for (TPoint p : {TPoint{0, 0}, TPoint{500, 0}, TPoint{500, -500}, TPoint{0, -500}})
          AddPoint(*o, {at.X + p.X, at.Y + p.Y});
      } else {
        o = NewText(at, "R" + std::to_string(i % 1000), false, false, 2, i % 4, 1, 1, 150);
        GenerateTextStrokes(*o, 40);
      }
      o->Clearance = 40;
      if (i % 7 == 0)
        AddGroup(*o, 1 + i / 700);
      list.push_back(std::move(o));
    }
    return d;
  }();
  return doc;
}

std::string FilePath() { return (QDir::tempPath() + "/bench_files_100k.lay").toStdString(); }

void BM_WriteLayoutFile(benchmark::State &state) {
  TDocument &doc = Document();
  for (auto _ : state)
    WriteLayout(doc, FilePath());
  state.counters["bytes"] = static_cast<double>(LayoutBytes(doc).size());
}
BENCHMARK(BM_WriteLayoutFile)->Unit(benchmark::kMillisecond);

void BM_ReadLayoutFile(benchmark::State &state) {
  WriteLayout(Document(), FilePath());
  for (auto _ : state) {
    TDocument doc;
    InitDocument(doc);
    ReadLayout(doc, FilePath());
    benchmark::DoNotOptimize(doc.Objects().size());
  }
}
BENCHMARK(BM_ReadLayoutFile)->Unit(benchmark::kMillisecond);

void BM_LayoutBytes(benchmark::State &state) {
  TDocument &doc = Document();
  for (auto _ : state)
    benchmark::DoNotOptimize(LayoutBytes(doc));
}
BENCHMARK(BM_LayoutBytes)->Unit(benchmark::kMillisecond);

void BM_ReadLayoutBytes(benchmark::State &state) {
  const std::string bytes = LayoutBytes(Document());
  for (auto _ : state) {
    TDocument doc;
    InitDocument(doc);
    ReadLayoutBytes(doc, bytes, "bench.lay");
    benchmark::DoNotOptimize(doc.Objects().size());
  }
}
BENCHMARK(BM_ReadLayoutBytes)->Unit(benchmark::kMillisecond);
} // namespace

namespace {
// Start-up of the command-line program: `platorix-cli info` of a small layout (a board of 20
// pads), the whole process from spawn to exit. Loading the program and its libraries is nearly
// all of it; the non-drawing commands load no Qt library.
void BM_CliInfoSmallFile(benchmark::State &state) {
  const std::string path = (QDir::tempPath() + "/bench_files_small.lay").toStdString();
  {
    TDocument d;
    InitDocument(d);
    for (int i = 0; i < 20; ++i)
      d.Objects().push_back(NewPad({200 + 250 * i, -500}, 90, 40, 1, 1));
    WriteLayout(d, path);
  }
  std::string cli = PLATORIX_CLI_PATH;
  std::string command = "info";
  char *argv[] = {cli.data(), command.data(), const_cast<char *>(path.c_str()), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, cli.c_str(), &quiet, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("platorix-cli info failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_CliInfoSmallFile)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
