#include "editing/NodeCommands.h"

#include "model/Geometry.h"
#include "model/Rounding.h"
#include "view/ViewTransform.h"

namespace {

// Offset of the node "Neuer Knoten" adds before the first node: 2.54 mm left and up.
constexpr TPoint kNewFirstNodeOffset{-254, 254};

const TObjekt *NodeObject(const TDocument &doc, TNodeRef node) {
  const TObjektList *list = CurrentObjects(doc);
  if (!list || node.Object < 0 || static_cast<size_t>(node.Object) >= list->size())
    return nullptr;
  const TObjekt *o = (*list)[static_cast<size_t>(node.Object)].get();
  if (o->Typ != okTrack && o->Typ != okZone)
    return nullptr;
  if (node.Node < 0 || static_cast<size_t>(node.Node) >= o->Points.size())
    return nullptr;
  return o;
}

TObjekt *NodeObject(TDocument &doc, TNodeRef node) {
  return const_cast<TObjekt *>(NodeObject(static_cast<const TDocument &>(doc), node));
}

// The node's object changed: repaint where it was and where it is.
TEditResult Changed(TRect before, const TObjekt &o) {
  return TEditResult{true, UnionRect(before, ObjektBounds(o))};
}

} // namespace

bool NodeCommandsAvailable(const TDocument &doc, TNodeRef node) {
  return NodeObject(doc, node) != nullptr;
}

bool RemoveNodeAvailable(const TDocument &doc, TNodeRef node) {
  const TObjekt *o = NodeObject(doc, node);
  return o && o->Points.size() > 2;
}

bool SplitTrackAvailable(const TDocument &doc, TNodeRef node) {
  const TObjekt *o = NodeObject(doc, node);
  return o && o->Typ == okTrack && node.Node > 0 &&
         static_cast<size_t>(node.Node) + 1 < o->Points.size();
}

TEditResult RemoveNode(TDocument &doc, TNodeRef node) {
  if (!RemoveNodeAvailable(doc, node))
    return {};
  TObjekt &o = *NodeObject(doc, node);
  const TRect before = ObjektBounds(o);
  o.Points.erase(o.Points.begin() + node.Node);
  return Changed(before, o);
}

TEditResult InsertNode(TDocument &doc, TNodeRef node) {
  TObjekt *o = NodeObject(doc, node);
  if (!o)
    return {};
  const auto k = static_cast<size_t>(node.Node);
  TPoint p;
  if (k == 0) {
    p = TPoint{Clamp32(int64_t(o->Points[0].X) + kNewFirstNodeOffset.X),
               Clamp32(int64_t(o->Points[0].Y) + kNewFirstNodeOffset.Y)};
  } else {
    const TPoint a = o->Points[k - 1], b = o->Points[k];
    p = TPoint{static_cast<int32_t>((int64_t(a.X) + b.X) / 2),
               static_cast<int32_t>((int64_t(a.Y) + b.Y) / 2)};
  }
  const TRect before = ObjektBounds(*o);
  o->Points.insert(o->Points.begin() + node.Node, SnapToGrid(p, doc.Cur.Grid));
  return Changed(before, *o);
}

TEditResult SnapNodeToGrid(TDocument &doc, TNodeRef node) {
  TObjekt *o = NodeObject(doc, node);
  if (!o)
    return {};
  TPoint &p = o->Points[static_cast<size_t>(node.Node)];
  const TPoint snapped = SnapToGrid(p, doc.Cur.Grid);
  if (snapped == p)
    return {};
  const TRect before = ObjektBounds(*o);
  p = snapped;
  return Changed(before, *o);
}

TEditResult SplitTrack(TDocument &doc, TNodeRef node, int32_t clearance) {
  if (!SplitTrackAvailable(doc, node))
    return {};
  TObjekt &o = *NodeObject(doc, node);
  const TRect before = ObjektBounds(o);
  const auto k = static_cast<size_t>(node.Node);
  auto rest = NewTrack(o.Dim3, o.Layer);
  rest->Clearance = clearance;
  // The nodes after k, from the last one backwards, then the shared node k.
  for (size_t i = o.Points.size() - 1; i > k; --i)
    AddPoint(*rest, o.Points[i]);
  AddPoint(*rest, o.Points[k]);
  o.Points.resize(k + 1);
  TEditResult result = Changed(before, o);
  result.Area = UnionRect(result.Area, ObjektBounds(*rest));
  CurrentObjects(doc)->push_back(std::move(rest));
  return result;
}
