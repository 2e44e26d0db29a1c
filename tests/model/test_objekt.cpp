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

namespace {

std::unique_ptr<TObjekt> TrackOf(int32_t width, std::vector<TPoint> pts) {
  auto t = NewTrack(width, 2);
  for (TPoint p : pts)
    AddPoint(*t, p);
  return t;
}

std::unique_ptr<TObjekt> TextWithStrokes(int strokes, int pointsEach) {
  auto t = NewText({5, -5}, "Stromversorgung", true, false, 4, 3, 2, 0, 180);
  for (int s = 0; s < strokes; ++s) {
    std::vector<TPoint> pts;
    for (int k = 0; k < pointsEach; ++k)
      pts.push_back({s * 100 + k, -k});
    t->Strokes.push_back(TrackOf(10 + s, pts));
  }
  return t;
}

// Every field of the record, run-time ones included, recursively over strokes.
void ExpectSameRecord(const TObjekt &a, const TObjekt &b) {
  EXPECT_EQ(a.Typ, b.Typ);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(a.Dim1, b.Dim1);
  EXPECT_EQ(a.Dim2, b.Dim2);
  EXPECT_EQ(a.Dim3, b.Dim3);
  EXPECT_EQ(a.Selected, b.Selected);
  EXPECT_EQ(a.Layer, b.Layer);
  EXPECT_EQ(a.PadForm, b.PadForm);
  EXPECT_EQ(a.Points, b.Points);
  EXPECT_EQ(a.OldGroup, b.OldGroup);
  EXPECT_EQ(a.Mark, b.Mark);
  EXPECT_EQ(a.Angle, b.Angle);
  EXPECT_EQ(a.Groups, b.Groups);
  EXPECT_EQ(a.Spare39, b.Spare39);
  EXPECT_EQ(a.Filled, b.Filled);
  EXPECT_EQ(a.Clearance, b.Clearance);
  EXPECT_EQ(a.Partner, b.Partner);
  EXPECT_EQ(a.Connections, b.Connections);
  EXPECT_EQ(a.Routed, b.Routed);
  EXPECT_EQ(a.MirrorH, b.MirrorH);
  EXPECT_EQ(a.MirrorV, b.MirrorV);
  EXPECT_EQ(a.Cutout, b.Cutout);
  EXPECT_EQ(a.Reserved, b.Reserved);
  EXPECT_EQ(a.DrawLayer, b.DrawLayer);
  EXPECT_EQ(a.PartnerIndex, b.PartnerIndex);
  EXPECT_EQ(a.MonoDraw, b.MonoDraw);
  EXPECT_EQ(a.Scratch, b.Scratch);
  EXPECT_EQ(a.RouteStart, b.RouteStart);
  EXPECT_EQ(a.RouteEnd, b.RouteEnd);
  EXPECT_EQ(a.CopyMark, b.CopyMark);
  EXPECT_EQ(a.Text, b.Text);
  ASSERT_EQ(a.Strokes.size(), b.Strokes.size());
  for (size_t i = 0; i < a.Strokes.size(); ++i)
    ExpectSameRecord(*a.Strokes[i], *b.Strokes[i]);
}

} // namespace

// A record overwritten in place (as recycled undo snapshots are) equals a fresh copy, whatever
// it held before: other kind, longer or shorter lists, more or fewer strokes, run-time marks.
TEST(Objekt, CopyIntoARecycledRecordEqualsAFreshCopy) {
  TObjekt peer;
  auto pad = NewPad({100, -100}, 60, 20, 1, 5);
  pad->Partner = &peer;
  pad->Connections = {&peer, &peer};
  pad->Groups = {3, 9};
  pad->Reserved[4] = 0x5A;
  pad->Spare39 = 2;
  pad->Mark = 1;
  pad->DrawLayer = 3;
  pad->PartnerIndex = 17;
  auto routed = TrackOf(25, {{0, 0}, {10, 0}, {10, -10}});
  routed->Routed = 1;
  routed->RouteStart = &peer;
  routed->RouteEnd = &peer;
  auto bigZone = NewZone(8, 3);
  for (int i = 0; i < 500; ++i)
    AddPoint(*bigZone, {i, -i});
  bigZone->Cutout = 1;

  std::vector<std::unique_ptr<TObjekt>> sources, stale;
  sources.push_back(std::move(pad));
  sources.push_back(std::move(routed));
  sources.push_back(TextWithStrokes(3, 2));
  sources.push_back(TextWithStrokes(0, 0));
  sources.push_back(NewSmdPad({1, 2}, 91, 40, 3));
  sources.push_back(std::move(bigZone));
  stale.push_back(TextWithStrokes(6, 9));
  stale.push_back(NewSmdPad({7, 7}, 1, 1, 1));
  stale.push_back(TrackOf(1, {{1, 1}}));
  stale.push_back(TrackOf(400, std::vector<TPoint>(300, TPoint{4, 4})));
  stale.push_back(TextWithStrokes(1, 5));
  for (auto &s : stale) {
    s->MonoDraw = 1;
    s->Scratch = 0xDEAD;
    s->CopyMark = 1;
    s->Selected = 1;
    s->Groups = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  }
  for (auto &source : sources) {
    source->MonoDraw = 1;
    source->Scratch = 42;
    for (auto &old : stale) {
      SCOPED_TRACE(testing::Message()
                   << "kind " << int(source->Typ) << " over kind " << int(old->Typ));
      auto fresh = CopyObjekt(*source);
      auto recycled = CopyObjekt(*old);
      source->CopyMark = 0;
      CopyObjektInto(*recycled, *source);
      EXPECT_EQ(source->CopyMark, 1);
      EXPECT_EQ(fresh->MonoDraw, 0);
      EXPECT_EQ(fresh->Scratch, 0u);
      ExpectSameRecord(*recycled, *fresh);
      for (size_t i = 0; i < recycled->Strokes.size(); ++i)
        EXPECT_NE(recycled->Strokes[i].get(), source->Strokes[i].get());
      // A list far longer than needed is given back rather than kept.
      EXPECT_LE(recycled->Points.capacity(), 2 * recycled->Points.size() + 16);
      EXPECT_LE(recycled->Groups.capacity(), 2 * recycled->Groups.size() + 16);
    }
  }
}
