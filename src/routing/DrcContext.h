#pragma once
// What the parts of the design-rule check share: the board, the rules, every object's copper
// shape and net.

#include <vector>

#include "routing/CopperShape.h"
#include "routing/DesignRules.h"

struct TDrcContext {
  const TObjektList &List;
  const TBoardSettings &Settings;
  const TDesignRules &Rules;
  int Threads = 1;
  std::vector<TCopperShape> Shapes; // CopperShapeOf of every object
  std::vector<int> Nets;            // CopperNets
};

// Measured values this close below the limit still pass: the chords of arcs and the floating
// point arithmetic stay far within it.
constexpr double kDrcTolerance = 0.05;

// The checks of the ground planes that are on (clearance to the plane, slivers, islands).
void CheckGroundPlanes(const TDrcContext &ctx, std::vector<TViolation> &out);
