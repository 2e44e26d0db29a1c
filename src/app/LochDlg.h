#pragma once
// The drill export dialog: the side the board is drilled from (x mirrored from side 2), the unit
// and the number format of the coordinates. Made once and kept, so it remembers its settings.

#include <QDialog>

#include "output/Drill.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TLochDlg : public QDialog {
  Q_OBJECT
public:
  explicit TLochDlg(QWidget *parent = nullptr);

  QLabel *Label1;
  QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
  QRadioButton *RB_Best, *RB_Kupfer, *RB_MM, *RB_Zoll, *RB_32, *RB_33;
  QCheckBox *CB_LeadingZero;
  QPushButton *Button1, *Button2;

  TDrillOptions Options() const;
};
