// Picture files for other programs (platorix-cli render .bmp/.gif/.emf): read back by Qt's
// readers, by giflib and, for the metafile, converted to SVG by emf2svg-conv and rendered.

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <cstring>

#include "files/LayoutFile.h"
#include "files/SafeFile.h"
#include "model/Geometry.h"
#include "view/ColorScheme.h"
#include "view/EmfWriter.h"

namespace {
QString Tmp(const QString &name) { return QDir(PLATORIX_TEST_TMP).filePath(name); }

struct TCli {
  int Status = -1;
  std::string Err;
};

// Runs platorix-cli through the shell, so that a file-size or address-space limit can be set
// for it alone.
TCli RunCli(const QStringList &args, int fileSizeLimitBlocks = 0, int addressSpaceKiB = 0) {
  QProcess p;
  QString cmd;
  if (fileSizeLimitBlocks > 0)
    cmd = QStringLiteral("trap '' XFSZ; ulimit -f %1; ").arg(fileSizeLimitBlocks);
  if (addressSpaceKiB > 0)
    cmd += QStringLiteral("ulimit -v %1; ").arg(addressSpaceKiB);
  cmd += QStringLiteral("exec \"$0\" \"$@\"");
  p.start(QStringLiteral("/bin/sh"), QStringList{"-c", cmd, PLATORIX_CLI_PATH} + args);
  TCli r;
  if (!p.waitForFinished(60000))
    return r;
  r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.Err = p.readAllStandardError().toStdString();
  return r;
}

// A 40 x 30 mm board, side 2 active: an SMD pad in the top-left corner on copper 2, a pad at
// (20, -10) mm on copper 1 and a silkscreen-1 track along y = -25 mm from x = 5 to 35 mm.
QString WriteBoard() {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.Width = 4000;
  doc.Cur.Height = 3000;
  doc.Cur.ActiveLayer = 3;
  doc.Objects().push_back(NewSmdPad({100, -100}, 200, 200, 3));
  doc.Objects().push_back(NewPad({2000, -1000}, 150, 50, 1, 1));
  auto track = NewTrack(100, 2);
  track->Points = {{500, -2500}, {3500, -2500}};
  doc.Objects().push_back(std::move(track));
  const QString path = Tmp("pictures.lay");
  WriteLayout(doc, path.toStdString());
  return path;
}

uint32_t U32(const std::string &b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
int32_t I32(const std::string &b, size_t at) { return int32_t(U32(b, at)); }

// Probes of a 400 x 300 picture of the board (254 dpi: 10 pixels per mm), as colours of the
// built-in scheme or, in black and white, as black (material) or white.
struct TProbe {
  int X, Y;
  int Slot; // colour slot; -1 white (drill hole)
  const char *What;
};
const TProbe kProbes[] = {
    {10, 10, csCopper2, "SMD pad on copper 2"},
    {25, 25, csBackground, "empty board"},
    {200, 100, -1, "drill hole"},
    {212, 100, csCopper1, "pad ring on copper 1"},
    {200, 250, csSilk1, "silkscreen-1 track"},
    {200, 265, csBackground, "beside the track"},
};

QColor Expected(const TProbe &p, bool mono) {
  if (p.Slot < 0)
    return Qt::white;
  if (mono)
    return p.Slot == csBackground ? QColor(Qt::white) : QColor(Qt::black);
  return BuiltInScheme().Color(p.Slot);
}
} // namespace

TEST(PictureFiles, BitmapsReadBackWithSizeResolutionAndColours) {
  const QString lay = WriteBoard();
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "black and white" : "colour");
    const QString bmp = Tmp(mono ? "mono.bmp" : "colour.bmp");
    QStringList args{"render", lay, "-o", bmp, "--dpi", "254"};
    if (mono)
      args << "--mono";
    ASSERT_EQ(RunCli(args).Status, 0);
    const std::string bytes = ReadWholeFile(bmp.toStdString());
    ASSERT_GE(bytes.size(), 62u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(U32(bytes, 2), bytes.size());
    EXPECT_EQ(bytes[28], mono ? 1 : 24); // bits per pixel
    const size_t stride = mono ? 52 : 1200;
    EXPECT_EQ(bytes.size(), U32(bytes, 10) + stride * 300);

    QImageReader reader(bmp);
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(img.size(), QSize(400, 300));
    EXPECT_EQ(img.dotsPerMeterX(), 10000); // 254 dpi
    EXPECT_EQ(img.dotsPerMeterY(), 10000);
    EXPECT_EQ(img.depth(), mono ? 1 : 32);
    for (const TProbe &p : kProbes)
      EXPECT_EQ(QColor(img.pixel(p.X, p.Y)), Expected(p, mono)) << p.What;
  }
}

