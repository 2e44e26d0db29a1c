#include "view/SpatialIndex.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "model/Geometry.h"

namespace {
// Bounds for culling: ObjektBounds, but a ring or arc takes its whole disc plus clearance (a
// superset that needs no region arithmetic).
TRect CullBounds(const TObjekt &o) {
  if (o.Typ == okCircle) {
    const int64_t r = int64_t(std::abs(o.Dim1)) + std::abs(o.Clearance) + 1;
    auto c = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return TRect{c(o.X - r), c(o.Y - r), c(o.X + r), c(o.Y + r)};
  }
  TRect b = ObjektBounds(o);
  NormalizeRect(b);
  return b;
}

bool Touches(const TRect &a, const TRect &b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}
} // namespace

void TObjektIndex::Sync(const TObjektList &list) {
  if (Valid_ && Objects_.size() == list.size()) {
    bool same = true;
    for (size_t i = 0; i < list.size() && same; ++i)
      same = Objects_[i] == list[i].get();
    if (same)
      return;
  }
  Build(list);
}

void TObjektIndex::Build(const TObjektList &list) {
  const size_t n = list.size();
  Objects_.resize(n);
  Bounds_.resize(n);
  Connected_.clear();
  TRect ext{};
  bool first = true;
  for (size_t i = 0; i < n; ++i) {
    Objects_[i] = list[i].get();
    Bounds_[i] = CullBounds(*list[i]);
    const TRect &b = Bounds_[i];
    if (first) {
      ext = b;
      first = false;
    } else {
      ext.Left = std::min(ext.Left, b.Left);
      ext.Top = std::min(ext.Top, b.Top);
      ext.Right = std::max(ext.Right, b.Right);
      ext.Bottom = std::max(ext.Bottom, b.Bottom);
    }
    if (list[i]->IsPadLike() && !list[i]->Connections.empty())
      Connected_.push_back(uint32_t(i));
  }
  // About four objects per cell, at most 256 cells a side.
  const double cells = std::clamp(double(n) / 4.0, 1.0, 65536.0);
  const double w = std::max<double>(1, double(ext.Right) - ext.Left);
  const double h = std::max<double>(1, double(ext.Bottom) - ext.Top);
  const double side = std::sqrt(w * h / cells);
  Cols_ = std::clamp(int(std::ceil(w / side)), 1, 256);
  Rows_ = std::clamp(int(std::ceil(h / side)), 1, 256);
  CellW_ = std::max<int32_t>(1, int32_t(std::ceil(w / Cols_)));
  CellH_ = std::max<int32_t>(1, int32_t(std::ceil(h / Rows_)));
  OriginX_ = ext.Left;
  OriginY_ = ext.Top;
  Cells_.assign(size_t(Cols_) * size_t(Rows_), {});
  for (size_t i = 0; i < n; ++i) {
    int x0, y0, x1, y1;
    CellRange(Bounds_[i], x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        Cells_[size_t(y) * Cols_ + x].push_back(uint32_t(i));
  }
  Stamp_.assign(n, 0);
  StampValue_ = 0;
  Valid_ = true;
}

void TObjektIndex::CellRange(const TRect &r, int &x0, int &y0, int &x1, int &y1) const {
  auto cx = [&](int64_t v) {
    return int(std::clamp<int64_t>((v - OriginX_) / CellW_, 0, Cols_ - 1));
  };
  auto cy = [&](int64_t v) {
    return int(std::clamp<int64_t>((v - OriginY_) / CellH_, 0, Rows_ - 1));
  };
  x0 = cx(r.Left);
  x1 = cx(r.Right);
  y0 = cy(r.Top);
  y1 = cy(r.Bottom);
}

void TObjektIndex::Update(const TObjektList &list, size_t index) {
  if (!Valid_ || index >= Objects_.size() || Objects_.size() != list.size() ||
      Objects_[index] != list[index].get()) {
    Valid_ = false;
    return;
  }
  int x0, y0, x1, y1;
  CellRange(Bounds_[index], x0, y0, x1, y1);
  const uint32_t id = uint32_t(index);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      auto &cell = Cells_[size_t(y) * Cols_ + x];
      cell.erase(std::remove(cell.begin(), cell.end(), id), cell.end());
    }
  Bounds_[index] = CullBounds(*list[index]);
  CellRange(Bounds_[index], x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      Cells_[size_t(y) * Cols_ + x].push_back(id);
  const bool connected = list[index]->IsPadLike() && !list[index]->Connections.empty();
  auto it = std::lower_bound(Connected_.begin(), Connected_.end(), id);
  const bool listed = it != Connected_.end() && *it == id;
  if (connected && !listed)
    Connected_.insert(it, id);
  else if (!connected && listed)
    Connected_.erase(it);
}

void TObjektIndex::Query(const TRect &r, std::vector<uint32_t> &out) const {
  out.clear();
  if (!Valid_)
    return;
  int x0, y0, x1, y1;
  CellRange(r, x0, y0, x1, y1);
  const size_t cellCount = size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1);
  if (cellCount * 2 >= Cells_.size()) {
    // Most of the board: a straight pass over the rectangles keeps the list order for free.
    for (size_t i = 0; i < Bounds_.size(); ++i)
      if (Touches(Bounds_[i], r))
        out.push_back(uint32_t(i));
    return;
  }
  if (++StampValue_ == 0) {
    std::fill(Stamp_.begin(), Stamp_.end(), 0);
    StampValue_ = 1;
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (uint32_t id : Cells_[size_t(y) * Cols_ + x]) {
        if (Stamp_[id] == StampValue_)
          continue;
        Stamp_[id] = StampValue_;
        if (Touches(Bounds_[id], r))
          out.push_back(id);
      }
  std::sort(out.begin(), out.end());
}
