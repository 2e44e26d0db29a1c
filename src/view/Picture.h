#pragma once
// The picture of the layout for the system clipboard: the selected objects (or the whole board
// with its background, clearances and scanned copy) in their layer colours, as SVG in 1/100 mm
// per unit, as an enhanced metafile of the same size and as a PNG image.

#include <QByteArray>
#include <QImage>

#include "model/Board.h"
#include "view/BoardPainter.h"

class QMimeData;

struct TPicture {
  QByteArray Svg;
  QByteArray Emf; // 1/100 mm per unit, the header's frame the extent
  QImage Png;
  TRect Extent; // board rectangle shown
};

// Draws the picture; the objects' selection is unchanged afterwards and Mark is cleared.
TPicture BuildPicture(TObjektList &list, const TRect &extent, const TBoardPaintSettings &s,
                      const TColorScheme &colors, bool selectionOnly, double pngDpi = 300);
// The picture of the current board as clipboard data (SVG, EMF as "image/emf", and PNG).
QMimeData *PictureMimeData(TDocument &doc, const TBoardPaintSettings &s, const TColorScheme &colors,
                           bool selectionOnly);
// Puts the picture on the system clipboard.
void CopyPicture(TDocument &doc, const TBoardPaintSettings &s, const TColorScheme &colors,
                 bool selectionOnly);
