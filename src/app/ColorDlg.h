#pragma once
// "Farben definieren": edits the user colour schemes. The built-in scheme can be chosen but not
// changed; every picked colour is previewed in the view at once.

#include <QDialog>
#include <array>
#include <functional>

#include "view/ColorScheme.h"
#include "view/ColorSchemeEditor.h"

class QComboBox;
class QLabel;
class QPushButton;

class TColor_Dlg : public QDialog {
  Q_OBJECT
public:
  // preview: the main window shows the given colours at once (hatches rebuilt, view repainted).
  TColor_Dlg(TSchemeTable &schemes, std::function<void(const TColorScheme &)> preview,
             QWidget *parent);

  // The whole "Farben definieren" sequence; current and index are updated (or restored).
  void Run(TColorScheme &current, int &index);

  QComboBox *CB_Farben = nullptr;
  std::array<QPushButton *, 7> Panels{}; // BK, Raster, K1, B1, K2, B2, Luftlinie
  std::array<QLabel *, 7> Labels{};
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;
  TColorSchemeEditor Editor; // the dialog's colours and its rules

  // A panel was clicked: the colour picker (tests replace it).
  std::function<bool(QColor &)> PickColor;
  // The save question when changing schemes with changes (tests replace it).
  std::function<bool()> AskSave;

  void ClickPanel(int panel);
  void ChooseScheme(int index);

private:
  void ShowColors();
  void TakePanels();
  void EnablePanels();
};

// Slot of each panel.
constexpr std::array<int, 7> kColorPanelSlots = {0, 1, 2, 3, 4, 5, 7};
