#pragma once
// One undo step per user action. The action creates a step, announces its change before making
// it, and the step ends with the action: a step whose change turned out to be none is taken back,
// so undo never meets an empty step and the document's modified flag and redo stack stay as they
// were. Model and routing operations never snapshot themselves; the step is their one owner.
//
//   TUndoStep step(Doc);
//   step.Run([&] { return DeleteSelected(Doc); }); // snapshot, change, kept only if it changed
//
//   TUndoStep step(Doc);
//   step.Take();                                    // a change follows for certain
//   BuildGroup(Doc);

#include <functional>

#include "model/Common.h"

class TUndoStep {
public:
  explicit TUndoStep(TDocument &doc) : Doc_(doc) {}
  TUndoStep(const TUndoStep &) = delete;
  TUndoStep &operator=(const TUndoStep &) = delete;
  ~TUndoStep();

  // Before a change that certainly follows: the first call of the step takes the snapshot.
  void Take();
  // One change that may turn out to be none: `change` returns whether it changed the board. The
  // snapshot is taken before it (once per step); the step is kept when any change of it reported
  // a change or was announced by Take.
  bool Run(const std::function<bool()> &change);

  bool Taken() const { return Taken_; }
  bool Changed() const { return Changed_; }

private:
  void Snapshot();
  TDocument &Doc_;
  const TPlatine *Board_ = nullptr; // current when the snapshot was taken
  bool Taken_ = false;
  bool Changed_ = false;
};
