// Scanned-copy bitmaps: resolution from the header, placement on the board, and refusal of
// files that are not sane templates.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "ViewTestUtil.h"

namespace {
QString TmpPath(const char *name) { return QDir(PLATORIX_TEST_TMP).filePath(name); }

// A two-colour bitmap: black left half, white right half; 600 dpi unless told.
QString WriteMonoBmp(const char *name, int w, int h, int dpmX = 23622) {
  QImage img(w, h, QImage::Format_Mono);
  img.setColor(0, qRgb(0, 0, 0));
  img.setColor(1, qRgb(255, 255, 255));
  img.fill(1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x)
      img.setPixel(x, y, 0);
  img.setDotsPerMeterX(dpmX);
  img.setDotsPerMeterY(dpmX);
  const QString path = TmpPath(name);
  EXPECT_TRUE(img.save(path, "BMP"));
  return path;
}

// Header of a bitmap claiming the given size, followed by a little pixel data.
QString WriteHeaderOnly(const char *name, int32_t w, int32_t h, uint32_t ppm = 23622) {
  QByteArray b(54 + 64, '\0');
  auto put32 = [&](int at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
      b[at + k] = char((v >> (8 * k)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  b[26] = 1;
  b[28] = 24;
  put32(38, ppm);
  const QString path = TmpPath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
  return path;
}
} // namespace

TEST(ScannedCopy, MonoBitmapAt600DpiCoversItsSizeAndShowsInTheCopyColour) {
  const QString path = WriteMonoBmp("copy600.bmp", 1200, 600);
  const TCopyLoadResult r = LoadCopyBitmap(path);
  ASSERT_TRUE(r.Ok);
  EXPECT_TRUE(r.Mono);
  EXPECT_EQ(r.Dpi, 600);
  TScannedCopy copy;
  copy.Image = r.Image;
  copy.Mono = r.Mono;
  copy.Dpi = r.Dpi;
  copy.Shown = true;
  copy.Color = QColor(0, 255, 0);
  EXPECT_EQ(copy.BoardRect(), (TRect{0, -2540, 5080, 0}));
  copy.OffsetX = 100; // 10 mm to the right
  EXPECT_EQ(copy.BoardRect(), (TRect{1000, -2540, 6080, 0}));

  TTestView v(0.1, 8000, 4000);
  v.S.ActiveLayer = 1;
  v.S.Copy1 = &copy;
  TObjektList list;
  v.Render(list);
  EXPECT_EQ(v.At({1000 + 1000, -1000}), QColor(0, 255, 0)); // black half: copy colour
  EXPECT_EQ(v.At({1000 + 4000, -1000}), QColor(0, 0, 0));   // white half: background
  EXPECT_EQ(v.At({1000 + 5300, -1000}), QColor(0, 0, 0));   // beyond the copy
  // Only the active side's copy shows.
  v.S.ActiveLayer = 3;
  v.Render(list);
  EXPECT_EQ(v.At({2000, -1000}), QColor(0, 0, 0));
}

TEST(ScannedCopy, UnsafeOrDamagedFilesGiveTheLoadFailure) {
  const QString fifo = TmpPath("copy.fifo");
  ::unlink(QFile::encodeName(fifo).constData());
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString good = WriteMonoBmp("good.bmp", 64, 32);
  QFile::remove(TmpPath("truncated.bmp"));
  {
    QFile in(good), out(TmpPath("truncated.bmp"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.read(70));
  }
  const QString paths[] = {fifo,
                           QStringLiteral("/dev/zero"),
                           TmpPath("missing.bmp"),
                           QString(PLATORIX_TEST_TMP),
                           WriteHeaderOnly("wide.bmp", 30001, 2),
                           WriteHeaderOnly("huge.bmp", 20000, 20000),
                           WriteHeaderOnly("negative.bmp", -5, 5),
                           WriteHeaderOnly("short.bmp", 100, 100),
                           TmpPath("truncated.bmp")};
  for (const QString &p : paths) {
    const TCopyLoadResult r = LoadCopyBitmap(p);
    EXPECT_FALSE(r.Ok) << p.toStdString();
    EXPECT_EQ(r.Error.En, "Error loading scanned-copy-bitmap: " + p.toStdString());
    EXPECT_EQ(r.Error.De, "Vorlagen-Datei " + p.toStdString() + " kann nicht geladen werden.");
  }
  EXPECT_TRUE(LoadCopyBitmap(good).Ok);
  // A resolution outside the field's limits is brought into them.
  EXPECT_EQ(LoadCopyBitmap(WriteMonoBmp("lowres.bmp", 16, 16, 100)).Dpi, 20);
  // No resolution in the header: the side keeps its own.
  const TCopyLoadResult none = LoadCopyBitmap(WriteHeaderOnly("noppm.bmp", 2, 2, 0));
  EXPECT_TRUE(none.Ok);
  EXPECT_EQ(none.Dpi, 0);
}
