#include "editing/TrackTool.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <cstdlib>

#include "editing/Create.h"
#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Common.h"

namespace {
int32_t Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
} // namespace

TPoint BendPoint(TPoint anchor, TPoint pointer, uint8_t bendMode) {
  const int64_t dx = int64_t(pointer.X) - anchor.X, dy = int64_t(pointer.Y) - anchor.Y;
  const int64_t f = std::min(std::abs(dx), std::abs(dy));
  const int32_t fx = int32_t(Sign(dx) * f), fy = int32_t(Sign(dy) * f);
  switch (bendMode) {
  case bmOrthoThenDiagonal:
    return {pointer.X - fx, pointer.Y - fy};
  case bmDiagonalThenOrtho:
    return {anchor.X + fx, anchor.Y + fy};
  case bmVerticalThenHorizontal:
    return {anchor.X, pointer.Y};
  case bmHorizontalThenVertical:
    return {pointer.X, anchor.Y};
  default:
    return pointer;
  }
}

TObjekt &TTrackTool::Create(TToolMachine &m) { return CreateTrack(m.Doc(), m.Tools()); }

void TTrackTool::Activate(TToolMachine &m) {
  Constructing_ = false;
  Object_.Clear();
  DeselectAll(m.Doc());
  ShowHint(m, Hint());
}

void TTrackTool::Cancel(TToolMachine &m) {
  if (Constructing_)
    Finish(m);
}

void TTrackTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    if (e.Held(tbLeft))
      return; // a right press counts only while the left button is up
    if (Constructing_) {
      Finish(m);
      m.ShowRubber({PointerDot(m, Pointer_)});
    } else {
      ToStandard(m);
    }
    return;
  }
  if (e.Button != tbLeft || !m.Doc().CurObjects)
    return;
  const TPoint c = Snapped(m, e);
  Pointer_ = c;
  TObjekt *o = Constructing_ ? Object_.Get(m.Doc()) : nullptr;
  if (!o) {
    Start(m, c);
    return;
  }
  Commit(m, *o, c);
  if (Closes(*o, c)) {
    Finish(m);
    m.ShowRubber({PointerDot(m, c)});
    return;
  }
  ShowBand(m);
}

void TTrackTool::Start(TToolMachine &m, TPoint c) {
  TUndoStep step(m.Doc());
  step.Take();
  TObjekt &o = Create(m);
  AddPoint(o, c);
  Object_.Set(m.Doc(), m.Doc().Objects().size() - 1);
  Constructing_ = true;
  Anchor_ = c;
  Repaint(m, o);
  ShowBand(m);
}

void TTrackTool::Commit(TToolMachine &m, TObjekt &o, TPoint c) {
  const TPoint bend = BendPoint(Anchor_, c, m.Tools().BendMode);
  if (bend != c && bend != o.Points.back())
    AddPoint(o, bend);
  // A second click on the last corner adds no zero-length segment.
  if (c != o.Points.back())
    AddPoint(o, c);
  Anchor_ = c;
  Repaint(m, o);
}

void TTrackTool::Finish(TToolMachine &m) {
  Constructing_ = false;
  TObjekt *o = Object_.Get(m.Doc());
  Object_.Clear();
  m.ClearRubber();
  if (!o)
    return;
  Repaint(m, *o);
  if (!Keep(*o)) {
    TObjektList &list = m.Doc().Objects();
    DeleteObjektAt(Object_.Index(), list);
    DropLastSnapshot(m.Doc());
    m.Doc().NotifyUi();
  }
}

void TTrackTool::Move(TToolMachine &m, const TToolEvent &e) {
  Pointer_ = Snapped(m, e);
  if (Constructing_ && !Object_.Get(m.Doc())) {
    // The track went away under the tool (undo, another board): start afresh.
    Constructing_ = false;
    Object_.Clear();
  }
  ShowHint(m, THint(Hint() + (Constructing_ ? 1 : 0)));
  if (!Constructing_) {
    m.ShowRubber({PointerDot(m, Pointer_)});
    return;
  }
  m.Host().AutoScroll(e.Screen);
  ShowBand(m);
}

void TTrackTool::ShowBand(TToolMachine &m) {
  TRubberFigure band{rkPolyline, {Anchor_}, m.Tools().Tool.TrackWidth};
  band.Color = PenColour(m);
  const TPoint bend = BendPoint(Anchor_, Pointer_, m.Tools().BendMode);
  if (bend != Anchor_)
    band.Points.push_back(bend);
  if (Pointer_ != band.Points.back())
    band.Points.push_back(Pointer_);
  m.ShowRubber({band});
}

bool TTrackTool::Key(TToolMachine &m, const TToolEvent &e) {
  TObjekt *o = Constructing_ ? Object_.Get(m.Doc()) : nullptr;
  if (!o)
    return false;
  if (IsSpace(e)) {
    m.Tools().BendMode = uint8_t((m.Tools().BendMode + 1) % kBendModes);
    ShowBand(m);
    return true;
  }
  if (IsDelete(e)) {
    // The last corner is taken back; the construction goes on from the one before.
    if (o->Points.size() >= 2) {
      Repaint(m, *o);
      o->Points.pop_back();
      Anchor_ = o->Points.back();
      Repaint(m, *o);
      ShowBand(m);
    }
    return true;
  }
  // The space bar's release belongs to the press the tool used.
  return e.Kind == teKeyUp && e.Key == Qt::Key_Space;
}

const TObjekt *TTrackTool::Unfinished(TToolMachine &m) const {
  return Constructing_ && ShownUnfinished() ? Object_.Get(m.Doc()) : nullptr;
}
