#pragma once
// The fabrication data dialog: which fab's file names, X2 attributes, whether the solder masks
// and silkscreens go in, and the mask openings' enlargement. The main window fills it from the
// settings and stores what the user chose.

#include <QDialog>

#include "app/Settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

class TFabDlg : public QDialog {
  Q_OBJECT
public:
  explicit TFabDlg(QWidget *parent = nullptr);
  QComboBox *CB_Preset;
  QCheckBox *CB_X2, *CB_Masken, *CB_Bestueckung;
  QDoubleSpinBox *SE_LAOffset, *SE_SMDOffset; // mm, 0.01 .. 9.99
  QPushButton *OKBtn, *CancelBtn;

  void SetChoices(const TFabChoices &c);
  TFabChoices Choices() const;
};
