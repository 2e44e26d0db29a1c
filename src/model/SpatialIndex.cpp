#include "model/SpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxCellsPerAxis = 1024;

bool Touches(const TRect &a, const TRect &b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}
} // namespace

int TSpatialIndex::CellX(int64_t x) const {
  int64_t c = (x - OriginX_) / CellW_;
  return static_cast<int>(std::clamp<int64_t>(c, 0, Nx_ - 1));
}

int TSpatialIndex::CellY(int64_t y) const {
  int64_t c = (y - OriginY_) / CellH_;
  return static_cast<int>(std::clamp<int64_t>(c, 0, Ny_ - 1));
}

void TSpatialIndex::Build(const std::vector<TRect> &rects, int32_t cellSize) {
  Rects_ = &rects;
  PerCell_ = 0;
  CellSize_ = cellSize;
  Nx_ = Ny_ = 0;
  if (rects.empty()) {
    Fill();
    return;
  }
  int64_t minX = rects[0].Left, minY = rects[0].Top, maxX = rects[0].Right, maxY = rects[0].Bottom;
  double sumSide = 0;
  for (const TRect &r : rects) {
    minX = std::min<int64_t>(minX, r.Left);
    minY = std::min<int64_t>(minY, r.Top);
    maxX = std::max<int64_t>(maxX, r.Right);
    maxY = std::max<int64_t>(maxY, r.Bottom);
    sumSide += std::max<int64_t>(int64_t(r.Right) - r.Left, int64_t(r.Bottom) - r.Top);
  }
  const int64_t spanX = maxX - minX + 1, spanY = maxY - minY + 1;
  int64_t cell = cellSize;
  if (cell <= 0) {
    // About two typical objects per cell side, but no more cells than a few per rectangle.
    const double typical = sumSide / double(rects.size());
    const double byCount = std::sqrt(double(spanX) * double(spanY) / (2.0 * double(rects.size())));
    cell = static_cast<int64_t>(std::max(typical, byCount));
  }
  cell = std::max<int64_t>(cell, 1);
  cell = std::max<int64_t>(cell, (spanX + kMaxCellsPerAxis - 1) / kMaxCellsPerAxis);
  cell = std::max<int64_t>(cell, (spanY + kMaxCellsPerAxis - 1) / kMaxCellsPerAxis);
  CellW_ = CellH_ = cell;
  OriginX_ = minX;
  OriginY_ = minY;
  Nx_ = static_cast<int>((spanX + cell - 1) / cell);
  Ny_ = static_cast<int>((spanY + cell - 1) / cell);
  Fill();
}

void TSpatialIndex::BuildFewPerCell(const std::vector<TRect> &rects, double perCell,
                                    int maxCellsPerAxis) {
  Rects_ = &rects;
  PerCell_ = perCell;
  MaxCellsPerAxis_ = maxCellsPerAxis;
  const size_t n = rects.size();
  TRect ext = n ? rects[0] : TRect{};
  for (const TRect &b : rects) {
    ext.Left = std::min(ext.Left, b.Left);
    ext.Top = std::min(ext.Top, b.Top);
    ext.Right = std::max(ext.Right, b.Right);
    ext.Bottom = std::max(ext.Bottom, b.Bottom);
  }
  const double cells = std::clamp(double(n) / perCell, 1.0, 65536.0);
  const double w = std::max<double>(1, double(ext.Right) - ext.Left);
  const double h = std::max<double>(1, double(ext.Bottom) - ext.Top);
  const double side = std::sqrt(w * h / cells);
  Nx_ = std::clamp(int(std::ceil(w / side)), 1, maxCellsPerAxis);
  Ny_ = std::clamp(int(std::ceil(h / side)), 1, maxCellsPerAxis);
  CellW_ = std::max<int64_t>(1, int64_t(std::ceil(w / Nx_)));
  CellH_ = std::max<int64_t>(1, int64_t(std::ceil(h / Ny_)));
  OriginX_ = ext.Left;
  OriginY_ = ext.Top;
  Fill();
}

