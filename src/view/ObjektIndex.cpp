#include "view/ObjektIndex.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "model/Geometry.h"

namespace {
// Bounds for culling: ObjektBounds, but a ring or arc takes its whole disc plus clearance (a
// superset that needs no region arithmetic).
TRect CullBounds(const TObjekt &o) {
  if (o.Typ == okCircle) {
    const int64_t r = std::abs(int64_t(o.Dim1)) + std::abs(int64_t(o.Clearance)) + 1;
    auto c = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return TRect{c(o.X - r), c(o.Y - r), c(o.X + r), c(o.Y + r)};
  }
  TRect b = ObjektBounds(o);
  NormalizeRect(b);
  return b;
}

// About four objects per cell, at most 256 cells a side.
constexpr double kObjektsPerCell = 4.0;
constexpr int kMaxCellsPerAxis = 256;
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
  for (size_t i = 0; i < n; ++i) {
    Objects_[i] = list[i].get();
    Bounds_[i] = CullBounds(*list[i]);
    if (list[i]->IsPadLike() && !list[i]->Connections.empty())
      Connected_.push_back(uint32_t(i));
  }
  Grid_.BuildFewPerCell(Bounds_, kObjektsPerCell, kMaxCellsPerAxis);
  Valid_ = true;
}

void TObjektIndex::Update(const TObjektList &list, size_t index) {
  if (!Valid_ || index >= Objects_.size() || Objects_.size() != list.size() ||
      Objects_[index] != list[index].get()) {
    Valid_ = false;
    return;
  }
  Bounds_[index] = CullBounds(*list[index]);
  Grid_.Moved(index);
  const uint32_t id = uint32_t(index);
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
  Grid_.QueryTouching(r, out);
}