TEST(PictureFiles, GifReadsBackInGiflibAndQtWithTheBoardsColours) {
  const QString lay = WriteBoard();
  const QString gif = Tmp("board.gif");
  ASSERT_EQ(RunCli({"render", lay, "-o", gif, "--dpi", "254"}).Status, 0);

  int err = 0;
  GifFileType *g = DGifOpenFileName(gif.toLocal8Bit().constData(), &err);
  ASSERT_NE(g, nullptr) << GifErrorString(err);
  ASSERT_EQ(DGifSlurp(g), GIF_OK) << GifErrorString(g->Error);
  EXPECT_EQ(g->SWidth, 400);
  EXPECT_EQ(g->SHeight, 300);
  ASSERT_EQ(g->ImageCount, 1);
  ASSERT_NE(g->SColorMap, nullptr);
  const SavedImage &frame = g->SavedImages[0];
  EXPECT_EQ(frame.ImageDesc.Width, 400);
  EXPECT_EQ(frame.ImageDesc.Height, 300);
  for (const TProbe &p : kProbes) {
    const int index = frame.RasterBits[p.Y * 400 + p.X];
    ASSERT_LT(index, g->SColorMap->ColorCount);
    const GifColorType c = g->SColorMap->Colors[index];
    EXPECT_EQ(QColor(c.Red, c.Green, c.Blue), Expected(p, false)) << p.What;
  }
  DGifCloseFile(g, &err);

  const QImage img(gif);
  ASSERT_EQ(img.size(), QSize(400, 300));
  for (const TProbe &p : kProbes)
    EXPECT_EQ(QColor(img.pixel(p.X, p.Y)), Expected(p, false)) << p.What;
}

TEST(PictureFiles, MetafileHasTheBoardsFrameAndConvertsToSvgWithTheLayersInPlace) {
  const QString lay = WriteBoard();
  const QString emfPath = Tmp("board.emf");
  ASSERT_EQ(RunCli({"render", lay, "-o", emfPath}).Status, 0);
  const std::string emf = ReadWholeFile(emfPath.toStdString());

  // Header: the frame is the board in 1/100 mm; the byte and record counts match the records.
  ASSERT_GE(emf.size(), 108u);
  EXPECT_EQ(U32(emf, 0), 1u);
  EXPECT_EQ(U32(emf, 40), 0x464D4520u);
  EXPECT_EQ(I32(emf, 24), 0);
  EXPECT_EQ(I32(emf, 28), 0);
  EXPECT_EQ(I32(emf, 32), 4000);
  EXPECT_EQ(I32(emf, 36), 3000);
  EXPECT_EQ(U32(emf, 48), emf.size());
  uint32_t records = 0, lastType = 0;
  for (size_t at = 0; at + 8 <= emf.size();) {
    const uint32_t size = U32(emf, at + 4);
    ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= emf.size()) << "record at " << at;
    lastType = U32(emf, at);
    at += size;
    ++records;
  }
  EXPECT_EQ(records, U32(emf, 52));
  EXPECT_EQ(lastType, 14u); // end of file

  const QString conv = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
  if (conv.isEmpty())
    GTEST_SKIP() << "emf2svg-conv is not installed (Debian package emf2svg; test.sh installs it)";
  for (const int photo : {0, 2}) {
    SCOPED_TRACE(photo ? "photoview of side 2" : "normal view");
    const QString in = photo ? Tmp("photo2.emf") : emfPath;
    if (photo)
      ASSERT_EQ(RunCli({"render", lay, "-o", in, "--photo", "2"}).Status, 0);
    const QString svg = Tmp(photo ? "photo2.svg" : "board.svg");
    QProcess p;
    p.start(conv, {"-i", in, "-o", svg});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(4000, 3000)); // the board in 1/100 mm
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter painter(&img);
    renderer.render(&painter);
    painter.end();
    if (photo == 0) {
      for (const TProbe &probe : kProbes)
        EXPECT_EQ(QColor(img.pixel(probe.X, probe.Y)), Expected(probe, false)) << probe.What;
    } else {
      // Seen from side 2 the board is mirrored: the SMD pad of copper 2 is in the top-right
      // corner, in the photoview's copper colour.
      EXPECT_EQ(QColor(img.pixel(390, 10)), TPhotoColors::Copper());
      EXPECT_EQ(QColor(img.pixel(10, 10)), TPhotoColors::Board());
    }
  }
}

