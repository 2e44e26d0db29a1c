#pragma once
// A uniform grid over a fixed set of rectangles (object bounding boxes), answering which of them
// overlap a query rectangle or contain a point without scanning the whole set.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Types.h"

class TSpatialIndex {
public:
  // Indexes the rectangles (kept by reference: they must outlive the index and not change).
  // cellSize 0 picks a size from the extent and the number of rectangles.
  void Build(const std::vector<TRect> &rects, int32_t cellSize = 0);

  // Indices of the rectangles that share area with r (RectsOverlap), in increasing order.
  void Query(const TRect &r, std::vector<int> &out) const;
  // Indices of the rectangles that contain p, edges included, in increasing order.
  void QueryPoint(TPoint p, std::vector<int> &out) const;

  size_t Size() const { return Rects_ ? Rects_->size() : 0; }

private:
  template <class Accept>
  void Collect(const TRect &area, std::vector<int> &out, Accept accept) const;
  int CellX(int64_t x) const;
  int CellY(int64_t y) const;

  const std::vector<TRect> *Rects_ = nullptr;
  int64_t OriginX_ = 0, OriginY_ = 0, Cell_ = 1;
  int Nx_ = 0, Ny_ = 0;
  std::vector<int> CellStart_; // Nx_*Ny_ + 1 offsets into Items_
  std::vector<int> Items_;
  mutable std::vector<uint32_t> Stamp_;
  mutable uint32_t CurStamp_ = 0;
};
