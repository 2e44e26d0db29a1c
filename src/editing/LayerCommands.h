#pragma once
// Commands that change the layers of objects or remove objects of the current board: putting
// the selection on the other board side, setting it to one layer, and deleting everything that
// lies outside the board. Like the other edit commands they take no undo snapshot and send no
// repaint notice; the caller opens the undo step, drops it when nothing changed, repaints the
// result's area and refreshes the UI state.
//
// Availability: the side change and set to layer need at least one selected object
// (TUiState::AnySelected); deleting outside needs only a current board (TUiState::HasBoard).

#include "editing/EditResult.h"

// Every selected object moves to the same kind of layer on the other side (1 <-> 3, 2 <-> 4); a
// text's strokes go with it. The two pads of a through-plated pair are both selected, so they
// exchange their layers.
TEditResult ChangeSideOfSelection(TDocument &doc);

// Every selected object goes to the layer (1..4: K1, B1, K2, B2); the second pad of a
// through-plated pair (the one whose partner stands earlier in the list) goes to the same kind
// of layer on the other side, so the pair stays on opposite sides. Other layer numbers change
// nothing.
TEditResult SetSelectionToLayer(TDocument &doc, int layer);

// Deletes every object of the current board, selected or not, whose bounding rectangle has no
// area in common with the board (x 0..width, y -height..0): one that only touches the edge goes,
// one that lies partly on the board stays. Pads leave the connection lists of their peers, and
// no remaining object keeps a reference to a deleted one.
TEditResult DeleteOutsideBoard(TDocument &doc);
