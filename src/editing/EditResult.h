#pragma once
// What an edit command of the selection hands back to the window: whether it changed the board
// (when it did not, the caller drops the undo step it opened) and the board rectangle to
// repaint. The commands take no snapshot and send no repaint notice themselves.

#include "model/Board.h"

struct TEditResult {
  bool Changed = false;
  TRect Area{}; // board units; empty when nothing needs repainting
};

// The current board's object list, or null when there is no current board.
TObjektList *CurrentObjects(TDocument &doc);
const TObjektList *CurrentObjects(const TDocument &doc);

// Bounding rectangles of the selected objects united with those of the pads the selected pads
// are connected to, so that the rubberband connections are covered too.
TRect SelectionArea(const TObjektList &list);
