#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "model/Geometry.h"

namespace {

std::unique_ptr<TObjekt> Track(std::vector<TPoint> pts, int32_t width = 30, uint8_t typ = okTrack) {
  auto t = typ == okZone ? NewZone(width, 1) : NewTrack(width, 1);
  for (TPoint p : pts)
    AddPoint(*t, p);
  return t;
}

std::unique_ptr<TObjekt> Line(TPoint a, TPoint b, int32_t width) {
  auto l = std::make_unique<TObjekt>();
  l->Typ = okLine;
  l->Layer = 1;
  l->X = a.X;
  l->Y = a.Y;
  l->Dim1 = b.X;
  l->Dim2 = b.Y;
  l->Dim3 = width;
  return l;
}

std::unique_ptr<TObjekt> FontText(TPoint a, TPoint b) {
  auto f = std::make_unique<TObjekt>();
  f->Typ = okFontText;
  f->X = a.X;
  f->Y = a.Y;
  f->Dim1 = b.X;
  f->Dim2 = b.Y;
  f->Dim3 = -200;
  f->Text = "R1";
  return f;
}

std::unique_ptr<TObjekt> Ring(int32_t start, int32_t stop, uint8_t filled = 0) {
  auto c = NewCircle({1000, -1000}, 300, 200, 0, 1);
  c->Angle = start;
  c->Dim3 = stop;
  c->Filled = filled;
  return c;
}

std::unique_ptr<TObjekt> StrokeText() {
  auto t = NewText({500, -500}, "AB", false, false, 2, 1, 1, 1, 250);
  t->Strokes.push_back(Track({{500, -500}, {500, -250}, {620, -250}}, 25));
  t->Strokes.push_back(Track({{700, -500}, {760, -300}}, 25));
  t->Clearance = 10;
  return t;
}

// Every field the transforms may touch, recursively over strokes.
void ExpectSameGeometry(const TObjekt &a, const TObjekt &b) {
  EXPECT_EQ(a.Typ, b.Typ);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(a.Dim1, b.Dim1);
  EXPECT_EQ(a.Dim2, b.Dim2);
  EXPECT_EQ(a.Dim3, b.Dim3);
  EXPECT_EQ(a.Angle, b.Angle);
  EXPECT_EQ(a.PadForm, b.PadForm);
  EXPECT_EQ(a.MirrorH, b.MirrorH);
  EXPECT_EQ(a.MirrorV, b.MirrorV);
  EXPECT_EQ(a.Points, b.Points);
  ASSERT_EQ(a.Strokes.size(), b.Strokes.size());
  for (size_t i = 0; i < a.Strokes.size(); ++i)
    ExpectSameGeometry(*a.Strokes[i], *b.Strokes[i]);
}

std::vector<std::unique_ptr<TObjekt>> OneOfEachKind() {
  std::vector<std::unique_ptr<TObjekt>> v;
  v.push_back(Line({10, -50}, {300, -20}, 20));
  for (uint8_t shape = 1; shape <= 9; ++shape)
    v.push_back(NewPad({1234, -567}, 80, 30, 1, shape));
  v.push_back(FontText({100, -100}, {400, -160}));
  v.push_back(Track({{0, 0}, {100, -300}, {-50, -70}}, 40, okZone));
  v.push_back(Ring(30, 200));
  v.push_back(Ring(0, 0));
  v.push_back(Track({{7, -3}, {100, -300}, {250, -300}, {251, -900}}));
  v.push_back(StrokeText());
  v.push_back(NewSmdPad({-40, -90}, 91, 150, 1));
  return v;
}

} // namespace

