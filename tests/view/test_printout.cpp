// The printout drawn into images at 10 pixels per millimetre: fill and inversion with and without
// ground plane, mirroring of arcs, legacy texts and drill labels, targets, tiles, centring,
// free scale, the print colour and the clipboard bitmap.

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "ViewTestUtil.h"
#include "view/Printout.h"
#include "view/ScannedCopy.h"

namespace {
constexpr double kDpi = 254.0; // 10 pixels per millimetre, 0.1 pixel per board unit

bool Dark(QRgb c) { return qGray(c) < 128; }

struct TPrintFixture {
  TObjektList List;
  TPrintBoard Board;
  TPrintSettings S;
  TPrintFixture(int32_t w, int32_t h) {
    Board.Objects = &List;
    Board.W = w;
    Board.H = h;
    S.Rahmen = false;
  }
  // The page of the printout, as large as the board with 1 mm round it.
  QImage Page(int extraW = 0, int extraH = 0) const {
    QImage img(Board.W / 10 + 20 + extraW, Board.H / 10 + 20 + extraH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawPrintout(p, S, Board, PrinterMapping(S, Board, kDpi, kDpi));
    return img;
  }
  // Pixel of a board point at the default offsets, unmirrored.
  static QPoint Px(TPoint b) { return QPoint((b.X + 100) / 10, (100 - b.Y) / 10); }
};

// A one-pixel line at a whole coordinate may land on either neighbouring row.
bool DarkNear(const QImage &img, QPoint c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (img.rect().contains(c + QPoint(dx, dy)) && Dark(img.pixel(c + QPoint(dx, dy))))
        return true;
  return false;
}

int DarkCount(const QImage &img, QRect r) {
  int n = 0;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      n += Dark(img.pixel(x, y));
  return n;
}

// Pixels that differ in darkness between a region of a and the same-sized region of b.
int Differences(const QImage &a, QRect ra, const QImage &b, QPoint topLeftB) {
  int n = 0;
  for (int y = 0; y < ra.height(); ++y)
    for (int x = 0; x < ra.width(); ++x)
      n += Dark(a.pixel(ra.left() + x, ra.top() + y)) !=
           Dark(b.pixel(topLeftB.x() + x, topLeftB.y() + y));
  return n;
}

// The fewest differences with b's region moved by up to 3 pixels either way (glyphs land on
// whole pixels differently at other places).
int NearestDifferences(const QImage &a, QRect ra, const QImage &b, QPoint topLeftB) {
  int best = ra.width() * ra.height();
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      best = std::min(best, Differences(a, ra, b, topLeftB + QPoint(dx, dy)));
  return best;
}
} // namespace

TEST(Printout, PrintColourIsTheFirstTickedEntry) {
  TPrintSettings s;
  s.Colors = {Qt::black, Qt::red, Qt::blue, Qt::yellow, Qt::green, Qt::cyan, Qt::magenta, Qt::gray};
  s.K1 = s.B1 = s.K2 = s.B2 = false;
  EXPECT_EQ(PrintColour(s), QColor(Qt::black)); // nothing ticked
  s.B1 = s.B2 = true;                           // silkscreens never give the colour
  EXPECT_EQ(PrintColour(s), QColor(Qt::black));
  s.Bohrplan2 = true;
  EXPECT_EQ(PrintColour(s), QColor(Qt::gray));
  s.Loetstop2 = true;
  EXPECT_EQ(PrintColour(s), QColor(Qt::cyan));
  s.K2 = true;
  EXPECT_EQ(PrintColour(s), QColor(Qt::blue));
  s.K1 = true;
  EXPECT_EQ(PrintColour(s), QColor(Qt::black));
}

TEST(Printout, FillAndInversionWithAndWithoutGroundPlane) {
  // A 1 mm track on copper 1 with 1 mm clearance across a 40 x 20 mm board; only K1 printed.
  TPrintFixture f(4000, 2000);
  f.S.K2 = f.S.B1 = f.S.B2 = false;
  Add(f.List, Track({{1000, -1000}, {3000, -1000}}, 100, 1, 100));
  const QPoint copper = f.Px({2000, -1000}), gap = f.Px({2000, -1120}), plane = f.Px({2000, -1500}),
               paper = f.Px({-50, -1000});
  struct TCase {
    bool plane, invert;
    bool copperDark, gapDark, planeDark;
  } cases[] = {
      {false, false, true, false, false}, // positive: copper only
      {false, true, false, true, true},   // negative: board dark, copper clear
      {true, false, true, false, true},   // ground plane: filled board with white gaps
      {true, true, false, true, false},   // negative plane: gaps dark on unfilled paper
  };
  for (const TCase &c : cases) {
    f.Board.GroundPlane1 = c.plane;
    f.S.Negativ = c.invert;
    const QImage img = f.Page();
    SCOPED_TRACE(testing::Message() << "plane " << c.plane << " invert " << c.invert);
    EXPECT_EQ(Dark(img.pixel(copper)), c.copperDark);
    EXPECT_EQ(Dark(img.pixel(gap)), c.gapDark);
    EXPECT_EQ(Dark(img.pixel(plane)), c.planeDark);
    EXPECT_FALSE(Dark(img.pixel(paper))); // beside the board the paper stays white
  }
}

TEST(Printout, MirroredArtworkIsTheFlippedPositive) {
  // Arcs, a ring, a track and an SMD pad on a 50 x 30 mm board: mirrored, the page is the
  // positive page flipped about the board's middle.
  TPrintFixture f(5000, 3000);
  auto arc = NewCircle({1500, -1500}, 1000, 900, 0, 1);
  arc->Angle = 0;
  arc->Dim3 = 90; // upper right quarter
  Add(f.List, std::move(arc));
  auto arc2 = NewCircle({3500, -1500}, 800, 600, 0, 3);
  arc2->Angle = 200;
  arc2->Dim3 = 330;
  Add(f.List, std::move(arc2));
  Add(f.List, NewCircle({3500, -2500}, 300, 200, 0, 1));
  Add(f.List, Track({{200, -200}, {1200, -600}}, 80, 2));
  Add(f.List, NewSmdPad({4500, -400}, 300, 150, 3));
  const QImage positive = f.Page();
  f.S.Spiegeln = true;
  const QImage mirrored = f.Page();
  int dark = DarkCount(positive, positive.rect());
  ASSERT_GT(dark, 2000);
  const QImage flipped = positive.mirrored(true, false);
  EXPECT_LT(Differences(mirrored, mirrored.rect(), flipped, {0, 0}), dark / 50);
  // And the first arc lies in the upper left quarter of its centre now.
  const QPoint upperLeft(10 + (5000 - 1500 - 672) / 10, 10 + (1500 - 672) / 10);
  EXPECT_TRUE(Dark(mirrored.pixel(upperLeft)));
}

TEST(Printout, LegacyTextsAndDrillLabelsStayReadableWhenMirrored) {
  // A legacy text whose box is the text's own extent, a pad with a 0.8 mm drill in the drill
  // plan and a pad without drill. Mirrored, each lands at the mirrored place reading as before:
  // the same pixels, moved rather than flipped.
  TPrintFixture f(6000, 3000);
  f.S.K2 = f.S.B1 = f.S.B2 = false;
  f.S.Bohrplan1 = true;
  f.S.DrillTextHeight = 200;
  auto t = std::make_unique<TObjekt>();
  t->Typ = okFontText;
  t->Layer = 1;
  t->X = 500;
  t->Y = -500;
  t->Dim3 = -400;
  t->Text = "R12";
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(400);
  const QFontMetricsF fm(font);
  t->Dim1 = t->X + int32_t(fm.horizontalAdvance(QStringLiteral("R12")));
  t->Dim2 = t->Y - int32_t(fm.height());
  const TRect box{t->X, t->Y, t->Dim1, t->Dim2};
  Add(f.List, std::move(t));
  Add(f.List, NewPad({4000, -2000}, 100, 40, 1, 1)); // 0.8 mm drill
  Add(f.List, NewPad({2000, -2500}, 100, 0, 1, 1));  // no drill: no cross, no label

  const QImage positive = f.Page();
  f.S.Spiegeln = true;
  const QImage mirrored = f.Page();
  auto mirroredLeft = [&](int32_t right) { return 10 + (6000 - right) / 10; };

  const QRect textPos(f.Px({box.Left, box.Top}), f.Px({box.Right, box.Bottom}));
  const int textDark = DarkCount(positive, textPos);
  ASSERT_GT(textDark, 100);
  EXPECT_LT(
      NearestDifferences(positive, textPos, mirrored, {mirroredLeft(box.Right), textPos.top()}),
      textDark / 5);
  // A text written backwards would not pass for it.
  const QImage backwards = positive.mirrored(true, false);
  EXPECT_GT(NearestDifferences(positive, textPos, backwards,
                               {backwards.width() - 1 - textPos.right(), textPos.top()}),
            textDark / 5);

  // The label "0.8" 2 mm high, its top 2.2 mm above the pad's centre, and the cross.
  const QRect labelPos(f.Px({4000 - 300, -1700}), f.Px({4000 + 300, -2040}));
  const int labelDark = DarkCount(positive, labelPos);
  ASSERT_GT(labelDark, 20);
  EXPECT_LT(NearestDifferences(positive, labelPos, mirrored, {mirroredLeft(4300), labelPos.top()}),
            labelDark / 10);
  EXPECT_EQ(DrillLabel(0.8), QStringLiteral("0.8"));
  // Nothing above the pad without drill.
  EXPECT_EQ(DarkCount(positive, QRect(f.Px({1700, -2200}), f.Px({2300, -2380}))), 0);
}

TEST(Printout, DrillLabelsKeepTenCharactersOfEightDigits) {
  const std::pair<double, const char *> cases[] = {
      {0.8, "0.8"}, {1.0, "1"}, {0.35, "0.35"}, {1.0 / 3, "0.33333333"}, {12.5, "12.5"}};
  for (const auto &[mm, text] : cases)
    EXPECT_EQ(DrillLabel(mm).toStdString(), text);
}

TEST(Printout, TargetsReachTenMillimetresBeyondTheCorners) {
  TPrintFixture f(4000, 3000);
  f.S.Passkreuze = true;
  f.S.PrintOffsetX = -1500; // board corner 15 mm into the page
  f.S.PrintOffsetY = 1500;
  const QImage img = f.Page(300, 300);
  // Crosses at the top-left corner (150, 150) px and bottom-right (550, 450) px.
  EXPECT_TRUE(DarkNear(img, {60, 150}));  // 9 mm left of the corner, outside the board
  EXPECT_FALSE(DarkNear(img, {40, 150})); // 11 mm left: past the cross
  EXPECT_TRUE(DarkNear(img, {150, 60}));
  EXPECT_TRUE(DarkNear(img, {640, 450}));
  EXPECT_TRUE(DarkNear(img, {550, 540}));
  EXPECT_FALSE(DarkNear(img, {350, 150})); // no outline when it is not ticked
  f.S.Rahmen = true;
  EXPECT_TRUE(DarkNear(f.Page(300, 300), {350, 150}));
}

TEST(Printout, TilesSitAtBoardSizePlusGapAndCentreCentresTheBlock) {
  // 3 x 2 copies of a 20 x 10 mm board with a 2 mm SMD pad at its centre, 5 mm apart.
  TPrintFixture f(2000, 1000);
  Add(f.List, NewSmdPad({1000, -500}, 200, 200, 1));
  f.S.TilesX = 3;
  f.S.TilesY = 2;
  f.S.TileGap = 500;
  const QImage img = f.Page(600, 200);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const QPoint c(10 + 100 + 250 * i, 10 + 50 + 150 * j);
      EXPECT_TRUE(Dark(img.pixel(c))) << i << "," << j;
      EXPECT_FALSE(Dark(img.pixel(c + QPoint(125, 0)))) << i << "," << j;
    }
  EXPECT_EQ(DarkCount(img, img.rect()), 6 * DarkCount(img, QRect(0, 0, 250, 150)));

