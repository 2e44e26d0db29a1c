#pragma once
// Nets of a board's copper for the design-rule check, by the touch rule, the through-plated pad
// pairs and the ground planes of the connectivity test, evaluated on several threads. Equal to
// the partition the test's flood makes when partner references are mutual.

#include <vector>

#include "model/Objekt.h"
#include "routing/CopperShape.h"

// Is the object copper that conducts (on copper layer 1 or 3, not a keep-out area)?
bool IsConductor(const TObjekt &o);

// Net number of every object (the smallest list index of its net); -1 for objects that are no
// conductor. shapes holds CopperShapeOf of every object; they spare the touch rule's region
// tests for pairs whose copper lies clearly apart.
std::vector<int> CopperNets(const TObjektList &list, bool groundPlane1, bool groundPlane2,
                            const std::vector<TCopperShape> &shapes, int threads);
