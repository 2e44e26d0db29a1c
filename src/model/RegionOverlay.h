#pragma once
// The union of many clean regions computed from the crossings of their contours.
//
// Every contour of every region is cut where it crosses a contour of another region; a piece
// between two crossings belongs to the union's boundary when no other region covers it. The
// pieces are linked at the crossings they meet. Ties (a vertex on another region's edge, edges
// along the same line) are decided as if every region were moved by its own infinitesimal
// amount, so every decision agrees with one configuration without ties and the pieces always
// close into loops.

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
// the method does not fit the input: more than maxPairs pairs of contours of different regions
// whose boxes meet (parts piled up), coordinates beyond +-2^29, or two regions meeting along a
// common edge from opposite sides; the caller unites such inputs otherwise.
std::optional<std::vector<TRegion::TContour>>
OverlayUnion(const std::vector<TOverlayContour> &contours, size_t maxPairs);
