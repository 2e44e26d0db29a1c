#include "editing/EditResult.h"

#include "model/Geometry.h"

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
    r = UnionRect(r, ObjektBounds(*o));
    if (o->IsPadLike())
      for (const TObjekt *t : o->Connections)
        r = UnionRect(r, ObjektBounds(*t));
  }
  return r;
}
