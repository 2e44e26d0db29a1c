#pragma once
// Rubber figures: what a tool shows while the user drags or draws (the track being drawn, the
// selection rectangle, the outline of a pad, ring or text to be placed) as plain data in board
// units. The drawing area paints them over the board with the inverting pen, so they stay
// visible on any colour, and erases them by repainting from its cached board picture: the
// board itself is never repainted for a pointer move.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Types.h"

class QPainter;
class QTransform;

enum TRubberKind : uint8_t {
  rkPolyline, // open: a line is a polyline of two points
  rkPolygon,  // closed outline
  rkRect,     // Points[0], Points[1]: opposite corners
  rkEllipse,  // inside the rectangle of Points[0], Points[1]
};

struct TRubberFigure {
  TRubberKind Kind = rkPolyline;
  std::vector<TPoint> Points;
  int32_t Width = 0; // pen width in board units (a track's width); 0: one pixel
  // Pen colour 0xRRGGBB, combined with the picture as "not (pen xor picture)": black inverts.
  uint32_t Color = 0;
  bool Dotted = false;
  // Polygons, rectangles and ellipses: the inside is inverted too; with a negative width the
  // figure has no outline.
  bool Filled = false;
  friend bool operator==(const TRubberFigure &, const TRubberFigure &) = default;
};

using TRubberFigures = std::vector<TRubberFigure>;

// The board extent the figures cover, pen widths included; none without a point. A one-pixel
// pen may reach one pixel beyond it: whoever repaints adds a pixel margin.
std::optional<TRect> RubberBounds(const TRubberFigures &figures);

// Colours of the figures that have one.
constexpr uint32_t kRubberRed = 0xFF0000;
constexpr uint32_t kRubberBlue = 0x0000FF;

// Paints the figures with the inverting pen; `boardToDevice` maps board units to the painter's
// device pixels.
void PaintRubberFigures(QPainter &p, const QTransform &boardToDevice,
                        const TRubberFigures &figures);
