#include "editing/RingTool.h"

#include <algorithm>
#include <cstdlib>

#include "editing/Create.h"
#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Common.h"

void TRingTool::Activate(TToolMachine &m) {
  Dragging_ = false;
  DeselectAll(m.Doc());
  ShowHint(m, hiRing);
}

void TRingTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    if (!e.Held(tbLeft)) // a right press counts only while the left button is up
      ToStandard(m);
    return;
  }
  if (e.Button != tbLeft || !m.Doc().CurObjects)
    return;
  Centre_ = Snapped(m, e);
  Dragging_ = true;
  m.ClearRubber();
}

void TRingTool::Move(TToolMachine &m, const TToolEvent &e) {
  const TPoint p = Snapped(m, e);
  ShowHint(m, hiRing);
  if (!Dragging_) {
    m.ShowRubber({PointerDot(m, p)});
    return;
  }
  m.Host().AutoScroll(e.Screen);
  const int64_t d =
      std::max(std::abs(int64_t(p.X) - Centre_.X), std::abs(int64_t(p.Y) - Centre_.Y));
  const int32_t r = int32_t(std::min<int64_t>(d, INT32_MAX / 2));
  TRubberFigure circle{rkEllipse,
                       {{Centre_.X - r, Centre_.Y - r}, {Centre_.X + r, Centre_.Y + r}},
                       m.Tools().Tool.TrackWidth};
  m.ShowRubber({circle});
}

void TRingTool::Release(TToolMachine &m, const TToolEvent &e) {
  if (!Dragging_ || e.Button != tbLeft)
    return;
  Dragging_ = false;
  const TPoint p = Snapped(m, e);
  m.ShowRubber({PointerDot(m, p)});
  if (!m.Doc().CurObjects)
    return;
  const std::optional<TRingSize> size =
      RingSizeForOffset(p.X - Centre_.X, p.Y - Centre_.Y, m.Tools().Tool.TrackWidth);
  if (!size)
    return;
  TUndoStep step(m.Doc());
  step.Take();
  const TObjekt &ring = CreateRing(m.Doc(), m.Tools(), Centre_, size->Outer, size->Inner);
  Repaint(m, ring);
  m.Doc().NotifyUi();
}
