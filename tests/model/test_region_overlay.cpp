// The union cut at the crossings of the contours, against the union of the clipping library
// two regions at a time, on the contacts that decide it: edges along each other from the same
// and from opposite sides, vertices on edges, identical figures, contours touching or crossing
// themselves, and many random figures on a coarse grid where such contacts are the rule.

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdint>
#include <vector>

#include "model/Region.h"
#include "model/RegionOverlay.h"

namespace {

std::optional<std::vector<TRegion::TContour>> Overlay(const std::vector<TRegion> &parts) {
  std::vector<TOverlayContour> contours;
  for (const TRegion &p : parts)
    for (const auto &c : p.Contours())
      contours.push_back(TOverlayContour{c.data(), uint32_t(c.size())});
  return OverlayUnion(contours, 64 * contours.size() + 64);
}

TRegion Chained(const std::vector<TRegion> &parts) {
  TRegion g;
  for (const TRegion &p : parts)
    g.Unite(p);
  return g;
}

double AreaOf(const std::vector<TRegion::TContour> &contours) {
  __int128 twice = 0;
  for (const auto &c : contours)
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
      twice += __int128(int64_t(c[j].X) * c[i].Y) - __int128(int64_t(c[i].X) * c[j].Y);
  return double(twice) / 2;
}

// Winding number of all contours around (x / 2, y / 2).
int WindingTwice(const std::vector<TRegion::TContour> &contours, int64_t x, int64_t y) {
  int w = 0;
  for (const auto &c : contours)
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      const int64_t ax = 2 * int64_t(c[j].X), ay = 2 * int64_t(c[j].Y);
      const int64_t bx = 2 * int64_t(c[i].X), by = 2 * int64_t(c[i].Y);
      const __int128 cross = __int128(bx - ax) * (y - ay) - __int128(x - ax) * (by - ay);
      if (ay <= y) {
        if (by > y && cross > 0)
          ++w;
      } else if (by <= y && cross < 0) {
        --w;
      }
    }
  return w;
}

// Figures whose crossings all lie on whole units: the same area as the library's union, and at
// the centre of every unit square of the field winding 0 or 1, as covered as there.
void ExpectSameUnion(const std::vector<TRegion> &parts, int32_t field, const char *what,
                     int contours = -1) {
  const auto got = Overlay(parts);
  ASSERT_TRUE(got.has_value()) << what;
  if (contours >= 0)
    EXPECT_EQ(got->size(), size_t(contours)) << what;
  const TRegion ref = Chained(parts);
  EXPECT_DOUBLE_EQ(AreaOf(*got), ref.Area()) << what;
  for (int32_t y = -1; y <= field; ++y)
    for (int32_t x = -1; x <= field; ++x) {
      const int w = WindingTwice(*got, 2 * x + 1, 2 * y + 1);
      ASSERT_TRUE(w == 0 || w == 1) << what << " at " << x << "," << y;
      ASSERT_EQ(w == 1, WindingTwice(ref.Contours(), 2 * x + 1, 2 * y + 1) != 0)
          << what << " at " << x << "," << y;
    }
}

TRegion Poly(std::vector<TPoint> pts) { return TRegion::FromPolygon(pts); }

TRegion Frame(int x, int y, int w, int h, int t) {
  TRegion g = TRegion::FromRect(x, y, x + w, y + h);
  return g.Subtract(TRegion::FromRect(x + t, y + t, x + w - t, y + h - t));
}

} // namespace

