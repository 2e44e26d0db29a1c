// Pixel probes of the painting passes: colours, layer order, holes, ground plane, keep-out
// areas, rings, photoview.

#include <gtest/gtest.h>

#include "ViewTestUtil.h"
#include "model/Geometry.h"

namespace {
const TColorScheme kStd = BuiltInScheme();
const QColor kWhite(255, 255, 255);
} // namespace

TEST(Painting, PadHoleIsWhiteAndStaysVisibleUnderOtherLayers) {
  TTestView v(0.1);
  TObjektList list;
  Add(list, NewPad({1000, -1000}, 90, 40, 1, 1));
  // A track of the other copper layer crossing the pad.
  Add(list, Track({{500, -1000}, {1500, -1000}}, 200, 3));
  v.Render(list);
  EXPECT_EQ(v.At({1000, -1000}), kWhite);
  EXPECT_EQ(v.At({1060, -1000}), kStd.Color(csCopper1)); // copper ring, active side on top
  EXPECT_EQ(v.At({600, -1000}), kStd.Color(csCopper2));
  // A hidden layer's pads lose their holes.
  v.S.Visible[0] = false;
  v.Render(list);
  EXPECT_EQ(v.At({1000, -1000}), kStd.Color(csCopper2));
}

TEST(Painting, ThroughPlatedPadIsStripedAndSolidWhenSelected) {
  TTestView v(0.5);
  TObjektList list;
  TObjekt &pad = Add(list, NewPad({1000, -1000}, 200, 20, 1, 3));
  TObjekt &twin = Add(list, NewPad({1000, -1000}, 200, 20, 3, 3));
  pad.Partner = &twin;
  twin.Partner = &pad;
  v.S.Visible[2] = false; // only side 1 copper, so the stripes are the pad's own
  v.Render(list);
  int c1 = 0, c2 = 0;
  const TPoint centre = v.T.BoardToScreen({1000, -1000});
  for (int x = centre.X + 20; x < centre.X + 36; ++x) {
    const QColor c = v.AtPixel(x, centre.Y + 30);
    c1 += c == kStd.Color(csCopper1);
    c2 += c == kStd.Color(csCopper2);
  }
  EXPECT_EQ(c1, 8); // two-pixel stripes every four pixels
  EXPECT_EQ(c2, 8);
  // The hole of a through-plated pad is white with a red rim.
  EXPECT_EQ(v.At({1000, -1000}), kWhite);
  pad.Selected = 1;
  v.Render(list);
  EXPECT_EQ(v.At({1150, -1150}), QColor(255, 0, 255));
}

TEST(Painting, SelectionColoursDependOnTheActiveSide) {
  TTestView v(0.1);
  TObjektList list;
  TObjekt &t3 = Add(list, Track({{500, -500}, {2500, -500}}, 200, 3));
  TObjekt &t1 = Add(list, Track({{500, -1500}, {2500, -1500}}, 200, 1));
  t3.Selected = 1;
  t1.Selected = 1;
  v.S.ActiveLayer = 1;
  v.Render(list);
  EXPECT_EQ(v.At({1500, -500}), QColor(160, 0, 160));
  EXPECT_EQ(v.At({1500, -1500}), QColor(255, 0, 255));
}

TEST(Painting, ActiveSideCopperOnTopAndSilkscreenOverAllCopper) {
  TTestView v(0.1);
  TObjektList list;
  Add(list, Track({{500, -1000}, {2500, -1000}}, 300, 1));
  Add(list, Track({{500, -1000}, {2500, -1000}}, 300, 3));
  Add(list, Track({{1500, -500}, {1500, -1500}}, 100, 2));
  Add(list, Track({{2000, -500}, {2000, -1500}}, 100, 4));
  for (int active : {1, 3}) {
    v.S.ActiveLayer = active;
    v.Render(list);
    EXPECT_EQ(v.At({800, -1000}), kStd.Color(active == 1 ? csCopper1 : csCopper2)) << active;
    EXPECT_EQ(v.At({1500, -1000}), kStd.Color(csSilk1)) << active;
    EXPECT_EQ(v.At({2000, -1000}), kStd.Color(csSilk2)) << active;
  }
}

