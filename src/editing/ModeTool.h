#pragma once
// The tool of a mode whose own tool is not there: it shows the mode's pointer and hint and goes
// back to the edit mode on a right-click, so the mode can be entered and left as the panel
// expects.

#include <utility>

#include "editing/Tool.h"
#include "editing/ToolMachine.h"

class TModeTool : public TTool {
public:
  explicit TModeTool(TPointerShape pointer, TBiText hint = {})
      : Pointer_(pointer), Hint_(std::move(hint)) {}
  TPointerShape Pointer() const override { return Pointer_; }
  void Activate(TToolMachine &m) override { ShowHint(m); }
  void Move(TToolMachine &m, const TToolEvent &) override { ShowHint(m); }
  void Press(TToolMachine &m, const TToolEvent &e) override {
    if (e.Button == tbRight)
      m.RequestMode(tmStandard);
  }
  void DoubleClick(TToolMachine &, const TToolEvent &) override {}

private:
  void ShowHint(TToolMachine &m) {
    if (!Hint_.Empty())
      m.Host().SetHint(Hint_);
  }
  TPointerShape Pointer_;
  TBiText Hint_;
};
