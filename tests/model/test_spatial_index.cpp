#include <gtest/gtest.h>

#include <random>

#include "model/SpatialIndex.h"

namespace {
bool Contains(const TRect &r, TPoint p) {
  return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}
bool Touch(const TRect &a, const TRect &b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}
} // namespace

TEST(SpatialIndex, QueriesMatchLinearScan) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> c(-5000, 5000), s(0, 800);
  std::vector<TRect> rects;
  for (int k = 0; k < 500; ++k) {
    const int x = c(rng), y = c(rng);
    rects.push_back({x, y, x + s(rng), y + s(rng)});
  }
  rects.push_back({-100000, -100000, 100000, 100000}); // one huge box
  TSpatialIndex index;
  index.Build(rects);
  std::vector<int> got, want;
  for (int k = 0; k < 200; ++k) {
    const int x = c(rng), y = c(rng);
    const TRect q{x, y, x + s(rng), y + s(rng)};
    index.Query(q, got);
    want.clear();
    for (size_t i = 0; i < rects.size(); ++i)
      if (RectsOverlap(rects[i], q))
        want.push_back(int(i));
    ASSERT_EQ(got, want);
    const TPoint p{x, y};
    index.QueryPoint(p, got);
    want.clear();
    for (size_t i = 0; i < rects.size(); ++i)
      if (rects[i].Left <= x && x <= rects[i].Right && rects[i].Top <= y && y <= rects[i].Bottom)
        want.push_back(int(i));
    ASSERT_EQ(got, want);
  }
}

// Rectangles changed one at a time (as the painter re-files edited objects), a few and then so
// many that the grid is built anew, some far outside the area it was built for: every query
// still answers as a scan of all rectangles does, with both ways of building the grid.
TEST(SpatialIndex, MovedRectanglesAreFoundWhereTheyAreNow) {
  for (bool fewPerCell : {false, true}) {
    SCOPED_TRACE(fewPerCell ? "few per cell" : "square cells");
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> c(0, 20000), s(0, 600), far(-60000, 60000);
    std::vector<TRect> rects;
    for (int k = 0; k < 2000; ++k) {
      const int x = c(rng), y = -c(rng);
      rects.push_back({x, y, x + s(rng), y + s(rng)});
    }
    TSpatialIndex index;
    if (fewPerCell)
      index.BuildFewPerCell(rects, 4.0, 256);
    else
      index.Build(rects);
    std::vector<uint32_t> touching, wantTouching;
    std::vector<int> got, want;
    for (int round = 0; round < 6; ++round) {
      for (int k = 0; k < 40; ++k) {
        const size_t i = rng() % rects.size();
        const int x = round % 2 ? far(rng) : c(rng), y = -c(rng);
        rects[i] = {x, y, x + s(rng), y + s(rng)};
        index.Moved(i);
      }
      for (int q = 0; q < 100; ++q) {
        const int x = far(rng) / 2, y = -c(rng);
        const TRect r{x, y, x + s(rng) * (q % 3 ? 1 : 40), y + s(rng)};
        index.QueryTouching(r, touching);
        index.Query(r, got);
        wantTouching.clear();
        want.clear();
        for (size_t i = 0; i < rects.size(); ++i) {
          if (Touch(rects[i], r))
            wantTouching.push_back(uint32_t(i));
          if (RectsOverlap(rects[i], r))
            want.push_back(int(i));
        }
        ASSERT_EQ(touching, wantTouching) << round << " " << q;
        ASSERT_EQ(got, want) << round << " " << q;
        index.QueryPoint({x, y}, got);
        want.clear();
        for (size_t i = 0; i < rects.size(); ++i)
          if (Contains(rects[i], {x, y}))
            want.push_back(int(i));
        ASSERT_EQ(got, want) << round << " " << q;
      }
    }
  }
}
