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

// The board view reports changed areas rather than objects: objects moved, reshaped or replaced
// in place are found where they are now once their old and new rectangles are reported.
TEST(SpatialIndex, ObjectsChangedInReportedAreasAreFoundWhereTheyAreNow) {
  std::mt19937 rng(11);
  TObjektList list;
  for (int i = 0; i < 2000; ++i) {
    const int32_t x = int32_t(rng() % 30000), y = -int32_t(rng() % 20000);
    if (i % 2)
      Add(list, NewPad({x, y}, 50 + int32_t(rng() % 200), 20, 1, 1));
    else
      Add(list, Track({{x, y}, {x + int32_t(rng() % 3000), y - int32_t(rng() % 3000)}}, 30, 3));
  }
  TObjektIndex index;
  index.Sync(list);
  std::vector<uint32_t> got;
  auto matchesAScan = [&](int round) {
    for (int q = 0; q < 100; ++q) {
      TRect r{int32_t(rng() % 40000) - 5000, -int32_t(rng() % 30000), 0, 0};
      r.Right = r.Left + int32_t(rng() % 4000);
      r.Bottom = r.Top + int32_t(rng() % 4000);
      index.Sync(list);
      index.Query(r, got);
      std::vector<uint32_t> want;
      for (size_t i = 0; i < list.size(); ++i) {
        const TRect b = ObjektBounds(*list[i]);
        if (b.Left <= r.Right && r.Left <= b.Right && b.Top <= r.Bottom && r.Top <= b.Bottom)
          want.push_back(uint32_t(i));
      }
      ASSERT_EQ(got, want) << "round " << round << ", query " << q;
    }
  };
  for (int round = 0; round < 4; ++round) {
    // Moves and replacements between two paints, each reported by the areas it repaints; one
    // round reports more areas than the index keeps.
    const int changes = round == 3 ? 400 : 30;
    for (int k = 0; k < changes; ++k) {
      const size_t i = rng() % list.size();
      const TRect before = ObjektBounds(*list[i]);
      if (k % 5 == 4 && list[i]->Typ == okPad)
        list[i] = NewPad({int32_t(rng() % 30000), -int32_t(rng() % 20000)}, 80, 20, 1, 1);
      else
        MoveObjekt(*list[i], int32_t(rng() % 20000) - 5000, -int32_t(rng() % 8000));
      index.Refresh(before);
      index.Refresh(ObjektBounds(*list[i]));
    }
    matchesAScan(round);
  }
  // A pad that gains a connection in a reported area is listed among the connected ones.
  size_t a = 1, b = 3;
  list[a]->Connections.push_back(list[b].get());
  list[b]->Connections.push_back(list[a].get());
  index.Refresh(ObjektBounds(*list[a]));
  index.Refresh(ObjektBounds(*list[b]));
  index.Sync(list);
  EXPECT_EQ(index.Connected(), (std::vector<uint32_t>{uint32_t(a), uint32_t(b)}));
}

// A repaint does not compare every object with the index; an object replaced in the middle of
// the list without a report is still found where it is now, not where its predecessor was.
TEST(SpatialIndex, ObjectReplacedWithoutReportIsFoundAtItsNewPlace) {
  TObjektList list;
  for (int i = 0; i < 100; ++i)
    Add(list, NewPad({100 + 300 * i, -1000}, 100, 20, 1, 1));
  TObjektIndex index;
  index.Sync(list);
  // Object 50 is replaced by one far away; its old neighbour's place is queried first (the
  // replacement's predecessor was there), then the new place.
  list[50] = NewPad({5000, -8000}, 100, 20, 1, 1);
  std::vector<uint32_t> got;
  index.Sync(list);
  index.Query(TRect{100 + 300 * 50 - 10, -1010, 100 + 300 * 50 + 10, -990}, got);
  EXPECT_TRUE(got.empty());
  index.Query(TRect{4990, -8010, 5010, -7990}, got);
  EXPECT_EQ(got, std::vector<uint32_t>{50});
  // A list of another size is indexed anew by Sync.
  Add(list, NewPad({9000, -9000}, 100, 20, 1, 1));
  index.Sync(list);
  index.Query(TRect{8990, -9010, 9010, -8990}, got);
  EXPECT_EQ(got, std::vector<uint32_t>{100});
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
