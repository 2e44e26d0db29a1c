#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <sched.h>

#include "model/Region.h"
#include "model/Rounding.h"

namespace {

double Dist(double x, double y) { return std::sqrt(x * x + y * y); }

// Largest distance of any edge point from the circle of radius r around the origin.
double WorstDeviation(const TRegion &g, double r) {
  double worst = 0.0;
  for (const auto &c : g.Contours())
    for (size_t i = 0; i < c.size(); ++i) {
      const TPoint a = c[i], b = c[(i + 1) % c.size()];
      for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        const double d = Dist(a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y));
        worst = std::max(worst, std::fabs(d - r));
      }
    }
  return worst;
}

} // namespace

TEST(Region, CirclesStayWithinOneUnitOfTheCurve) {
  for (int r : {1, 3, 40, 90, 1000, 30000}) {
    TRegion g = TRegion::FromCircle({0, 0}, r);
    ASSERT_EQ(g.Contours().size(), 1u) << r;
    EXPECT_EQ(g.Bounds(), (TRect{-r, -r, r, r})) << r;
    EXPECT_LE(WorstDeviation(g, r), 1.0) << r;
    EXPECT_NEAR(g.Area(), std::numbers::pi * r * r, 2.0 * std::numbers::pi * r) << r;
    EXPECT_GT(g.Area(), 0.0) << "outer contour runs counter-clockwise";
  }
}

TEST(Region, BasicFiguresAndDegenerateInput) {
  TRegion rect = TRegion::FromRect(10, -5, -10, 5);
  EXPECT_EQ(rect.Bounds(), (TRect{-10, -5, 10, 5}));
  EXPECT_DOUBLE_EQ(rect.Area(), 200.0);

  // Corner ellipse 150 on a 400 x 200 rectangle: corners of radius 75 cut 4 - pi of 75 x 75.
  TRegion rr = TRegion::FromRoundRect(-200, -100, 200, 100, 150, 150);
  EXPECT_EQ(rr.Bounds(), (TRect{-200, -100, 200, 100}));
  EXPECT_NEAR(rr.Area(), 400.0 * 200 - (4 - std::numbers::pi) * 75 * 75, 400.0);
  EXPECT_TRUE(rr.Contains({-200, 0}));
  EXPECT_FALSE(rr.Contains({-199, 99})); // cut-off corner
  // A corner ellipse larger than the rectangle is limited to it (a full ellipse).
  TRegion big = TRegion::FromRoundRect(0, 0, 100, 50, 500, 500);
  EXPECT_NEAR(big.Area(), std::numbers::pi * 50 * 25, 200.0);

  struct Case {
    const char *what;
    TRegion g;
  } empties[] = {
      {"no points", TRegion::FromPolygon({})},
      {"two points", TRegion::FromPolygon({{0, 0}, {10, 10}})},
      {"collinear", TRegion::FromPolygon({{0, 0}, {5, 5}, {10, 10}, {5, 5}})},
      {"flat rect", TRegion::FromRect(0, 0, 10, 0)},
      {"flat ellipse", TRegion::FromEllipse(0, 0, 0, 10)},
      {"empty default", TRegion()},
  };
  for (const auto &c : empties) {
    EXPECT_TRUE(c.g.IsEmpty()) << c.what;
    EXPECT_EQ(c.g.Bounds(), TRect{}) << c.what;
    EXPECT_FALSE(c.g.Contains({0, 0})) << c.what;
    EXPECT_FALSE(c.g.IntersectsRect({-100, -100, 100, 100})) << c.what;
  }
}

