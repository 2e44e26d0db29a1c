#include "routing/Connectivity.h"

#include <algorithm>

#include "model/Common.h"
#include "model/Geometry.h"
#include "model/HitTest.h"
#include "model/Outline.h"
#include "routing/RegionTests.h"

namespace {

int PlaneSlot(int layer) { return layer == 1 ? 0 : layer == 3 ? 1 : -1; }

// Does region a lie wholly inside region b (a - b is empty)?
bool WhollyInside(const TRegion &a, const TRegion &b) {
  if (a.IsEmpty())
    return true;
  const TRect ra = a.Bounds(), rb = b.Bounds();
  if (b.IsEmpty() || ra.Left < rb.Left || ra.Right > rb.Right || ra.Top < rb.Top ||
      ra.Bottom > rb.Bottom)
    return false;
  TRegion rest = a;
  rest.Subtract(b);
  return rest.IsEmpty();
}

} // namespace

TNetTracer::TNetTracer(const TObjektList &list, bool groundPlane1, bool groundPlane2)
    : List_(list), GroundPlane_{groundPlane1, groundPlane2} {
  const size_t n = list.size();
  Bounds_.resize(n);
  Regions_.resize(n);
  InsideCutout_.assign(n, -1);
  Partner_.assign(n, -1);
  IndexOf_.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    Bounds_[i] = ObjektBounds(*list[i]);
    IndexOf_.emplace(list[i].get(), static_cast<int>(i));
  }
  for (size_t i = 0; i < n; ++i) {
    const TObjekt &o = *list[i];
    if (IsKeepOut(o)) {
      const int slot = PlaneSlot(o.Layer);
      (slot >= 0 ? Cutouts_[slot] : OtherCutouts_).push_back(static_cast<int>(i));
    }
    if (o.Typ == okPad && o.Partner) {
      const int p = IndexOf(o.Partner);
      Partner_[i] = p;
      if (p < 0 || p == static_cast<int>(i) || list[size_t(p)]->Partner != &o)
        PartnersMutual_ = false;
    }
  }
  Index_.Build(Bounds_);
}

int TNetTracer::IndexOf(const TObjekt *o) const {
  auto it = IndexOf_.find(o);
  return it == IndexOf_.end() ? -1 : it->second;
}

const TRegion &TNetTracer::Region(int i) {
  auto &slot = Regions_[size_t(i)];
  if (!slot)
    slot = std::make_unique<TRegion>(OutlineRegion(Obj(i)));
  return *slot;
}

bool TNetTracer::Touches(int i, int j) {
  const TObjekt &a = Obj(i), &b = Obj(j);
  if (i == j || a.Layer != b.Layer || IsKeepOut(a) || IsKeepOut(b))
    return false;
  if (!RectsOverlap(Bounds_[size_t(i)], Bounds_[size_t(j)]))
    return false;
  return RegionsShareArea(Region(i), Region(j));
}

bool TNetTracer::InsideCutout(int i) {
  int8_t &known = InsideCutout_[size_t(i)];
  if (known >= 0)
    return known != 0;
  const TObjekt &o = Obj(i);
  const int slot = PlaneSlot(o.Layer);
  const std::vector<int> &cutouts = slot >= 0 ? Cutouts_[slot] : OtherCutouts_;
  bool inside = false;
  for (int c : cutouts) {
    if (Obj(c).Layer != o.Layer || !RectsOverlap(Bounds_[size_t(c)], Bounds_[size_t(i)]))
      continue;
    if (WhollyInside(Region(i), Region(c))) {
      inside = true;
      break;
    }
  }
  known = inside ? 1 : 0;
  return inside;
}

bool TNetTracer::OnGroundPlane(int i) {
  const TObjekt &o = Obj(i);
  const int slot = PlaneSlot(o.Layer);
  if (slot < 0 || !GroundPlane_[slot] || o.Clearance != 0 || IsKeepOut(o))
    return false;
  return !InsideCutout(i);
}

const std::vector<int> &TNetTracer::GroundNet(int layer) {
  const int slot = PlaneSlot(layer);
  auto &net = GroundNet_[slot];
  if (!net) {
    net.emplace();
    for (size_t j = 0; j < Size(); ++j)
      if (Obj(int(j)).Layer == layer && OnGroundPlane(int(j)))
        net->push_back(static_cast<int>(j));
  }
  return *net;
}

