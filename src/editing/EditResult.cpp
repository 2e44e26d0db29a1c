#include "editing/EditResult.h"

#include "model/Geometry.h"
#include "model/Rounding.h"

namespace {

// The rectangle to repaint for an object: its bounding rectangle; for a ring the bounding
// rectangle of its full circle, with the same margin. Every arc of the ring lies within that
// circle, so it covers the arc without building the arc's outline.
TRect RepaintBounds(const TObjekt &o) {
  if (o.Typ != okCircle)
    return ObjektBounds(o);
  const int32_t w = idiv(o.Dim3, 2);
  const int64_t r = int64_t(o.Dim1 > 0 ? o.Dim1 : 0) + (w == 0 ? 20 : w) + o.Clearance;
  TRect box{Clamp32(o.X - r), Clamp32(o.Y - r), Clamp32(o.X + r), Clamp32(o.Y + r)};
  NormalizeRect(box);
  return box;
}

} // namespace

TObjektList *CurrentObjects(TDocument &doc) {
  return doc.Current() && doc.CurObjects ? doc.CurObjects : nullptr;
}

const TObjektList *CurrentObjects(const TDocument &doc) {
  return doc.Current() && doc.CurObjects ? doc.CurObjects : nullptr;
}

TRect SelectionArea(const TObjektList &list) {
  TRect r{};
  for (const auto &o : list) {
    if (!o->Selected)
      continue;
    r = UnionRect(r, RepaintBounds(*o));
    if (o->IsPadLike())
      for (const TObjekt *t : o->Connections)
        r = UnionRect(r, ObjektBounds(*t));
  }
  return r;
}
