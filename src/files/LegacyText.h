#pragma once
// Conversion of legacy TrueType texts (okFontText) into stroke-font texts (okText).

#include "model/Board.h"

// Replaces every okFontText of the list, in list order, by a stroke text appended to the list:
// height in mm = -Dim3 / pixelsPerInch * 72 / 100 * 0.9 (the legacy height is in screen pixels),
// thick strokes, normal spacing, the legacy angle as rotation, moved so that the corner of its
// bounding box that corresponds to the legacy text origin lies on (X, Y); it takes the legacy
// text's groups, layer and clearance. The legacy text is deleted, and so is a new text without
// strokes. Returns the number of legacy texts replaced.
int ConvertLegacyTexts(TObjektList &list, double pixelsPerInch);

// The same on every board of the document (each made current in turn, with snapshots
// suspended), returning to the board that was current; sets Modified when anything changed.
int ConvertDocumentLegacyTexts(TDocument &doc, double pixelsPerInch);