TEST(Region, PolygonsFillWithNonzeroWinding) {
  // Clockwise input still fills, and comes out counter-clockwise.
  TRegion cw = TRegion::FromPolygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  EXPECT_DOUBLE_EQ(cw.Area(), 100.0);
  // A pentagram: its centre is wound twice, inside with nonzero (even-odd would leave it out).
  std::vector<TPoint> star;
  for (int i = 0; i < 5; ++i) {
    const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.push_back({rnd(1000 * std::cos(a)), rnd(1000 * std::sin(a))});
  }
  TRegion s = TRegion::FromPolygon(star);
  EXPECT_TRUE(s.Contains({0, 0}));
  EXPECT_TRUE(s.Contains({0, 1000}));
  EXPECT_FALSE(s.Contains({0, -900}));
  for (const auto &c : s.Contours()) {
    double twice = 0;
    for (size_t i = 0; i < c.size(); ++i) {
      const TPoint a = c[i], b = c[(i + 1) % c.size()];
      twice += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    EXPECT_GT(twice, 0.0) << "no holes in a nonzero-filled star";
  }
  // A bow tie: both lobes are inside, the crossing point too.
  TRegion bow = TRegion::FromPolygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
  EXPECT_TRUE(bow.Contains({10, 50}));
  EXPECT_TRUE(bow.Contains({90, 50}));
  EXPECT_FALSE(bow.Contains({50, 10}));
  EXPECT_NEAR(bow.Area(), 5000.0, 1.0);
}

TEST(Region, BooleansAndPointTests) {
  TRegion a = TRegion::FromRect(0, 0, 100, 100);
  TRegion b = TRegion::FromRect(50, 50, 150, 150);

  TRegion u = a;
  u.Unite(b);
  EXPECT_DOUBLE_EQ(u.Area(), 17500.0);
  EXPECT_EQ(u.Bounds(), (TRect{0, 0, 150, 150}));

  TRegion i = a;
  i.Intersect(b);
  EXPECT_DOUBLE_EQ(i.Area(), 2500.0);

  TRegion far = TRegion::FromRect(1000, 1000, 1010, 1010);
  TRegion d = u;
  d.Unite(far);
  EXPECT_EQ(d.Contours().size(), 2u);
  EXPECT_DOUBLE_EQ(d.Area(), 17600.0);
  EXPECT_TRUE(d.Contains({1005, 1005}));
  TRegion none = a;
  none.Intersect(far);
  EXPECT_TRUE(none.IsEmpty());

  // A square with a hole: the hole is outside, its rim and the outer rim are inside.
  TRegion ring = TRegion::FromRect(0, 0, 100, 100);
  ring.Subtract(TRegion::FromRect(25, 25, 75, 75));
  EXPECT_DOUBLE_EQ(ring.Area(), 7500.0);
  struct Probe {
    TPoint p;
    bool inside;
  } probes[] = {{{10, 10}, true},  {{50, 50}, false},  {{25, 50}, true}, {{0, 0}, true},
                {{100, 40}, true}, {{101, 40}, false}, {{-1, 0}, false}, {{74, 74}, false}};
  for (const auto &pr : probes)
    EXPECT_EQ(ring.Contains(pr.p), pr.inside) << pr.p.X << "," << pr.p.Y;

  TRegion moved = ring;
  moved.Translate(1000, -1000);
  EXPECT_EQ(moved.Bounds(), (TRect{1000, -1000, 1100, -900}));
  EXPECT_TRUE(moved.Contains({1010, -990}));
  EXPECT_FALSE(moved.Contains({1050, -950}));
}

TEST(Region, AreaTestsNeedSharedArea) {
  TRegion sq = TRegion::FromRect(0, 0, 100, 100);
  TRegion holed = sq;
  holed.Subtract(TRegion::FromRect(20, 20, 80, 80));
  // A thin diagonal band that crosses a rectangle without a vertex inside it.
  TRegion band = TRegion::FromPolygon({{-1000, -990}, {-990, -1000}, {1000, 990}, {990, 1000}});
  struct Case {
    const char *what;
    const TRegion &g;
    TRect r;
    bool hit;
  } cases[] = {
      {"edge touch", sq, {100, 0, 200, 100}, false},
      {"corner touch", sq, {100, 100, 200, 200}, false},
      {"overlap by one", sq, {99, 0, 200, 100}, true},
      {"rect inside, no vertex in it", sq, {40, 40, 60, 60}, true},
      {"rect in the hole", holed, {30, 30, 70, 70}, false},
      {"rect over the hole rim", holed, {70, 70, 90, 90}, true},
      {"band crossing", band, {-20, -20, 20, 20}, true},
      {"beside the band", band, {-40, 20, -20, 40}, false},
      {"unnormalised rect", sq, {60, 60, 40, 40}, true},
      {"unit rect inside", sq, {40, 40, 41, 41}, true},
      {"exactly the hole", holed, {20, 20, 80, 80}, false},
      {"unit rect in the hole corner", holed, {20, 20, 21, 21}, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.g.IntersectsRect(c.r), c.hit) << c.what;

  EXPECT_FALSE(sq.Intersects(TRegion::FromRect(100, 0, 200, 100)));
  EXPECT_TRUE(sq.Intersects(TRegion::FromRect(99, 0, 200, 100)));
  EXPECT_FALSE(holed.Intersects(TRegion::FromCircle({50, 50}, 20)));
  EXPECT_TRUE(band.Intersects(TRegion::FromRect(-20, -20, 20, 20)));
  // A cross: neither bar has a vertex inside the other.
  EXPECT_TRUE(TRegion::FromRect(0, 40, 100, 60).Intersects(TRegion::FromRect(40, 0, 60, 100)));
  EXPECT_FALSE(holed.Intersects(TRegion::FromRect(20, 20, 80, 80)));
}

TEST(Region, GrownAndShrunkWithRoundCorners) {
  TRegion sq = TRegion::FromRect(0, 0, 100, 100);
  TRegion grown = sq.Grown(10);
  EXPECT_EQ(grown.Bounds(), (TRect{-10, -10, 110, 110}));
  EXPECT_NEAR(grown.Area(), 100.0 * 100 + 4 * 100 * 10 + std::numbers::pi * 100, 40.0);
  EXPECT_FALSE(grown.Contains({-9, -9})); // the corner is rounded
  EXPECT_TRUE(grown.Contains({-6, -6}));
  TRegion shrunk = sq.Grown(-10);
  EXPECT_EQ(shrunk.Bounds(), (TRect{10, 10, 90, 90}));
  EXPECT_TRUE(sq.Grown(-60).IsEmpty());

  TRegion disc = TRegion::FromCircle({0, 0}, 500).Grown(100);
  EXPECT_LE(WorstDeviation(disc, 600), 1.5);
}

TEST(Region, UniteAllMatchesPairwiseUnion) {
  // A chain of overlapping bars plus far-apart squares, in scrambled order.
  std::vector<TRegion> parts;
  for (int i = 0; i < 200; ++i) {
    const int k = (i * 37) % 200;
    parts.push_back(TRegion::FromRect(k * 10, 0, k * 10 + 15, 20));
    parts.push_back(TRegion::FromRect(k * 40, 1000, k * 40 + 20, 1020));
  }
  parts.push_back(TRegion());
  TRegion chained;
  for (const auto &p : parts)
    chained.Unite(p);
  TRegion all = TRegion::UniteAll(parts);
  EXPECT_DOUBLE_EQ(all.Area(), chained.Area());
  EXPECT_DOUBLE_EQ(all.Area(), 2005.0 * 20 + 200 * 400);
  EXPECT_EQ(all.Bounds(), (TRect{0, 0, 7980, 1020}));
  EXPECT_EQ(all.Contours().size(), 201u);
  EXPECT_TRUE(TRegion::UniteAll(std::vector<TRegion>{}).IsEmpty());
}

TEST(Region, UniteAllOfAMeshKeepsEveryHole) {
  // n horizontal and n vertical bars 10 wide at a pitch of 100, each laid as overlapping
  // pieces in scrambled order: one outline around (n - 1)^2 square holes of 90 x 90.
  struct Case {
    int bars, piecesPerBar;
  } cases[] = {{4, 4}, {10, 30}, {30, 20}, {50, 50}};
  for (const Case &c : cases) {
    const int32_t length = 100 * (c.bars - 1) + 10, step = length / c.piecesPerBar;
    std::vector<TRegion> parts;
    for (int b = 0; b < c.bars; ++b)
      for (int k = 0; k < c.piecesPerBar; ++k) {
        const int32_t from = k * step, to = k + 1 == c.piecesPerBar ? length : from + step + 5;
        parts.push_back(TRegion::FromRect(from, 100 * b, to, 100 * b + 10));
        parts.push_back(TRegion::FromRect(100 * b, from, 100 * b + 10, to));
      }
    for (size_t i = parts.size() - 1; i > 0; --i)
      std::swap(parts[i], parts[(i * 7919) % (i + 1)]);
    const TRegion g = TRegion::UniteAll(std::move(parts));
    const int n = c.bars;
    EXPECT_DOUBLE_EQ(g.Area(), 2.0 * n * length * 10 - 100.0 * n * n) << n;
    EXPECT_EQ(g.Contours().size(), size_t(1 + (n - 1) * (n - 1))) << n;
    EXPECT_EQ(g.Bounds(), (TRect{0, 0, length, length})) << n;
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j + 1 < n; ++j) {
        ASSERT_FALSE(g.Contains({100 * i + 55, 100 * j + 55})) << n << " hole " << i << "," << j;
        ASSERT_TRUE(g.Contains({100 * i + 5, 100 * j + 55})) << n << " bar " << i << "," << j;
      }
  }
}

TEST(Region, UniteAllAgreesWithACoverageMap) {
  // Rectangles and frames (islands land in their holes) on a grid of 2 x 2 cells, spread over
  // the field or piled up in one corner: the union covers exactly the cells that some part
  // covers. Cell centres have odd coordinates, so every probe is exact.
  constexpr int kCells = 200;
  struct Case {
    int parts, spread;
  } cases[] = {{60, 200}, {700, 200}, {3000, 200}, {5000, 200}, {2000, 30}};
  uint32_t seed = 4711;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range));
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> map(kCells * kCells, 0);
    std::vector<TRegion> parts;
    for (int i = 0; i < c.parts; ++i) {
      const bool frame = i % 10 == 0;
      const int w = 1 + next(frame ? 20 : 8), h = 1 + next(frame ? 20 : 8);
      const int x = next(c.spread - w + 1), y = next(c.spread - h + 1);
      TRegion part = TRegion::FromRect(2 * x, 2 * y, 2 * (x + w), 2 * (y + h));
      if (frame && w > 4 && h > 4) {
        const int t = 1 + next(2);
        part.Subtract(
            TRegion::FromRect(2 * (x + t), 2 * (y + t), 2 * (x + w - t), 2 * (y + h - t)));
      }
      for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
          if (part.Contains({2 * xx + 1, 2 * yy + 1}))
            map[size_t(yy * kCells + xx)] = 1;
      parts.push_back(std::move(part));
    }
    size_t covered = 0;
    for (uint8_t v : map)
      covered += v;
    const TRegion g = TRegion::UniteAll(parts);
    EXPECT_DOUBLE_EQ(g.Area(), 4.0 * double(covered)) << c.parts;
    // Many parts are united on several threads where the process may use several CPUs: the
    // result is the same on one.
    cpu_set_t all, one;
    if (c.parts >= 5000 && sched_getaffinity(0, sizeof all, &all) == 0 && CPU_COUNT(&all) > 1) {
      CPU_ZERO(&one);
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
          CPU_SET(cpu, &one);
          break;
        }
      ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
      const TRegion single = TRegion::UniteAll(parts);
      ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
      EXPECT_EQ(single.Contours(), g.Contours());
    }
    for (int probe = 0; probe < 2000; ++probe) {
      const int x = next(c.spread + 2) - 1, y = next(c.spread + 2) - 1;
      const bool in = x >= 0 && y >= 0 && x < kCells && y < kCells && map[size_t(y * kCells + x)];
      ASSERT_EQ(g.Contains({2 * x + 1, 2 * y + 1}), in) << c.parts << " at cell " << x << "," << y;
    }
  }
}