TEST(Geometry, FourQuarterTurnsRestoreEveryKind) {
  const TPoint centres[] = {{0, 0}, {1001, -333}, {-77, 4200}};
  for (TPoint c : centres) {
    for (auto &o : OneOfEachKind()) {
      SCOPED_TRACE(testing::Message() << "kind " << int(o->Typ) << " shape " << int(o->PadForm));
      auto original = CopyObjekt(*o);
      for (int turn = 1; turn <= 4; ++turn) {
        RotateObjekt(*o, c);
        if (o->Typ == okText) {
          EXPECT_EQ(o->X, original->X); // the anchor never moves
          EXPECT_EQ(o->Y, original->Y);
          EXPECT_EQ(o->Angle, (original->Angle + turn) % 4);
        }
      }
      ExpectSameGeometry(*o, *original);
    }
  }
}

TEST(Geometry, QuarterTurnMapsPointsClockwiseAndSwapsShapes) {
  auto t = Track({{100, 0}, {0, 100}});
  RotateObjekt(*t, {0, 0});
  EXPECT_EQ(t->Points, (std::vector<TPoint>{{0, -100}, {100, 0}}));

  const std::pair<uint8_t, uint8_t> shapes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 7}, {5, 8},
                                                {6, 9}, {7, 4}, {8, 5}, {9, 6}};
  for (auto [from, to] : shapes) {
    auto p = NewPad({10, 20}, 50, 20, 1, from);
    RotateObjekt(*p, {0, 0});
    EXPECT_EQ(p->PadForm, to) << int(from);
    EXPECT_EQ(p->X, 20);
    EXPECT_EQ(p->Y, -10);
  }
  auto smd = NewSmdPad({0, 0}, 91, 150, 1);
  RotateObjekt(*smd, {0, 0});
  EXPECT_EQ(smd->Dim1, 150);
  EXPECT_EQ(smd->Dim2, 91);

  auto ring = Ring(0, 90);
  RotateObjekt(*ring, {0, 0});
  EXPECT_EQ(ring->Angle, 270);
  EXPECT_EQ(ring->Dim3, 0);

  auto font = FontText({0, 0}, {100, -20});
  font->Angle = 270;
  RotateObjekt(*font, {0, 0});
  EXPECT_EQ(font->Angle, 0);
}

TEST(Geometry, MirroredArcsKeepRunningCounterClockwise) {
  struct Case {
    int32_t start, stop;
    bool horizontal;
    int32_t newStart, newStop;
  } cases[] = {
      {0, 90, true, 90, 180},     {0, 90, false, 270, 360},   {90, 0, true, 180, 90},
      {200, 300, true, 240, 340}, {200, 300, false, 60, 160}, {45, 45, true, 135, 135},
      {90, 90, false, 270, 270},  {270, 360, false, 0, 90},
  };
  for (const Case &c : cases) {
    auto r = Ring(c.start, c.stop);
    if (c.horizontal)
      MirrorObjektH(*r, {1500, 0});
    else
      MirrorObjektV(*r, {0, -1200});
    EXPECT_EQ(r->Angle, c.newStart) << c.start << ".." << c.stop << " h=" << c.horizontal;
    EXPECT_EQ(r->Dim3, c.newStop) << c.start << ".." << c.stop << " h=" << c.horizontal;
    EXPECT_EQ(r->X, c.horizontal ? 2000 : 1000);
    EXPECT_EQ(r->Y, c.horizontal ? -1000 : -1400);
  }
}

TEST(Geometry, MirroringTwiceRestoresEveryKind) {
  for (auto &o : OneOfEachKind()) {
    SCOPED_TRACE(testing::Message() << "kind " << int(o->Typ));
    if (o->Typ == okCircle)
      continue; // an angle of 0 may come back as 360 (the same direction)
    auto original = CopyObjekt(*o);
    MirrorObjektH(*o, {333, 0});
    MirrorObjektH(*o, {333, 0});
    MirrorObjektV(*o, {0, -444});
    MirrorObjektV(*o, {0, -444});
    ExpectSameGeometry(*o, *original);
  }
  auto text = StrokeText();
  MirrorObjektH(*text, {0, 0});
  EXPECT_EQ(text->MirrorH, 1);
  EXPECT_EQ(text->X, 500); // anchor unchanged, strokes mirrored
  EXPECT_EQ(text->Strokes[0]->Points[0], (TPoint{-500, -500}));
  auto font = FontText({100, -100}, {400, -160});
  MirrorObjektH(*font, {0, 0});
  EXPECT_EQ(font->X, -400);
  EXPECT_EQ(font->Dim1, -100);
}

