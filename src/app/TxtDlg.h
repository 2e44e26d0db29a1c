#pragma once
// "Texteingabe": the text, height and angle of a legacy text. Made once and kept, so its values
// (the numbering controls among them) stay from one use to the next.

#include <QDialog>

#include "editing/CreateParams.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TMySpinEdit;

class TTXT_Dlg : public QDialog {
  Q_OBJECT
public:
  explicit TTXT_Dlg(QWidget *parent = nullptr);
  // Shows the values; an angle of -1 leaves the angle buttons as they are.
  void Set(const TLegacyTextParams &p);
  TLegacyTextParams Get() const;

  QLineEdit *Edit1;
  TMySpinEdit *SE_Hoehe;
  QRadioButton *RB_0, *RB_90, *RB_180, *RB_270;
  QCheckBox *CB_WillsteZahl;
  QSpinBox *SE_Start;

protected:
  void showEvent(QShowEvent *e) override;
};
