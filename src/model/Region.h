#pragma once
// Integer polygon sets: the one place the polygon-clipping library is used (Region.cpp).
//
// A region is a set of closed contours with the nonzero fill rule, in whatever integer frame the
// caller builds it (board units, view pixels, the router's 1/5 mapping). Curved figures become
// polygons with their vertices on the curve (rounded to integers) and a chord sagitta of at most
// a quarter unit, so every edge stays within one unit of the true curve.
//
// Every region is kept clean: its contours do not overlap, outer contours run counter-clockwise
// and holes clockwise (in a y-up frame). Its bounding box is cached, so IsEmpty and Bounds cost
// nothing, and operations on regions whose boxes are apart skip the clipping library entirely.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/Types.h"

// A contour whose turns all go the same way (straight runs allowed, no reversals) and that
// winds exactly once around: convex and simple, so it can be kept without the clipping library
// and it neither touches nor crosses itself.
bool IsConvexSimple(const TPoint *c, size_t n);

class TRegion {
public:
  using TContour = std::vector<TPoint>;

  TRegion() = default;
  static TRegion FromPolygon(const std::vector<TPoint> &points);           // nonzero winding
  static TRegion FromRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2); // any corner order
  static TRegion FromRect(const TRect &r) { return FromRect(r.Left, r.Top, r.Right, r.Bottom); }
  // Ellipse inscribed in the rectangle.
  static TRegion FromEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Rectangle with corners rounded by an ellipse of the given full width and height.
  static TRegion FromRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipseW,
                               int32_t ellipseH);
  // The area between the ellipse inscribed in `outer` and the one inscribed in `inner` (the
  // inner ellipse subtracted from the outer one).
  static TRegion FromRing(const TRect &outer, const TRect &inner);
  // Disc of radius r around c.
  static TRegion FromCircle(TPoint c, int32_t r) {
    return FromEllipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
  }

  TRegion &Unite(const TRegion &other);
  TRegion &Intersect(const TRegion &other);
  TRegion &Subtract(const TRegion &other);
  // Unites many regions at once (far cheaper than a chain of Unite calls). Many parts spread
  // over a board, each meeting a few others, are cut at the crossings of their contours
  // (RegionOverlay). Parts crowding together are split into spatial halves of halves (united
  // on several threads when there are many), down to runs of neighbours; the merges hand only
  // the contours near a seam to the clipping library, and a contour that touches no other
  // part's passes untouched, in O(n log n). Up to about a thousand parts, parts whose boxes
  // touch first form clusters that are united separately. The result does not depend on the
  // number of threads.
  static TRegion UniteAll(const std::vector<TRegion> &parts);
  static TRegion UniteAll(std::vector<TRegion> &&parts);
  // Grown (delta > 0) or shrunk by delta with round corners.
  TRegion Grown(int32_t delta) const;
  // Moved by (dx, dy).
  TRegion &Translate(int32_t dx, int32_t dy);

  bool IsEmpty() const { return Contours_.empty(); }
  TRect Bounds() const { return Bounds_; }   // normalised; (0,0,0,0) when empty
  bool Contains(TPoint p) const;             // point inside or on the boundary
  bool IntersectsRect(const TRect &r) const; // shares area with the rectangle
  bool Intersects(const TRegion &other) const;
  double Area() const;

  // Contours after the last operation: outer contours counter-clockwise, holes clockwise
  // (in a y-up frame). Not closed (the last point is not the first repeated).
  const std::vector<TContour> &Contours() const { return Contours_; }

  // Circles and arcs: number of polygon edges (a multiple of four) for a full circle of radius r
  // so that the sagitta stays at or below a quarter unit.
  static int SegmentsForRadius(double r);

private:
  struct TPiece;
  void SetContours(std::vector<TContour> &&contours);
  void Clip(int clipType, const TRegion &other);
  static std::optional<TRegion> UniteSpread(const std::vector<TRegion> &parts);
  static TRegion UniteCluster(std::vector<TRegion> &&parts);
  static TRegion UniteRun(std::vector<TRegion> &parts, size_t first, size_t last);
  // The nonzero fill of all the contours together (each clean region's contours wind once
  // around its inside, so for the contours of several regions this is their union).
  static std::vector<TContour> UniteContours(std::vector<TContour> &&contours);
  static TPiece PieceOf(TRegion &&g);
  static TPiece UniteSplit(std::vector<TRegion> &parts, size_t first, size_t last, int halvings,
                           int threadLevels);
  static TPiece Merge(std::vector<TPiece> &pieces);
  static void SplitParts(std::vector<TRegion> &parts, size_t first, size_t last, int levels,
                         std::vector<std::pair<size_t, size_t>> &ranges);

  std::vector<TContour> Contours_;
  TRect Bounds_{};
};
