#pragma once
// What several benchmark programs share: the GUI application object that drawing needs (on the
// offscreen platform unless the session names one) and a dense generated board.

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "model/Objekt.h"

inline QGuiApplication &BenchApp() {
  static int argc = 1;
  static char name[] = "platorix_bench";
  static char *argv[] = {name, nullptr};
  if (!getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(argc, argv);
  return app;
}

// Tracks of two to four points, pads, SMD pads and rings spread over w x h board units, on all
// four layers; the same board for the same arguments.
inline TObjektList MakeDenseBoard(int count, int32_t w, int32_t h) {
  std::mt19937 rng(42);
  auto x = [&] { return int32_t(rng() % uint32_t(w - 400)) + 200; };
  auto y = [&] { return -int32_t(rng() % uint32_t(h - 400)) - 200; };
  TObjektList list;
  for (int i = 0; i < count; ++i) {
    const int kind = int(rng() % 10);
    const uint8_t layer = uint8_t(1 + rng() % 4);
    const uint8_t copper = (rng() % 2) ? 1 : 3;
    std::unique_ptr<TObjekt> o;
    if (kind < 5) {
      o = NewTrack(int32_t(20 + rng() % 60), kind < 4 ? copper : layer);
      TPoint p{x(), y()};
      const int n = 2 + int(rng() % 3);
      for (int k = 0; k < n; ++k) {
        o->Points.push_back(p);
        p.X = std::clamp<int32_t>(p.X + int32_t(rng() % 800) - 400, 0, w);
        p.Y = std::clamp<int32_t>(p.Y + int32_t(rng() % 800) - 400, -h, 0);
      }
    } else if (kind < 8) {
      o = NewPad({x(), y()}, 60 + int32_t(rng() % 40), 30, copper, uint8_t(1 + rng() % 9));
    } else if (kind == 8) {
      o = NewSmdPad({x(), y()}, 100, 60, copper);
    } else {
      o = NewCircle({x(), y()}, 150, 120, 1, layer);
      o->Dim3 = int32_t(rng() % 360);
    }
    o->Clearance = 40;
    list.push_back(std::move(o));
  }
  return list;
}