TEST(Geometry, VerticalLineStoresUpperPointFirst) {
  auto check = [](void (*op)(TObjekt &, TPoint), TPoint centre, int times) {
    auto l = Line({10, -50}, {10, -20}, 20);
    for (int i = 0; i < times; ++i)
      op(*l, centre);
    EXPECT_EQ(l->X, l->Dim1);
    EXPECT_GT(l->Y, l->Dim2);
  };
  check(MirrorObjektH, {0, 0}, 1);
  check(MirrorObjektV, {0, -35}, 1);
  check(MirrorObjektV, {0, 0}, 1);
  check(RotateObjekt, {0, 0}, 2);
  auto l = Line({10, -50}, {10, -20}, 20);
  NormalizeLine(*l);
  EXPECT_EQ((TPoint{l->X, l->Y}), (TPoint{10, -20}));
  auto slanted = Line({300, 0}, {10, 50}, 20);
  NormalizeLine(*slanted);
  EXPECT_EQ((TPoint{slanted->X, slanted->Y}), (TPoint{10, 50}));
}

TEST(Geometry, BoundsIncludeClearanceAndLineMargins) {
  struct Case {
    std::unique_ptr<TObjekt> o;
    int32_t clearance;
    TRect expected;
  };
  Case cases[] = {
      {Track({{0, 0}, {100, -50}}, 0), 40, {-60, -110, 160, 60}}, // margin 20 + clearance
      {Track({{0, 0}, {100, -50}}, 31), 10, {-25, -75, 125, 25}}, // 31 div 2 = 15
      {Track({{100, -100}}, 30), 5, {-20, -20, 20, 20}},          // fewer than 2 points
      {NewSmdPad({0, 0}, 91, 93, 1), 0, {-46, -46, 46, 46}},      // halves to even: 92 wide
      {NewSmdPad({1000, -1000}, 150, 60, 1), 10, {915, -1040, 1085, -960}},
      {NewPad({0, 0}, 100, 30, 1, 2), 40, {-140, -140, 140, 140}},
      {NewPad({0, 0}, 100, 30, 1, 5), 40, {-280, -140, 280, 140}}, // long axis twice clearance
      {NewPad({0, 0}, 100, 30, 1, 9), 40, {-140, -280, 140, 280}},
      {Line({300, -10}, {0, -200}, 0), 0, {-20, -220, 320, 10}},
      {FontText({400, -100}, {100, -160}), 5, {95, -165, 405, -95}},
  };
  for (Case &c : cases) {
    c.o->Clearance = c.clearance;
    EXPECT_EQ(ObjektBounds(*c.o), c.expected) << "kind " << int(c.o->Typ);
  }
  TRect smd = ObjektBounds(*NewSmdPad({0, 0}, 91, 40, 1));
  EXPECT_EQ(smd.Width(), 92);
}

TEST(Geometry, TextBoundsUniteItsStrokesAsTracks) {
  auto t = StrokeText();
  // Strokes carry their own clearance (0 here) and width 25 -> margin 12.
  TRect expected = UnionRect(ObjektBounds(*t->Strokes[0]), ObjektBounds(*t->Strokes[1]));
  EXPECT_EQ(ObjektBounds(*t), expected);
  EXPECT_EQ(expected, (TRect{488, -512, 772, -238}));
}

