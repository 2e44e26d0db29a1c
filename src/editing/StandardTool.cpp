#include "editing/StandardTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editing/EditResult.h"
#include "editing/ToolMachine.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Outline.h"
#include "model/Rounding.h"

namespace {

bool HasNodes(const TObjekt &o) { return o.Typ == okTrack || o.Typ == okZone || o.Typ == okCircle; }

TObjekt *ObjectAt(TDocument &doc, int index) {
  TObjektList *list = CurrentObjects(doc);
  if (!list || index < 0 || size_t(index) >= list->size())
    return nullptr;
  return (*list)[size_t(index)].get();
}

// The node or ring handle of a selected ungrouped object under the point, or -1.
int EditableNodeAt(const TObjekt &o, TPoint p, double zoom) {
  if (!o.Selected || !o.Groups.empty() || !HasNodes(o))
    return -1;
  return NodeAt(o, p, zoom);
}

// The offset that keeps the box within the board (x 0..width, y -height..0); a box larger than
// the board keeps its left and its top edge on it.
TPoint ClampToBoard(TPoint d, const TRect &box, const TBoardSettings &board) {
  const int64_t x =
      std::max(std::min<int64_t>(d.X, int64_t(board.Width) - box.Right), -int64_t(box.Left));
  const int64_t y =
      std::min(std::max<int64_t>(d.Y, -int64_t(board.Height) - box.Top), -int64_t(box.Bottom));
  return TPoint{Clamp32(x), Clamp32(y)};
}

// The direction from the ring's centre to the point in whole degrees 0..359 (y up), or -1 at
// the centre itself. Straight above the centre it is 90, straight below 270.
int HandleAngle(TPoint centre, TPoint p) {
  if (p == centre)
    return -1;
  const double dx = double(centre.X) - p.X, dy = double(centre.Y) - p.Y;
  int a = rnd(std::atan(dy / dx) * 180.0 / std::numbers::pi);
  if (a < 0)
    a += 180;
  if (p.Y < centre.Y)
    a += 180;
  if (a == 0 && p.X < centre.X)
    a = 180;
  else if (a == 180 && p.X > centre.X)
    a = 0;
  return a;
}

// The box of the ring's whole circle, wherever its arc runs.
TRect FullCircleBounds(const TObjekt &o) {
  const int64_t r = int64_t(std::max(o.Dim1, 0)) + std::max(o.Clearance, 0);
  return TRect{Clamp32(o.X - r), Clamp32(o.Y - r), Clamp32(o.X + r), Clamp32(o.Y + r)};
}

TRubberFigures RingHandleFigures(const TObjekt &o) {
  TRubberFigures out;
  AppendObjektFigures(out, o, {0, 0});
  return out;
}

bool AnySelected(TDocument &doc) {
  const TObjektList *list = CurrentObjects(doc);
  return list &&
         std::any_of(list->begin(), list->end(), [](const auto &o) { return o->Selected != 0; });
}

} // namespace

void TStandardTool::Reset(TToolMachine &m) {
  State_ = stIdle;
  OutlineShown_ = false;
  Outline_.Clear();
  Object_ = Node_ = -1;
  Step_.reset();
  m.ClearRubber();
}

void TStandardTool::Cancel(TToolMachine &m) {
  // A node or handle drag ends where it was drawn last; a move or a rectangle is dropped.
  if (State_ == stNode)
    FinishNode(m);
  else if (State_ == stRingHandle)
    FinishRingHandle(m);
  Reset(m);
}

void TStandardTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbLeft)
    LeftPress(m, e);
  else if (e.Button == tbRight)
    RightPress(m, e);
}

void TStandardTool::LeftPress(TToolMachine &m, const TToolEvent &e) {
  TDocument &doc = m.Doc();
  if (!CurrentObjects(doc))
    return;
  Reset(m);
  const int hit = m.Pick(e.Board);
  if (hit < 0) {
    if (!e.Shift())
      DeselectAll(doc);
    State_ = stRectangle;
    Anchor_ = Pointer_ = e.Board;
    doc.NotifyUi();
    return;
  }
  TObjekt &o = *ObjectAt(doc, hit);
  const bool wasSelected = o.Selected != 0;
  const int node = EditableNodeAt(o, e.Board, m.Host().Zoom());
  if (!wasSelected && !e.Shift())
    DeselectAll(doc);
  SelectObjekt(doc, size_t(hit), e.Shift() ? uint8_t(!o.Selected) : uint8_t(1));
  SelectionBounds_ = SelectionExtent(doc);
  if (wasSelected && node >= 0 && o.Selected) { // not one SHIFT just took away
    Object_ = hit;
    Node_ = node;
    if (o.Typ == okCircle) {
      State_ = stRingHandle;
      Pointer_ = e.Board;
    } else {
      State_ = stNode;
      Anchor_ = Pointer_ = o.Points[size_t(node)];
    }
  } else if (AnySelected(doc)) { // SHIFT may have taken the last one away
    State_ = stMoving;
    Anchor_ = Pointer_ = m.Snapped(e);
    MoveOffset_ = {0, 0};
  }
  doc.NotifyUi();
}

