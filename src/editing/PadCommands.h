#pragma once
// The pad-shape menu, the through-plating switch and the arc of rings as widget-free commands on
// the current board's selection. Each is one user action: the caller holds the undo step (taken
// only when a selected object changes), these return the board rectangles to repaint.

#include <vector>

#include "editing/ToolValues.h"
#include "model/Board.h"

// A shape entry of the pad-shape menu (1..9; other values are ignored): the shape of new pads
// and of every selected pad.
std::vector<TRect> SetPadShape(TDocument &doc, TToolState &tools, int shape);
// The through-plating switch: new pads get a twin on the other side from now on (or not), and
// every selected pad is brought into line: with the switch on one without twin gets one, with it
// off one with a twin loses it (the pad on the active layer's side stays and takes over the
// connections).
std::vector<TRect> SetThroughPlating(TDocument &doc, TToolState &tools, bool on);
// The picture of the pad button and of a shape entry: image 0..8 for shapes 1..9, 9..17 for the
// same shapes through-plated.
int PadShapeImage(int shape, bool throughPlated);

// The arc of the selected rings (the last in list order wins); the design values without one.
TArcParams SelectedArc(const TDocument &doc);
// Gives every selected ring the arc; returns the rectangles to repaint (before and after).
std::vector<TRect> ApplyArc(TDocument &doc, const TArcParams &arc);
