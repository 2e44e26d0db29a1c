#pragma once
// A uniform grid over a set of rectangles (object bounding boxes), answering which of them
// overlap or touch a query rectangle or contain a point without scanning the whole set. The one
// grid index of the program: the connectivity test and the autorouter build it over fixed
// rectangles, the painter over its culling boxes and re-files single boxes as objects change.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Types.h"

class TSpatialIndex {
public:
  // Indexes the rectangles (kept by reference: they must outlive the index and change only as
  // Moved announces). cellSize 0 picks square cells from the extent and the number and size of
  // the rectangles.
  void Build(const std::vector<TRect> &rects, int32_t cellSize = 0);
  // Indexes the rectangles with cells shaped to their extent, about perCell rectangles a cell
  // and at most maxCellsPerAxis cells a side (for sets whose members change one at a time).
  void BuildFewPerCell(const std::vector<TRect> &rects, double perCell, int maxCellsPerAxis);
  // Rectangle i has changed in place: queries find it where it is now.
  void Moved(size_t i);

  // Indices of the rectangles that share area with r (RectsOverlap), in increasing order.
  void Query(const TRect &r, std::vector<int> &out) const;
  // Indices of the rectangles that touch r, edges included, in increasing order.
  void QueryTouching(const TRect &r, std::vector<uint32_t> &out) const;
  // Indices of the rectangles that contain p, edges included, in increasing order.
  void QueryPoint(TPoint p, std::vector<int> &out) const;

  size_t Size() const { return Rects_ ? Rects_->size() : 0; }

private:
  void Fill();
  template <class Id, class Accept>
  void Collect(const TRect &area, std::vector<Id> &out, Accept accept) const;
  int CellX(int64_t x) const;
  int CellY(int64_t y) const;

  const std::vector<TRect> *Rects_ = nullptr;
  int64_t OriginX_ = 0, OriginY_ = 0, CellW_ = 1, CellH_ = 1;
  int Nx_ = 0, Ny_ = 0;
  double PerCell_ = 0; // > 0: cells few per cell (BuildFewPerCell), for rebuilding after moves
  int MaxCellsPerAxis_ = 0;
  int32_t CellSize_ = 0;
  std::vector<int> CellStart_; // Nx_*Ny_ + 1 offsets into Items_
  std::vector<int> Items_;
  // Rectangles moved since the build: left out of the cells and looked at one by one, until so
  // many have moved that the grid is built anew.
  std::vector<uint8_t> MovedFlag_;
  std::vector<int> MovedList_;
  mutable std::vector<uint32_t> Stamp_;
  mutable uint32_t CurStamp_ = 0;
};