TEST(Geometry, RingBoundsGrowTheOutlineByClearanceAndAngleMargin) {
  auto full = Ring(0, 0);
  full->Clearance = 40;
  EXPECT_EQ(ObjektBounds(*full), (TRect{640, -1360, 1360, -640})); // 300 + 40 + 20
  auto arc = Ring(0, 270);
  arc->Clearance = 0;
  TRect outline = OutlineRegion(*arc).Bounds();
  TRect b = ObjektBounds(*arc);
  EXPECT_EQ(
      b, (TRect{outline.Left - 135, outline.Top - 135, outline.Right + 135, outline.Bottom + 135}));
}

TEST(Geometry, ExtentOfAListUnitesTheBounds) {
  TObjektList list;
  EXPECT_EQ(ObjectsExtent(list), TRect{});
  list.push_back(NewSmdPad({0, 0}, 100, 100, 1));
  list.push_back(NewSmdPad({1000, -2000}, 100, 100, 1));
  EXPECT_EQ(ObjectsExtent(list), (TRect{-50, -2050, 1050, 50}));
}

TEST(Geometry, MovingTranslatesEveryKind) {
  for (auto &o : OneOfEachKind()) {
    auto original = CopyObjekt(*o);
    TRect before = ObjektBounds(*o);
    MoveObjekt(*o, 123, -456);
    TRect after = ObjektBounds(*o);
    EXPECT_EQ(after,
              (TRect{before.Left + 123, before.Top - 456, before.Right + 123, before.Bottom - 456}))
        << "kind " << int(o->Typ);
    MoveObjekt(*o, -123, 456);
    ExpectSameGeometry(*o, *original);
  }
}

TEST(Geometry, RingPointsOnTheOuterCircle) {
  auto r = Ring(0, 0);
  EXPECT_EQ(RingPoint(*r, 0), (TPoint{1300, -1000}));
  EXPECT_EQ(RingPoint(*r, 90), (TPoint{1000, -700}));
  EXPECT_EQ(RingPoint(*r, 180), (TPoint{700, -1000}));
  EXPECT_EQ(RingPoint(*r, 270), (TPoint{1000, -1300}));
  EXPECT_EQ(RingPoint(*r, 45), (TPoint{1212, -788}));
}

TEST(Geometry, NodeHitsUseHalfOpenSquares) {
  auto t = Track({{0, 0}, {100, 0}, {100, 0}}, 40); // t = 20 at zoom 1 (20 pixels)
  EXPECT_EQ(NodeAt(*t, {-20, -20}, 1.0), 0);
  EXPECT_EQ(NodeAt(*t, {20, 0}, 1.0), -1);
  EXPECT_EQ(NodeAt(*t, {0, 20}, 1.0), -1);
  EXPECT_EQ(NodeAt(*t, {99, 19}, 1.0), 2); // the last matching point wins
  // At zoom 0.1 the 20 units are 2 pixels: the tolerance becomes rnd(3 / 0.1) = 30.
  EXPECT_EQ(NodeAt(*t, {29, 0}, 0.1), 0);
  EXPECT_EQ(NodeAt(*t, {29, 0}, 1.0), -1);

  auto arc = Ring(0, 90); // handles at radius 250: (1250, -1000) and (1000, -750)
  EXPECT_EQ(NodeAt(*arc, {1250, -1000}, 1.0), 0);
  EXPECT_EQ(NodeAt(*arc, {1000, -750}, 1.0), 1);
  EXPECT_EQ(NodeAt(*arc, {1000, -1000}, 1.0), -1);
  EXPECT_EQ(NodeAt(*NewSmdPad({0, 0}, 100, 100, 1), {0, 0}, 1.0), -1);
}

