#include "editing/ZoomTool.h"

#include <algorithm>
#include <cstdlib>

#include "editing/ModeHints.h"
#include "editing/ToolMachine.h"

TPoint ClampToBoard(TPoint p, int32_t width, int32_t height) {
  return {std::clamp(p.X, int32_t(0), std::max(width, int32_t(0))),
          std::clamp(p.Y, std::min(-height, int32_t(0)), int32_t(0))};
}

namespace {
TPoint Clamped(TToolMachine &m, TPoint p) {
  return ClampToBoard(p, m.Doc().Cur.Width, m.Doc().Cur.Height);
}

// The hint follows the frame: resting, or while the frame is drawn.
void ShowHint(TToolMachine &m, bool busy) { m.Host().SetHint(ZoomHint(busy)); }
} // namespace

void TZoomTool::Activate(TToolMachine &m) {
  Busy_ = false;
  ShowHint(m, false);
}

void TZoomTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    if (!Busy_)
      m.Host().ZoomInPlace(1.0 / kStep);
    return;
  }
  if (e.Button != tbLeft)
    return;
  Anchor_ = Pointer_ = Clamped(m, e.Board);
  Busy_ = true;
  Framed_ = false;
  ShowHint(m, true);
}

void TZoomTool::ShowFrame(TToolMachine &m) {
  TRubberFigure frame;
  frame.Kind = rkRect;
  frame.Points = {Anchor_, Pointer_};
  frame.Color = kRubberRed;
  frame.Dotted = true;
  m.ShowRubber({std::move(frame)});
}

void TZoomTool::Move(TToolMachine &m, const TToolEvent &e) {
  // Every move sets the hint: the pointer may come from a control whose own hint the status
  // label showed.
  ShowHint(m, Busy_);
  if (!Busy_)
    return;
  const TPoint p = Clamped(m, e.Board);
  if (p == Pointer_ && Framed_)
    return;
  Pointer_ = p;
  Framed_ = true;
  ShowFrame(m);
}

void TZoomTool::Release(TToolMachine &m, const TToolEvent &e) {
  if (!Busy_ || e.Button != tbLeft)
    return;
  Busy_ = false;
  ShowHint(m, false);
  m.ClearRubber();
  const double zoom = m.Host().Zoom();
  const int64_t w = std::abs(int64_t(Pointer_.X) - Anchor_.X);
  const int64_t h = std::abs(int64_t(Pointer_.Y) - Anchor_.Y);
  if (Framed_ && double(w) * zoom > kMinFramePixels && double(h) * zoom > kMinFramePixels) {
    TRect r{Anchor_.X, Anchor_.Y, Pointer_.X, Pointer_.Y};
    NormalizeRect(r);
    m.Host().ZoomToRect(r);
    return;
  }
  m.Host().ZoomBy(kStep, Clamped(m, e.Board));
}
