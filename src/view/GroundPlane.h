#pragma once
// The ground-plane switches of the active side and the clearance field's change rule.

#include <functional>

#include "model/Board.h"

// Switch of the side the layer belongs to (1, 2: side 1; 3, 4: side 2).
bool GroundPlaneOn(const TBoardSettings &s, int layer);
void SetGroundPlane(TBoardSettings &s, int layer, bool on);

// The clearance field changed: every selected object (and a text's strokes) gets the clearance.
// The first change after the field got the focus takes one undo snapshot, and only when
// something is selected; `first` is cleared then. `invalidate` is called with an object's index
// before and after its change. Returns whether any object changed.
bool ApplyClearanceToSelection(TDocument &doc, int32_t clearance, bool &first,
                               const std::function<void(size_t)> &invalidate);
