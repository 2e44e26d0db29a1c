#include "editing/LayerCommands.h"

#include <algorithm>
#include <unordered_set>

#include "model/Geometry.h"

namespace {

// Puts the object and, for a text, its strokes on the layer; true when anything changed.
bool PutOnLayer(TObjekt &o, uint8_t layer) {
  bool changed = o.Layer != layer;
  o.Layer = layer;
  for (auto &s : o.Strokes) {
    changed |= s->Layer != layer;
    s->Layer = layer;
  }
  return changed;
}

bool ValidLayer(int layer) { return layer >= lyCopper1 && layer <= lySilk2; }

} // namespace

TEditResult ChangeSideOfSelection(TDocument &doc) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  for (auto &o : *list)
    if (o->Selected)
      result.Changed |= PutOnLayer(*o, OtherSideLayer(o->Layer));
  if (result.Changed)
    result.Area = SelectionArea(*list);
  return result;
}

TEditResult SetSelectionToLayer(TDocument &doc, int layer) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list || !ValidLayer(layer))
    return result;
  const auto target = static_cast<uint8_t>(layer);
  // Pads of through-plated pairs met so far: a pad whose partner is among them is the pair's
  // second.
  std::unordered_set<const TObjekt *> firstOfPair;
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    const bool plated = o->Typ == okPad && o->Partner;
    const bool second = plated && firstOfPair.count(o->Partner) != 0;
    if (plated && !second)
      firstOfPair.insert(o.get());
    result.Changed |= PutOnLayer(*o, second ? OtherSideLayer(target) : target);
  }
  if (result.Changed)
    result.Area = SelectionArea(*list);
  return result;
}

TEditResult DeleteOutsideBoard(TDocument &doc) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  const TRect board{0, -doc.Cur.Height, doc.Cur.Width, 0};
  std::unordered_set<const TObjekt *> outside;
  for (auto &o : *list) {
    const TRect r = ObjektBounds(*o);
    if (RectsOverlap(r, board))
      continue;
    outside.insert(o.get());
    result.Area = UnionRect(result.Area, r);
    if (o->IsPadLike())
      for (const TObjekt *t : o->Connections)
        result.Area = UnionRect(result.Area, ObjektBounds(*t));
  }
  if (outside.empty())
    return result;
  result.Changed = true;
  auto gone = [&outside](const TObjekt *t) { return t && outside.count(t) != 0; };
  // What stays must not point to what goes: partners, route ends and rubberband connections
  // (also one-sided ones) to a deleted object are dropped.
  for (auto &o : *list) {
    if (gone(o.get()))
      continue;
    if (gone(o->Partner))
      o->Partner = nullptr;
    if (gone(o->RouteStart))
      o->RouteStart = nullptr;
    if (gone(o->RouteEnd))
      o->RouteEnd = nullptr;
    std::erase_if(o->Connections, gone);
  }
  std::erase_if(*list, [&gone](const auto &o) { return gone(o.get()); });
  return result;
}
