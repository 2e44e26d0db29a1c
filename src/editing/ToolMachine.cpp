#include "editing/ToolMachine.h"

#include "editing/ModeHints.h"
#include "editing/ModeTool.h"
#include "model/HitTest.h"

TToolMachine::TToolMachine(TDocument &doc, TToolHost &host) : Doc_(doc), Host_(host) {
  // The view tools and the modes of the connections and the autorouter show their pointer and
  // go back to the edit mode on a right-click until their own tools are registered.
  Tools_[tmZoom] = std::make_unique<TModeTool>(psZoom, ZoomHint(false));
  Tools_[tmMeasure] = std::make_unique<TModeTool>(psCross, MeasureHint());
  Tools_[tmTest] = std::make_unique<TModeTool>(psTest);
  Tools_[tmConnect] = std::make_unique<TModeTool>(psConnect);
  Tools_[tmAutoroute] = std::make_unique<TModeTool>(psAutoroute);
}

TPoint TToolMachine::Snapped(const TToolEvent &e) const {
  return e.Ctrl() ? e.Board : Host_.SnapToGrid(e.Board);
}

int TToolMachine::Pick(TPoint board, bool copperOnly) const {
  if (!Doc_.Current() || !Doc_.CurObjects)
    return -1;
  THitContext ctx = HitContextOf(Doc_);
  ctx.Zoom = Host_.Zoom();
  return HitTest(*Doc_.CurObjects, board, copperOnly, ctx);
}

void TToolMachine::RegisterTool(TToolMode mode, std::unique_ptr<TTool> tool) {
  if (size_t(mode) >= kModes)
    return;
  const bool current = mode == Mode_;
  if (current)
    Cancel();
  Tools_[mode] = std::move(tool);
  if (current) {
    Current_ = Tools_[mode] ? Tools_[mode].get() : &Standard_;
    Current_->Activate(*this);
    Host_.SetPointer(Current_->Pointer());
  }
}

void TToolMachine::SetMode(TToolMode mode) {
  if (mode == Mode_ || size_t(mode) >= kModes)
    return;
  Cancel();
  if (mode != tmZoom)
    TemporaryZoom_ = false; // another tool chosen while the space bar is held
  Mode_ = mode;
  Current_ = Tools_[mode] ? Tools_[mode].get() : &Standard_;
  Current_->Activate(*this);
  // Activating may have changed the mode again (a dialog the user cancelled).
  if (Mode_ != mode)
    return;
  Host_.SetPointer(Current_->Pointer());
  ShowStandardHint();
  if (ModeChanged)
    ModeChanged(Mode_);
}

void TToolMachine::ShowStandardHint() {
  if (Current_ == &Standard_)
    Host_.SetHint(StandardHint(Standard_.State(), Host_.PointerShown()));
}

void TToolMachine::RequestMode(TToolMode mode) {
  if (size_t(mode) < kModes)
    Host_.SelectMode(mode);
}

bool TToolMachine::SpaceBar(const TToolEvent &e) {
  if (e.Kind == teKeyDown) {
    if (TemporaryZoom_)
      return true; // held: the repeats change nothing
    if (e.AutoRepeat || e.Held(tbLeft) || Mode_ == tmZoom || Mode_ == tmText || Mode_ == tmPolygon)
      return false;
    ClearRubber();
    // The paste mode has no button to go back to: the end of the look ends in the edit mode.
    ZoomReturn_ = Mode_ == tmPaste ? tmStandard : Mode_;
    TemporaryZoom_ = true;
    RequestMode(tmZoom);
    return true;
  }
  if (!TemporaryZoom_)
    return false;
  if (e.AutoRepeat)
    return true;
  TemporaryZoom_ = false;
  RequestMode(ZoomReturn_);
  return true;
}

bool TToolMachine::Feed(const TToolEvent &e) {
  TTool &t = *Current_;
  switch (e.Kind) {
  case tePress:
    if (SkipNextPress) {
      SkipNextPress = false;
      return true;
    }
    if (e.Button == tbRight && e.Held(tbLeft))
      return true;
    t.Press(*this, e);
    ShowStandardHint();
    return true;
  case teMove:
    t.Move(*this, e);
    ShowStandardHint();
    return true;
  case teRelease:
    t.Release(*this, e);
    ShowStandardHint();
    return true;
  case teDoubleClick:
    t.DoubleClick(*this, e);
    return true;
  case teKeyDown:
  case teKeyUp:
    if (t.Key(*this, e))
      return true;
    return e.Key == kKeySpace && SpaceBar(e);
  }
  return false;
}

void TToolMachine::Cancel() {
  Current_->Cancel(*this);
  ClearRubber();
}

void TToolMachine::ShowRubber(TRubberFigures figures) {
  if (figures == Rubber_)
    return;
  const std::optional<TRect> before = RubberBounds(Rubber_);
  Rubber_ = std::move(figures);
  const std::optional<TRect> after = RubberBounds(Rubber_);
  // Where the figures were and where they are now; two small rectangles rather than one that
  // spans the way between them.
  if (before)
    Host_.InvalidateOverlay(*before);
  if (after && after != before)
    Host_.InvalidateOverlay(*after);
}

bool TToolMachine::Confirm(const TBiText &question) {
  TRubberFigures shown = Rubber_;
  ClearRubber();
  const bool yes = Host_.Dialogs().Confirm(question);
  ShowRubber(std::move(shown));
  return yes;
}
