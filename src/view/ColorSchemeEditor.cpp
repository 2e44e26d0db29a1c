#include "view/ColorSchemeEditor.h"

#include <algorithm>

#include "files/ConfigPaths.h"

void TColorSchemeEditor::Begin(const TColorScheme &current, int index) {
  Saved_ = current;
  SavedIndex_ = index;
  Colors = current;
  Index = Edited = std::clamp(index, 0, 3);
  Modified = false;
}

void TColorSchemeEditor::SetSlot(int slot, const QColor &c) {
  if (!PanelsEnabled() || slot < 0 || slot >= kColorSlots)
    return;
  Colors.Slots[size_t(slot)] = ToWinColor(c);
  Preview_(Colors);
  Modified = true;
}

void TColorSchemeEditor::ChooseScheme(int index, const std::function<bool()> &saveChanges) {
  index = std::clamp(index, 0, 3);
  if (Modified && saveChanges && saveChanges())
    WriteSchemeFile(ConfigFile(SchemeFileName(Edited)), Colors);
  Modified = false;
  Schemes_.ReadUserSchemes();
  Colors = Schemes_.Schemes[size_t(index)];
  Preview_(Colors);
  Index = Edited = index;
}

void TColorSchemeEditor::Finish(bool ok, TColorScheme &current, int &index) {
  if (ok) {
    WriteSchemeFile(ConfigFile(SchemeFileName(Edited)), Colors);
    if (Edited >= 1 && Edited <= 3)
      Schemes_.Schemes[size_t(Edited)] = Colors;
    current = Colors;
    index = Index;
  } else {
    current = Saved_;
    index = SavedIndex_;
  }
  Preview_(current);
}
