// The PNG writer: Qt's reader gives back every painted pixel, with a palette for the view's
// colours and RGB otherwise, in one strip or many, and the resolution is kept.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <random>

#include "ViewTestUtil.h"
#include "files/LayoutFile.h"
#include "view/BoardPainter.h"
#include "view/PngWriter.h"

namespace {
// Pixels that differ between the painted picture and the decoded one (colours only).
int64_t Differences(const QImage &painted, const QImage &decoded) {
  if (painted.size() != decoded.size())
    return -1;
  const QImage a = painted.convertToFormat(QImage::Format_RGB32);
  const QImage b = decoded.convertToFormat(QImage::Format_RGB32);
  int64_t n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
    const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      n += (pa[x] & 0xFFFFFFu) != (pb[x] & 0xFFFFFFu);
  }
  return n;
}

QImage Decode(const QByteArray &png, QImage::Format *format = nullptr) {
  QBuffer buf;
  buf.setData(png);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf, "png");
  QImage img = reader.read();
  if (format)
    *format = img.format();
  return img;
}

// A dense little board: tracks, pads, SMD pads and rings on all layers.
TObjektList Board(int count, int32_t w, int32_t h) {
  std::mt19937 rng(5);
  TObjektList list;
  for (int i = 0; i < count; ++i) {
    const int32_t x = 100 + int32_t(rng() % uint32_t(w - 200));
    const int32_t y = -100 - int32_t(rng() % uint32_t(h - 200));
    const uint8_t layer = uint8_t(1 + rng() % 4);
    switch (i % 4) {
    case 0:
      Add(list, Track({{x, y}, {x + 300, y - 200}}, 40, layer));
      break;
    case 1:
      Add(list, NewPad({x, y}, 80, 30, 1 + 2 * (rng() % 2), 1));
      break;
    case 2:
      Add(list, NewSmdPad({x, y}, 120, 60, 3));
      break;
    default:
      Add(list, NewCircle({x, y}, 150, 120, 1, layer));
    }
    list.back()->Clearance = 30;
  }
  return list;
}
} // namespace

TEST(PngWriter, DecodedPictureEqualsThePaintedOnePixelForPixel) {
  const TObjektList list = Board(600, 6000, 4000);
  TBoardPaintSettings s;
  s.BoardW = 6000;
  s.BoardH = 4000;
  s.GroundPlane1 = true;
  s.ActiveLayer = 1;
  struct TCase {
    double dpi;
    int photo;
  } cases[] = {{50, 0}, {600, 0}, {600, 2}, {1200, 1}};
  for (const TCase &c : cases) {
    QImage painted = RenderBoardImage(list, s, BuiltInScheme(), c.dpi, c.photo);
    painted.setDotsPerMeterX(int(c.dpi / 0.0254 + 0.5));
    painted.setDotsPerMeterY(int(c.dpi / 0.0254 + 0.5));
    const QByteArray png = EncodePng(painted);
    QImage::Format format;
    const QImage decoded = Decode(png, &format);
    ASSERT_FALSE(decoded.isNull()) << c.dpi;
    EXPECT_EQ(format, QImage::Format_Indexed8) << c.dpi << " dpi, photo " << c.photo;
    EXPECT_EQ(Differences(painted, decoded), 0) << c.dpi << " dpi, photo " << c.photo;
    EXPECT_EQ(decoded.dotsPerMeterX(), painted.dotsPerMeterX());
  }
}

TEST(PngWriter, PictureOfManyColoursIsStoredAsRgb) {
  // 300 colours in the first rows, one colour below (many strips).
  QImage img(700, 3000, QImage::Format_RGB32);
  img.fill(qRgb(10, 20, 30));
  for (int x = 0; x < 300; ++x)
    img.setPixel(x, x % 7, qRgb(x % 256, x / 256, 7));
  img.setPixel(699, 2999, qRgb(1, 2, 3));
  QImage::Format format;
  const QImage decoded = Decode(EncodePng(img), &format);
  EXPECT_NE(format, QImage::Format_Indexed8);
  EXPECT_EQ(Differences(img, decoded), 0);
  // One colour fewer than a palette holds too many: still a palette.
  QImage few(500, 2, QImage::Format_RGB32);
  for (int x = 0; x < 500; ++x) {
    few.setPixel(x, 0, qRgb(x % 256, 0, 0));
    few.setPixel(x, 1, qRgb(0, 0, 0));
  }
  const QImage fewDecoded = Decode(EncodePng(few), &format);
  EXPECT_EQ(format, QImage::Format_Indexed8);
  EXPECT_EQ(Differences(few, fewDecoded), 0);
}

TEST(PngWriter, CliPictureEqualsThePaintedBoard) {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.Width = 6000;
  doc.Cur.Height = 4000;
  doc.Cur.GroundPlane2 = 1;
  doc.Cur.ActiveLayer = 3;
  *doc.CurObjects = Board(400, 6000, 4000);
  const QString lay = QDir(PLATORIX_TEST_TMP).filePath("png.lay");
  const QString png = QDir(PLATORIX_TEST_TMP).filePath("png.png");
  WriteLayout(doc, lay.toStdString());
  QProcess p;
  p.start(QStringLiteral(PLATORIX_CLI_PATH), {"render", lay, "-o", png, "--dpi", "400"});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QImage read(png);
  const QImage painted =
      RenderBoardImage(*doc.CurObjects, PaintSettingsOf(doc.Cur), BuiltInScheme(), 400, 0);
  EXPECT_EQ(read.format(), QImage::Format_Indexed8);
  EXPECT_EQ(Differences(painted, read), 0);
  EXPECT_EQ(read.dotsPerMeterX(), 15748); // 400 dpi
}
