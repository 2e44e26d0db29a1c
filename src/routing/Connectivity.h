#pragma once
// The connectivity test: which copper belongs together. Two objects touch when they lie on the
// same layer, neither is a keep-out area and their outline regions share area; a through-plated
// pad pair is one conductor; with a side's ground plane on, every object of that side's copper
// layer with clearance 0 (and not wholly inside a keep-out area) belongs to the plane's net.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/Board.h"
#include "model/Region.h"
#include "model/SpatialIndex.h"

// Per-test state over one object list: bounding boxes, a spatial index of them, and outline
// regions (board units) built on demand and kept until the tracer goes away. The list must not
// change while a tracer exists.
class TNetTracer {
public:
  TNetTracer(const TObjektList &list, bool groundPlane1, bool groundPlane2);

  size_t Size() const { return List_.size(); }
  const TObjekt &Obj(int i) const { return *List_[size_t(i)]; }
  int IndexOf(const TObjekt *o) const; // -1 when not in the list
  const std::vector<TRect> &Bounds() const { return Bounds_; }
  const TSpatialIndex &Index() const { return Index_; }
  const TRegion &Region(int i);

  bool Touches(int i, int j);
  bool InsideCutout(int i);
  // Is object i joined to its side's ground plane (plane on, clearance 0, not in a keep-out)?
  bool OnGroundPlane(int i);

  // The flood: marks start and everything connected to it that is not marked yet, depth first in
  // list order (touching objects, then the partner pad, then the ground-plane net), with an
  // explicit stack. marks has one byte per object; visited objects are appended to order.
  void Flood(int start, std::vector<uint8_t> &marks, std::vector<int> *order = nullptr);

  // Are all partner references mutual (A.Partner = B exactly when B.Partner = A)? Then the
  // connection relation is symmetric and floods partition the copper into nets.
  bool PartnersMutual() const { return PartnersMutual_; }

private:
  const std::vector<int> &GroundNet(int layer);

  const TObjektList &List_;
  bool GroundPlane_[2];
  std::vector<TRect> Bounds_;
  TSpatialIndex Index_;
  std::vector<std::unique_ptr<TRegion>> Regions_;
  std::vector<int8_t> InsideCutout_; // -1 unknown
  std::vector<int> Partner_;         // index of the partner pad, -1
  std::unordered_map<const TObjekt *, int> IndexOf_;
  std::vector<int> Cutouts_[2];   // keep-out areas of layers 1 and 3 (others: none needed)
  std::vector<int> OtherCutouts_; // keep-out areas on other layers
  std::optional<std::vector<int>> GroundNet_[2];
  bool PartnersMutual_ = true;
  std::vector<int> Scratch_;
};

// InsideCutout: the object lies wholly inside a keep-out area of its own layer.
bool InsideCutout(const TObjektList &list, const TObjekt &obj);

// MarkConnected: marks (Selected = 1) the object at index and everything connected to it that is
// not selected yet, and asks for their repaint. Returns the marked indices in visiting order.
std::vector<int> MarkConnected(TDocument &doc, size_t index);

// The press of the test mode at a board point (converted without grid snap): deselects
// everything, finds the copper under the point (active side first) and marks its net by
// selecting it. Nothing is marked for empty space, silkscreen or a keep-out area. Returns the
// marked indices in visiting order.
std::vector<int> TestConnectivityAt(TDocument &doc, TPoint boardPoint);

// Net of one object as a set of list indices, without touching the selection.
std::vector<int> NetOf(const TDocument &doc, size_t index);
