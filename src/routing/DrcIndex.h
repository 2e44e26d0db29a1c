#pragma once
// The spatial index the design-rule check queries: the grid over bounding boxes that the
// connectivity test uses, under the check's own name so that a move of the index touches one
// line here.

#include "model/SpatialIndex.h"

using TDrcIndex = TSpatialIndex;
