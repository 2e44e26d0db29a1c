#pragma once
// The built-in single-stroke font of layout texts (okText) and the generation of a text's
// strokes: ordinary tracks of one width, so drawing, printing and Gerber output only see tracks.
//
// A glyph is a string of 6-character tokens: "XXXXXX" starts a stroke (pen up), "ZZZZZZ" ends
// the glyph, anything else is a point "+xx+yy" in glyph units (origin at the left end of the
// baseline, y up; capitals span 0..80, descenders reach -20). Characters are Windows-1252 bytes.

#include <cstdint>
#include <functional>
#include <string>

#include "model/Objekt.h"

enum TGlyphTokenKind : uint8_t { gtPoint, gtPenUp, gtEnd };

struct TGlyphToken {
  TGlyphTokenKind Kind = gtEnd;
  int32_t X = 0; // glyph units, for gtPoint
  int32_t Y = 0;
  friend bool operator==(const TGlyphToken &, const TGlyphToken &) = default;
};

// Stroke weights (Dim2 of a text) and spacings (Dim3).
enum TTextWeight : int32_t { twThin = 0, twNormal = 1, twThick = 2 };
enum TTextSpacing : int32_t { tsNarrow = 0, tsNormal = 1, tsWide = 2 };

// The glyph string of a character; "ZZZZZZ" for characters without strokes.
const char *GlyphString(unsigned char c);
// Token `index` (from 0) of the character's glyph; gtEnd at and beyond the end marker.
TGlyphToken GlyphPoint(unsigned char c, int index);
// Largest x of the glyph's points; 0 for an empty glyph, 1 for the blank.
int32_t AdvanceWidth(unsigned char c);

// Appends the strokes of `text` to `strokes`: one okTrack per pen-up of every glyph, of the
// width the weight gives, on `layer` with `clearance`. The anchor is the left end of the first
// character's baseline; the text runs in +x with y up. `height` is the character height in mm.
void GenerateStrokes(TPoint anchor, const std::string &text, double height, int32_t weight,
                     int32_t spacing, TObjektList &strokes, uint8_t layer, int32_t clearance);

// Rebuilds the strokes of an okText from its own fields (anchor, Dim1 height in 1/100 mm, Dim2
// weight, Dim3 spacing, Layer, Text) with the given clearance, then turns them by its rotation
// `Angle` (quarter turns clockwise on the screen) and mirrors them vertically (MirrorV) and then
// horizontally (MirrorH), all about the centre of their bounding rectangle; `snap`, when given,
// moves that centre (the editor snaps it to the grid). The anchor stays where it is and the
// attribute fields keep their values. Returns false when the text yields no strokes.
bool GenerateTextStrokes(TObjekt &text, int32_t clearance,
                         const std::function<TPoint(TPoint)> &snap = {});
// The same with the strokes generated at heightMm instead of Dim1 / 100 (a height finer than the
// stored 1/100 mm) and on strokeLayer instead of the text's Layer; no snap.
bool GenerateTextStrokes(TObjekt &text, double heightMm, uint8_t strokeLayer, int32_t clearance);
