// Values at the ends of what a file may hold draw like the in-range values they stand for: an
// angle is an angle of one turn, and a huge clearance does not hide an object from the view.

#include <gtest/gtest.h>

#include <climits>

#include "ViewTestUtil.h"
#include "view/ObjektIndex.h"

namespace {
TObjektList OneRing(int32_t angle, int32_t clearance) {
  TObjektList list;
  list.push_back(NewCircle({2000, -1500}, 600, 450, 1, 1));
  list.back()->Angle = angle;
  list.back()->Dim3 = 270;
  list.back()->Clearance = clearance;
  return list;
}
} // namespace

TEST(ExtremeValues, RingAtTheEndsOfItsFieldsDrawsLikeItsEquivalent) {
  // INT32_MIN degrees is -128 degrees plus whole turns; the span to 270 degrees is 38 degrees.
  TTestView expected;
  const QImage want = expected.Render(OneRing(-128, 0));
  TTestView view;
  EXPECT_TRUE(view.Render(OneRing(INT32_MIN, INT32_MIN)) == want);
  EXPECT_TRUE(view.Render(OneRing(INT32_MIN, INT32_MAX)) == want);
  EXPECT_FALSE(view.Render(OneRing(-128 + 90, 0)) == want); // the comparison sees a change

  // The painter's index finds the ring whatever its clearance.
  for (int32_t clearance : {INT32_MIN, INT32_MAX}) {
    const TObjektList list = OneRing(0, clearance);
    TObjektIndex index;
    index.Sync(list);
    std::vector<uint32_t> found;
    index.Query(TRect{1990, -1510, 2010, -1490}, found);
    EXPECT_EQ(found, std::vector<uint32_t>{0}) << clearance;
  }
}
