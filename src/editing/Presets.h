#pragma once
// The user's preset entries of the pop-up menus: track widths, grid values, pad diameter pairs
// and SMD sizes. A list holds only the user's own entries, in menu order; the window shows them
// before the fixed items of each menu. The rules here decide captions, the values read back from
// them, the sorted place of a new entry, the check marks and enabled items when a menu opens,
// and which entries the settings file gives and keeps. Widget-free: the window builds the menu
// items from the lists.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editing/ToolValues.h"

// One preset entry: value key "T<n>" (absent for the caption-only sections) and caption "S<n>".
struct TPresetEntry {
  bool HasValue = false;
  int Value = 0;
  QString Caption;
  friend bool operator==(const TPresetEntry &, const TPresetEntry &) = default;
};
using TPresetList = QList<TPresetEntry>;

// The four menus, in the order of the session's lists.
enum TPresetKind : uint8_t {
  pkTrack, // LinienPopup: value = track width in 1/100 mm, caption "0.8 mm"
  pkGrid,  // RasterPopup: value = grid in whole board units, caption "      0.50 mm"
  pkPad,   // LA_Popup: caption "1.8 x 0.6 mm" (outer diameter first), no value
  pkSmd,   // SMD_Popup: caption "0.90 x 1.80 mm" (width first), no value
};

// Settings file section of each kind and the key number of its first entry (the grid menu's
// user entries start at item index 8, after the seven fixed grids and their separator).
const char *PresetSection(TPresetKind kind);
int PresetFirstNumber(TPresetKind kind);

// Captions built from the fields' texts.
QString TrackPresetCaption(const QString &widthText);
QString PairPresetCaption(const QString &firstText, const QString &secondText);
QString GridPresetCaption(const QString &gridText); // six leading blanks

// The two numbers of a pad or SMD caption in 1/100 mm: the first is the caption's first 3
// characters when the fourth is a blank, else its first 4; the second starts two characters
// after the "x" and is 3 characters long when a blank follows them, else 4. An "&" is removed
// first. None when either cut-out text is no decimal number with a point.
std::optional<std::pair<int32_t, int32_t>> PairFromCaption(const QString &caption);

// Whether an entry stands for the current settings (its check mark): track width = the entry's
// value; pad pair: outer and drill diameters halved equal the pad radii; SMD: both sizes equal.
bool PresetMatches(TPresetKind kind, const TPresetEntry &entry, const TToolValues &tool);

// What a container menu (tracks, pads, SMD pads) shows when it opens.
struct TPresetMenuState {
  std::vector<bool> Checked;     // per entry
  bool AddEnabled = true;        // "Hinzufügen": no entry is checked
  bool RemoveEnabled = false;    // "Entfernen": an entry is checked
  bool SeparatorVisible = false; // there is at least one entry
};
TPresetMenuState PresetMenuState(TPresetKind kind, const TPresetList &list,
                                 const TToolValues &tool);

// Inserts a container entry before the first entry that sorts after it (track widths ascending;
// pairs by first, then second number ascending), or at the end. An entry equal to the current
// settings is never added twice: returns its index then, or the new entry's index.
int AddPreset(TPresetKind kind, TPresetList &list, const TPresetEntry &entry,
              const TToolValues &tool);
// Deletes the first entry that stands for the current settings; false when there is none.
bool RemovePreset(TPresetKind kind, TPresetList &list, const TToolValues &tool);

// The grid menu. Fixed grids: their tags in 1/10000 of a board unit and captions (with the
// leading blanks that indent them).
inline constexpr std::array<int, 7> kFixedGridTags = {79375,   158750,  317500, 635000,
                                                      1270000, 2540000, 5080000};
// The grid an item's tag stands for: tag / 10000 above 10000 (fixed grids), else the tag.
double GridOfTag(int64_t tag);

struct TGridMenuState {
  std::array<bool, 7> FixedChecked{};
  std::vector<bool> UserChecked;
  bool RemoveEnabled = false;        // "Akuelles Raster entfernen": a user entry is checked
  bool UserSeparatorVisible = false; // R_Trenner: there are user entries
};
TGridMenuState GridMenuState(const TPresetList &list, double grid);

// A grid value typed into the grid dialog (mm, its field's text for the caption): the entry
// with tag = mm × 100 rounded goes before the first entry with a larger tag, or at the end;
// when an entry with that tag exists already, nothing is added. Returns the index of the entry
// to choose as the current grid.
int AddGridPreset(TPresetList &list, double mm, const QString &text);
// Deletes the first user grid whose tag is the current grid rounded to whole units; the grid
// itself stays. False when there is none.
bool RemoveGridPreset(TPresetList &list, double grid);

// The entries a section of the settings file gives, from its keys as read in number order
// (`raw`). Value sections: a value of -1 ends the list, another negative value is skipped.
// Caption sections: an empty caption ends the list. Grid captions come back with their six
// leading blanks whatever blanks the file kept.
// The lists hold no other entries, so all of a list is written back at the close.
TPresetList LoadedPresets(TPresetKind kind, const TPresetList &raw);
