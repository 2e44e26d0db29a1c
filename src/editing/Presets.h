#pragma once
// The preset lists of the pop-up menus (tracks, grids, pads, SMD pads) as the settings file keeps
// them.

#include <QList>
#include <QString>

// One preset entry: value key "T<n>" (absent for the caption-only sections) and caption "S<n>".
struct TPresetEntry {
  bool HasValue = false;
  int Value = 0;
  QString Caption;
};
using TPresetList = QList<TPresetEntry>;