TEST(Painting, GroundPlaneFillsTheBoardTwoPixelsWiderAndCutsClearances) {
  TTestView v(0.1, 4000, 3000);
  TObjektList empty;
  v.S.GroundPlane2 = true;
  v.S.ActiveLayer = 3;
  v.Render(empty);
  const QColor c2 = kStd.Color(csCopper2);
  EXPECT_EQ(v.AtPixel(0, 0), c2);
  EXPECT_EQ(v.AtPixel(401, 301), c2); // two pixels past the board's right and bottom edges
  EXPECT_EQ(v.AtPixel(402, 200), QColor(128, 128, 128));
  // The other side's plane shows nothing while that side is not active.
  v.S.ActiveLayer = 1;
  v.Render(empty);
  EXPECT_EQ(v.AtPixel(200, 150), kStd.Color(csBackground));

  // A 0.8 mm track with 0.4 mm clearance: a 1.6 mm background band around it (zoom 1: 1 px =
  // 0.01 mm).
  TTestView z(1.0, 1000, 1000);
  z.S.ActiveLayer = 3;
  z.S.GroundPlane2 = true;
  TObjektList list;
  Add(list, Track({{100, -500}, {900, -500}}, 80, 3, 40));
  z.Render(list);
  auto at = [&](int dy) { return z.At({500, -500 + dy}); };
  EXPECT_EQ(at(0), c2);
  EXPECT_EQ(at(38), c2);
  EXPECT_EQ(at(42), kStd.Color(csBackground));
  EXPECT_EQ(at(78), kStd.Color(csBackground));
  EXPECT_EQ(at(-78), kStd.Color(csBackground));
  EXPECT_EQ(at(82), c2);
  EXPECT_EQ(at(-82), c2);
}

TEST(Painting, KeepOutAreaIsHatchedOrAHoleInTheActivePlane) {
  TTestView v(0.5, 2000, 2000);
  TObjektList list;
  Add(list, Zone({{400, -400}, {1600, -400}, {1600, -1600}, {400, -1600}}, 1, true));
  v.S.GroundPlane1 = true;
  v.S.ActiveLayer = 3; // side 2 active: hatched outline
  v.Render(list);
  const TPoint c = v.T.BoardToScreen({1000, -1000});
  int copper = 0, back = 0;
  for (int x = c.X; x < c.X + 8; ++x) {
    const QColor col = v.AtPixel(x, c.Y);
    copper += col == kStd.Color(csCopper1);
    back += col == kStd.Color(csBackground);
  }
  EXPECT_EQ(copper, 4);
  EXPECT_EQ(back, 4);
  v.S.ActiveLayer = 1; // side 1 active with its plane: a hole of the area's own shape
  v.Render(list);
  EXPECT_EQ(v.At({1000, -1000}), kStd.Color(csBackground));
  EXPECT_EQ(v.At({1000, -1590}), kStd.Color(csBackground));
  EXPECT_EQ(v.At({1000, -1700}), kStd.Color(csCopper1));
  EXPECT_EQ(v.At({300, -1000}), kStd.Color(csCopper1));
}

TEST(Painting, RingsAndArcsCoverTheirQuarters) {
  TTestView v(0.5, 2000, 2000);
  struct Case {
    int start, stop;
    bool q[4]; // board quarters: upper right, upper left, lower left, lower right
  } cases[] = {{0, 90, {true, false, false, false}},
               {90, 0, {false, true, true, true}},
               {180, 270, {false, false, true, false}},
               {0, 0, {true, true, true, true}}};
  // The mirrored view shows the same board quarters, left and right exchanged on screen.
  for (bool mirrored : {false, true})
    for (bool filled : {false, true}) {
      for (const Case &cs : cases) {
        v.T.Mirrored = mirrored;
        TObjektList list;
        TObjekt &r = Add(list, NewCircle({1000, -1000}, 400, 300, 1, 1));
        r.Angle = cs.start;
        r.Dim3 = cs.stop;
        r.Filled = filled;
        v.Render(list);
        const int d = filled ? 230 : 250; // on the diagonal, inside the stroke or chord
        const TPoint probes[4] = {{1000 + d, -1000 + d},
                                  {1000 - d, -1000 + d},
                                  {1000 - d, -1000 - d},
                                  {1000 + d, -1000 - d}};
        for (int k = 0; k < 4; ++k)
          EXPECT_EQ(v.At(probes[k]) == kStd.Color(csCopper1), cs.q[k])
              << cs.start << "->" << cs.stop << " quarter " << k << " filled " << filled
              << " mirrored " << mirrored;
      }
    }
}

