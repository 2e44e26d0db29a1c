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
// Reported rectangles kept for the next Sync; more build the index anew.
constexpr size_t kMaxDirtyRects = 256;
} // namespace

void TObjektIndex::Sync(const TObjektList &list) {
  // Changes are reported (Update, Invalidate), so a repaint does not look at every object: the
  // size and the two ends tell another list apart, and Query checks the objects it returns.
  if (Valid_ && Objects_.size() == list.size() &&
      (list.empty() ||
       (Objects_.front() == list.front().get() && Objects_.back() == list.back().get()))) {
    List_ = &list;
    if (!Dirty_.empty())
      Refile(list);
    return;
  }
  Build(list);
}

void TObjektIndex::Refresh(const TRect &r0) {
  if (!Valid_)
    return; // built anew at the next Sync anyway
  TRect r = r0;
  NormalizeRect(r);
  Dirty_.push_back(r);
}

void TObjektIndex::Refile(const TObjektList &list) {
  std::vector<TRect> dirty;
  dirty.swap(Dirty_);
  // Many reports since the last paint: building anew costs no more than looking them up.
  if (dirty.size() > kMaxDirtyRects) {
    Build(list);
    return;
  }
  std::vector<uint32_t> found;
  for (const TRect &r : dirty) {
    Grid_.QueryTouching(r, found);
    for (uint32_t i : found) {
      Update(list, i);
      if (!Valid_) { // an object replaced in place
        Build(list);
        return;
      }
    }
  }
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
  Dirty_.clear();
  List_ = &list;
}

void TObjektIndex::Update(const TObjektList &list, size_t index) {
  if (!Valid_ || index >= Objects_.size() || Objects_.size() != list.size() ||
      Objects_[index] != list[index].get()) {
    Valid_ = false;
    return;
  }
  // Only a box that changed leaves the grid's cells for the list of moved boxes.
  const TRect b = CullBounds(*list[index]);
  if (!(b == Bounds_[index])) {
    Bounds_[index] = b;
    Grid_.Moved(index);
  }
  const uint32_t id = uint32_t(index);
  const bool connected = list[index]->IsPadLike() && !list[index]->Connections.empty();
  auto it = std::lower_bound(Connected_.begin(), Connected_.end(), id);
  const bool listed = it != Connected_.end() && *it == id;
  if (connected && !listed)
    Connected_.insert(it, id);
  else if (!connected && listed)
    Connected_.erase(it);
}

void TObjektIndex::Query(const TRect &r, std::vector<uint32_t> &out) {
  out.clear();
  if (!Valid_)
    return;
  Grid_.QueryTouching(r, out);
  // An object replaced without a report (same place in the list, another object) would be drawn
  // at its predecessor's place: the index is built anew for it.
  if (!List_)
    return;
  const TObjektList &list = *List_;
  for (uint32_t i : out) {
    if (i >= list.size() || Objects_[i] != list[i].get()) {
      Build(list);
      out.clear();
      Grid_.QueryTouching(r, out);
      return;
    }
  }
}
