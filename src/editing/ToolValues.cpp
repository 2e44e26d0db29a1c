#include "editing/ToolValues.h"

#include <cmath>

int32_t *ToolFieldValue(TToolValues &v, TToolField field) {
  switch (field) {
  case tfTrackWidth:
    return &v.TrackWidth;
  case tfOuterDiameter:
    return &v.OuterDiameter;
  case tfDrillDiameter:
    return &v.DrillDiameter;
  case tfSmdWidth:
    return &v.SmdWidth;
  case tfSmdHeight:
    return &v.SmdHeight;
  case tfClearance:
    break;
  }
  return nullptr;
}

std::optional<TToolField> ChangeToolField(TToolState &s, TToolField field, double mm, bool typed) {
  const int32_t hundredths = int32_t(std::nearbyint(mm * 100.0));
  if (field == tfClearance) {
    s.CurrentClearance = hundredths;
    return std::nullopt;
  }
  *ToolFieldValue(s.Tool, field) = hundredths;
  std::optional<TToolField> coupled;
  // Diameters are kept in 1/100 mm here; the pad radii are half of them.
  if ((field == tfOuterDiameter || field == tfDrillDiameter) &&
      s.Tool.DrillDiameter > s.Tool.OuterDiameter) {
    coupled = field == tfOuterDiameter ? tfDrillDiameter : tfOuterDiameter;
    *ToolFieldValue(s.Tool, *coupled) = hundredths;
  }
  if (typed) {
    switch (field) {
    case tfTrackWidth:
      s.Remembered.TrackWidth = s.Tool.TrackWidth;
      break;
    case tfOuterDiameter:
    case tfDrillDiameter:
      s.Remembered.OuterDiameter = s.Tool.OuterDiameter;
      s.Remembered.DrillDiameter = s.Tool.DrillDiameter;
      break;
    case tfSmdWidth:
    case tfSmdHeight:
      s.Remembered.SmdWidth = s.Tool.SmdWidth;
      s.Remembered.SmdHeight = s.Tool.SmdHeight;
      break;
    case tfClearance:
      break;
    }
  }
  return coupled;
}

std::vector<std::pair<TToolField, int32_t>> RememberedFieldValues(const TToolState &s) {
  std::vector<std::pair<TToolField, int32_t>> out;
  TToolValues tool = s.Tool, remembered = s.Remembered;
  for (TToolField f : {tfTrackWidth, tfOuterDiameter, tfDrillDiameter, tfSmdWidth, tfSmdHeight})
    if (*ToolFieldValue(tool, f) != *ToolFieldValue(remembered, f))
      out.emplace_back(f, *ToolFieldValue(remembered, f));
  return out;
}
