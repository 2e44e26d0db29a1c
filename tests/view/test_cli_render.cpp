// platorix-cli render: picture size, placement of the board, photoview mirror, usage errors.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSvgRenderer>

#include "ViewTestUtil.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"

namespace {
QString Tmp(const char *name) { return QDir(PLATORIX_TEST_TMP).filePath(name); }

int RunCli(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral(PLATORIX_CLI_PATH), args);
  if (!p.waitForFinished(60000))
    return -1;
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A 40 x 30 mm board: an SMD pad in the top-left corner on copper 2 and a pad at (20, -10) mm.
QString WriteBoard() {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.Width = 4000;
  doc.Cur.Height = 3000;
  doc.Cur.ActiveLayer = 3;
  doc.Objects().push_back(NewSmdPad({100, -100}, 200, 200, 3));
  doc.Objects().push_back(NewPad({2000, -1000}, 150, 50, 1, 1));
  const QString path = Tmp("render.lay");
  WriteLayout(doc, path.toStdString());
  return path;
}
} // namespace

TEST(CliRender, PngCoversExactlyTheBoardAtTheResolution) {
  const QString lay = WriteBoard();
  const QString png = Tmp("render.png");
  ASSERT_EQ(RunCli({"render", lay, "-o", png, "--dpi", "254"}), 0);
  QImage img(png);
  ASSERT_EQ(img.size(), QSize(400, 300));
  const TColorScheme s = BuiltInScheme();
  EXPECT_EQ(QColor(img.pixel(0, 0)), s.Color(csCopper2));
  EXPECT_EQ(QColor(img.pixel(25, 25)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(img.pixel(200, 100)), QColor(255, 255, 255)); // drill hole
  EXPECT_EQ(QColor(img.pixel(212, 100)), s.Color(csCopper1));

  ASSERT_EQ(RunCli({"render", lay, "-o", png, "--dpi", "254", "--photo", "2"}), 0);
  img = QImage(png);
  ASSERT_EQ(img.size(), QSize(400, 300));
  EXPECT_EQ(QColor(img.pixel(399, 0)), TPhotoColors::Copper()); // mirrored to the right
  EXPECT_EQ(QColor(img.pixel(0, 0)), TPhotoColors::Board());

  const QString svg = Tmp("render.svg");
  ASSERT_EQ(RunCli({"render", lay, "-o", svg}), 0);
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("<svg"));
}

TEST(CliRender, MacroIsDrawnWithTwoMillimetresRoundIt) {
  // A pad of 2 mm on copper 2 and a print line from its centre 3 mm to the right.
  TObjektList objects;
  objects.push_back(NewPad({0, 0}, 100, 40, 3, 1));
  objects.push_back(NewTrack(20, 2));
  AddPoint(*objects.back(), {0, 0});
  AddPoint(*objects.back(), {300, 0});
  const QString lmk = Tmp("part.lmk"), png = Tmp("part.png");
  WriteMacro(lmk.toStdString(), objects, "Teil", "Part");
  ASSERT_EQ(RunCli({"render", lmk, "-o", png, "--dpi", "254"}), 0);
  // Outline from x -1 to 3.1 mm and y -1 to 1 mm, 2 mm added on every side, 0.1 mm a pixel.
  QImage img(png);
  ASSERT_EQ(img.size(), QSize(81, 60));
  const TColorScheme s = BuiltInScheme();
  EXPECT_EQ(QColor(img.pixel(30, 30)), QColor(255, 255, 255)); // the hole at the pad's centre
  EXPECT_EQ(QColor(img.pixel(30, 37)), s.Color(csCopper2));
  EXPECT_EQ(QColor(img.pixel(48, 30)), s.Color(csSilk1));
  EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(0, 0, 0));
}

TEST(CliRender, BadArgumentsAndFiles) {
  const QString lay = WriteBoard();
  EXPECT_EQ(RunCli({"render", lay, "-o", Tmp("x.jpg")}), 2);
  EXPECT_EQ(RunCli({"render", lay, "-o", Tmp("x.png"), "--mono"}), 2); // black and white: .bmp only
  EXPECT_EQ(RunCli({"render", lay}), 2);
  EXPECT_EQ(RunCli({"render", lay, "-o", Tmp("x.png"), "--photo", "3"}), 2);
  EXPECT_EQ(RunCli({"render", lay, "-o", Tmp("x.png"), "--dpi", "0"}), 2);
  EXPECT_EQ(RunCli({"render", Tmp("missing.lay"), "-o", Tmp("x.png")}), 1);
  EXPECT_EQ(RunCli({"render", lay, "-o", Tmp("x.png"), "--board", "5"}),
            1); // no such board in the file
  EXPECT_EQ(RunCli({"render", lay, "-o", Tmp("no/such/dir/x.png")}), 1);
}

// Without XDG_RUNTIME_DIR (a script, a cron job) every render printed Qt's notice about the
// runtime folder on standard error.
TEST(CliRender, NoRuntimeFolderNoticeWithoutXdgRuntimeDir) {
  const QString lay = WriteBoard();
  for (const char *name : {"quiet.png", "quiet.svg"}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PLATORIX_CLI_PATH), {"render", lay, "-o", Tmp(name)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError().toStdString(), "");
  }
}

// The SVG stated its size as whole pixels at the resolution (40.64 mm for a 40 mm board at
// 10 dpi) instead of the board's size.
TEST(CliRender, SvgHasTheBoardsSizeAtAnyResolution) {
  const QString lay = WriteBoard();
  const QString svg = Tmp("sized.svg");
  ASSERT_EQ(RunCli({"render", lay, "-o", svg, "--dpi", "10"}), 0);
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("<svg width=\"40mm\" height=\"30mm\"")) << text.left(300).data();
  // The view box holds the board: drawn at 254 dpi its corners show the SMD pad on copper 2 and
  // the pad's hole at (20, -10) mm.
  QSvgRenderer r(text);
  ASSERT_TRUE(r.isValid());
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  r.render(&p);
  p.end();
  const TColorScheme s = BuiltInScheme();
  EXPECT_EQ(QColor(img.pixel(5, 5)), s.Color(csCopper2));
  EXPECT_EQ(QColor(img.pixel(300, 200)), QColor(0, 0, 0));
}

// A session's QT_QPA_PLATFORM (a desktop's platform, used over ssh or from cron) aborted the
// render although a picture needs no display.
TEST(CliRender, SessionPlatformWithoutDisplayDoesNotAbort) {
  const QString lay = WriteBoard();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PLATORIX_CLI_PATH), {"render", lay, "-o", Tmp("session.png")});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(QImage(Tmp("session.png")).size(), QSize(472, 354));
}
