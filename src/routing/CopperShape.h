#pragma once
// The copper an object puts on the board as exact figures, for measuring distances between
// outlines: what the Gerber output makes of it (round track ends and joints, pads in their
// drawn shapes, rings and arcs as a round pen along the middle circle, areas filled inside their
// outline pen), not the polygons of the outline regions.
//
// A shape is a set of figures, each a convex polygon of at most eight corners (one corner: a
// point, two: a segment) grown by a radius, plus filled polygons (the inside of an area; its
// outline is among the figures). Arcs are chains of chords whose sagitta stays at a hundredth of
// a board unit, far below anything measured.

#include <array>
#include <cstdint>
#include <vector>

#include "model/Objekt.h"

struct TVec {
  double X = 0;
  double Y = 0;
};

struct TBox {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool Near(const TBox &o, double d) const {
    return MinX - d <= o.MaxX && o.MinX - d <= MaxX && MinY - d <= o.MaxY && o.MinY - d <= MaxY;
  }
};

struct TCopperFigure {
  std::array<TVec, 8> P{};
  uint8_t N = 0;
  double Radius = 0;
  TBox Box; // including the radius
};

struct TCopperShape {
  std::vector<TCopperFigure> Figures;
  std::vector<std::vector<TVec>> Areas; // filled polygons, nonzero winding
  std::vector<TBox> AreaBoxes;
  TBox Box; // of everything; meaningless when empty

  bool IsEmpty() const { return Figures.empty(); }
  // Adds a point or a segment grown by radius r.
  void AddCapsule(TVec a, TVec b, double r);
  // Adds a convex polygon (corners counter-clockwise or clockwise, at most eight) grown by r.
  void AddConvex(const std::vector<TVec> &corners, double r);
  // Adds a filled polygon whose outline is drawn with a round pen of radius r (closed).
  void AddArea(const std::vector<TVec> &points, double r);
  // Adds a round pen of radius r along the arc of radius rm around c, counter-clockwise from
  // angle a0 over span degrees (360: the full circle).
  void AddArc(TVec c, double rm, double a0, double span, double r);
};

// The copper of an object on its layer (empty for keep-out areas and for bare holes).
TCopperShape CopperShapeOf(const TObjekt &o);
// The drill hole of a pad as a disc (empty without a drill).
TCopperShape HoleShapeOf(const TObjekt &pad);

struct TShapeGap {
  double Distance = 0; // 0 when the shapes touch or overlap
  TVec A, B;           // nearest points of the two shapes (one point inside both when touching)
};

// The gap between two shapes, considering only figures whose boxes come within `limit` of each
// other. Returns false when no figure pair does (the gap is at least `limit` then).
bool ShapeGap(const TCopperShape &a, const TCopperShape &b, double limit, TShapeGap &gap);

// Distance from the point to the shape's copper (0 inside); at least `limit` (or more) when no
// figure comes within `limit` of the point.
double PointGap(const TCopperShape &s, TVec p, double limit);
