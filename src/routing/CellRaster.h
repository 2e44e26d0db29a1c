#pragma once
// Cell classification of the router: which cells of a square grid share area with a region.
// Exact at the region's integer resolution: a pixel (the unit square at x..x+1, y..y+1) counts
// when the region's interior meets it, and a cell of cellPx × cellPx pixels is blocked when one
// of its pixels counts.

#include <cstdint>
#include <vector>

#include "model/Region.h"

class TCellRaster {
public:
  TCellRaster(int columns, int rows, int32_t cellPx);

  int Columns() const { return Columns_; }
  int Rows() const { return Rows_; }
  bool Blocked(int i, int j) const { return Cells_[size_t(j) * Columns_ + i] != 0; }
  // Any blocked cell in columns i0..i1 and rows j0..j1 (inclusive, clipped to the grid)?
  bool AnyBlocked(int i0, int j0, int i1, int j1) const;

  // Marks every cell the region shares area with (cells outside the grid are ignored).
  void Mark(const TRegion &region);

private:
  void MarkSpan(int64_t py, int64_t x0, int64_t x1);

  int Columns_, Rows_;
  int32_t CellPx_;
  std::vector<uint8_t> Cells_;
};