void TNetTracer::Flood(int start, std::vector<uint8_t> &marks, std::vector<int> *order) {
  if (start < 0 || size_t(start) >= Size() || marks[size_t(start)])
    return;
  // One frame per object being expanded; the frame's touch candidates (same layer, boxes
  // overlapping, in list order) live in a shared pool above those of the frame below.
  struct TFrame {
    int Obj;
    int Phase; // 0 touching objects, 1 partner, 2 ground-plane net, 3 done
    size_t Pos;
    size_t CandBegin;
    size_t CandEnd;
  };
  std::vector<TFrame> stack;
  std::vector<int> pool;

  auto enter = [&](int i) {
    marks[size_t(i)] = 1;
    if (order)
      order->push_back(i);
    TFrame f{i, 0, pool.size(), pool.size(), pool.size()};
    const TObjekt &o = Obj(i);
    if (!IsKeepOut(o)) {
      Index_.Query(Bounds_[size_t(i)], Scratch_);
      for (int j : Scratch_)
        if (j != i && Obj(j).Layer == o.Layer && !IsKeepOut(Obj(j)))
          pool.push_back(j);
    }
    f.CandEnd = pool.size();
    stack.push_back(f);
  };

  enter(start);
  while (!stack.empty()) {
    TFrame &f = stack.back();
    int next = -1;
    if (f.Phase == 0) {
      while (f.Pos < f.CandEnd) {
        const int j = pool[f.Pos++];
        if (!marks[size_t(j)] && Touches(f.Obj, j)) {
          next = j;
          break;
        }
      }
      if (next < 0)
        f.Phase = 1;
    }
    if (next < 0 && f.Phase == 1) {
      f.Phase = 2;
      f.Pos = 0;
      const int p = Partner_[size_t(f.Obj)];
      if (p >= 0 && !marks[size_t(p)])
        next = p;
    }
    if (next < 0 && f.Phase == 2) {
      if (OnGroundPlane(f.Obj)) {
        const std::vector<int> &net = GroundNet(Obj(f.Obj).Layer);
        while (f.Pos < net.size()) {
          const int j = net[f.Pos++];
          if (!marks[size_t(j)]) {
            next = j;
            break;
          }
        }
      }
      if (next < 0)
        f.Phase = 3;
    }
    if (next >= 0) {
      enter(next); // invalidates f
      continue;
    }
    pool.resize(stack.back().CandBegin);
    stack.pop_back();
  }
}

bool InsideCutout(const TObjektList &list, const TObjekt &obj) {
  const TRect box = ObjektBounds(obj);
  std::optional<TRegion> region;
  for (const auto &c : list) {
    if (!IsKeepOut(*c) || c->Layer != obj.Layer || !RectsOverlap(ObjektBounds(*c), box))
      continue;
    if (!region)
      region = OutlineRegion(obj);
    if (WhollyInside(*region, OutlineRegion(*c)))
      return true;
  }
  return false;
}

namespace {

std::vector<int> MarkFrom(TDocument &doc, TNetTracer &tracer, int start) {
  TObjektList &list = *doc.CurObjects;
  std::vector<uint8_t> marks(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    marks[i] = list[i]->Selected ? 1 : 0;
  std::vector<int> order;
  tracer.Flood(start, marks, &order);
  for (int i : order) {
    list[size_t(i)]->Selected = 1;
    doc.NotifyArea(tracer.Bounds()[size_t(i)]);
  }
  return order;
}

} // namespace

std::vector<int> MarkConnected(TDocument &doc, size_t index) {
  if (!doc.CurObjects || index >= doc.CurObjects->size())
    return {};
  TNetTracer tracer(*doc.CurObjects, doc.Cur.GroundPlane1 != 0, doc.Cur.GroundPlane2 != 0);
  return MarkFrom(doc, tracer, static_cast<int>(index));
}

std::vector<int> TestConnectivityAt(TDocument &doc, TPoint boardPoint) {
  if (!doc.CurObjects)
    return {};
  DeselectAll(doc);
  TNetTracer tracer(*doc.CurObjects, doc.Cur.GroundPlane1 != 0, doc.Cur.GroundPlane2 != 0);
  const int hit = HitTest(*doc.CurObjects, boardPoint, true, HitContextOf(doc), &tracer.Bounds());
  if (hit < 0)
    return {};
  const TObjekt &o = tracer.Obj(hit);
  if (IsKeepOut(o) || !IsCopper(o.Layer))
    return {};
  std::vector<int> order = MarkFrom(doc, tracer, hit);
  doc.NotifyUi();
  return order;
}

std::vector<int> NetOf(const TDocument &doc, size_t index) {
  if (!doc.CurObjects || index >= doc.CurObjects->size())
    return {};
  TNetTracer tracer(*doc.CurObjects, doc.Cur.GroundPlane1 != 0, doc.Cur.GroundPlane2 != 0);
  std::vector<uint8_t> marks(doc.CurObjects->size(), 0);
  std::vector<int> order;
  tracer.Flood(static_cast<int>(index), marks, &order);
  std::sort(order.begin(), order.end());
  return order;
}
