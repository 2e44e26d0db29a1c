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

// Colours of the figures that have one.
constexpr uint32_t kRubberBlack = 0x000000;
constexpr uint32_t kRubberRed = 0xff0000;
constexpr uint32_t kRubberBlue = 0x0000ff;

struct TRubberFigure {
  TRubberKind Kind = rkPolyline;
  std::vector<TPoint> Points;
  int32_t Width = 0; // pen width in board units (a track's width); 0: one pixel
  // The pen's colour (0xRRGGBB) combined with the inverting pen: black inverts every pixel, red
  // (silkscreen) keeps red where it lies over white.
  uint32_t Color = kRubberBlack;
  bool Dotted = false;
  // Polygons, rectangles and ellipses: the inside is painted, not the edge (an edge over the
  // fill would invert the border twice).
  bool Filled = false;
  friend bool operator==(const TRubberFigure &, const TRubberFigure &) = default;
};

using TRubberFigures = std::vector<TRubberFigure>;

// The board extent the figures cover, pen widths included; none without a point. A one-pixel
// pen may reach one pixel beyond it: whoever repaints adds a pixel margin.
std::optional<TRect> RubberBounds(const TRubberFigures &figures);

// Paints the figures with the inverting pen; `boardToDevice` maps board units to the painter's
// device pixels.
void PaintRubberFigures(QPainter &p, const QTransform &boardToDevice,
                        const TRubberFigures &figures);
