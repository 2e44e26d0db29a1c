#pragma once
// Quick answers about two regions before asking the polygon library: boxes apart means no
// shared area; a vertex of one lying strictly inside the other means shared area.

#include "model/Region.h"

// Is p strictly inside the region (not on any edge)? Nonzero winding over all contours.
bool StrictlyInside(const TRegion &r, TPoint p);

// Do the two regions share area (their intersection is not empty)?
bool RegionsShareArea(const TRegion &a, const TRegion &b);
