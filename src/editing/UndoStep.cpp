#include "editing/UndoStep.h"

#include <utility>

TUndoStep::~TUndoStep() {
  if (Taken_ && !Changed_)
    DropLastSnapshot(Doc_, std::move(Displaced_));
}

void TUndoStep::Snapshot() {
  if (Taken_)
    return;
  Taken_ = true;
  Displaced_ = TakeSnapshot(Doc_);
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
