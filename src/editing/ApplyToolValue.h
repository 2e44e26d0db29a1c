#pragma once
// The tool panel's fields and the selection: the fields take over the values the selected objects
// share, and a value the user types or spins into a field is given to the selected objects of the
// field's kind. One stretch of typing in a field (from entering it to leaving it) is one undo
// step. Widget-free: the window shows the returned values and repaints the returned rectangles.

#include <optional>
#include <utility>
#include <vector>

#include "editing/ToolValues.h"
#include "model/Board.h"

// The tool settings a field stands for.
enum TToolSetting : uint8_t {
  tsTrackWidth,  // tracks, areas, lines: Dim3; rings: copper width around the middle radius
  tsOuterRadius, // pads: Dim1
  tsDrillRadius, // pads: Dim2
  tsSmdWidth,    // SMD pads: Dim1
  tsSmdHeight,   // SMD pads: Dim2
};

// Gives every selected object of the setting's kinds the tool value (pads keep their drill within
// their outer radius); objects that have it already stay as they are. Returns the rectangles to
// repaint, before and after each change; empty when nothing changed.
std::vector<TRect> ApplyToolValue(TDocument &doc, const TToolState &tools, TToolSetting which);

// What the fields take over from the selection. A quantity the selected objects share is shown;
// one with mixed values is left as the field shows it; one with no object of its kind selected
// shows the current tool value.
struct TAdoptedValues {
  std::vector<std::pair<TToolField, int32_t>> Fields; // field, value in 1/100 mm
  // The shape all selected pads share, with the through-plating of the last of them.
  std::optional<uint8_t> PadShape;
  bool ThroughPlated = false;
  std::optional<int32_t> Clearance; // shared by all selected objects
};
TAdoptedValues AdoptSelectionValues(const TDocument &doc, const TToolState &tools);

// A field now shows `mm` (its change handler). `typed`: the field has the input focus, so the
// value is remembered for an empty selection. `editInProgress` is set when the user enters a
// field; the first change of the selection after that is one undo step and clears it, so the
// rest of the stretch of typing belongs to the same step.
struct TFieldChange {
  std::optional<TToolField> Coupled; // the other diameter field, to show `mm` too
  std::vector<TRect> Changed;        // board rectangles to repaint
  bool UndoStepTaken = false;        // a new undo step was stored
};
TFieldChange ToolFieldChanged(TDocument &doc, TToolState &tools, bool &editInProgress,
                              TToolField field, double mm, bool typed);