  // Centred on a 200 x 100 mm printable area: the block of 70 x 25 mm lies 65 mm from the left
  // and 37.5 mm from the top; mirrored it is centred just the same.
  CentrePrintout(f.S, f.Board, QSizeF(200, 100));
  EXPECT_EQ(f.S.PrintOffsetX, 3500 - 10000);
  EXPECT_EQ(f.S.PrintOffsetY, 5000 - 1250);
  for (bool mirror : {false, true}) {
    f.S.Spiegeln = mirror;
    QImage page(2000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    DrawPrintout(p, f.S, f.Board, PrinterMapping(f.S, f.Board, kDpi, kDpi));
    p.end();
    EXPECT_TRUE(Dark(page.pixel(650 + 100, 375 + 50))) << mirror;
    EXPECT_TRUE(Dark(page.pixel(650 + 600, 375 + 200))) << mirror;
    EXPECT_EQ(DarkCount(page, QRect(0, 0, 650, 1000)), 0);
  }
}

TEST(Printout, FreeScaleFollowsTheScrollBarAndKeepsTheBoardsPlace) {
  TPrintSettings s;
  s.Frei = true;
  s.PrintOffsetX = -1000;
  s.PrintOffsetY = 600;
  SetFreeScalePosition(s, 20);
  EXPECT_DOUBLE_EQ(s.ScaleDivisor, 0.5);
  EXPECT_EQ(s.PrintOffsetX, -500);
  EXPECT_EQ(s.PrintOffsetY, 300);
  // At 200 % a 10 mm track is 20 mm long on paper, still 10 mm from the printable corner.
  TPrintFixture f(3000, 1000);
  f.S = s;
  Add(f.List, Track({{0, -500}, {1000, -500}}, 40, 1));
  QImage img(500, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  DrawPrintout(p, f.S, f.Board, PrinterMapping(f.S, f.Board, kDpi, kDpi));
  p.end();
  EXPECT_TRUE(Dark(img.pixel(102, 160)));
  EXPECT_TRUE(Dark(img.pixel(298, 160)));
  EXPECT_FALSE(Dark(img.pixel(306, 160)));
  SetFreeScalePosition(s, 5);
  EXPECT_DOUBLE_EQ(s.ScaleDivisor, 2.0);
  EXPECT_EQ(s.PrintOffsetX, -2000);
}

TEST(Printout, ClipboardBitmapIsTheBoardAt300Dpi) {
  TPrintFixture f(10000, 5000);
  f.S.Rahmen = true;
  Add(f.List, NewSmdPad({1000, -1000}, 400, 400, 1));
  const QImage img = ClipboardBitmap(f.S, f.Board);
  EXPECT_EQ(img.size(), QSize(1181, 591));
  EXPECT_TRUE(Dark(img.pixel(118, 118)));
  EXPECT_FALSE(Dark(img.pixel(590, 300)));
  f.S.Spiegeln = true;
  EXPECT_TRUE(Dark(ClipboardBitmap(f.S, f.Board).pixel(1181 - 119, 118)));
}

TEST(Printout, SolderMaskOpeningsGrowByTheirOffsets) {
  // A 2 mm SMD pad and a pad of 1 mm radius with a 0.8 mm drill on copper 1; only mask 1.
  TPrintFixture f(4000, 2000);
  f.S.K1 = f.S.B1 = f.S.K2 = f.S.B2 = false;
  f.S.Loetstop1 = true;
  f.S.SmdMaskOffset = 50;
  f.S.PadMaskOffset = 30;
  Add(f.List, NewSmdPad({1000, -1000}, 200, 200, 1));
  Add(f.List, NewPad({3000, -1000}, 100, 40, 1, 1));
  Add(f.List, NewSmdPad({2000, -1500}, 200, 200, 3)); // other side: not in mask 1
  QImage img = f.Page();
  EXPECT_TRUE(Dark(img.pixel(f.Px({1140, -1000})))); // 1.4 mm out: within 1 + 0.5 mm
  EXPECT_FALSE(Dark(img.pixel(f.Px({1170, -1000}))));
  EXPECT_TRUE(Dark(img.pixel(f.Px({3000, -1000})))); // the opening covers the hole
  EXPECT_TRUE(Dark(img.pixel(f.Px({3120, -1000})))); // 1.2 mm: within 1 + 0.3 mm
  EXPECT_FALSE(Dark(img.pixel(f.Px({3150, -1000}))));
  EXPECT_FALSE(Dark(img.pixel(f.Px({2000, -1500}))));
  f.S.MaskSmdPads = false;
  img = f.Page();
  EXPECT_FALSE(Dark(img.pixel(f.Px({1000, -1000}))));
  EXPECT_TRUE(Dark(img.pixel(f.Px({3000, -1000}))));
}

TEST(Printout, ScannedCopyInTheLayerColourAndInverted) {
  // A 20 x 10 mm template at 127 dpi, its left half dark, 5 mm right of and 2 mm below the
  // board's corner, under copper 1 printed in blue.
  TPrintFixture f(4000, 2000);
  f.S.B1 = f.S.K2 = f.S.B2 = false;
  f.S.Vorlage = true;
  f.S.Colors[psK1] = QColor(0, 0, 255);
  TScannedCopy copy;
  copy.Image = QImage(100, 50, QImage::Format_RGB32);
  copy.Image.fill(Qt::white);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      copy.Image.setPixel(x, y, qRgb(0, 0, 0));
  copy.Dpi = 127;
  copy.OffsetX = 50;
  copy.OffsetY = 20;
  f.Board.Copy1 = &copy;
  const QPoint dark = f.Px({700, -700}), light = f.Px({2000, -700}), outside = f.Px({200, -100});
  QImage img = f.Page();
  EXPECT_EQ(QColor(img.pixel(dark)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(img.pixel(light)), QColor(Qt::white));
  EXPECT_EQ(QColor(img.pixel(outside)), QColor(Qt::white));
  f.S.Negativ = true; // the board filled in the print colour, the template's dark part white
  img = f.Page();
  EXPECT_EQ(QColor(img.pixel(dark)), QColor(Qt::white));
  EXPECT_EQ(QColor(img.pixel(light)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(img.pixel(outside)), QColor(0, 0, 255));
  f.S.Vorlage = false;
  EXPECT_EQ(QColor(f.Page().pixel(dark)), QColor(0, 0, 255));
}
