#pragma once
// The ring tool: a press fixes the centre, dragging sizes the ring by the larger coordinate
// distance of the pointer (the preview is the ring's middle circle drawn with the track width),
// and the release creates a full ring whose copper is the track width wide. A drag of 5 units or
// less creates nothing.

#include "editing/CreationTool.h"

class TRingTool : public TCreationTool {
public:
  // The ring mode has a pointer of its own: the cross.
  TPointerShape Pointer() const override { return psCross; }
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &) override { Dragging_ = false; }
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  void Release(TToolMachine &m, const TToolEvent &e) override;

private:
  bool Dragging_ = false;
  TPoint Centre_;
};
