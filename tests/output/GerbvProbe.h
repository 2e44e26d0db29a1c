#pragma once
// Renders Gerber and drill files with gerbv, an independent reader, and lets tests probe pixels
// in board millimetres. gerbv always exits 0; a problem shows only as "**" on its output, so
// that and a missing image both count as a failed read.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fstream>
#include <string>

struct TGerbvImage {
  QImage Image;
  std::string Messages; // gerbv's stdout and stderr
  bool Ok = false;

  // Board point in mm (origin lower left) -> dark (copper) or not. 10 pixels per mm.
  bool Dark(double xMm, double yMm) const {
    const int col = int(xMm * 10.0);
    const int row = Image.height() - 1 - int(yMm * 10.0);
    if (col < 0 || row < 0 || col >= Image.width() || row >= Image.height()) {
      ADD_FAILURE() << "probe (" << xMm << ", " << yMm << ") mm outside the image";
      return false;
    }
    return qGray(Image.pixel(col, row)) < 128;
  }
};

inline std::string TestTmpPath(const std::string &name) {
  QDir().mkpath(PLATORIX_TEST_TMP);
  return std::string(PLATORIX_TEST_TMP) + "/" + name;
}

inline void WriteTestFile(const std::string &path, const std::string &bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Renders the file at 10 pixels per mm, the lower left image corner at the origin, dark on
// white, an image of widthMm x heightMm.
inline TGerbvImage RenderWithGerbv(const std::string &file, double widthMm, double heightMm) {
  TGerbvImage r;
  const std::string png = file + ".png";
  QFile::remove(QString::fromStdString(png));
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  const QString size =
      QString::number(widthMm / 25.4, 'f', 4) + "x" + QString::number(heightMm / 25.4, 'f', 4);
  p.start(PLATORIX_GERBV_PATH,
          QStringList{"-x", "png", "-D", "254", "-B", "0", "-O", "0x0", "-W", size, "-b", "#FFFFFF",
                      "-f", "#000000FF", "-o", QString::fromStdString(png),
                      QString::fromStdString(file)});
  if (!p.waitForFinished(60000)) {
    r.Messages = "gerbv did not finish";
    return r;
  }
  r.Messages = p.readAll().toStdString();
  r.Image.load(QString::fromStdString(png));
  r.Ok = r.Messages.find("**") == std::string::npos && !r.Image.isNull();
  return r;
}

// Writes the bytes to a test file and renders them; the read must succeed.
inline TGerbvImage Render(const std::string &name, const std::string &bytes, double widthMm,
                          double heightMm) {
  const std::string path = TestTmpPath(name);
  WriteTestFile(path, bytes);
  TGerbvImage r = RenderWithGerbv(path, widthMm, heightMm);
  EXPECT_TRUE(r.Ok) << name << ": " << r.Messages;
  return r;
}
