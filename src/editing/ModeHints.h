#pragma once
// The status hints of the modes whose tools have no hint of their own: the edit mode by its
// state and pointer, and the view tools (zoom, measuring).

#include "editing/StandardTool.h"
#include "editing/ToolHost.h"
#include "model/BiText.h"

// The edit mode: over a node (its pointer shown) or dragging one, drawing the selection
// rectangle, or resting.
const TBiText &StandardHint(TStandardTool::TState state, TPointerShape shown);
// The zoom tool: resting, or while its frame is drawn.
const TBiText &ZoomHint(bool busy);
const TBiText &MeasureHint();
