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

namespace {

// The 75-byte stored prefix of a record, laid out at the file offsets (little-endian); the slots
// of lists and references stay zero, their contents are compared separately.
std::array<uint8_t, kStoredObjektSize> PrefixBytes(const TObjekt &o) {
  std::array<uint8_t, kStoredObjektSize> b{};
  auto put = [&b](int at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      b[size_t(at + i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, o.Typ, 1);
  put(1, uint32_t(o.X), 4);
  put(5, uint32_t(o.Y), 4);
  put(9, uint32_t(o.Dim1), 4);
  put(13, uint32_t(o.Dim2), 4);
  put(17, uint32_t(o.Dim3), 4);
  put(21, o.Selected, 1);
  put(22, o.Layer, 1);
  put(23, o.PadForm, 1);
  put(28, uint16_t(o.OldGroup), 2);
  put(30, o.Mark, 1);
  put(31, uint32_t(o.Angle), 4);
  put(39, o.Spare39, 1);
  put(40, o.Filled, 1);
  put(41, uint32_t(o.Clearance), 4);
  put(53, o.Routed, 1);
  put(54, o.MirrorH, 1);
  put(55, o.MirrorV, 1);
  put(56, o.Cutout, 1);
  for (size_t i = 0; i < o.Reserved.size(); ++i)
    put(57 + int(i), o.Reserved[i], 1);
  return b;
}

// The same record as stored: every prefix byte its own value.
constexpr std::array<uint8_t, kStoredObjektSize> kSampleBytes = {
    0x07,                                                 // 0 Typ (okText)
    0x04, 0x03, 0x02, 0x01,                               // 1 X
    0xFE, 0xFF, 0xFF, 0xFF,                               // 5 Y = -2
    0x14, 0x13, 0x12, 0x11,                               // 9 Dim1
    0x24, 0x23, 0x22, 0x21,                               // 13 Dim2
    0x34, 0x33, 0x32, 0x31,                               // 17 Dim3
    0x41, 0x42, 0x43,                                     // 21 Selected, Layer, PadForm
    0x00, 0x00, 0x00, 0x00,                               // 24 Points slot
    0x45, 0x44,                                           // 28 OldGroup
    0x46,                                                 // 30 Mark
    0x54, 0x53, 0x52, 0x51,                               // 31 Angle
    0x00, 0x00, 0x00, 0x00,                               // 35 Groups slot
    0x47, 0x48,                                           // 39 Spare39, Filled
    0x64, 0x63, 0x62, 0x61,                               // 41 Clearance
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // 45 Partner, Connections slots
    0x49, 0x4A, 0x4B, 0x4C,                               // 53 Routed, MirrorH, MirrorV, Cutout
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, // 57 Reserved
    0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91,
};

// Every field of the record set to a value of its own (prefix as in kSampleBytes).
struct TCopySample {
  TObjekt Peer, Start, End;
  std::unique_ptr<TObjekt> Source = std::make_unique<TObjekt>();
  TCopySample() {
    TObjekt &o = *Source;
    o.Typ = 0x07;
    o.X = 0x01020304;
    o.Y = -2;
    o.Dim1 = 0x11121314;
    o.Dim2 = 0x21222324;
    o.Dim3 = 0x31323334;
    o.Selected = 0x41;
    o.Layer = 0x42;
    o.PadForm = 0x43;
    o.Points = {{1, -1}, {2, -2}, {3, -3}};
    o.OldGroup = 0x4445;
    o.Mark = 0x46;
    o.Angle = 0x51525354;
    o.Groups = {5, 6};
    o.Spare39 = 0x47;
    o.Filled = 0x48;
    o.Clearance = 0x61626364;
    o.Partner = &Peer;
    o.Connections = {&End, &Peer};
    o.Routed = 0x49;
    o.MirrorH = 0x4A;
    o.MirrorV = 0x4B;
    o.Cutout = 0x4C;
    for (size_t i = 0; i < o.Reserved.size(); ++i)
      o.Reserved[i] = static_cast<uint8_t>(0x80 + i);
    o.DrawLayer = 0x52;
    o.PartnerIndex = 0x535455;
    o.MonoDraw = 1;
    o.Scratch = 0x5657;
    o.RouteStart = &Start;
    o.RouteEnd = &End;
    o.Text = "Stromversorgung";
    o.Strokes.push_back(TrackOf(0x71, {{7, -7}, {8, -8}}));
    o.Strokes.push_back(TrackOf(0x72, {{9, -9}}));
  }
};

} // namespace

// A copy, fresh or written over a record that held other values in every field, has the
// source's stored bytes, lists and references, its text and deep copies of its strokes; its
// per-pass marks are clear and the source is marked as copied.
TEST(Objekt, CopyHoldsEveryStoredByteAndRunTimeField) {
  TCopySample sample;
  ASSERT_EQ(PrefixBytes(*sample.Source), kSampleBytes);
  TObjekt other;
  auto stale = TextWithStrokes(4, 3);
  {
    TObjekt &s = *stale;
    s.Typ = okPad;
    s.X = s.Y = s.Dim1 = s.Dim2 = s.Dim3 = s.Angle = s.Clearance = 9;
    s.Selected = s.Layer = s.PadForm = s.Mark = s.Spare39 = s.Filled = 9;
    s.Routed = s.MirrorH = s.MirrorV = s.Cutout = 9;
    s.OldGroup = 9;
    s.Reserved.fill(9);
    s.Points = {{9, 9}};
    s.Groups = {9, 9, 9};
    s.Partner = &other;
    s.Connections = {&other};
    s.DrawLayer = 9;
    s.PartnerIndex = 9;
    s.MonoDraw = 9;
    s.Scratch = 9;
    s.CopyMark = 9;
    s.RouteStart = s.RouteEnd = &other;
  }
  for (bool recycled : {false, true}) {
    SCOPED_TRACE(recycled ? "copied into a used record" : "fresh copy");
    sample.Source->CopyMark = 0;
    std::unique_ptr<TObjekt> copy;
    if (recycled) {
      CopyObjektInto(*stale, *sample.Source);
      copy = std::move(stale);
    } else {
      copy = CopyObjekt(*sample.Source);
    }
    const TObjekt &c = *copy;
    EXPECT_EQ(PrefixBytes(c), kSampleBytes);
    EXPECT_EQ(c.Points, (std::vector<TPoint>{{1, -1}, {2, -2}, {3, -3}}));
    EXPECT_EQ(c.Groups, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(c.Partner, &sample.Peer);
    EXPECT_EQ(c.Connections, (std::vector<TObjekt *>{&sample.End, &sample.Peer}));
    EXPECT_EQ(c.DrawLayer, 0x52);
    EXPECT_EQ(c.PartnerIndex, 0x535455);
    EXPECT_EQ(c.RouteStart, &sample.Start);
    EXPECT_EQ(c.RouteEnd, &sample.End);
    EXPECT_EQ(c.Text, "Stromversorgung");
    EXPECT_EQ(c.MonoDraw, 0);
    EXPECT_EQ(c.Scratch, 0u);
    EXPECT_EQ(c.CopyMark, 0);
    EXPECT_EQ(sample.Source->CopyMark, 1);
    ASSERT_EQ(c.Strokes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_NE(c.Strokes[i].get(), sample.Source->Strokes[i].get());
      EXPECT_EQ(c.Strokes[i]->Typ, okTrack);
      EXPECT_EQ(c.Strokes[i]->Layer, 2);
      EXPECT_EQ(c.Strokes[i]->Dim3, int32_t(0x71 + i));
    }
    EXPECT_EQ(c.Strokes[0]->Points, (std::vector<TPoint>{{7, -7}, {8, -8}}));
    EXPECT_EQ(c.Strokes[1]->Points, (std::vector<TPoint>{{9, -9}}));
  }
}
