#pragma once
// The creating operations of the tools: each makes one object with the tool panel's values
// (widths, diameters, pad shape, clearance) on the board's active layer and appends it at the
// end of the current board's list, so it is drawn on top. They take no undo snapshot and ask for
// no repaint: the tool that runs them holds the undo step and repaints the object's rectangle.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/ToolValues.h"
#include "model/Board.h"

// A track with no points yet, of the track width.
TObjekt &CreateTrack(TDocument &doc, const TToolState &tools);
// An area with no points yet, of the track width (its outline). With keep-out on, it is a
// keep-out area (Cutout) and lies on the copper layer of the active layer's side.
TObjekt &CreateZone(TDocument &doc, const TToolState &tools);
// The pad radius of a diameter of the tool panel.
int32_t PadRadius(int32_t diameter);
// A pad of the current shape and diameters; with through-plating on it gets its twin (see
// ThroughPlatePad), appended right after it.
TObjekt &CreatePad(TDocument &doc, const TToolState &tools, TPoint centre);
TObjekt &CreateSmdPad(TDocument &doc, const TToolState &tools, TPoint centre);
// A full, unfilled ring; its pad shape is the current one (without meaning for the ring).
TObjekt &CreateRing(TDocument &doc, const TToolState &tools, TPoint centre, int32_t outerRadius,
                    int32_t innerRadius);
// The ring the ring tool makes for a pointer offset (dx, dy) from the centre: its middle line
// runs at the larger coordinate distance d and its copper is the track width wide. None for
// d <= 5.
struct TRingSize {
  int32_t Outer = 0;
  int32_t Inner = 0;
};
std::optional<TRingSize> RingSizeForOffset(int32_t dx, int32_t dy, int32_t trackWidth);

// The n + 1 corners of the generated polygon around `centre` (the last repeats the first).
std::vector<TPoint> PolygonCorners(const TPolygonParams &params, TPoint centre);
// The generated polygon at `centre`: a filled area or a track of the line width.
TObjekt &CreatePolygon(TDocument &doc, const TToolState &tools, TPoint centre);

// A stroke text made from the text settings at `anchor` on `layer`: with numbering on, `counter`
// is appended to the text and advanced. The strokes' centre is snapped with `snap` before the
// text is turned and mirrored about it. None when the text gives no strokes (the counter then
// stays).
std::unique_ptr<TObjekt> MakeText(const TTextParams &params, uint8_t layer, int32_t clearance,
                                  TPoint anchor, int32_t *counter,
                                  const std::function<TPoint(TPoint)> &snap = {});
// The text's extent as estimated for keeping a text being placed on the board: (width, height)
// from the anchor, signed and turned with the rotation.
TPoint TextExtent(const TTextParams &params, const std::string &text);
// The text the settings give for the counter value (the number appended with numbering on).
std::string TextWithNumber(const TTextParams &params, int32_t counter);

// The twin of a pad on the other copper side: a copy of the pad at `index` appended right after
// it, on the other side's layer, without connections; both name each other as Partner. Nothing
// for a pad that has a partner already or an object that is no pad; returns whether one was made.
bool ThroughPlatePad(TObjektList &list, size_t index);
// Takes a pad's twin away: when the pad lies on the active layer's side the twin is deleted and
// its connections move to the pad, otherwise the pad is deleted and its connections move to the
// twin. Returns whether anything changed.
bool RemoveThroughPlating(TObjektList &list, size_t index, int activeLayer);
