#pragma once
// The design-rule check: foreign copper too close together, tracks too thin, pad rings too thin,
// drills too small, copper too close to the board edge and, with a side's ground plane on, plane
// copper narrower than the minimum width and plane islands joined to nothing.
//
// Distances are measured between the copper the board makes (CopperShape.h). "Foreign" follows
// the connectivity test: objects of one net never violate clearance between themselves, and
// rubberband connections join nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "model/BiText.h"
#include "model/Board.h"

enum TViolationKind : uint8_t {
  vkClearance = 1,  // foreign copper closer than the clearance (0: they overlap)
  vkHole,           // copper closer than the clearance to a foreign drill hole of the other side
  vkWidth,          // a track, line, text stroke or ring thinner than the minimum width
  vkRing,           // pad ring (outer radius - drill radius) thinner than the minimum
  vkDrill,          // drill diameter below the minimum
  vkEdge,           // copper closer than the minimum to the board edge (0: beyond it)
  vkPlaneClearance, // the ground plane closer to an object than the minimum clearance
  vkPlaneSliver,    // ground plane copper narrower than the minimum width
  vkPlaneIsland,    // a piece of the ground plane joined to no object
};

struct TDesignRules {
  // Clearance between foreign copper; negative: the larger Clearance of the two objects.
  int32_t MinClearance = -1;
  int32_t MinWidth = 15;     // tracks, lines, text strokes, rings; plane slivers
  int32_t MinRing = 15;      // outer radius - drill radius of a pad with copper around its hole
  int32_t MinDrill = 30;     // drill diameter
  int32_t EdgeDistance = 25; // copper (the ground plane excepted) to the board edge
  bool PlaneChecks = true;   // slivers and islands of a ground plane that is on
  int Threads = 0;           // 0: one per processor the process may run on
};

struct TViolation {
  TViolationKind Kind = vkClearance;
  uint8_t Layer = 0;   // copper layer 1 or 3
  int32_t A = -1;      // list index of the object
  int32_t B = -1;      // list index of the second object, -1 when there is none
  double Measured = 0; // board units
  double Required = 0; // board units
  TPoint Position;     // where it is, board units
};

// The check over one board's objects with its header values (size, ground-plane switches).
// Violations come sorted by kind, then by object indices.
std::vector<TViolation> CheckDesignRules(const TObjektList &list, const TBoardSettings &settings,
                                         const TDesignRules &rules = {});
// The current board of a document.
std::vector<TViolation> CheckDesignRules(const TDocument &doc, const TDesignRules &rules = {});

// Name of the kind for listings and JSON ("clearance", "hole", "width", ...).
const char *ViolationKindName(TViolationKind kind);
// One line describing the violation in both languages, with millimetres.
TBiText DescribeViolation(const TViolation &v);

// Processors this process may run on (the affinity mask where the system has one).
int AvailableThreads();
