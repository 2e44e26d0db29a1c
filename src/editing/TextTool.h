#pragma once
// The text tool: entered through the text dialog, it shows the text to be placed at the pointer
// (kept inside the board by the text's estimated extent) and places one text per click, each as
// one undo step. With numbering the texts get running numbers and the placement goes on; without
// it the dialog opens again after each text. A right-click ends the placement.

#include <memory>

#include "editing/CreationTool.h"

class TTextTool : public TCreationTool {
public:
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &) override { Template_.reset(); }
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;

  // The text shown at the pointer (its anchor at TemplateAnchor); none outside a placement.
  const TObjekt *Template() const { return Template_.get(); }
  static constexpr TPoint TemplateAnchor{0, 100};

private:
  // Asks for the text settings and makes the template; false (and the standard mode) when the
  // user cancels or the text gives no strokes.
  bool Ask(TToolMachine &m);
  bool MakeTemplate(TToolMachine &m);
  // The pointer kept inside the board by the extent of the text.
  TPoint Clamped(TToolMachine &m, TPoint p) const;
  void ShowPreview(TToolMachine &m, TPoint at);
  std::unique_ptr<TObjekt> Template_;
};