TEST(RegionOverlay, ContactsThatTieBreakingMustDecide) {
  // Contours expected: figures meeting along an edge become one; a hole filled disappears.
  struct Case {
    const char *what;
    int contours;
    std::vector<TRegion> parts;
  } cases[] = {
      {"two squares side by side",
       1,
       {TRegion::FromRect(0, 0, 4, 4), TRegion::FromRect(4, 0, 8, 4)}},
      {"the same, other order", 1, {TRegion::FromRect(4, 0, 8, 4), TRegion::FromRect(0, 0, 4, 4)}},
      {"stacked, sharing part of an edge",
       1,
       {TRegion::FromRect(0, 0, 6, 3), TRegion::FromRect(2, 3, 9, 7)}},
      {"the same, other order", 1, {TRegion::FromRect(2, 3, 9, 7), TRegion::FromRect(0, 0, 6, 3)}},
      {"one square twice", 1, {TRegion::FromRect(1, 1, 5, 5), TRegion::FromRect(1, 1, 5, 5)}},
      {"inside, sharing three edges",
       1,
       {TRegion::FromRect(0, 0, 6, 6), TRegion::FromRect(0, 0, 6, 3)}},
      {"corners touching", -1, {TRegion::FromRect(0, 0, 3, 3), TRegion::FromRect(3, 3, 6, 6)}},
      {"vertex on an edge", -1, {Poly({{0, 0}, {6, 0}, {3, 3}}), Poly({{3, 3}, {6, 6}, {0, 6}})}},
      {"island filling a hole", 1, {Frame(0, 0, 9, 9, 3), TRegion::FromRect(3, 3, 6, 6)}},
      {"island touching the hole's edge",
       -1,
       {Frame(0, 0, 9, 9, 2), TRegion::FromRect(2, 3, 5, 5)}},
      {"bars across a seam",
       1,
       {TRegion::FromRect(0, 0, 4, 8), TRegion::FromRect(4, 0, 8, 8), TRegion::FromRect(2, 2, 6, 3),
        TRegion::FromRect(3, 5, 5, 9)}},
      {"three meeting at one point",
       -1,
       {TRegion::FromRect(0, 0, 4, 4), TRegion::FromRect(4, 4, 8, 8),
        TRegion::FromRect(0, 4, 4, 8)}},
      {"a contour touching itself",
       -1,
       {Poly({{0, 0}, {8, 0}, {8, 8}, {4, 4}, {0, 8}, {4, 4}}), TRegion::FromRect(3, 2, 5, 7)}},
      {"a bow tie", -1, {Poly({{0, 0}, {8, 8}, {8, 0}, {0, 8}}), TRegion::FromRect(2, 0, 6, 2)}},
  };
  for (const Case &c : cases)
    ExpectSameUnion(c.parts, 10, c.what, c.contours);
}

TEST(RegionOverlay, ContoursOfOneRegionThatOverlapOrTouch) {
  // Results of earlier clipping may hold contours of one region that touch at a vertex, run
  // along each other or (after rounding) overlap a little: they unite like any others.
  const TRegion::TContour a{{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  const TRegion::TContour b{{6, 2}, {9, 2}, {9, 4}, {6, 4}};
  const TRegion::TContour c{{5, 5}, {8, 5}, {8, 8}, {5, 8}};
  const std::vector<TOverlayContour> in{{a.data(), 4}, {b.data(), 4}, {c.data(), 4}};
  const auto got = OverlayUnion(in, 100);
  ASSERT_TRUE(got.has_value());
  EXPECT_DOUBLE_EQ(AreaOf(*got), 36 + 6 + 9 - 1);
  EXPECT_EQ(WindingTwice(*got, 11, 11), 1); // inside the overlap of a and c
  EXPECT_EQ(WindingTwice(*got, 13, 7), 1);  // in b, beside the seam
  EXPECT_EQ(WindingTwice(*got, 17, 3), 0);  // outside
}

TEST(RegionOverlay, RandomFiguresOnACoarseGrid) {
  // On a 16 x 16 grid nearly every figure meets another along an edge or at a vertex.
  uint32_t seed = 99;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range));
  };
  for (int round = 0; round < 400; ++round) {
    std::vector<TRegion> parts;
    const int n = 2 + round % 12;
    for (int i = 0; i < n; ++i) {
      const int x = next(12), y = next(12), w = 1 + next(6), h = 1 + next(6);
      switch (next(4)) {
      case 0:
        parts.push_back(TRegion::FromRect(x, y, x + w, y + h));
        break;
      case 1:
        parts.push_back(w > 2 && h > 2 ? Frame(x, y, w + 1, h + 1, 1)
                                       : TRegion::FromRect(x, y, x + w, y + h));
        break;
      case 2: // triangles with their corners on the grid (vertices land on edges)
        parts.push_back(Poly({{x, y}, {x + 2 * w, y}, {x, y + 2 * h}}));
        break;
      default: // quadrilaterals, often crossing themselves
        parts.push_back(Poly({{x, y}, {next(16), next(16)}, {next(16), next(16)}, {x + w, y}}));
        break;
      }
    }
    // Triangles and quadrilaterals have crossings off the grid: compare on a doubled grid
    // only where the rounding cannot reach, by area within the rounding's reach.
    bool exact = true;
    for (const TRegion &p : parts)
      for (const auto &c : p.Contours())
        for (size_t i = 0; i < c.size(); ++i) {
          const TPoint a = c[i], b = c[(i + 1) % c.size()];
          exact = exact && (a.X == b.X || a.Y == b.Y);
        }
    if (exact) {
      ExpectSameUnion(parts, 20, "rectangles and frames");
    } else {
      const auto got = Overlay(parts);
      ASSERT_TRUE(got.has_value()) << round;
      EXPECT_NEAR(AreaOf(*got), Chained(parts).Area(), 2.0 * n) << round;
    }
  }
}

