#pragma once
// Values of the tool panel's fields in 1/100 mm. They belong to the editor, not to a board: a
// board switch keeps them.

#include <cstdint>

struct TToolValues {
  int32_t TrackWidth = 80;
  int32_t DrillDiameter = 60;
  int32_t OuterDiameter = 180;
  int32_t SmdWidth = 90;
  int32_t SmdHeight = 180;
  friend bool operator==(const TToolValues &, const TToolValues &) = default;
};
