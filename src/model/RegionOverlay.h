#pragma once
// The union of many contours (the positive fill of them all) computed from their crossings,
// without the clipping library: for many parts spread over a board, each meeting a few others.
//
// Every contour is cut where it crosses another; a piece between two crossings belongs to the
// union's boundary when the others leave it uncovered. The pieces are linked at the crossings
// they meet. Ties (a vertex on another contour's edge, edges along the same line) are decided as
// if every contour were moved by its own infinitesimal amount, so every decision agrees with one
// configuration without ties and the pieces always close into loops. The work is shared out on
// the program's threads; the result does not depend on their number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Region.h"

struct TOverlayContour {
  const TPoint *Points = nullptr;
  uint32_t Count = 0;
};

// The union's contours: outer contours counter-clockwise, holes clockwise (y up). Nothing when
// the method does not fit the input: contours crowding together (more than maxPairs pairs whose
// outlines' boxes meet, or many sharing the cells of a grid: parts piled up, long figures lying
// across each other), coordinates beyond +-2^29, a contour running along itself or several
// crossings at one point of an edge; the caller unites such input otherwise.
std::optional<std::vector<TRegion::TContour>>
OverlayUnion(const std::vector<TOverlayContour> &contours, size_t maxPairs);