// One compact array of the cells' entries. The number of entries of every cell comes from a
// difference table (four marks a rectangle, then running sums in both directions), so only the
// filling visits each entry; it runs from the last rectangle backwards and leaves every cell's
// entries in increasing order.
void TSpatialIndex::Fill() {
  const std::vector<TRect> &rects = *Rects_;
  const size_t n = rects.size();
  Stamp_.assign(n, 0);
  CurStamp_ = 0;
  MovedFlag_.assign(n, 0);
  MovedList_.clear();
  CellStart_.clear();
  Items_.clear();
  if (Nx_ == 0 || Ny_ == 0)
    return;
  struct TCellRange {
    int X0, Y0, X1, Y1;
  };
  std::vector<TCellRange> ranges(n);
  const size_t w = size_t(Nx_) + 1;
  std::vector<int> diff(w * (size_t(Ny_) + 1), 0);
  for (size_t i = 0; i < n; ++i) {
    const TRect &r = rects[i];
    TCellRange &g = ranges[i];
    g = {CellX(r.Left), CellY(r.Top), CellX(r.Right), CellY(r.Bottom)};
    ++diff[size_t(g.Y0) * w + size_t(g.X0)];
    --diff[size_t(g.Y0) * w + size_t(g.X1) + 1];
    --diff[(size_t(g.Y1) + 1) * w + size_t(g.X0)];
    ++diff[(size_t(g.Y1) + 1) * w + size_t(g.X1) + 1];
  }
  // CellStart_[c] becomes the end of cell c's entries (running sum of the counts).
  CellStart_.assign(size_t(Nx_) * Ny_ + 1, 0);
  std::vector<int> above(size_t(Nx_), 0); // column sums of the difference table so far
  int end = 0;
  for (int y = 0; y < Ny_; ++y) {
    int row = 0;
    for (int x = 0; x < Nx_; ++x) {
      row += diff[size_t(y) * w + size_t(x)];
      above[size_t(x)] += row;
      end += above[size_t(x)];
      CellStart_[size_t(y) * Nx_ + x] = end;
    }
  }
  CellStart_.back() = end;
  Items_.resize(size_t(end));
  for (size_t i = n; i-- > 0;) {
    const TCellRange &g = ranges[i];
    for (int y = g.Y0; y <= g.Y1; ++y)
      for (int x = g.X0; x <= g.X1; ++x)
        Items_[size_t(--CellStart_[size_t(y) * Nx_ + x])] = static_cast<int>(i);
  }
}

void TSpatialIndex::Moved(size_t i) {
  if (!Rects_ || i >= MovedFlag_.size() || MovedFlag_[i])
    return;
  MovedFlag_[i] = 1;
  MovedList_.push_back(static_cast<int>(i));
  if (MovedList_.size() > 64 + MovedFlag_.size() / 32) {
    if (PerCell_ > 0)
      BuildFewPerCell(*Rects_, PerCell_, MaxCellsPerAxis_);
    else
      Build(*Rects_, CellSize_);
  }
}

template <class Id, class Accept>
void TSpatialIndex::Collect(const TRect &area, std::vector<Id> &out, Accept accept) const {
  out.clear();
  if (!Rects_)
    return;
  const std::vector<TRect> &rects = *Rects_;
  if (Nx_ > 0 && int64_t(area.Right) >= OriginX_ && int64_t(area.Bottom) >= OriginY_ &&
      int64_t(area.Left) <= OriginX_ + CellW_ * Nx_ &&
      int64_t(area.Top) <= OriginY_ + CellH_ * Ny_) {
    const int x0 = CellX(area.Left), x1 = CellX(area.Right), y0 = CellY(area.Top),
              y1 = CellY(area.Bottom);
    if (PerCell_ > 0 &&
        size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1) * 2 >= size_t(Nx_) * size_t(Ny_)) {
      // Most of a grid of few rectangles a cell (the painter's whole view, say): a straight pass
      // over the rectangles gives the order for free.
      for (size_t i = 0; i < rects.size(); ++i)
        if (accept(rects[i]))
          out.push_back(static_cast<Id>(i));
      return;
    }
    const bool anyMoved = !MovedList_.empty();
    if (++CurStamp_ == 0) {
      std::fill(Stamp_.begin(), Stamp_.end(), 0);
      CurStamp_ = 1;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t c = size_t(y) * Nx_ + x;
        for (int k = CellStart_[c]; k < CellStart_[c + 1]; ++k) {
          const int i = Items_[size_t(k)];
          if (Stamp_[size_t(i)] == CurStamp_)
            continue;
          Stamp_[size_t(i)] = CurStamp_;
          if ((!anyMoved || !MovedFlag_[size_t(i)]) && accept(rects[size_t(i)]))
            out.push_back(static_cast<Id>(i));
        }
      }
  }
  for (int i : MovedList_)
    if (accept(rects[size_t(i)]))
      out.push_back(static_cast<Id>(i));
  std::sort(out.begin(), out.end());
}

void TSpatialIndex::Query(const TRect &r, std::vector<int> &out) const {
  Collect(r, out, [&](const TRect &b) { return RectsOverlap(b, r); });
}

void TSpatialIndex::QueryTouching(const TRect &r, std::vector<uint32_t> &out) const {
  Collect(r, out, [&](const TRect &b) { return Touches(b, r); });
}

void TSpatialIndex::QueryPoint(TPoint p, std::vector<int> &out) const {
  Collect(TRect{p.X, p.Y, p.X, p.Y}, out, [&](const TRect &b) {
    return b.Left <= p.X && p.X <= b.Right && b.Top <= p.Y && p.Y <= b.Bottom;
  });
}
