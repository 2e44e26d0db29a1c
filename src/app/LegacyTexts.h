#pragma once
// Conversion of legacy font texts (okFontText, drawn with a system font) into layout texts
// (okText) made of strokes, on every board of a document.

#include "model/Board.h"

// Number of legacy texts on all boards.
int CountLegacyTexts(const TDocument &doc);

// Replaces every legacy text by a thick stroke text of the matching height (from the font
// height at `screenDpi`), turned by its angle, with the corner of its box that the legacy text
// was anchored at on the legacy anchor; groups and layer carry over. A text without strokes is
// dropped. Returns the number of texts replaced.
int ConvertLegacyTexts(TDocument &doc, double screenDpi);
