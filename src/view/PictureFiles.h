#pragma once
// Picture files of a board for other programs: Windows bitmaps with one bit (black and white) or
// 24 bits per pixel and GIF images, encoded in memory and written through the atomic writer.

#include <QImage>
#include <string>

#include "view/BoardPainter.h"

// The colours of a black-and-white picture: white board, black layers, white clearances and
// holes, so that every pixel that is not white carries material.
TColorScheme MonoScheme();

// Resolution in pixels per metre for dots per inch, as the bitmap header and QImage keep it.
int DotsPerMeter(double dpi);

// A board's picture at a resolution, in colour or in black and white (MonoScheme); photoSide as
// for RenderBoardImage. Stamped with the resolution.
QImage RenderBoardPicture(const TObjektList &list, const TBoardPaintSettings &s,
                          const TColorScheme &colors, double dpi, bool mono, int photoSide = 0);

// Windows bitmap (BITMAPINFOHEADER, rows bottom-up, padded to four bytes). With mono one bit per
// pixel, palette black (0) and white (1), white where the image is white and black elsewhere;
// otherwise 24 bits per pixel. The header states the resolution.
std::string EncodeBmp(const QImage &img, bool mono, double dpi);

// GIF 89a with a global palette: the image's own colours when it has at most 256, a quantised
// palette otherwise. Throws TPlatorixError when the library fails.
std::string EncodeGif(const QImage &img);

// The board as an enhanced metafile at its true size (1/100 mm per unit, the header's frame
// W x H): all visible layers as the view draws them, without grid and connections.
std::string BoardEmf(const TObjektList &list, const TBoardPaintSettings &s,
                     const TColorScheme &colors, int photoSide = 0);
