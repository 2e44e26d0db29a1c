#pragma once
// The tool of a mode whose own tool is not there: it shows the mode's pointer and goes back to
// the edit mode on a right-click, so the mode can be entered and left as the panel expects.

#include "editing/Tool.h"
#include "editing/ToolMachine.h"

class TModeTool : public TTool {
public:
  explicit TModeTool(TPointerShape pointer) : Pointer_(pointer) {}
  TPointerShape Pointer() const override { return Pointer_; }
  void Press(TToolMachine &m, const TToolEvent &e) override {
    if (e.Button == tbRight)
      m.RequestMode(tmStandard);
  }
  void DoubleClick(TToolMachine &, const TToolEvent &) override {}

private:
  TPointerShape Pointer_;
};
