#pragma once
// The polygon tool: entered through the polygon dialog (a cancel returns to the standard mode);
// the preview of the regular polygon follows the pointer and every click places one, as a track
// of the line width or as a filled area, centred on the snapped point.

#include "editing/CreationTool.h"

class TPolygonTool : public TCreationTool {
public:
  void Activate(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
};
