#pragma once
// The Gerber export dialog: the layer to export (copper, silkscreen or solder mask of a side)
// with the layer colours beside the buttons, the options of copper and silkscreen layers and
// those of the solder mask. Made once and kept, so it remembers its settings between exports.

#include <QDialog>
#include <array>

#include "output/GerberExport.h"
#include "view/ColorScheme.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TLaySpinEdit;

class TGerberDlg : public QDialog {
  Q_OBJECT
public:
  explicit TGerberDlg(QWidget *parent = nullptr);

  QGroupBox *GroupBox1, *GroupBox2, *GB_Loetstop;
  QRadioButton *K1, *B1, *LStop1, *K2, *B2, *LStop2;
  QFrame *P_K1, *P_B1, *P_K2, *P_B2;
  QCheckBox *Spiegeln, *Umriss, *BohrungenFrei, *Koernen;
  QLabel *L_Offset, *Label3;
  QCheckBox *CB_Loetaugen, *CB_SMDPads, *Invertieren;
  TLaySpinEdit *SE_LAOffset, *SE_SMDOffset;
  QPushButton *OKBtn, *CancelBtn;

  // The four swatches in the layer colours of the scheme.
  void SetLayerColors(const TColorScheme &scheme);
  // A layer button clicked: its usual mirroring and outline, and the option groups of its kind.
  void LayerClick(TGerberLayer layer);
  // Layer mode (copper and silkscreen: hole punching) or mask mode (the solder-mask group).
  void EnableOptions(bool maskMode);
  TGerberLayer Layer() const;
  // The settings for the export, the layer names in the interface language.
  TGerberOptions Options() const;

private:
  std::array<QRadioButton *, 6> LayerButtons() const;
  void BohrungenFreiClick();
};