void TStandardTool::RightPress(TToolMachine &m, const TToolEvent &e) {
  TDocument &doc = m.Doc();
  if (State_ != stIdle)
    Cancel(m);
  if (!CurrentObjects(doc))
    return;
  const int hit = m.Pick(e.Board);
  TNodeRef context{-1, -1};
  if (hit < 0) {
    DeselectAll(doc); // a right-click on the empty board drops the selection too
  } else {
    TObjekt &o = *ObjectAt(doc, hit);
    if (!o.Selected) {
      DeselectAll(doc);
      SelectObjekt(doc, size_t(hit), 1);
    }
    if (o.Typ != okCircle) {
      const int node = EditableNodeAt(o, e.Board, m.Host().Zoom());
      if (node >= 0)
        context = {hit, node};
    }
  }
  m.NodeContext() = context;
  doc.NotifyUi();
  m.ClearRubber();
  m.Host().ShowPopup(context.Object >= 0 ? pkNode : pkObjects, e.Screen);
}

void TStandardTool::Move(TToolMachine &m, const TToolEvent &e) {
  switch (State_) {
  case stIdle:
    Hover(m, e);
    break;
  case stRectangle:
    if (e.Board != Pointer_) {
      Pointer_ = e.Board;
      TRubberFigure frame;
      frame.Kind = rkRect;
      frame.Points = {Anchor_, Pointer_};
      frame.Color = kRubberRed;
      frame.Dotted = true;
      m.ShowRubber({std::move(frame)});
    }
    break;
  case stMoving:
    MoveSelection(m, e);
    break;
  case stNode:
    MoveNode(m, e);
    break;
  case stRingHandle:
    MoveRingHandle(m, e);
    break;
  }
  if (State_ != stIdle && e.Held(tbLeft))
    m.Host().AutoScroll(e.Screen);
}

void TStandardTool::Hover(TToolMachine &m, const TToolEvent &e) {
  // Only the nodes of selected objects change the pointer: the selected objects are few, so the
  // test costs nothing on a large board.
  const TObjektList *list = CurrentObjects(m.Doc());
  TPointerShape shape = psArrow;
  if (list) {
    const double zoom = m.Host().Zoom();
    bool otherNode = false; // a grouped object's node takes the pick without being editable
    for (const auto &o : *list) {
      if (!o->Selected || !HasNodes(*o) || NodeAt(*o, e.Board, zoom) < 0)
        continue;
      if (o->Groups.empty()) {
        shape = psNode;
        break;
      }
      otherNode = true;
    }
    if (shape == psNode && otherNode) {
      const int hit = m.Pick(e.Board);
      const TObjekt *o = hit >= 0 ? (*list)[size_t(hit)].get() : nullptr;
      if (!o || EditableNodeAt(*o, e.Board, zoom) < 0)
        shape = psArrow;
    }
  }
  if (shape != Shown_) {
    Shown_ = shape;
    m.Host().SetPointer(shape);
  }
}

void TStandardTool::MoveSelection(TToolMachine &m, const TToolEvent &e) {
  const TPoint p = m.Snapped(e);
  if (p == Pointer_)
    return;
  Pointer_ = p;
  TDocument &doc = m.Doc();
  TPoint d = ClampToBoard({Clamp32(int64_t(p.X) - Anchor_.X), Clamp32(int64_t(p.Y) - Anchor_.Y)},
                          SelectionBounds_, doc.Cur);
  if (!e.Ctrl()) // the offset on the grid, so the objects keep their places relative to it
    d = ClampToBoard(m.Host().SnapToGrid(d), SelectionBounds_, doc.Cur);
  if (!OutlineShown_) {
    const TObjektList *list = CurrentObjects(doc);
    if (!list)
      return;
    Outline_.Build(*list);
  }
  MoveOffset_ = d;
  CtrlLatch_ = e.Ctrl();
  OutlineShown_ = true;
  m.ShowRubber(Outline_.At(d));
}

void TStandardTool::MoveNode(TToolMachine &m, const TToolEvent &e) {
  TObjekt *o = ObjectAt(m.Doc(), Object_);
  if (!o || size_t(Node_) >= o->Points.size())
    return;
  TPoint d{Clamp32(int64_t(e.Board.X) - Anchor_.X), Clamp32(int64_t(e.Board.Y) - Anchor_.Y)};
  if (!e.Ctrl())
    d = m.Host().SnapToGrid(d);
  const TPoint at{Clamp32(int64_t(Anchor_.X) + d.X), Clamp32(int64_t(Anchor_.Y) + d.Y)};
  if (at == Pointer_)
    return;
  if (!Step_) {
    Step_ = std::make_unique<TUndoStep>(m.Doc());
    Step_->Take();
  }
  Pointer_ = at;
  m.ShowRubber({NodeRubber(*o, size_t(Node_), at)});
}