TEST(Geometry, OutlineTouchAllowsTwoPixels) {
  auto p = NewPad({0, 0}, 100, 30, 1, 3); // square +-100
  EXPECT_TRUE(TouchesOutline(*p, {101, 0}, nullptr, 1.0));
  EXPECT_FALSE(TouchesOutline(*p, {103, 0}, nullptr, 1.0));
  EXPECT_TRUE(TouchesOutline(*p, {115, 0}, nullptr, 0.1)); // 2 pixels are 20 units
  EXPECT_FALSE(TouchesOutline(*p, {125, 0}, nullptr, 0.1));
  TCanvasMap view{0.1, 50, 50, true};
  EXPECT_TRUE(TouchesOutline(*p, {110, -50}, &view, 0.1));
  EXPECT_FALSE(TouchesOutline(*p, {125, -50}, &view, 0.1));
}

// The directly computed outline box must be the region's box for every shape the board holds.
TEST(Geometry, OutlineBoxEqualsTheRegionBox) {
  std::mt19937 gen(20261222);
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  auto randomTrack = [&](uint8_t typ) {
    std::vector<TPoint> pts;
    const int n = coord(0, 6);
    for (int i = 0; i < n; ++i)
      pts.push_back({coord(-3000, 3000), coord(-3000, 3000)});
    if (n >= 2 && coord(0, 3) == 0)
      pts[1] = pts[0]; // zero-length segment
    const int32_t width = coord(0, 1) ? coord(0, 6) : coord(7, 400);
    return Track(pts, width, typ);
  };
  for (int round = 0; round < 400; ++round) {
    std::vector<std::unique_ptr<TObjekt>> objects;
    objects.push_back(randomTrack(okTrack));
    objects.push_back(randomTrack(okZone));
    objects.push_back(Line({coord(-900, 900), coord(-900, 900)},
                           {coord(-900, 900), coord(-900, 900)}, coord(0, 120)));
    objects.push_back(NewPad({coord(-900, 900), coord(-900, 900)}, coord(0, 400), 10, 1,
                             static_cast<uint8_t>(coord(0, 10))));
    objects.push_back(
        NewSmdPad({coord(-900, 900), coord(-900, 900)}, coord(0, 301), coord(0, 301), 1));
    objects.push_back(
        FontText({coord(-900, 900), coord(-900, 900)}, {coord(-900, 900), coord(-900, 900)}));
    auto text = NewText({0, 0}, "X", false, false, 1, 0, 1, 1, 200);
    for (int s = coord(0, 3); s > 0; --s)
      text->Strokes.push_back(randomTrack(okTrack));
    objects.push_back(std::move(text));
    objects.push_back(Ring(coord(0, 360), coord(0, 360), static_cast<uint8_t>(coord(0, 1))));
    for (auto &o : objects) {
      TRect expected = OutlineRegion(*o).Bounds();
      ASSERT_EQ(OutlineBox(*o), expected)
          << "round " << round << " kind " << int(o->Typ) << " width " << o->Dim3;
    }
  }
}

// Segment outlines of every direction and width: the box taken from the outline's corners.
TEST(Geometry, OutlineBoxOfSegmentsMatchesTheirCorners) {
  std::mt19937 gen(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int i = 0; i < 200000; ++i) {
    const int span = i % 3 == 0 ? 5 : i % 3 == 1 ? 300 : 30000;
    TPoint a{pick(-span, span), pick(-span, span)};
    TPoint b = i % 7 == 0    ? TPoint{a.X, pick(-span, span)}
               : i % 11 == 0 ? TPoint{pick(-span, span), a.Y}
                             : TPoint{pick(-span, span), pick(-span, span)};
    auto t = Track({a, b}, pick(0, 1) ? pick(0, 8) : pick(9, 2000));
    TRect expected{};
    bool first = true;
    for (TPoint p : SegmentOutline(*t, a, b)) {
      if (first)
        expected = TRect{p.X, p.Y, p.X, p.Y};
      first = false;
      expected = TRect{std::min(expected.Left, p.X), std::min(expected.Top, p.Y),
                       std::max(expected.Right, p.X), std::max(expected.Bottom, p.Y)};
    }
    ASSERT_EQ(OutlineBox(*t), expected)
        << a.X << "," << a.Y << " " << b.X << "," << b.Y << " width " << t->Dim3;
  }
}

