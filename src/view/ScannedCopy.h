#pragma once
// The scanned copy: a Windows bitmap laid under one board side as a tracing template.
//
// Bitmap names come from layout files of any origin, so loading opens only regular files
// (never a device or FIFO, and without blocking), refuses pictures too large to be a template
// and treats a damaged file as a load failure.

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

#include "model/BiText.h"
#include "model/Types.h"

constexpr int32_t kCopyMaxSide = 30000;        // pixels
constexpr int64_t kCopyMaxBytes = 200LL << 20; // file size and decoded size
constexpr int32_t kCopyMinDpi = 20;
constexpr int32_t kCopyMaxDpi = 2400;

struct TScannedCopy {
  QImage Image;      // empty when no bitmap is loaded
  bool Mono = false; // two-colour bitmap: black shows in the copy colour, white in background
  bool Shown = false;
  int32_t Dpi = 600;
  int32_t OffsetX = 0; // 1/10 mm to the right of the board's top-left corner
  int32_t OffsetY = 0; // 1/10 mm downward
  QColor Color = QColor(0, 255, 0);

  // Board rectangle covered: (ox, -oy) .. (ox + width in units, -oy - height in units).
  TRect BoardRect() const;
  // The picture as painted: a two-colour bitmap in the copy and background colours. Built once
  // per colour change (call it before painting from several threads).
  const QImage &Picture(const QColor &background) const;

private:
  mutable QImage Mapped_;
  mutable QRgb MappedFg_ = 0, MappedBg_ = 0;
  mutable qint64 MappedKey_ = -1;
};

struct TCopyLoadResult {
  bool Ok = false;
  QImage Image;
  bool Mono = false;
  // From the header's horizontal pixels per metre, within 20..2400; 0 when the bitmap has no
  // resolution (the side keeps its setting).
  int32_t Dpi = 0;
  TBiText Error;
};

// Reads a bitmap file for the scanned copy.
TCopyLoadResult LoadCopyBitmap(const QString &path);
// The load-failure message for a file name.
TBiText CopyLoadError(const QString &fileName);

class QPainter;
// Paints the copy (pass 3 of the view) with the painter's board mapping.
void PaintScannedCopy(QPainter &p, const TScannedCopy &copy, const QColor &background);
