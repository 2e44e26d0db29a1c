#pragma once
// Which object lies under a board point: the search order by layers, the preference of the
// nodes of selected objects, of pads over other copper, and keep-out areas yielding to anything
// found below them.

#include <array>
#include <cstdint>
#include <vector>

#include "model/Board.h"

struct THitContext {
  int ActiveLayer = 3;
  std::array<uint8_t, 4> LayerVisible{1, 1, 1, 1};
  double Zoom = 0.1; // pixels per board unit: tolerances of two pixels and of the node handles
};

THitContext HitContextOf(const TDocument &doc);

// A keep-out area: an area (okZone) with its Cutout flag set. Never copper.
inline bool IsKeepOut(const TObjekt &o) { return o.Typ == okZone && o.Cutout != 0; }

// Index of the object under the board point p in the list, or -1. With copperOnly only the
// copper layers 1 and 3 are searched. bounds, when given, holds ObjektBounds of every object
// (callers that already have them save the work).
int HitTest(const TObjektList &list, TPoint p, bool copperOnly, const THitContext &ctx,
            const std::vector<TRect> *bounds = nullptr);
int HitTest(const TDocument &doc, TPoint p, bool copperOnly);

// The connect mode's candidate under the pointer: a pad or SMD pad on a copper layer, or -1.
int ConnectablePadAt(const TDocument &doc, TPoint p);
