// platorix-cli print: the PDF page read back by poppler's renderer and measured in pixels at
// 20 pixels per millimetre — true scale, calibration, free scale, mirror, offset and tiles.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "common/CliRun.h"
#include "files/LayoutFile.h"
#include "model/Board.h"

namespace {
constexpr int kPxPerMm = 20;

QString Tmp(const QString &name) { return QDir(PLATORIX_TEST_TMP).filePath(name); }

QString WriteBoard(const QString &name, int32_t w, int32_t h,
                   std::vector<std::unique_ptr<TObjekt>> objects) {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.Width = w;
  doc.Cur.Height = h;
  for (auto &o : objects)
    doc.Objects().push_back(std::move(o));
  const QString path = Tmp(name);
  WriteLayout(doc, path.toStdString());
  return path;
}

std::unique_ptr<TObjekt> Track(TPoint a, TPoint b, int32_t width, uint8_t layer) {
  auto o = NewTrack(width, layer);
  AddPoint(*o, a);
  AddPoint(*o, b);
  return o;
}

// A stripe of the page (x, y, width, height in pixels at 20 px/mm), as grey levels.
QImage Stripe(const QString &pdf, int x, int y, int w, int h) {
  const QString tool = QStandardPaths::findExecutable("pdftoppm");
  EXPECT_FALSE(tool.isEmpty()) << "pdftoppm (poppler-utils) reads the PDF back";
  const QString prefix = Tmp("stripe");
  QProcess p;
  p.start(tool, {"-r", QString::number(kPxPerMm * 25.4), "-gray", "-singlefile", "-x",
                 QString::number(x), "-y", QString::number(y), "-W", QString::number(w), "-H",
                 QString::number(h), pdf, prefix});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QImage(prefix + ".pgm").convertToFormat(QImage::Format_Grayscale8);
}

// Ink along the stripe in mm: every pixel counts with its darkness, so the sum measures to a
// fraction of a pixel.
double Ink(const QImage &img) {
  double sum = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      sum += (255 - qGray(img.pixel(x, y))) / 255.0;
  return sum / kPxPerMm;
}

// Centres of the dark runs along a one-pixel row, in mm.
std::vector<double> RunCentres(const QImage &row) {
  std::vector<double> centres;
  int start = -1;
  for (int x = 0; x <= row.width(); ++x) {
    const bool dark = x < row.width() && qGray(row.pixel(x, 0)) < 128;
    if (dark && start < 0)
      start = x;
    if (!dark && start >= 0) {
      centres.push_back((start + x) / 2.0 / kPxPerMm);
      start = -1;
    }
  }
  return centres;
}
} // namespace