// Long polylines, zones and texts, where only segments near the sides are measured.
TEST(Geometry, OutlineBoxOfPolylinesMatchesAllSegmentCorners) {
  std::mt19937 gen(99);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  auto cornersBox = [](const TObjekt &t, bool closed, TRect &box, bool &any) {
    const auto &pts = t.Points;
    for (size_t i = 0; i + 1 < pts.size() + (closed ? 1 : 0); ++i)
      for (TPoint p : SegmentOutline(t, pts[i], pts[(i + 1) % pts.size()])) {
        box = any ? TRect{std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X),
                          std::max(box.Bottom, p.Y)}
                  : TRect{p.X, p.Y, p.X, p.Y};
        any = true;
      }
  };
  for (int i = 0; i < 3000; ++i) {
    const int span = pick(0, 1) ? 40 : 3000;
    auto randomTrack = [&](uint8_t typ) {
      std::vector<TPoint> pts;
      for (int n = pick(2, 25); n > 0; --n)
        pts.push_back({pick(-span, span), pick(-span, span)});
      return Track(pts, pick(0, 1) ? pick(0, 10) : pick(11, 300), typ);
    };
    auto track = randomTrack(okTrack), zone = randomTrack(okZone);
    auto text = NewText({0, 0}, "X", false, false, 1, 0, 1, 1, 200);
    for (int s = pick(1, i % 4 == 0 ? 40 : 6); s > 0; --s) // beyond the local buffer too
      text->Strokes.push_back(randomTrack(okTrack));
    TRect expected{};
    bool any = false;
    cornersBox(*track, false, expected, any);
    ASSERT_EQ(OutlineBox(*track), expected) << i;
    any = false;
    cornersBox(*zone, zone->Points.size() > 2, expected, any);
    ASSERT_EQ(OutlineBox(*zone), expected) << i;
    any = false;
    for (auto &s : text->Strokes)
      cornersBox(*s, false, expected, any);
    ASSERT_EQ(OutlineBox(*text), expected) << i;
  }
}

// Uniting an outline into a box skips measuring outlines that lie inside it; the result must be
// the plain union, also for boxes that end just inside or just outside the outline.
TEST(Geometry, UnitingAnOutlineBoxEqualsTheUnionWithTheRegionBox) {
  std::mt19937 gen(5150);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  auto randomTrack = [&](uint8_t typ) {
    std::vector<TPoint> pts;
    for (int n = pick(0, 6); n > 0; --n)
      pts.push_back({pick(-2000, 2000), pick(-2000, 2000)});
    const bool axis = pick(0, 1);
    if (axis && pts.size() >= 2)
      pts[1] = pick(0, 1) ? TPoint{pts[0].X, pts[1].Y} : TPoint{pts[1].X, pts[0].Y};
    return Track(pts, pick(0, 1) ? pick(0, 6) : pick(7, 300), typ);
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::unique_ptr<TObjekt>> objects;
    objects.push_back(randomTrack(okTrack));
    objects.push_back(randomTrack(okZone));
    auto text = NewText({0, 0}, "X", false, false, 1, 0, 1, 1, 200);
    for (int s = pick(0, 4); s > 0; --s)
      text->Strokes.push_back(randomTrack(okTrack));
    objects.push_back(std::move(text));
    objects.push_back(NewPad({pick(-900, 900), pick(-900, 900)}, pick(0, 300), 10, 1,
                             static_cast<uint8_t>(pick(1, 9))));
    objects.push_back(
        Line({pick(-900, 900), pick(-900, 900)}, {pick(-900, 900), pick(-900, 900)}, pick(0, 80)));
    for (auto &o : objects) {
      const TRect own = OutlineRegion(*o).Bounds();
      // Boxes around the outline's own box, each side a few units inside or outside it, and
      // unrelated ones.
      TRect boxes[3];
      for (TRect &b : boxes) {
        b = TRect{own.Left + pick(-3, 3), own.Top + pick(-3, 3), own.Right + pick(-3, 3),
                  own.Bottom + pick(-3, 3)};
        if (own.IsEmpty() || pick(0, 4) == 0)
          b = TRect{pick(-3000, 0), pick(-3000, 0), pick(0, 3000), pick(0, 3000)};
      }
      boxes[2] = TRect{}; // nothing united yet
      for (const TRect &b : boxes) {
        TRect united = b;
        UniteOutlineBox(united, *o);
        ASSERT_EQ(united, UnionRect(b, own))
            << "round " << round << " kind " << int(o->Typ) << " width " << o->Dim3;
      }
    }
  }
}

