#include <gtest/gtest.h>

#include "model/Objekt.h"
#include "model/Rounding.h"

TEST(Rounding, HalvesGoToEvenNeighbour) {
  struct Case {
    double v;
    int32_t r;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.49, 1}, {45.5, 46}};
  for (auto c : cases)
    EXPECT_EQ(rnd(c.v), c.r) << c.v;
  EXPECT_EQ(idiv(-7, 2), -3);
  EXPECT_EQ(idiv(7, 2), 3);
}

TEST(Objekt, DeepCopyKeepsListsAndMarksSource) {
  auto text = NewText({100, -200}, "AB", false, true, 2, 1, 1, 1, 500);
  auto stroke = NewTrack(30, 2);
  AddPoint(*stroke, {1, 2});
  AddPoint(*stroke, {3, 4});
  text->Strokes.push_back(std::move(stroke));
  AddGroup(*text, 7);
  auto copy = CopyObjekt(*text);
  EXPECT_EQ(text->CopyMark, 1);
  ASSERT_EQ(copy->Strokes.size(), 1u);
  EXPECT_NE(copy->Strokes[0].get(), text->Strokes[0].get());
  EXPECT_EQ(copy->Strokes[0]->Points, text->Strokes[0]->Points);
  EXPECT_EQ(copy->Groups, std::vector<int32_t>{7});
  EXPECT_EQ(copy->Text, "AB");
  EXPECT_EQ(copy->MirrorH, 1);
  EXPECT_EQ(copy->Angle, 1);
}
