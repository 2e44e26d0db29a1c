#pragma once
// The editing rules of the colour dialog, free of widgets: the dialog's own copy of the colours,
// the scheme being edited, the "modified" flag, previews, saving to the scheme files, OK and
// Cancel.

#include <array>
#include <functional>

#include "view/ColorScheme.h"

class TColorSchemeEditor {
public:
  // preview: the main window shows these colours at once (patterns rebuilt, view repainted).
  TColorSchemeEditor(TSchemeTable &schemes, std::function<void(const TColorScheme &)> preview)
      : Schemes_(schemes), Preview_(std::move(preview)) {}

  // Opening the dialog with the current colours and the scheme list's index.
  void Begin(const TColorScheme &current, int index);
  // Only the user schemes 1..3 can be changed.
  bool PanelsEnabled() const { return Index >= 1 && Index <= 3; }
  // A picked colour for one slot: previewed at once, marks the scheme modified.
  void SetSlot(int slot, const QColor &c);
  // Another scheme chosen in the list; `saveChanges` answers the save question (asked only
  // when modified).
  void ChooseScheme(int index, const std::function<bool()> &saveChanges);
  // OK writes the edited scheme's file and keeps the colours; Cancel restores what was current
  // at Begin. Either way the result is previewed.
  void Finish(bool ok, TColorScheme &current, int &index);

  TColorScheme Colors; // the dialog's colours
  int Index = 0;       // the list's index
  int Edited = 0;      // the scheme being edited
  bool Modified = false;

private:
  TSchemeTable &Schemes_;
  std::function<void(const TColorScheme &)> Preview_;
  TColorScheme Saved_;
  int SavedIndex_ = 0;
};
