#include "editing/UndoStep.h"

TUndoStep::~TUndoStep() {
  if (Taken_ && !Changed_ && Board_ == Doc_.Current())
    DropLastSnapshot(Doc_);
}

void TUndoStep::Snapshot() {
  if (Taken_)
    return;
  Taken_ = true;
  Board_ = Doc_.Current();
  TakeSnapshot(Doc_);
}

void TUndoStep::Take() {
  Snapshot();
  Changed_ = true;
}

bool TUndoStep::Run(const std::function<bool()> &change) {
  Snapshot();
  const bool changed = change();
  Changed_ = Changed_ || changed;
  return changed;
}
