#include "model/HitTest.h"

#include "model/Geometry.h"

namespace {

bool HasNodes(const TObjekt &o) { return o.Typ == okTrack || o.Typ == okZone || o.Typ == okCircle; }

bool Contains(const TRect &r, TPoint p) {
  return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

bool LayerShown(const THitContext &ctx, int layer) {
  if (layer >= 1 && layer <= 4)
    return ctx.LayerVisible[size_t(layer - 1)] != 0;
  return true;
}

} // namespace

THitContext HitContextOf(const TDocument &doc) {
  THitContext ctx;
  ctx.ActiveLayer = doc.Cur.ActiveLayer;
  ctx.LayerVisible = doc.Cur.LayerVisible;
  ctx.Zoom = doc.Cur.Zoom;
  return ctx;
}

int HitTest(const TObjektList &list, TPoint p, bool copperOnly, const THitContext &ctx,
            const std::vector<TRect> *bounds) {
  auto boundsOf = [&](size_t i) { return bounds ? (*bounds)[i] : ObjektBounds(*list[i]); };

  // A node of a selected object under the point restricts the search to selected objects, so a
  // node can be grabbed even where other copper lies on top.
  bool nodePreference = false;
  for (const auto &o : list)
    if (o->Selected && HasNodes(*o) && NodeAt(*o, p, ctx.Zoom) >= 0) {
      nodePreference = true;
      break;
    }

  static constexpr int kOrderSide1[4] = {2, 4, 1, 3};
  static constexpr int kOrderSide2[4] = {4, 2, 3, 1};
  const int *order = IsSide2(ctx.ActiveLayer) ? kOrderSide2 : kOrderSide1;
  for (int k = 0; k < 4; ++k) {
    const int layer = order[k];
    if (copperOnly && !IsCopper(layer))
      continue;
    if (!LayerShown(ctx, layer))
      continue;
    int result = -1;
    for (size_t i = list.size(); i-- > 0;) {
      const TObjekt &o = *list[i];
      if (o.Layer != layer || (nodePreference && !o.Selected) || !Contains(boundsOf(i), p))
        continue;
      if (o.Selected && HasNodes(o) && NodeAt(o, p, ctx.Zoom) >= 0)
        return static_cast<int>(i);
      if (!TouchesOutline(o, p, nullptr, ctx.Zoom))
        continue;
      if (result < 0) {
        result = static_cast<int>(i);
        continue;
      }
      const TObjekt &current = *list[size_t(result)];
      if ((o.IsPadLike() && !current.IsPadLike()) || IsKeepOut(current))
        result = static_cast<int>(i);
    }
    if (result >= 0)
      return result;
  }
  return -1;
}

int HitTest(const TDocument &doc, TPoint p, bool copperOnly) {
  if (!doc.CurObjects)
    return -1;
  return HitTest(*doc.CurObjects, p, copperOnly, HitContextOf(doc));
}

int ConnectablePadAt(const TDocument &doc, TPoint p) {
  const int hit = HitTest(doc, p, true);
  if (hit < 0)
    return -1;
  const TObjekt &o = *(*doc.CurObjects)[size_t(hit)];
  return o.IsPadLike() && IsCopper(o.Layer) ? hit : -1;
}
