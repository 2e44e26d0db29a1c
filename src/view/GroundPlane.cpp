#include "view/GroundPlane.h"

#include "model/Common.h"

bool GroundPlaneOn(const TBoardSettings &s, int layer) {
  return IsSide2(layer) ? s.GroundPlane2 != 0 : s.GroundPlane1 != 0;
}

void SetGroundPlane(TBoardSettings &s, int layer, bool on) {
  (IsSide2(layer) ? s.GroundPlane2 : s.GroundPlane1) = on ? 1 : 0;
}

bool ApplyClearanceToSelection(TDocument &doc, int32_t clearance, bool &first,
                               const std::function<void(size_t)> &invalidate) {
  if (!doc.CurObjects)
    return false;
  TObjektList &list = *doc.CurObjects;
  bool any = false;
  for (const auto &o : list)
    any = any || o->Selected;
  if (!any)
    return false;
  if (first) {
    TakeSnapshot(doc);
    first = false;
  }
  bool changed = false;
  for (size_t i = 0; i < list.size(); ++i) {
    TObjekt &o = *list[i];
    if (!o.Selected)
      continue;
    if (invalidate)
      invalidate(i);
    o.Clearance = clearance;
    for (auto &s : o.Strokes)
      s->Clearance = clearance;
    if (invalidate)
      invalidate(i);
    changed = true;
  }
  return changed;
}