TEST(Painting, RoutedTrackStripeNeedsThreePixels) {
  EXPECT_EQ(StripeWidth(20, 0.1), 0);
  EXPECT_EQ(StripeWidth(20, 0.3), 7);
  EXPECT_EQ(StripeColor(QColor(0, 0, 255)), QColor(150, 150, 255));
  EXPECT_EQ(StripeColor(QColor(255, 255, 0)), QColor(105, 105, 0));
  TTestView v(0.3, 2000, 1000);
  TObjektList list;
  TObjekt &t = Add(list, Track({{200, -500}, {1800, -500}}, 20, 1));
  t.Routed = 1;
  v.Render(list);
  EXPECT_EQ(v.At({1000, -500}), QColor(150, 150, 255));
}

TEST(Painting, HoleOnlyPadShowsAnXExceptInPhotoview) {
  // The centre pixel lies on both lines of the X.
  struct Case {
    const char *name;
    bool selected, photoview, visible;
    QColor centre;
  } cases[] = {
      {"normal", false, false, true, QColor(0, 0, 0)},
      {"selected", true, false, true, QColor(255, 0, 255)},
      {"photoview", false, true, true, kWhite},
      {"photoview, layer hidden", false, true, false, kWhite},
  };
  for (const Case &c : cases) {
    TTestView v(0.5, 2000, 2000);
    TObjektList list;
    TObjekt &p = Add(list, NewPad({1000, -1000}, 100, 100, 1, 1));
    p.Selected = c.selected ? 1 : 0;
    v.S.Photoview = c.photoview;
    v.S.Visible[0] = c.visible;
    v.Render(list);
    EXPECT_EQ(v.At({1000, -1000}), c.centre) << c.name;
    EXPECT_EQ(v.At({1000, -1080}), kWhite) << c.name;
  }
  // The same drawer on a painter that cannot take the direct filler.
  for (bool photoview : {false, true}) {
    QImage img(200, 200, QImage::Format_RGB888);
    img.fill(Qt::black);
    QPainter painter(&img);
    painter.setWorldTransform(QTransform(0.5, 0, 0, -0.5, 0, 0));
    TDrawContext ctx;
    ctx.P = &painter;
    ctx.Photoview = photoview;
    auto pad = NewPad({200, -200}, 100, 100, 1, 1);
    DrawObject(*pad, ctx, 1);
    painter.end();
    const QColor centre(img.pixel(100, 100));
    EXPECT_EQ(centre, photoview ? kWhite : ctx.Colors.Color(csCopper1)) << photoview;
  }
}

TEST(Painting, PhotoviewSide2IsMirroredWithItsOwnColours) {
  TTestView v(0.1, 4000, 3000);
  TObjektList list;
  Add(list, Track({{200, -1500}, {1000, -1500}}, 200, 1));  // near the left edge, far side
  Add(list, Track({{3000, -1500}, {3800, -1500}}, 200, 3)); // near the right edge, side 2
  v.S.Photoview = true;
  v.S.PhotoSide = 2;
  v.T.Mirrored = true;
  v.Render(list);
  // Side 2 copper now shows on the left, side 1 (far side, x-ray) on the right.
  EXPECT_EQ(v.AtPixel(60, 150), TPhotoColors::Copper());
  EXPECT_EQ(v.AtPixel(340, 150), TPhotoColors::FarSide(false));
  EXPECT_EQ(v.AtPixel(200, 50), TPhotoColors::Board());
  v.S.PhotoXRay = false;
  v.Render(list);
  EXPECT_EQ(v.AtPixel(340, 150), TPhotoColors::Board());
}