void TStandardTool::MoveRingHandle(TToolMachine &m, const TToolEvent &e) {
  TObjekt *o = ObjectAt(m.Doc(), Object_);
  if (!o)
    return;
  const int angle = HandleAngle({o->X, o->Y}, e.Board);
  int32_t &field = Node_ == 0 ? o->Angle : o->Dim3;
  if (angle < 0 || angle == field)
    return;
  if (!Step_) {
    Step_ = std::make_unique<TUndoStep>(m.Doc());
    Step_->Take();
  }
  field = angle;
  m.ShowRubber(RingHandleFigures(*o));
}

void TStandardTool::Release(TToolMachine &m, const TToolEvent &e) {
  if (e.Button != tbLeft)
    return;
  switch (State_) {
  case stIdle:
    return;
  case stRectangle:
    FinishRectangle(m);
    break;
  case stMoving:
    FinishMove(m);
    break;
  case stNode:
    FinishNode(m);
    break;
  case stRingHandle:
    FinishRingHandle(m);
    break;
  }
  Reset(m);
  m.Doc().NotifyUi();
}

void TStandardTool::FinishRectangle(TToolMachine &m) {
  TDocument &doc = m.Doc();
  TObjektList *list = CurrentObjects(doc);
  if (!list || m.Rubber().empty())
    return; // a click without a drag selects nothing
  TRect r{Anchor_.X, Anchor_.Y, Pointer_.X, Pointer_.Y};
  NormalizeRect(r);
  m.ClearRubber();
  // Touching counts: the region must share area with the rectangle grown by a unit.
  const TRect grown{Clamp32(int64_t(r.Left) - 1), Clamp32(int64_t(r.Top) - 1),
                    Clamp32(int64_t(r.Right) + 1), Clamp32(int64_t(r.Bottom) + 1)};
  for (size_t i = 0; i < list->size(); ++i) {
    const TObjekt &o = *(*list)[i];
    if (o.Selected || !LayerVisible(doc, o.Layer))
      continue;
    const TRect b = ObjektBounds(o);
    if (b.Right < grown.Left || b.Left > grown.Right || b.Bottom < grown.Top ||
        b.Top > grown.Bottom)
      continue;
    if (OutlineRegion(o).IntersectsRect(grown))
      SelectObjekt(doc, i, 1);
  }
}

void TStandardTool::FinishMove(TToolMachine &m) {
  if (!OutlineShown_)
    return; // pressed and released in place: nothing moves, no undo step
  TDocument &doc = m.Doc();
  TObjektList *list = CurrentObjects(doc);
  m.ClearRubber();
  if (!list)
    return;
  TUndoStep step(doc);
  step.Take(); // also a move back to the start is a move the user made
  const TRect before = SelectionArea(*list);
  if (MoveOffset_.X != 0 || MoveOffset_.Y != 0)
    for (auto &o : *list)
      if (o->Selected)
        MoveObjekt(*o, MoveOffset_.X, MoveOffset_.Y);
  const TRect after = SelectionArea(*list);
  // Where the selection was and where it is: two rectangles, not the way between them.
  m.Host().Invalidate(before);
  if (after != before)
    m.Host().Invalidate(after);
}

void TStandardTool::FinishNode(TToolMachine &m) {
  TObjekt *o = ObjectAt(m.Doc(), Object_);
  if (!Step_ || !o || size_t(Node_) >= o->Points.size())
    return;
  m.ClearRubber();
  const TRect before = ObjektBounds(*o);
  o->Points[size_t(Node_)] = Pointer_;
  m.Host().Invalidate(UnionRect(before, ObjektBounds(*o)));
  Step_.reset();
}

void TStandardTool::FinishRingHandle(TToolMachine &m) {
  TObjekt *o = ObjectAt(m.Doc(), Object_);
  if (!Step_ || !o)
    return;
  m.ClearRubber();
  m.Host().Invalidate(FullCircleBounds(*o));
  Step_.reset();
}

// The double-click stands for the second click's press too: it is fed as a press after the
// property dialog, which that dialog has told the machine to skip. On any other object, or on
// none, it is an ordinary press.
void TStandardTool::DoubleClick(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbLeft) {
    const int hit = m.Pick(e.Board);
    const TObjekt *o = ObjectAt(m.Doc(), hit);
    if (o && (o->Typ == okText || o->Typ == okFontText)) {
      Reset(m);
      if (m.Host().ShowProperties(size_t(hit)))
        m.SkipNextPress = true;
    }
  }
  TToolEvent press = e;
  press.Kind = tePress;
  m.Feed(press);
}