TEST(PictureFiles, FailedWriteReportsTheSystemsMessageAndLeavesNoFile) {
  const QString lay = WriteBoard();
  const QString dir = Tmp("full");
  QDir(dir).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(dir));
  // A file-size limit of 512 bytes makes every write fail as a full disk does, also for root.
  for (const char *name : {"big.bmp", "big.gif", "big.emf"}) {
    SCOPED_TRACE(name);
    const TCli r =
        RunCli({"render", lay, "-o", QDir(dir).filePath(name), "--dpi", "600", "--lang", "en"}, 1);
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Err.find(std::strerror(EFBIG)), std::string::npos) << r.Err;
    EXPECT_TRUE(
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }
}

// BMP and GIF pictures are painted in one piece like a PNG and have the same memory limit, which
// the refusal states (they had a fixed pixel count of their own): with one GiB of address space,
// half a GiB for the picture.
TEST(PictureFiles, PictureTooLargeForTheMemoryIsRefusedWithTheLimit) {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.Width = 30000; // 300 x 300 mm at 1200 dpi: 14173 x 14173 pixels, 767 MiB
  doc.Cur.Height = 30000;
  const QString lay = Tmp("huge.lay");
  WriteLayout(doc, lay.toStdString());
  for (const char *name : {"huge.bmp", "huge.gif"}) {
    SCOPED_TRACE(name);
    const TCli r =
        RunCli({"render", lay, "-o", Tmp(name), "--dpi", "1200", "--lang", "en"}, 0, 1048576);
    EXPECT_EQ(r.Status, 2) << r.Err;
    const QRegularExpressionMatch m =
        QRegularExpression("14173 x 14173 pixels, 767 MiB of memory; at most (\\d+) MiB")
            .match(QString::fromStdString(r.Err));
    ASSERT_TRUE(m.hasMatch()) << r.Err;
    EXPECT_LE(m.captured(1).toInt(), 512);
    EXPECT_GT(m.captured(1).toInt(), 0);
    EXPECT_FALSE(QFile::exists(Tmp(name)));
  }
}

// The paint device on its own: filled paths with holes, ellipses, wide and one-pixel pens and
// images come out of emf2svg where they were drawn.
TEST(PictureFiles, MetafileDeviceKeepsWhatThePainterDrew) {
  const QString conv = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
  if (conv.isEmpty())
    GTEST_SKIP() << "emf2svg-conv is not installed (Debian package emf2svg; test.sh installs it)";
  TEmfDevice dev(1000, 500); // 10 x 5 mm
  {
    QPainter p(&dev);
    p.fillRect(QRect(0, 0, 1000, 500), Qt::white);
    // A red square with a square hole (odd-even), top left.
    QPainterPath ring;
    ring.addRect(0, 0, 400, 400);
    ring.addRect(100, 100, 200, 200);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawPath(ring);
    // A blue disc with a black one-pixel rim.
    QPen rim(Qt::black, 0);
    rim.setCosmetic(true);
    p.setPen(rim);
    p.setBrush(Qt::blue);
    p.drawEllipse(QPointF(700, 150), 100, 100);
    // A green line 60 units wide with flat ends along y = 400 from x = 500 to 900.
    p.setPen(QPen(Qt::green, 60, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(500, 400), QPointF(900, 400));
    // A yellow image at (220..280, 220..280) in the hole of the square, drawn under a scaling
    // transform.
    // Text becomes filled outlines in the pen's colour.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(80);
    p.setFont(font);
    p.setPen(QColor(255, 0, 255));
    p.drawText(QPointF(500, 300), QStringLiteral("Ag"));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    p.scale(2, 2);
    p.drawImage(QRectF(110, 110, 30, 30), img);
  }
  const QString emf = Tmp("device.emf"), svg = Tmp("device.svg");
  WriteFileAtomic(emf.toStdString(), dev.Bytes());
  QProcess p;
  p.start(conv, {"-i", emf, "-o", svg});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QFile text(svg);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_TRUE(text.readAll().toUpper().contains("FILL=\"#FF00FF\""));
  QSvgRenderer renderer(svg);
  ASSERT_EQ(renderer.defaultSize(), QSize(1000, 500));
  QImage out(1000, 500, QImage::Format_RGB32);
  out.fill(Qt::gray);
  QPainter painter(&out);
  renderer.render(&painter);
  painter.end();
  const struct {
    int X, Y;
    QColor Want;
    const char *What;
  } probes[] = {
      {50, 50, Qt::red, "square"},
      {150, 150, Qt::white, "hole of the square"},
      {250, 250, Qt::yellow, "image"},
      {210, 210, Qt::white, "hole beside the image"},
      {700, 150, Qt::blue, "disc"},
      {850, 150, Qt::white, "beside the disc"},
      {700, 400, Qt::green, "wide line"},
      {700, 440, Qt::white, "beside the line"},
      {495, 400, Qt::white, "past the flat end"},
  };
  for (const auto &pr : probes)
    EXPECT_EQ(QColor(out.pixel(pr.X, pr.Y)), pr.Want) << pr.What;
}
