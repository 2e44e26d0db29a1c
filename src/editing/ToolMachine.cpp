#include "editing/ToolMachine.h"

TToolMachine::TToolMachine(TDocument &doc, TToolHost &host) : Doc_(doc), Host_(host) {}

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
  Mode_ = mode;
  Current_ = Tools_[mode] ? Tools_[mode].get() : &Standard_;
  Current_->Activate(*this);
  // Activating may have changed the mode again (a dialog the user cancelled).
  if (Mode_ != mode)
    return;
  Host_.SetPointer(Current_->Pointer());
  if (ModeChanged)
    ModeChanged(Mode_);
}

bool TToolMachine::Feed(const TToolEvent &e) {
  TTool &t = *Current_;
  switch (e.Kind) {
  case tePress:
    t.Press(*this, e);
    return true;
  case teMove:
    t.Move(*this, e);
    return true;
  case teRelease:
    t.Release(*this, e);
    return true;
  case teDoubleClick:
    t.DoubleClick(*this, e);
    return true;
  case teKeyDown:
  case teKeyUp:
    return t.Key(*this, e);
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
