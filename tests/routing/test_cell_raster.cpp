#include <gtest/gtest.h>

#include <random>

#include "routing/CellRaster.h"
#include "routing/RegionTests.h"

// The raster must give the same answer as the polygon library for every cell: blocked exactly
// when the region shares area with the cell's rectangle (touching edges do not count).
TEST(CellRaster, AgreesWithRegionRectangleTest) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> c(-20, 200), r(1, 60), cell(3, 17);
  for (int round = 0; round < 60; ++round) {
    TRegion region;
    switch (round % 4) {
    case 0:
      region = TRegion::FromCircle({c(rng), c(rng)}, r(rng));
      break;
    case 1:
      region = TRegion::FromPolygon({{c(rng), c(rng)}, {c(rng), c(rng)}, {c(rng), c(rng)}});
      break;
    case 2: {
      const int x = c(rng), y = c(rng);
      region = TRegion::FromRect(x, y, x + r(rng), y + r(rng));
      break;
    }
    default:
      region = TRegion::FromRoundRect(c(rng), c(rng), c(rng), c(rng), r(rng), r(rng));
      region.Subtract(TRegion::FromCircle({c(rng), c(rng)}, r(rng)));
      break;
    }
    const int32_t px = cell(rng);
    TCellRaster raster(220 / px + 2, 220 / px + 2, px);
    raster.Mark(region);
    for (int j = 0; j < raster.Rows(); ++j)
      for (int i = 0; i < raster.Columns(); ++i)
        ASSERT_EQ(raster.Blocked(i, j),
                  region.IntersectsRect(TRect{i * px, j * px, (i + 1) * px, (j + 1) * px}))
            << "round " << round << " cell " << i << "," << j << " size " << px;
  }
}

TEST(CellRaster, EdgeContactLeavesNeighbourFree) {
  TCellRaster raster(4, 4, 10);
  raster.Mark(TRegion::FromRect(10, 10, 20, 20));
  EXPECT_TRUE(raster.Blocked(1, 1));
  EXPECT_FALSE(raster.Blocked(0, 1));
  EXPECT_FALSE(raster.Blocked(2, 1));
  EXPECT_FALSE(raster.Blocked(1, 2));
  EXPECT_TRUE(raster.AnyBlocked(0, 0, 3, 3));
  EXPECT_FALSE(raster.AnyBlocked(2, 0, 3, 3));
}

TEST(RegionTests, ShareAreaAgreesWithRegionIntersects) {
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> c(0, 100), r(1, 40);
  for (int k = 0; k < 300; ++k) {
    const TRegion a = TRegion::FromCircle({c(rng), c(rng)}, r(rng));
    const TRegion b = TRegion::FromPolygon({{c(rng), c(rng)}, {c(rng), c(rng)}, {c(rng), c(rng)}});
    EXPECT_EQ(RegionsShareArea(a, b), a.Intersects(b)) << k;
  }
  const TRegion square = TRegion::FromRect(0, 0, 10, 10);
  EXPECT_TRUE(StrictlyInside(square, {5, 5}));
  EXPECT_FALSE(StrictlyInside(square, {10, 5})); // on the edge
  EXPECT_FALSE(RegionsShareArea(square, TRegion::FromRect(10, 0, 20, 10)));
}