TEST(Painting, PartialRepaintMatchesFullRepaint) {
  // Every pixel of a repainted piece equals the full repaint's, whatever the piece's origin:
  // a piece painted from its own origin would round some edges the other way, a one-pixel
  // rubberband clipped at the piece's edge would take other steps, and a piece missing an
  // object would differ in hundreds. The zoom is not a power of two, so board coordinates land
  // close to pixel centres; the ground plane adds the clearances.
  TTestView v(0.137, 6000, 4000);
  v.S.GroundPlane1 = true;
  v.S.GridVisible = true;
  TObjektList list;
  for (int i = 0; i < 300; ++i) {
    const int x = 100 + (i * 373) % 5800, y = -100 - (i * 211) % 3800;
    if (i % 4 == 0)
      Add(list, NewPad({x, y}, 60, 25, uint8_t(i % 2 ? 1 : 3), uint8_t(1 + i % 9)));
    else if (i % 4 == 1)
      Add(list, NewSmdPad({x, y}, 110, 70, uint8_t(i % 3 ? 1 : 3)));
    else if (i % 8 == 2) {
      TObjekt &ring = Add(list, NewCircle({x, y}, 150, 110, 1, 1));
      ring.Angle = (i * 37) % 360;
      ring.Dim3 = (i * 71) % 360;
    } else
      Add(list,
          Track({{x, y}, {x + 300, y - 200}, {x + 300, y - 500}}, 20 + i % 60, uint8_t(1 + i % 4)));
    list.back()->Clearance = 20 + i % 30;
  }
  // Rubberbands between pads far apart, crossing many pieces at odd slopes.
  std::vector<TObjekt *> pads;
  for (auto &o : list)
    if (o->IsPadLike())
      pads.push_back(o.get());
  for (size_t i = 0; i + 7 < pads.size(); i += 3) {
    pads[i]->Connections.push_back(pads[i + 7]);
    pads[i + 7]->Connections.push_back(pads[i]);
  }
  const QImage full = v.Render(list).copy();
  QImage part = full.copy();
  part.fill(QColor(128, 128, 128)); // as Render fills before painting
  for (int y = 0; y < part.height(); y += 97)
    for (int x = 0; x < part.width(); x += 131)
      v.Painter.PaintImage(part, v.T.Transform(), list, v.S, QRect(x, y, 131, 97));
  int diff = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x)
      diff += full.pixel(x, y) != part.pixel(x, y);
  EXPECT_EQ(diff, 0);
}

TEST(Painting, GridLinesFromZoom002AndHeavierSubdivisions) {
  TObjektList empty;
  struct Case {
    double zoom;
    bool lines;
  } cases[] = {{0.01, false}, {0.02, true}, {0.1, true}};
  for (const Case &c : cases) {
    TTestView v(c.zoom, 16000, 10000);
    v.S.GridVisible = true;
    v.S.Grid = 254;
    v.S.GridSubdivision = 0;
    v.Render(empty);
    int grid = 0;
    for (int x = 0; x < v.T.VirtualWidth(); ++x)
      grid += v.AtPixel(x, v.T.VirtualHeight() / 2) == kStd.Color(csGrid);
    EXPECT_EQ(grid > 0, c.lines) << c.zoom;
  }
  // Every fourth line is two pixels wide, the others one.
  TTestView v(0.1, 16000, 10000);
  v.S.GridVisible = true;
  v.S.GridSubdivision = 4;
  v.Render(empty);
  auto width = [&](int32_t bx) {
    const TPoint p = v.T.BoardToScreen({bx, -5000});
    int n = 0;
    for (int x = p.X - 3; x <= p.X + 3; ++x)
      n += v.AtPixel(x, p.Y) == kStd.Color(csGrid);
    return n;
  };
  EXPECT_EQ(width(254), 1);
  EXPECT_EQ(width(4 * 254), 2);
}

