#pragma once
// The pad tools: the preview of the pad (in the current shape, outer and drill diameter) or of
// the SMD pad (a filled rectangle of the current width and height) follows the pointer; a click
// places one at the snapped point, with its twin on the other side while through-plating is on.

#include "editing/CreationTool.h"

// The preview figures of a pad of the shape (1..9) and radii at `centre`.
TRubberFigures PadPreview(TPoint centre, int32_t outerRadius, int32_t drillRadius, uint8_t shape,
                          uint32_t colour);

class TPadTool : public TCreationTool {
public:
  explicit TPadTool(bool smd) : Smd_(smd) {}
  void Activate(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;

private:
  void ShowPreview(TToolMachine &m, TPoint at);
  bool Smd_;
};
