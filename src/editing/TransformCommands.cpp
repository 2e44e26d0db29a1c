#include "editing/TransformCommands.h"

#include <algorithm>
#include <unordered_map>

#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "view/ViewTransform.h"

namespace {

// The fields a turn or mirror can change besides the points of tracks and areas. A text's
// strokes need no look: its rotation or mirror flag changes with every turn and mirror.
struct TShapeFields {
  int32_t X, Y, Dim1, Dim2, Dim3, Angle;
  uint8_t PadForm, MirrorH, MirrorV;
  friend bool operator==(const TShapeFields &, const TShapeFields &) = default;
};

TShapeFields ShapeFieldsOf(const TObjekt &o) {
  return TShapeFields{o.X, o.Y, o.Dim1, o.Dim2, o.Dim3, o.Angle, o.PadForm, o.MirrorH, o.MirrorV};
}

bool HasPointList(const TObjekt &o) { return o.Typ == okTrack || o.Typ == okZone; }

// The area to repaint: where the selection was and where it is now.
TRect AreaAround(const TObjektList &list, TRect before) {
  return UnionRect(before, SelectionArea(list));
}

// Applies transform to every selected object. isFixed tells whether a point stays where it is
// under the transform; with it the result knows whether anything changed without a copy of the
// objects.
template <class Transform, class IsFixed>
TEditResult TransformSelection(TDocument &doc, Transform transform, IsFixed isFixed) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  const TRect before = SelectionArea(*list);
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    const TShapeFields fields = ShapeFieldsOf(*o);
    const bool pointsMove =
        HasPointList(*o) && !std::all_of(o->Points.begin(), o->Points.end(), isFixed);
    transform(*o);
    if (pointsMove || !(ShapeFieldsOf(*o) == fields))
      result.Changed = true;
  }
  result.Area = AreaAround(*list, before);
  return result;
}

TPoint Offset(TPoint from, TPoint to) {
  return TPoint{Clamp32(int64_t(to.X) - from.X), Clamp32(int64_t(to.Y) - from.Y)};
}

// Outermost group id -> the selected objects of that group, in list order.
std::unordered_map<int32_t, std::vector<TObjekt *>> SelectedGroups(TObjektList &list) {
  std::unordered_map<int32_t, std::vector<TObjekt *>> groups;
  for (auto &o : list)
    if (o->Selected && !o->Groups.empty())
      groups[o->OuterGroup()].push_back(o.get());
  return groups;
}

// Moves one object by the offset; true when that is a move at all.
bool MoveBy(TObjekt &o, TPoint offset) {
  if (offset.X == 0 && offset.Y == 0)
    return false;
  MoveObjekt(o, offset.X, offset.Y);
  return true;
}

// Moves every member of a group by the offset; true when that is a move at all.
bool MoveUnit(const std::vector<TObjekt *> &members, TPoint offset) {
  if (offset.X == 0 && offset.Y == 0)
    return false;
  for (TObjekt *m : members)
    MoveObjekt(*m, offset.X, offset.Y);
  return true;
}

int32_t CentreOffset(int32_t boxLow, int32_t boxHigh, int32_t unitLow, int32_t unitHigh) {
  const double d = (double(boxLow) + boxHigh) / 2 - (double(unitLow) + unitHigh) / 2;
  return Clamp32(rnd64(d));
}

TPoint AlignOffset(const TRect &b, const TRect &a, TAlignEdge edge) {
  // y grows upward: a box's top edge is its Bottom field, the larger y.
  switch (edge) {
  case aeTop:
    return {0, Clamp32(int64_t(b.Bottom) - a.Bottom)};
  case aeBottom:
    return {0, Clamp32(int64_t(b.Top) - a.Top)};
  case aeLeft:
    return {Clamp32(int64_t(b.Left) - a.Left), 0};
  case aeRight:
    return {Clamp32(int64_t(b.Right) - a.Right), 0};
  case aeCentreH:
    return {CentreOffset(b.Left, b.Right, a.Left, a.Right), 0};
  case aeCentreV:
    return {0, CentreOffset(b.Top, b.Bottom, a.Top, a.Bottom)};
  }
  return {0, 0};
}

// The point of an object that snapping puts on the grid when the object moves as a whole: the
// first point of a track or area, the position (anchor, centre, start) of anything else. False
// for a track or area without points.
bool ReferencePoint(const TObjekt &o, TPoint &p) {
  if (HasPointList(o)) {
    if (o.Points.empty())
      return false;
    p = o.Points.front();
    return true;
  }
  p = TPoint{o.X, o.Y};
  return true;
}

// Offset that puts the reference point on the grid; (0, 0) when there is none.
TPoint SnapOffset(const TObjekt &o, double grid) {
  TPoint p;
  if (!ReferencePoint(o, p))
    return {0, 0};
  return Offset(p, SnapToGrid(p, grid));
}