TEST(Region, UniteAllEqualsAPlainUnionTwoAtATime) {
  // UniteAll splits, passes contours by untouched and merges many at once; a balanced tree of
  // plain two-region unions is the reference. Rectangles and frames on whole units give exact
  // results both ways; discs and slanted bars differ only by the rounding of crossing points.
  uint32_t seed = 815;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range));
  };
  auto frame = [](int x, int y, int w, int h, int t) {
    TRegion g = TRegion::FromRect(x, y, x + w, y + h);
    return g.Subtract(TRegion::FromRect(x + t, y + t, x + w - t, y + h - t));
  };
  enum TKind { kPiled, kTiles, kIslands, kCurved };
  struct Case {
    const char *name;
    TKind kind;
    int parts;
  } cases[] = {
      {"piled-up rectangles and frames", kPiled, 300},
      {"piled-up rectangles and frames", kPiled, 6000},
      {"tiles touching along edges and at corners", kTiles, 900},
      {"tiles touching along edges and at corners", kTiles, 5000},
      {"islands in holes, touching or filling them", kIslands, 2000},
      {"islands in holes, touching or filling them", kIslands, 6000},
      {"piled-up discs and slanted bars", kCurved, 5000},
  };
  for (const Case &c : cases) {
    std::vector<TRegion> parts;
    for (int i = 0; int(parts.size()) < c.parts; ++i) {
      switch (c.kind) {
      case kPiled: { // all within 80 x 80 units
        const int w = 1 + next(40), h = 1 + next(40), x = next(80 - w), y = next(80 - h);
        parts.push_back(i % 3 || w < 5 || h < 5 ? TRegion::FromRect(x, y, x + w, y + h)
                                                : frame(x, y, w, h, 1 + next(2)));
        break;
      }
      case kTiles: { // 10 x 10 cells, most of a 100 x 100 grid, some laid twice
        const int cell = next(100 * 100), x = 10 * (cell % 100), y = 10 * (cell / 100);
        if ((cell % 100 + cell / 100) % 2 == 0 || next(4) == 0)
          parts.push_back(TRegion::FromRect(x, y, x + 10, y + 10));
        else // a frame whose hole is one cell of a neighbour grid
          parts.push_back(frame(x - 10, y - 10, 30, 30, 10));
        break;
      }
      case kIslands: { // frames with an island apart, touching the hole's edge or filling it
        const int x = 40 * next(60), y = 40 * next(60);
        parts.push_back(frame(x, y, 30, 30, 5));
        const int k = next(3);
        parts.push_back(k == 0   ? TRegion::FromRect(x + 10, y + 10, x + 20, y + 20)
                        : k == 1 ? TRegion::FromRect(x + 5, y + 12, x + 15, y + 18)
                                 : TRegion::FromRect(x + 5, y + 5, x + 25, y + 25));
        break;
      }
      case kCurved: { // within 400 x 400 units
        const TPoint a{next(400), next(400)};
        if (i % 2) {
          parts.push_back(TRegion::FromCircle(a, 5 + next(30)));
        } else {
          const TPoint b{a.X + next(60) - 30, a.Y + next(60) - 30};
          const int32_t dx = b.Y - a.Y, dy = a.X - b.X; // a normal of about the bar's length
          const double k = 4.0 / std::max(1.0, std::hypot(double(dx), double(dy)));
          const TPoint n{rnd(dx * k), rnd(dy * k)};
          parts.push_back(TRegion::FromPolygon({{a.X + n.X, a.Y + n.Y},
                                                {a.X - n.X, a.Y - n.Y},
                                                {b.X - n.X, b.Y - n.Y},
                                                {b.X + n.X, b.Y + n.Y}}));
        }
        break;
      }
      }
    }
    std::vector<TRegion> level = parts;
    while (level.size() > 1) {
      std::vector<TRegion> up;
      for (size_t i = 0; i < level.size(); i += 2)
        up.push_back(i + 1 < level.size() ? level[i].Unite(level[i + 1]) : level[i]);
      level = std::move(up);
    }
    const TRegion &plain = level[0];
    const TRegion fast = TRegion::UniteAll(parts);
    const std::string what = std::string(c.name) + ", " + std::to_string(c.parts) + " parts";
    // Its contours neither overlap nor leave a hole outside its outline: the clipping library's
    // own clean form of it has the same area.
    TRegion clean = fast;
    clean.Intersect(TRegion::FromRect(fast.Bounds()));
    EXPECT_NEAR(clean.Area(), fast.Area(), 1e-6 * plain.Area()) << what;
    TRegion onlyFast = fast, onlyPlain = plain;
    onlyFast.Subtract(plain);
    onlyPlain.Subtract(fast);
    if (c.kind != kCurved) {
      EXPECT_DOUBLE_EQ(fast.Area(), plain.Area()) << what;
      EXPECT_TRUE(onlyFast.IsEmpty()) << what;
      EXPECT_TRUE(onlyPlain.IsEmpty()) << what;
      EXPECT_EQ(fast.Bounds(), plain.Bounds()) << what;
    } else {
      // Crossing points rounded to whole units in other places: slivers along the outline.
      double outline = 0;
      for (const auto &k : plain.Contours())
        for (size_t i = 0, j = k.size() - 1; i < k.size(); j = i++)
          outline += std::hypot(double(k[i].X) - k[j].X, double(k[i].Y) - k[j].Y);
      EXPECT_NEAR(fast.Area(), plain.Area(), 0.5 * outline) << what;
      EXPECT_LE(onlyFast.Area() + onlyPlain.Area(), 0.5 * outline) << what;
    }
  }
}

