#pragma once
// The test mode: a left click on copper marks, by selecting it, everything that conducts
// together with the copper under the pointer (touching copper of the same layer, through-plated
// pad pairs, the ground plane of a side). A click on empty space, silkscreen or a keep-out area
// leaves nothing selected. A right click returns to the edit mode.

#include "editing/Tool.h"

class TTestTool : public TTool {
public:
  TPointerShape Pointer() const override { return psTest; }
  void Activate(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  void DoubleClick(TToolMachine &m, const TToolEvent &e) override { Press(m, e); }
};
