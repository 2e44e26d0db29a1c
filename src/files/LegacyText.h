#pragma once
// Conversion of legacy TrueType texts (okFontText) into stroke-font texts (okText).

#include "model/Board.h"

// What a new text takes from the editor: its strokes lie on the active layer, and the text and
// its strokes get the current clearance setting.
struct TNewTextSettings {
  uint8_t ActiveLayer = 0; // 1..4; 0: the legacy text's own layer (no board to take one from)
  int32_t Clearance = kDefaultClearance;
};

// Replaces every okFontText of the list, in list order, by a stroke text appended to the list:
// height in mm = -Dim3 / pixelsPerInch * 72 / 100 * 0.9 (the legacy height is in screen pixels),
// thick strokes, normal spacing, the legacy angle as rotation. The strokes come from that height
// as computed (the text stores it rounded to 1/100 mm) and take the settings of a new text; the
// text is moved so that the corner of its bounding box that corresponds to the legacy text
// origin lies on (X, Y), and then takes the legacy text's groups and layer. The legacy text is
// deleted, and so is a new text without strokes. Returns the number of legacy texts replaced.
int ConvertLegacyTexts(TObjektList &list, double pixelsPerInch,
                       const TNewTextSettings &settings = {});

// The same on every board of the document (each made current in turn, with snapshots
// suspended; the strokes on that board's active layer, with the clearance setting given),
// returning to the board that was current; sets Modified when anything changed.
int ConvertDocumentLegacyTexts(TDocument &doc, double pixelsPerInch,
                               int32_t clearance = kDefaultClearance);