TEST(Region, RectTestAgreesWithClippedArea) {
  // The direct rectangle test against the area left after clipping, over many small and thin
  // rectangles around a ring with a star-shaped island. Clipping rounds crossings to whole
  // units, so the reference is clipped in a frame 64 times finer.
  const std::vector<TPoint> star{{0, 150},  {40, 40},   {150, 0},  {40, -40},
                                 {0, -150}, {-40, -40}, {-150, 0}, {-40, 40}};
  auto build = [&](int32_t k) {
    auto scaled = [k](std::vector<TPoint> pts) {
      for (TPoint &p : pts)
        p = {p.X * k, p.Y * k};
      return TRegion::FromPolygon(pts);
    };
    TRegion g = scaled(TRegion::FromCircle({0, 0}, 300).Contours()[0]);
    g.Subtract(scaled(TRegion::FromCircle({0, 0}, 200).Contours()[0]));
    g.Unite(scaled(star));
    return g;
  };
  const TRegion g = build(1), fine = build(64);
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range));
  };
  for (int k = 0; k < 3000; ++k) {
    const int x = next(700) - 350, y = next(700) - 350;
    const TRect r{x, y, x + 1 + next(k % 2 ? 3 : 60), y + 1 + next(k % 3 ? 3 : 60)};
    TRegion clipped = fine;
    clipped.Intersect(TRegion::FromRect(r.Left * 64, r.Top * 64, r.Right * 64, r.Bottom * 64));
    ASSERT_EQ(g.IntersectsRect(r), !clipped.IsEmpty())
        << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    ASSERT_EQ(g.Intersects(TRegion::FromRect(r)), !clipped.IsEmpty())
        << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

TEST(Region, RingsMatchTheSubtractedDiscs) {
  struct Case {
    TRect outer, inner;
  } cases[] = {
      {{-100, -100, 100, 100}, {-60, -60, 60, 60}},     // plain ring
      {{-100, -100, 100, 100}, {-98, -98, 98, 98}},     // thin: two units of copper
      {{-1000, -1000, 1001, 1001}, {-5, -5, 5, 5}},     // large ring, tiny hole
      {{-100, -50, 100, 50}, {-90, -40, 90, 40}},       // elliptic
      {{-100, -100, 100, 100}, {0, 0, 60, 60}},         // hole off-centre
      {{-100, -100, 100, 100}, {-120, -120, 120, 120}}, // hole larger than the disc
  };
  for (const auto &c : cases) {
    const TRegion ring = TRegion::FromRing(c.outer, c.inner);
    TRegion ref = TRegion::FromEllipse(c.outer.Left, c.outer.Top, c.outer.Right, c.outer.Bottom);
    ref.Subtract(TRegion::FromEllipse(c.inner.Left, c.inner.Top, c.inner.Right, c.inner.Bottom));
    EXPECT_DOUBLE_EQ(ring.Area(), ref.Area()) << c.inner.Right;
    EXPECT_EQ(ring.Bounds(), ref.Bounds()) << c.inner.Right;
    TRegion diff = ring;
    diff.Subtract(ref);
    EXPECT_TRUE(diff.IsEmpty()) << c.inner.Right;
    const TPoint hole{(c.inner.Left + c.inner.Right) / 2, (c.inner.Top + c.inner.Bottom) / 2};
    EXPECT_FALSE(ring.Contains(hole)) << c.inner.Right;
  }
}
