// Clipboard picture and spatial index.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ViewTestUtil.h"
#include "model/Geometry.h"
#include "model/SpatialIndex.h"
#include "view/ObjektIndex.h"
#include "view/Picture.h"

TEST(Picture, SelectedObjectsInLayerColoursAndSelectionKept) {
  TObjektList list;
  TObjekt &t = Add(list, Track({{1000, -1000}, {3000, -1000}}, 200, 3));
  Add(list, Track({{1000, -2000}, {3000, -2000}}, 200, 1)); // not selected: not drawn
  t.Selected = 1;
  TBoardPaintSettings s;
  s.BoardW = 4000;
  s.BoardH = 3000;
  s.ActiveLayer = 1;
  const TPicture pic =
      BuildPicture(list, TRect{900, -2100, 3100, -900}, s, BuiltInScheme(), true, 254);
  EXPECT_EQ(t.Selected, 1);
  EXPECT_EQ(t.Mark, 0);
  EXPECT_TRUE(pic.Svg.contains("<svg"));
  EXPECT_TRUE(pic.Svg.contains("viewBox=\"0 0 2200 1200\""));
  // The metafile's frame is the extent in 1/100 mm.
  ASSERT_GE(pic.Emf.size(), 108);
  auto word = [&](int at) {
    int32_t v = 0;
    std::memcpy(&v, pic.Emf.constData() + at, 4);
    return v;
  };
  EXPECT_EQ(word(0), 1);
  EXPECT_EQ(word(32) - word(24), 2200);
  EXPECT_EQ(word(36) - word(28), 1200);
  ASSERT_EQ(pic.Png.size(), QSize(220, 120));
  // Layer colour, not the selection colour; the other track is absent.
  EXPECT_EQ(QColor(pic.Png.pixel(110, 10)), BuiltInScheme().Color(csCopper2));
  EXPECT_EQ(qAlpha(pic.Png.pixel(110, 110)), 0);
}

TEST(SpatialIndex, QueryMatchesAScanOfAllBoundsAfterUpdates) {
  std::mt19937 rng(7);
  TObjektList list;
  for (int i = 0; i < 3000; ++i) {
    const int32_t x = int32_t(rng() % 30000), y = -int32_t(rng() % 20000);
    if (i % 2)
      Add(list, NewPad({x, y}, 50 + int32_t(rng() % 200), 20, 1, 1));
    else
      Add(list, Track({{x, y}, {x + int32_t(rng() % 3000), y - int32_t(rng() % 3000)}}, 30, 3));
  }
  TObjektIndex index;
  index.Sync(list);
  // Some objects move far, even outside the area the index was built for.
  for (int k = 0; k < 50; ++k) {
    const size_t i = rng() % list.size();
    MoveObjekt(*list[i], int32_t(rng() % 20000) - 5000, -int32_t(rng() % 8000));
    index.Update(list, i);
  }
  std::vector<uint32_t> got;
  for (int q = 0; q < 200; ++q) {
    TRect r{int32_t(rng() % 40000) - 5000, -int32_t(rng() % 30000), 0, 0};
    r.Right = r.Left + int32_t(rng() % 4000);
    r.Bottom = r.Top + int32_t(rng() % 4000);
    index.Query(r, got);
    std::vector<uint32_t> want;
    for (size_t i = 0; i < list.size(); ++i) {
      const TRect b = ObjektBounds(*list[i]);
      if (b.Left <= r.Right && r.Left <= b.Right && b.Top <= r.Bottom && r.Top <= b.Bottom)
        want.push_back(uint32_t(i));
    }
    ASSERT_EQ(got, want) << q;
  }
}

// The painter's object index and the routing layer's rectangle index once had the same class
// name: the linker kept one destructor for both, and every program linking both layers freed
// the routing index's vectors with the painter's layout (double free in clear-connections).
// Now the painter's index is built on the one grid index; both headers in one file compile only
// while the names differ.
TEST(SpatialIndex, PainterAndRoutingIndexesShareNoClassNameSoEachKeepsItsDestructor) {
  TObjektList list;
  Add(list, NewPad({1000, -1000}, 100, 20, 1, 1));
  Add(list, Track({{2000, -2000}, {4000, -2000}}, 30, 3));
  std::vector<TRect> rects;
  for (const auto &o : list)
    rects.push_back(ObjektBounds(*o));
  {
    TObjektIndex painterIndex;
    painterIndex.Sync(list);
    TSpatialIndex routingIndex;
    routingIndex.Build(rects);
    std::vector<uint32_t> painterHits;
    painterIndex.Query(TRect{1900, -2100, 2100, -1900}, painterHits);
    std::vector<int> routingHits;
    routingIndex.Query(TRect{1900, -2100, 2100, -1900}, routingHits);
    EXPECT_EQ(painterHits, std::vector<uint32_t>{1});
    EXPECT_EQ(routingHits, std::vector<int>{1});
  }
}
