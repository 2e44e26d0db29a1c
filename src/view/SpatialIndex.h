#pragma once
// Uniform grid over the bounding rectangles (ObjektBounds) of a board's objects, so a repaint of
// a small area visits only the objects near it. Cells hold list indices; a query returns the
// indices of the objects whose rectangles touch the area, in list (drawing) order.

#include <cstdint>
#include <vector>

#include "model/Objekt.h"

class TObjektIndex {
public:
  // Builds the index when the list is not the one it was built for (other size, other objects)
  // or after Invalidate. Whoever changes objects without Update calls Invalidate: a new object
  // may reuse a freed one's address.
  void Sync(const TObjektList &list);
  void Invalidate() { Valid_ = false; }
  // Re-files one object whose shape changed (after Sync).
  void Update(const TObjektList &list, size_t index);
  // Indices of the objects whose bounds touch r (board units, normalised), ascending.
  void Query(const TRect &r, std::vector<uint32_t> &out) const;
  // Pads and SMD pads with rubberband connections.
  const std::vector<uint32_t> &Connected() const { return Connected_; }
  const TRect &Bounds(size_t index) const { return Bounds_[index]; }

private:
  void Build(const TObjektList &list);
  void CellRange(const TRect &r, int &x0, int &y0, int &x1, int &y1) const;

  bool Valid_ = false;
  std::vector<const TObjekt *> Objects_;
  std::vector<TRect> Bounds_;
  std::vector<std::vector<uint32_t>> Cells_;
  std::vector<uint32_t> Connected_;
  mutable std::vector<uint32_t> Stamp_;
  mutable uint32_t StampValue_ = 0;
  int32_t OriginX_ = 0, OriginY_ = 0;
  int32_t CellW_ = 1, CellH_ = 1;
  int Cols_ = 1, Rows_ = 1;
};
