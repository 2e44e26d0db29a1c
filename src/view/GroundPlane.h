#pragma once
// The ground-plane switches of the two sides.

#include "model/Board.h"

// Switch of the side the layer belongs to (1, 2: side 1; 3, 4: side 2).
bool GroundPlaneOn(const TBoardSettings &s, int layer);
void SetGroundPlane(TBoardSettings &s, int layer, bool on);
