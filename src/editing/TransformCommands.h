#pragma once
// Commands that move the selected objects of the current board: the quarter turn, the two
// mirrors, aligning to an edge or centre of the selection, snapping to the grid and nudging with
// the arrow keys. Each works on the selection as it is, takes no undo snapshot and sends no
// repaint notice: the caller opens one undo step around it, drops the step when the result says
// nothing changed, and repaints the result's area.
//
// Availability: every command here needs at least one selected object (TUiState::AnySelected),
// except the align commands, which need what grouping needs (TUiState::CanGroup): selected
// objects that do not all share one outermost group, and more than one of them besides the first
// selected grouped object.

#include "editing/EditResult.h"

// Centre of the selection's outline boxes, brought onto the grid: the turning point of rotate
// and the mirror axes. Integer division, so the centre of an odd width lies toward the left and
// the top.
TPoint SelectionCentre(const TDocument &doc);

// Quarter turn clockwise on the screen about the selection centre.
TEditResult RotateSelection(TDocument &doc);
// Left <-> right about the vertical line through the selection centre.
TEditResult MirrorSelectionH(TDocument &doc);
// Up <-> down about the horizontal line through the selection centre.
TEditResult MirrorSelectionV(TDocument &doc);

// The entries of the align menu; the values are the menu entries' tags.
enum TAlignEdge : int {
  aeTop = 1,     // top edges (the larger y) on the selection's top edge
  aeBottom = 2,  // bottom edges on the selection's bottom edge
  aeLeft = 3,    // left edges on the selection's left edge
  aeRight = 4,   // right edges on the selection's right edge
  aeCentreH = 5, // horizontal centres on the selection's horizontal centre
  aeCentreV = 6, // vertical centres on the selection's vertical centre
};
// Every ungrouped selected object, and every outermost group of selected objects as one rigid
// unit, is moved so that its outline box lines up with the selection's box.
TEditResult AlignSelection(TDocument &doc, TAlignEdge edge);

// Brings the selection onto the board's grid: a group moves rigidly by the offset that puts its
// first pad (or SMD pad) on the grid; an ungrouped line has both ends rounded, a pad, ring or
// SMD pad its centre; tracks, areas, legacy texts and texts move so that their first point,
// position or anchor lies on the grid.
TEditResult SnapSelectionToGrid(TDocument &doc);

enum TNudgeDirection : uint8_t { ndLeft, ndRight, ndUp, ndDown };
// Moves the selection by one step: one unit (0.01 mm) when fine (CTRL held), else the grid value
// rounded to whole units. Up is toward larger y. No clamp to the board.
TEditResult NudgeSelection(TDocument &doc, TNudgeDirection direction, bool fine);
