#pragma once
// Photoview options: which side is shown (side 2 mirrored, as seen from below), silkscreen and
// the far side shining through. A small tool window that stays on top while photoview is on.

#include <QDialog>

class QCheckBox;
class QRadioButton;

class TRealAnsichtDlg : public QDialog {
  Q_OBJECT
public:
  explicit TRealAnsichtDlg(QWidget *parent);
  QRadioButton *RB_K1 = nullptr;
  QRadioButton *RB_K2 = nullptr;
  QCheckBox *CB_Bestueckung = nullptr;
  QCheckBox *CB_XRay = nullptr;
  int Side() const;

signals:
  void OptionsChanged();
  void ClosedByUser(); // the window's own close button

protected:
  void closeEvent(QCloseEvent *e) override;
};
