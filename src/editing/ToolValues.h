#pragma once
// Values of the tool panel's fields in 1/100 mm and the rules that tie the fields together.
// They belong to the editor, not to a board: a board switch keeps them.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editing/CreateParams.h"

struct TToolValues {
  int32_t TrackWidth = 80;
  int32_t DrillDiameter = 60;
  int32_t OuterDiameter = 180;
  int32_t SmdWidth = 90;
  int32_t SmdHeight = 180;
  friend bool operator==(const TToolValues &, const TToolValues &) = default;
};

// The fields of the tool panel (SE_Breite, SE_Aussen, SE_Innen, SE_SMDPad_X, SE_SMDPad_Y,
// SE_FreistanzOffset).
enum TToolField : uint8_t {
  tfTrackWidth,
  tfOuterDiameter,
  tfDrillDiameter,
  tfSmdWidth,
  tfSmdHeight,
  tfClearance,
};

// The values the tools use, the values the user typed last (the fields show them again when the
// selection becomes empty) and the clearance of the clearance field.
struct TToolState {
  TToolValues Tool;
  TToolValues Remembered;
  int32_t CurrentClearance = 40;
  // Settings of the creation tools.
  uint8_t PadShape = 1;        // 1..9, the pad shapes of new pads and rings
  bool ThroughPlating = false; // new pads get a twin on the other copper side
  bool KeepOut = false;        // new areas become keep-out areas of the ground plane
  uint8_t BendMode = bmOrthoThenDiagonal;
  int32_t TextCounter = 0; // the number the next numbered text gets
  TPolygonParams Polygon;
  TTextParams Text;
  friend bool operator==(const TToolState &, const TToolState &) = default;
};

// The value a field stands for (tfClearance: none).
int32_t *ToolFieldValue(TToolValues &values, TToolField field);

// A field now shows `mm`. `typed`: the field has the input focus, so the user typed or spun the
// value and it is remembered (both diameters together, both SMD sides together). A drill larger
// than the outer diameter pulls the other diameter to the same value: the field to show `mm` as
// well is returned then.
std::optional<TToolField> ChangeToolField(TToolState &state, TToolField field, double mm,
                                          bool typed);

// With nothing selected the fields show the remembered values again: each field whose tool value
// differs from its remembered one, with the value to show (1/100 mm).
std::vector<std::pair<TToolField, int32_t>> RememberedFieldValues(const TToolState &state);