TEST(CliPrint, TrueScaleCalibrationFreeScaleMirrorAndOffsetMeasuredInThePdf) {
  // A 120 x 40 mm board: a 100 mm track across at 20 mm depth and a 30 mm track down at 5 mm
  // from the left edge, both 0.5 mm wide (round ends add the width to the ink along them).
  std::vector<std::unique_ptr<TObjekt>> objects;
  objects.push_back(Track({1000, -2000}, {11000, -2000}, 50, 1));
  objects.push_back(Track({500, -500}, {500, -3500}, 50, 1));
  const QString lay = WriteBoard("scale.lay", 12000, 4000, std::move(objects));
  struct TCase {
    QStringList args;
    double rowMm, rowInk; // the row through the long track (and across the short one)
    double colMm, colInk; // the column through the short track
  } cases[] = {
      {{}, 21, 100.5 + 0.5, 6, 30.5},
      {{"--corr-x", "1.02"}, 21, (100.5 + 0.5) * 1.02, 1 + 5 * 1.02, 30.5},
      {{"--corr-y", "0.98"}, 1 + 20 * 0.98, 100.5 + 0.5, 6, 30.5 * 0.98},
      {{"--scale", "2", "--paper", "A3"}, 41, 201 + 1, 11, 61},
      {{"--mirror"}, 21, 100.5 + 0.5, 1 + 115, 30.5},
      {{"--offset", "10,20"}, 40, 100.5 + 0.5, 15, 30.5},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const QString pdf = Tmp("scale.pdf");
    const TRun r =
        RunCli(QStringList{"print", lay, "-o", pdf, "--layers", "C1", "--no-outline"} + c.args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const int width = 297 * kPxPerMm, height = 420 * kPxPerMm;
    EXPECT_NEAR(Ink(Stripe(pdf, 0, int(c.rowMm * kPxPerMm), width, 1)), c.rowInk, 0.05);
    EXPECT_NEAR(Ink(Stripe(pdf, int(c.colMm * kPxPerMm), 0, 1, height)), c.colInk, 0.05);
  }
}

TEST(CliPrint, ThreeByTwoTilesWithAGapSitAtBoardSizePlusGap) {
  // A 20 x 10 mm board with a 2 mm square pad at its centre, 3 x 2 copies 5 mm apart.
  std::vector<std::unique_ptr<TObjekt>> objects;
  objects.push_back(NewSmdPad({1000, -500}, 200, 200, 1));
  const QString lay = WriteBoard("tiles.lay", 2000, 1000, std::move(objects));
  const QString pdf = Tmp("tiles.pdf");
  const TRun r = RunCli({"print", lay, "-o", pdf, "--no-outline", "--tiles", "3x2", "--gap", "5"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  for (double rowMm : {1 + 5.0, 1 + 5 + 15.0}) {
    const std::vector<double> c = RunCentres(Stripe(pdf, 0, int(rowMm * kPxPerMm), 4000, 1));
    ASSERT_EQ(c.size(), 3u) << rowMm;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(c[size_t(i)], 11 + 25 * i, 0.05) << rowMm;
  }
  EXPECT_TRUE(RunCentres(Stripe(pdf, 0, int(1 + 5 + 30) * kPxPerMm, 4000, 1)).empty());
}

// The drill-plan labels are laid out once and placed for each pad: on the PDF page they keep
// their height, mirrored as well as on the positive.
TEST(CliPrint, DrillPlanLabelsHaveTheirHeightInThePdf) {
  std::vector<std::unique_ptr<TObjekt>> objects;
  objects.push_back(NewPad({1000, -1000}, 100, 40, 1, 1)); // 0.8 mm drill
  const QString lay = WriteBoard("drill.lay", 2000, 2000, std::move(objects));
  const QString pdf = Tmp("drill.pdf");
  for (const QStringList mirror : {QStringList{}, QStringList{"--mirror"}}) {
    const TRun r =
        RunCli(QStringList{"print", lay, "-o", pdf, "--layers", "D1", "--no-outline"} + mirror);
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The label's 1 mm high "0.8" from 1.2 mm above the pad's centre at (11, 11) mm of the page;
    // the cross reaches 0.3 mm up from it.
    const QImage label =
        Stripe(pdf, 9 * kPxPerMm, int(9.7 * kPxPerMm), 4 * kPxPerMm, int(1.0 * kPxPerMm));
    int rows = 0;
    for (int y = 0; y < label.height(); ++y)
      for (int x = 0; x < label.width(); ++x)
        if (qGray(label.pixel(x, y)) < 128) {
          ++rows;
          break;
        }
    EXPECT_GT(rows, int(0.6 * kPxPerMm)) << mirror.join(' ').toStdString(); // ink over 0.6 mm
  }
}

TEST(CliPrint, BadArgumentsAndFiles) {
  std::vector<std::unique_ptr<TObjekt>> none;
  const QString lay = WriteBoard("bad.lay", 2000, 1000, std::move(none));
  const QString pdf = Tmp("bad.pdf");
  const QStringList usage[] = {
      {},
      {"-o", pdf, "--corr-x", "1.3"},
      {"-o", pdf, "--corr-y", "0.79"},
      {"-o", pdf, "--tiles", "0x1"},
      {"-o", pdf, "--tiles", "3"},
      {"-o", pdf, "--layers", "C1,X9"},
      {"-o", pdf, "--paper", "B5"},
      {"-o", pdf, "--offset", "1"},
      {"-o", pdf, "--gap", "51"},
      {"-o", pdf, "--scale", "0"},
  };
  for (const QStringList &args : usage)
    EXPECT_EQ(RunCli(QStringList{"print", lay} + args).Status, 2) << args.join(' ').toStdString();
  EXPECT_EQ(RunCli({"print", Tmp("missing.lay"), "-o", pdf}).Status, 1);
  EXPECT_EQ(RunCli({"print", lay, "-o", Tmp("no/such/dir/x.pdf")}).Status, 1);
  EXPECT_FALSE(QFile::exists(pdf));
  const TRun help = RunCli({"print", "--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("--corr-x"), std::string::npos);
}
