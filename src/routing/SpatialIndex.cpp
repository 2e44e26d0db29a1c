#include "routing/SpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxCellsPerAxis = 1024;
}

int TSpatialIndex::CellX(int64_t x) const {
  int64_t c = (x - OriginX_) / Cell_;
  return static_cast<int>(std::clamp<int64_t>(c, 0, Nx_ - 1));
}

int TSpatialIndex::CellY(int64_t y) const {
  int64_t c = (y - OriginY_) / Cell_;
  return static_cast<int>(std::clamp<int64_t>(c, 0, Ny_ - 1));
}

void TSpatialIndex::Build(const std::vector<TRect> &rects, int32_t cellSize) {
  Rects_ = &rects;
  Stamp_.assign(rects.size(), 0);
  CurStamp_ = 0;
  Nx_ = Ny_ = 0;
  CellStart_.clear();
  Items_.clear();
  if (rects.empty())
    return;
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
  Cell_ = cell;
  OriginX_ = minX;
  OriginY_ = minY;
  Nx_ = static_cast<int>((spanX + cell - 1) / cell);
  Ny_ = static_cast<int>((spanY + cell - 1) / cell);

  // Two passes (count, fill) into one compact array.
  std::vector<int> count(size_t(Nx_) * Ny_ + 1, 0);
  for (const TRect &r : rects) {
    const int x0 = CellX(r.Left), x1 = CellX(r.Right), y0 = CellY(r.Top), y1 = CellY(r.Bottom);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        ++count[size_t(y) * Nx_ + x + 1];
  }
  for (size_t i = 1; i < count.size(); ++i)
    count[i] += count[i - 1];
  CellStart_ = count;
  Items_.resize(size_t(count.back()));
  for (size_t i = 0; i < rects.size(); ++i) {
    const TRect &r = rects[i];
    const int x0 = CellX(r.Left), x1 = CellX(r.Right), y0 = CellY(r.Top), y1 = CellY(r.Bottom);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        Items_[size_t(count[size_t(y) * Nx_ + x]++)] = static_cast<int>(i);
  }
}

template <class Accept>
void TSpatialIndex::Collect(const TRect &area, std::vector<int> &out, Accept accept) const {
  out.clear();
  if (!Rects_ || Nx_ == 0)
    return;
  if (int64_t(area.Right) < OriginX_ || int64_t(area.Bottom) < OriginY_ ||
      int64_t(area.Left) >= OriginX_ + Cell_ * Nx_ || int64_t(area.Top) >= OriginY_ + Cell_ * Ny_)
    return;
  if (++CurStamp_ == 0) {
    std::fill(Stamp_.begin(), Stamp_.end(), 0);
    CurStamp_ = 1;
  }
  const int x0 = CellX(area.Left), x1 = CellX(area.Right), y0 = CellY(area.Top),
            y1 = CellY(area.Bottom);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = size_t(y) * Nx_ + x;
      for (int k = CellStart_[c]; k < CellStart_[c + 1]; ++k) {
        const int i = Items_[size_t(k)];
        if (Stamp_[size_t(i)] == CurStamp_)
          continue;
        Stamp_[size_t(i)] = CurStamp_;
        if (accept((*Rects_)[size_t(i)]))
          out.push_back(i);
      }
    }
  std::sort(out.begin(), out.end());
}

void TSpatialIndex::Query(const TRect &r, std::vector<int> &out) const {
  Collect(r, out, [&](const TRect &b) { return RectsOverlap(b, r); });
}

void TSpatialIndex::QueryPoint(TPoint p, std::vector<int> &out) const {
  Collect(TRect{p.X, p.Y, p.X, p.Y}, out, [&](const TRect &b) {
    return b.Left <= p.X && p.X <= b.Right && b.Top <= p.Y && p.Y <= b.Bottom;
  });
}
