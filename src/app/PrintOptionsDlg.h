#pragma once
// The three small dialogs of the print dialog: the mask and drill-plan options, the copies side
// by side ("Kacheln") and the printer calibration.

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TMySpinEdit;
struct TPrintSettings;

// "Optionen": mask openings for pads and SMD pads with their enlargement, drill-plan text
// height. Shows the settings; Store writes them back (values x 100, rounded).
class TPrintOptionsDlg : public QDialog {
  Q_OBJECT
public:
  TPrintOptionsDlg(const TPrintSettings &s, QWidget *parent);
  void Store(TPrintSettings &s) const;

  QCheckBox *CB_Loetaugen = nullptr, *CB_SMDPads = nullptr;
  QDoubleSpinBox *SE_LABreite = nullptr, *SE_SMDBreite = nullptr, *SE_Texthoehe = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
};

// "Tile": number of copies across and down (1 .. 20) and their distance (0 .. 50 mm).
class TKachel_Dlg : public QDialog {
  Q_OBJECT
public:
  explicit TKachel_Dlg(QWidget *parent);
  void Load(const TPrintSettings &s);
  void Store(TPrintSettings &s) const;

  QSpinBox *KachelX = nullptr, *KachelY = nullptr;
  TMySpinEdit *Abstand = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
};

// "Printer calibration": horizontal and vertical correction factors, each within 0.8 .. 1.2.
// OK with a factor outside the range (or no number) shows the message and keeps the dialog open.
class TKorrekturDlg : public QDialog {
  Q_OBJECT
public:
  explicit TKorrekturDlg(QWidget *parent);
  // Shows the factors with five decimals.
  void Load(double corrX, double corrY);
  // The factors the edits hold; false when either is no number within 0.8 .. 1.2.
  bool Factors(double &corrX, double &corrY) const;
  void done(int result) override;

  QLineEdit *HKorrektur = nullptr, *VKorrektur = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
};