TEST(Painting, InvalidatedObjectRepaintsOnlyItsArea) {
  TTestView v(0.5, 4000, 3000);
  TObjektList list;
  Add(list, Track({{400, -400}, {3600, -400}}, 100, 1));
  TObjekt &pad = Add(list, NewPad({2000, -1500}, 100, 40, 1, 1));
  v.Render(list);
  QImage before = v.Img.copy();
  // The pad moves; its old and new areas are repainted after the index refiled it.
  auto area = [&](const TObjekt &o) {
    const TRect b = ObjektBounds(o);
    return v.T.Transform()
        .mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height()))
        .toAlignedRect()
        .adjusted(-5, -5, 5, 5);
  };
  const QRect oldArea = area(pad);
  MoveObjekt(pad, 1000, 0);
  v.Painter.Index.Update(list, 1);
  v.Painter.PaintImage(v.Img, v.T.Transform(), list, v.S, oldArea);
  v.Painter.PaintImage(v.Img, v.T.Transform(), list, v.S, area(pad));
  EXPECT_EQ(v.At({2000, -1500}), kStd.Color(csBackground));
  EXPECT_EQ(v.At({3000, -1500}), kWhite);
  EXPECT_EQ(v.At({3080, -1500}), kStd.Color(csCopper1));
  EXPECT_EQ(v.Img.pixel(5, 5), before.pixel(5, 5)); // untouched elsewhere
}

TEST(Painting, MacroPreviewLayersAndHoles) {
  TObjektList list;
  Add(list, Track({{0, 0}, {1000, 0}}, 200, 1));
  Add(list, Track({{0, 0}, {1000, 0}}, 200, 3));
  Add(list, NewPad({500, 500}, 150, 60, 3, 1));
  QImage img(200, 200, QImage::Format_RGB32);
  THatches h;
  h.Build(kStd);
  for (bool changed : {false, true}) {
    img.fill(Qt::black);
    QPainter p(&img);
    p.setWorldTransform(QTransform(0.1, 0, 0, -0.1, 50, 100));
    PaintMacroPreview(p, list, kStd, h, 1, changed);
    p.end();
    // Side 1 on top normally, side 2 with the side changed.
    EXPECT_EQ(QColor(img.pixel(100, 100)), kStd.Color(changed ? csCopper2 : csCopper1));
    EXPECT_EQ(QColor(img.pixel(100, 50)), kWhite); // the pad's hole
  }
}

TEST(Painting, PadShapesClearancesAndEvenOddAreas) {
  TTestView v(1.0, 1200, 1200);
  const QColor cu = kStd.Color(csCopper1), bg = kStd.Color(csBackground);
  struct Case {
    uint8_t shape;
    TPoint probe; // offset from the centre
    bool copper;
  } cases[] = {
      {4, {195, 0}, true},  {4, {205, 0}, false}, {4, {197, 97}, false}, // rounded 400 x 200
      {4, {150, 95}, true}, {2, {95, 0}, true},   {2, {95, 95}, false},  // octagon corners cut
      {2, {60, 60}, true},  {9, {0, 195}, true},  {9, {95, 0}, true},
      {9, {105, 0}, false}, {8, {0, 195}, true},  {8, {95, 195}, false},
  };
  for (const Case &c : cases) {
    TObjektList list;
    Add(list, NewPad({600, -600}, 100, 20, 1, c.shape));
    v.Render(list);
    EXPECT_EQ(v.At({600 + c.probe.X, -600 + c.probe.Y}) == cu, c.copper)
        << int(c.shape) << " at " << c.probe.X << "," << c.probe.Y;
  }
  // A round pad of radius 90 with clearance 40 cuts a disc of radius 130 out of the plane.
  TObjektList list;
  TObjekt &pad = Add(list, NewPad({600, -600}, 90, 40, 1, 1));
  pad.Clearance = 40;
  v.S.ActiveLayer = 1;
  v.S.GroundPlane1 = true;
  v.Render(list);
  EXPECT_EQ(v.At({600 + 85, -600}), cu);
  EXPECT_EQ(v.At({600 + 110, -600}), bg);
  EXPECT_EQ(v.At({600 + 125, -600}), bg);
  EXPECT_EQ(v.At({600 + 140, -600}), cu);
  // A self-crossing area leaves the doubly covered middle of a pentagram unfilled.
  v.S.GroundPlane1 = false;
  TObjektList star;
  Add(star, Zone({{600, -100}, {894, -1005}, {124, -446}, {1076, -446}, {306, -1005}}, 1, false));
  v.Render(star);
  EXPECT_EQ(v.At({600, -600}), bg);
  EXPECT_EQ(v.At({600, -250}), cu);
}

