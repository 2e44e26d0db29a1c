#include "editing/PadCommands.h"

#include <algorithm>

#include "editing/Create.h"
#include "model/Geometry.h"

std::vector<TRect> SetPadShape(TDocument &doc, TToolState &tools, int shape) {
  std::vector<TRect> changed;
  if (shape < 1 || shape > 9)
    return changed;
  tools.PadShape = uint8_t(shape);
  if (!doc.CurObjects)
    return changed;
  for (auto &o : doc.Objects()) {
    if (!o->Selected || o->Typ != okPad || o->PadForm == shape)
      continue;
    changed.push_back(ObjektBounds(*o));
    o->PadForm = uint8_t(shape);
    changed.push_back(ObjektBounds(*o));
  }
  return changed;
}

std::vector<TRect> SetThroughPlating(TDocument &doc, TToolState &tools, bool on) {
  std::vector<TRect> changed;
  tools.ThroughPlating = on;
  if (!doc.CurObjects)
    return changed;
  TObjektList &list = doc.Objects();
  // The pads to bring into line, found before the list changes under the loop.
  std::vector<TObjekt *> pads;
  for (auto &o : list)
    if (o->Selected && o->Typ == okPad && (on ? !o->Partner : o->Partner != nullptr))
      pads.push_back(o.get());
  for (TObjekt *pad : pads) {
    const auto at =
        std::find_if(list.begin(), list.end(), [pad](const auto &o) { return o.get() == pad; });
    // A pad whose twin was selected too is in line already once the twin was handled.
    if (at == list.end() || (on ? pad->Partner != nullptr : pad->Partner == nullptr))
      continue;
    changed.push_back(ObjektBounds(*pad));
    const size_t index = size_t(at - list.begin());
    if (on)
      ThroughPlatePad(list, index);
    else
      RemoveThroughPlating(list, index, doc.Cur.ActiveLayer);
  }
  return changed;
}

int PadShapeImage(int shape, bool throughPlated) {
  return std::clamp(shape, 1, 9) - 1 + (throughPlated ? 9 : 0);
}

TArcParams SelectedArc(const TDocument &doc) {
  TArcParams arc;
  if (!doc.CurObjects)
    return arc;
  for (const auto &o : *doc.CurObjects)
    if (o->Selected && o->Typ == okCircle) {
      arc.StartAngle = o->Angle;
      arc.StopAngle = o->Dim3;
      arc.Filled = o->Filled != 0;
    }
  return arc;
}

std::vector<TRect> ApplyArc(TDocument &doc, const TArcParams &arc) {
  std::vector<TRect> changed;
  if (!doc.CurObjects)
    return changed;
  for (auto &o : doc.Objects()) {
    if (!o->Selected || o->Typ != okCircle)
      continue;
    if (o->Angle == arc.StartAngle && o->Dim3 == arc.StopAngle && (o->Filled != 0) == arc.Filled)
      continue;
    changed.push_back(ObjektBounds(*o));
    o->Angle = arc.StartAngle;
    o->Dim3 = arc.StopAngle;
    o->Filled = arc.Filled ? 1 : 0;
    changed.push_back(ObjektBounds(*o));
  }
  return changed;
}
