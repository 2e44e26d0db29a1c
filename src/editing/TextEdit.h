#pragma once
// Editing a text's properties after a double-click: a stroke text is made anew from the text
// dialog's values in the place of the old one (one undo step); a legacy text takes its new text,
// height and angle in place (not recorded for undo).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editing/CreateParams.h"
#include "model/Board.h"

class TToolMachine;

// --- stroke texts ---

// The dialog values of a stroke text: its own text and attributes; the numbering settings stay
// those of `current`.
TTextParams TextParamsOf(const TObjekt &text, const TTextParams &current);

// Replaces the stroke text at `index` of the current board by a new text made from `params` at
// its anchor (with numbering on, `counter` is appended and advanced), on the old text's groups
// and layer, moved so that the lower-left corners of the old and the new bounding rectangles
// coincide. A new text without strokes is not kept: the edit then removes the text. One undo
// step. `changed` receives the rectangles to repaint. Returns false when `index` is no stroke
// text of the current board (nothing changed then).
bool EditStrokeText(TDocument &doc, size_t index, const TTextParams &params, int32_t clearance,
                    int32_t *counter, const std::function<TPoint(TPoint)> &snap,
                    std::vector<TRect> *changed = nullptr);

// --- legacy texts ---

// The extent (width, height) in board units of `text` in the legacy font (bold "Arial") whose
// character height is |fontHeight| board units.
using TLegacyTextMeasure = std::function<TPoint(const std::string &text, int32_t fontHeight)>;
// The measurement with the font the drawing area paints legacy texts with.
TPoint MeasureLegacyText(const std::string &text, int32_t fontHeight);

// The dialog values of a legacy text at `pixelsPerInch`; an angle other than 0, 90, 180 or 270
// leaves the dialog's angle as it is (-1).
TLegacyTextParams LegacyTextParamsOf(const TObjekt &text, double pixelsPerInch);

// Gives the legacy text the dialog's values: Dim3 = -rnd(ppi * h / 72) with h = rnd(height *
// 100), the text, the angle, and the opposite corner (Dim1, Dim2) from the extent of the text
// followed by one blank. Returns the old and the new rectangle to repaint.
std::vector<TRect> EditLegacyText(TObjekt &text, const TLegacyTextParams &params,
                                  double pixelsPerInch,
                                  const TLegacyTextMeasure &measure = MeasureLegacyText);

// --- the double-click ---

// Opens the property dialog of the object at `index` of the current board through the host's
// dialogs and applies what the user confirmed. Only texts have one: true when a dialog was shown
// (confirmed or cancelled), false for every other kind.
bool EditTextProperties(TToolMachine &m, size_t index);