TEST(RegionOverlay, CrowdedInputIsLeftToTheClippingLibrary) {
  // A thousand figures piled on one spot would cross each other a million times.
  std::vector<TRegion> parts;
  for (int i = 0; i < 1000; ++i)
    parts.push_back(TRegion::FromRect(i % 7, i % 5, 40 + i % 11, 40 + i % 13));
  EXPECT_FALSE(Overlay(parts).has_value());
  // The union of all still comes out right.
  EXPECT_DOUBLE_EQ(TRegion::UniteAll(parts).Area(), Chained(parts).Area());
}

TEST(RegionOverlay, SameResultOnOneThreadAsOnAllAndCoveredWhereAPartIs) {
  // A board's worth of discs and bars (enough points for the work to be shared out).
  std::vector<TRegion> parts;
  uint32_t seed = 2027;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range));
  };
  for (int i = 0; i < 6000; ++i) {
    const int x = next(8000), y = next(5000);
    if (i % 2)
      parts.push_back(TRegion::FromCircle({x, y}, 20 + next(30)));
    else
      parts.push_back(Poly({{x, y},
                            {x + 120 + next(200), y + next(60)},
                            {x + 120, y + 30 + next(60)},
                            {x, y + 30}}));
  }
  const auto all = Overlay(parts);
  ASSERT_TRUE(all.has_value());
  cpu_set_t mask, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &mask)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const auto single = Overlay(parts);
  ASSERT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0);
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(*single, *all);
  // Probes: covered exactly where some part covers the point and its surroundings (a unit
  // away, beyond the reach of the rounding of crossings).
  for (int probe = 0; probe < 3000; ++probe) {
    const int x = next(8400) - 200, y = next(5400) - 200;
    bool in = false, near = false;
    for (const TRegion &p : parts) {
      const TRect b = p.Bounds();
      if (x < b.Left - 2 || x > b.Right + 2 || y < b.Top - 2 || y > b.Bottom + 2)
        continue;
      const bool c = p.Contains({x, y});
      const bool around = p.Contains({x - 2, y}) && p.Contains({x + 2, y}) &&
                          p.Contains({x, y - 2}) && p.Contains({x, y + 2});
      in = in || around;
      near = near || (c && !around) ||
             (!c && (p.Contains({x - 2, y}) || p.Contains({x + 2, y}) || p.Contains({x, y - 2}) ||
                     p.Contains({x, y + 2})));
    }
    if (near && !in)
      continue;
    ASSERT_EQ(WindingTwice(*all, 2 * x, 2 * y), in ? 1 : 0) << x << "," << y;
  }
}
