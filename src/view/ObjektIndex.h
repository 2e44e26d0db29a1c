#pragma once
// The painter's index of a board's objects: their culling rectangles (ObjektBounds, a ring or
// arc as its whole disc) in the program's grid index, so a repaint of a small area visits only
// the objects near it, and the pads with rubberband connections. A query returns the indices of
// the objects whose rectangles touch the area, in list (drawing) order.

#include <cstdint>
#include <vector>

#include "model/Objekt.h"
#include "model/SpatialIndex.h"

class TObjektIndex {
public:
  TObjektIndex() = default;
  // The grid refers to this index's own rectangles: copies would share them.
  TObjektIndex(const TObjektIndex &) = delete;
  TObjektIndex &operator=(const TObjektIndex &) = delete;

  // Builds the index when the list is not the one it was built for (another size, other objects
  // at its ends) or after Invalidate; otherwise costs nothing, whatever the board's size.
  // Whoever changes objects reports it: Update for one object changed in place, Invalidate for
  // anything else (the board view does so on the document's notices). A new object may reuse a
  // freed one's address. The list must stay alive until the next Sync.
  void Sync(const TObjektList &list);
  void Invalidate() {
    Valid_ = false;
    Dirty_.clear();
  }
  // Objects in this board rectangle may have changed (moved, reshaped, replaced, connected):
  // the next Sync re-files those filed as touching it, without building the index anew. An
  // object that moved reaches this from its old place: whoever moves it repaints that too.
  void Refresh(const TRect &r);
  // Re-files one object whose shape changed (after Sync).
  void Update(const TObjektList &list, size_t index);
  // Indices of the objects whose bounds touch r (board units, normalised), ascending. An object
  // found replaced in the list since the build (without a report) has the index built anew.
  void Query(const TRect &r, std::vector<uint32_t> &out);
  // Pads and SMD pads with rubberband connections.
  const std::vector<uint32_t> &Connected() const { return Connected_; }
  const TRect &Bounds(size_t index) const { return Bounds_[index]; }

private:
  void Build(const TObjektList &list);
  void Refile(const TObjektList &list);

  bool Valid_ = false;
  const TObjektList *List_ = nullptr; // the list of the last Sync
  std::vector<const TObjekt *> Objects_;
  std::vector<TRect> Bounds_;
  std::vector<uint32_t> Connected_;
  std::vector<TRect> Dirty_; // rectangles reported by Refresh since the last Sync
  TSpatialIndex Grid_;
};