// Damaged files can hold coordinates at the ends of the 32-bit range: a translate stops there
// instead of wrapping around to the other end of the frame.
TEST(Geometry, MovingSaturatesAtTheEndsOfTheCoordinateRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    std::unique_ptr<TObjekt> o;
    int32_t dx, dy;
    TPoint first, second; // (X, Y) and (Dim1, Dim2), or the first two points
  };
  auto text = StrokeText();
  text->X = kMax - 5;
  text->Strokes[0]->Points[0] = {kMax - 1, kMin + 1};
  Case cases[] = {
      {Line({kMax - 10, kMin + 10}, {0, kMin}, 20), 100, -100, {kMax, kMin}, {100, kMin}},
      {FontText({kMin + 3, kMax - 3}, {kMin, kMax}), -5, 5, {kMin, kMax}, {kMin, kMax}},
      {NewPad({kMax, kMin}, 50, 20, 1, 1), kMax, kMin, {kMax, kMin}, {50, 20}},
      {NewCircle({kMin + 1, kMax - 1}, 300, 200, 0, 1), kMin, kMax, {kMin, kMax}, {300, 200}},
      {NewSmdPad({-10, 10}, 90, 40, 1), kMin, kMax, {kMin, kMax}, {90, 40}},
      {Track({{kMax - 1, 0}, {0, kMin + 1}}), 7, -7, {kMax, -7}, {7, kMin}},
      {Track({{kMin, kMax}, {5, 5}}, 30, okZone), -1, 1, {kMin, kMax}, {4, 6}},
      {std::move(text), 10, -10, {kMax, -510}, {kMax, kMin}},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.o->Typ));
    MoveObjekt(*c.o, c.dx, c.dy);
    if (c.o->Typ == okTrack || c.o->Typ == okZone) {
      EXPECT_EQ(c.o->Points[0], c.first);
      EXPECT_EQ(c.o->Points[1], c.second);
    } else if (c.o->Typ == okText) {
      EXPECT_EQ((TPoint{c.o->X, c.o->Y}), c.first);
      EXPECT_EQ(c.o->Strokes[0]->Points[0], c.second);
    } else {
      EXPECT_EQ((TPoint{c.o->X, c.o->Y}), c.first);
      EXPECT_EQ((TPoint{c.o->Dim1, c.o->Dim2}), c.second);
    }
  }
}

// The handle tolerance of a ring is half its copper width, which for a damaged ring exceeds the
// 32-bit range: the handles then lie on its middle circle (radius 0 here) and catch the centre.
TEST(Geometry, HandlesOfARingWithRadiiFarApartAreFoundWithoutOverflow) {
  auto ring = NewCircle({100, -100}, std::numeric_limits<int32_t>::max(),
                        std::numeric_limits<int32_t>::min(), 0, 1);
  ring->Dim3 = 90;
  EXPECT_EQ(RingHandlePoint(*ring, 90), (TPoint{100, -100}));
  EXPECT_EQ(NodeAt(*ring, {100, -100}, 1.0), 1);
}
