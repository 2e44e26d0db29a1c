#pragma once
// The dialog of a new grid value for the grid menu. Made once and kept, so it shows the value
// of its last use.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class TLaySpinEdit;

class TRasterDlg : public QDialog {
  Q_OBJECT
public:
  explicit TRasterDlg(QWidget *parent = nullptr);

  QGroupBox *GroupBox1;
  TLaySpinEdit *SE_Raster; // 0.01 .. 99.9 mm, two decimals
  QLabel *Label1;
  QPushButton *OKBtn, *CancelBtn;

  double ValueMm() const;
  // The field's value as the field writes it ("0.50"), for the menu entry's caption.
  QString ValueText() const;
};