// Snaps one ungrouped object; true when it changed.
bool SnapUngrouped(TObjekt &o, double grid) {
  switch (o.Typ) {
  case okLine: {
    // Both ends are rounded on their own, so the line may change its length and direction.
    const TPoint a = SnapToGrid({o.X, o.Y}, grid), b = SnapToGrid({o.Dim1, o.Dim2}, grid);
    const bool changed = a != TPoint{o.X, o.Y} || b != TPoint{o.Dim1, o.Dim2};
    o.X = a.X;
    o.Y = a.Y;
    o.Dim1 = b.X;
    o.Dim2 = b.Y;
    return changed;
  }
  case okPad:
  case okCircle:
  case okSmdPad: {
    const TPoint c = SnapToGrid({o.X, o.Y}, grid);
    const bool changed = c != TPoint{o.X, o.Y};
    o.X = c.X;
    o.Y = c.Y;
    return changed;
  }
  case okText:
    if (o.Strokes.empty())
      return false; // nothing on the board to bring onto the grid
    return MoveBy(o, SnapOffset(o, grid));
  case okFontText:
  case okTrack:
  case okZone:
    return MoveBy(o, SnapOffset(o, grid));
  default:
    return false;
  }
}

} // namespace

TPoint SelectionCentre(const TDocument &doc) {
  const TRect e = SelectionExtent(doc);
  const TPoint c{Clamp32(e.Left + (int64_t(e.Right) - e.Left) / 2),
                 Clamp32(e.Bottom - (int64_t(e.Bottom) - e.Top) / 2)};
  return SnapToGrid(c, doc.Cur.Grid);
}

TEditResult RotateSelection(TDocument &doc) {
  const TPoint c = SelectionCentre(doc);
  return TransformSelection(
      doc, [c](TObjekt &o) { RotateObjekt(o, c); }, [c](TPoint p) { return p == c; });
}

TEditResult MirrorSelectionH(TDocument &doc) {
  const TPoint c = SelectionCentre(doc);
  return TransformSelection(
      doc, [c](TObjekt &o) { MirrorObjektH(o, c); }, [c](TPoint p) { return p.X == c.X; });
}

TEditResult MirrorSelectionV(TDocument &doc) {
  const TPoint c = SelectionCentre(doc);
  return TransformSelection(
      doc, [c](TObjekt &o) { MirrorObjektV(o, c); }, [c](TPoint p) { return p.Y == c.Y; });
}

TEditResult AlignSelection(TDocument &doc, TAlignEdge edge) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  const TRect before = SelectionArea(*list);
  // Every box is taken before anything moves, each outline measured once: the selection's box
  // b, the box of every ungrouped object, and for a group the union of its selected members'
  // boxes, so the group keeps its shape.
  TRect b{};
  std::vector<TRect> ungroupedBoxes;
  struct TGroupUnit {
    TRect Box{};
    std::vector<TObjekt *> Members;
  };
  std::unordered_map<int32_t, TGroupUnit> groups;
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    const TRect box = OutlineBox(*o);
    b = UnionRect(b, box);
    if (o->Groups.empty()) {
      ungroupedBoxes.push_back(box);
    } else {
      TGroupUnit &g = groups[o->OuterGroup()];
      g.Box = UnionRect(g.Box, box);
      g.Members.push_back(o.get());
    }
  }
  size_t next = 0;
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    if (o->Groups.empty()) {
      result.Changed |= MoveBy(*o, AlignOffset(b, ungroupedBoxes[next++], edge));
      continue;
    }
    auto g = groups.find(o->OuterGroup());
    if (g == groups.end())
      continue; // the group has moved already
    result.Changed |= MoveUnit(g->second.Members, AlignOffset(b, g->second.Box, edge));
    groups.erase(g);
  }
  result.Area = AreaAround(*list, before);
  return result;
}

TEditResult SnapSelectionToGrid(TDocument &doc) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  const double grid = doc.Cur.Grid;
  const TRect before = SelectionArea(*list);
  auto groups = SelectedGroups(*list);
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    if (o->Groups.empty()) {
      result.Changed |= SnapUngrouped(*o, grid);
      continue;
    }
    auto g = groups.find(o->OuterGroup());
    if (g == groups.end())
      continue; // the group has moved already
    // The group's first pad in list order sets the offset; without one, this object (the
    // group's first) does.
    const std::vector<TObjekt *> &members = g->second;
    auto pad = std::find_if(members.begin(), members.end(),
                            [](const TObjekt *m) { return m->IsPadLike(); });
    const TObjekt &reference = pad != members.end() ? **pad : *o;
    result.Changed |= MoveUnit(members, SnapOffset(reference, grid));
    groups.erase(g);
  }
  result.Area = AreaAround(*list, before);
  return result;
}

TEditResult NudgeSelection(TDocument &doc, TNudgeDirection direction, bool fine) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  const int32_t step = fine ? 1 : rnd(doc.Cur.Grid);
  TPoint d{0, 0};
  switch (direction) {
  case ndLeft:
    d.X = -step;
    break;
  case ndRight:
    d.X = step;
    break;
  case ndUp:
    d.Y = step;
    break;
  case ndDown:
    d.Y = -step;
    break;
  }
  const TRect before = SelectionArea(*list);
  for (auto &o : *list)
    if (o->Selected)
      result.Changed |= MoveBy(*o, d);
  result.Area = AreaAround(*list, before);
  return result;
}
