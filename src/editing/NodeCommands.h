#pragma once
// The commands of the node menu: they act on one node of a track or area of the current board,
// the one under the right-click that opened the menu. Like the other edit commands they take no
// undo snapshot and send no repaint notice; the caller opens the undo step, drops it when
// nothing changed and repaints the result's area. A node that does not (or no longer) exist
// changes nothing.

#include <cstdint>

#include "editing/EditResult.h"

// A node of an object of the current board's list.
struct TNodeRef {
  int32_t Object = -1; // index in the current board's object list
  int32_t Node = -1;   // index in the object's Points
  friend bool operator==(const TNodeRef &, const TNodeRef &) = default;
};

// The node exists and belongs to a track or area: the node menu's commands may act on it.
bool NodeCommandsAvailable(const TDocument &doc, TNodeRef node);
// "Remove node": the object keeps at least two nodes afterwards (it has more than two).
bool RemoveNodeAvailable(const TDocument &doc, TNodeRef node);
// "Split track": a track and an inner node (neither the first nor the last).
bool SplitTrackAvailable(const TDocument &doc, TNodeRef node);

// Deletes the node (only where RemoveNodeAvailable).
TEditResult RemoveNode(TDocument &doc, TNodeRef node);
// Inserts a new node before node k, at index k: the midpoint of nodes k - 1 and k (integer
// division), or for k = 0 node 0 moved 2.54 mm left and up; rounded to the grid.
TEditResult InsertNode(TDocument &doc, TNodeRef node);
// Rounds the node to the grid.
TEditResult SnapNodeToGrid(TDocument &doc, TNodeRef node);
// Splits a track at an inner node k (only where SplitTrackAvailable): the track keeps nodes
// 0..k; a new track of its width and layer, with the given clearance, appended to the list,
// runs from the old last node back to node k. Both share the point of node k.
TEditResult SplitTrack(TDocument &doc, TNodeRef node, int32_t clearance);