TEST(Painting, PhotoviewPlaneGapsAndHiddenLayers) {
  TTestView v(1.0, 1000, 1000);
  TObjektList list;
  Add(list, Track({{100, -500}, {900, -500}}, 80, 1, 40));
  Add(list, NewPad({500, -200}, 60, 30, 1, 1));
  v.S.Photoview = true;
  v.S.PhotoSide = 1;
  v.S.GroundPlane1 = true;
  v.S.Visible[0] = false; // copper 1 hidden: still drawn, but its pads lose their holes
  v.Render(list);
  EXPECT_EQ(v.At({500, -500}), TPhotoColors::Copper());
  EXPECT_EQ(v.At({500, -560}), TPhotoColors::Board());  // the gap
  EXPECT_EQ(v.At({500, -700}), TPhotoColors::Copper()); // the plane
  EXPECT_EQ(v.At({500, -200}), TPhotoColors::Copper()); // no hole
  v.S.Visible[0] = true;
  v.Render(list);
  EXPECT_EQ(v.At({500, -200}), kWhite);
}

TEST(Painting, LegacyTextHangsBelowItsAnchorAndReadsLeftToRight) {
  TTestView v(0.5, 2000, 2000);
  TObjektList list;
  TObjekt &t = Add(list, std::make_unique<TObjekt>());
  t.Typ = okFontText;
  t.Layer = 2;
  t.X = 500;
  t.Y = -500;
  t.Dim1 = 800; // the text's box
  t.Dim2 = -950;
  t.Dim3 = -400; // 4 mm characters
  t.Text = "L";
  v.Render(list);
  auto silk = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t y = y0; y >= y1; y -= 4)
      for (int32_t x = x0; x <= x1; x += 4)
        n += v.At({x, y}) == kStd.Color(csSilk1);
    return n;
  };
  EXPECT_EQ(silk(300, -300, 1200, -480), 0); // nothing above the anchor
  EXPECT_GT(silk(500, -500, 1200, -1000), 20);
  // The foot of the "L" lies at its bottom, to the right of its stem.
  EXPECT_GT(silk(650, -800, 900, -1000), silk(650, -500, 900, -700));
}

TEST(Painting, MonoDrawingWithAndWithoutMaskMargins) {
  TObjektList list;
  Add(list, NewPad({500, -500}, 100, 40, 1, 1));
  Add(list, NewSmdPad({1500, -500}, 100, 60, 1));
  list[0]->Selected = 1; // mono drawing ignores the selection
  struct Case {
    bool mask;
    TPoint probe;
    QColor expect;
  } cases[] = {
      {false, {500, -500}, kWhite},           {false, {595, -500}, Qt::black},
      {false, {620, -500}, QColor(Qt::gray)}, {true, {500, -500}, Qt::black},
      {true, {625, -500}, Qt::black},         {false, {1555, -500}, QColor(Qt::gray)},
      {true, {1555, -500}, Qt::black},        {true, {1500, -535}, Qt::black},
  };
  for (const Case &c : cases) {
    QImage img(1000, 500, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    p.setWorldTransform(QTransform(0.5, 0, 0, -0.5, 0, 0));
    TDrawContext ctx;
    ctx.P = &p;
    for (const auto &o : list)
      DrawObjectMono(*o, ctx, Qt::black, c.mask);
    p.end();
    const QPointF px = QTransform(0.5, 0, 0, -0.5, 0, 0).map(QPointF(c.probe.X, c.probe.Y));
    EXPECT_EQ(QColor(img.pixel(int(px.x()), int(px.y()))), c.expect)
        << c.mask << " " << c.probe.X << "," << c.probe.Y;
  }
  EXPECT_EQ(list[0]->Selected, 1);
}
