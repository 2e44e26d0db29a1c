#pragma once
// The dialogs of the creation tools: the polygon generator, the text properties and the arc of
// rings. Each shows a parameter set and, on OK, gives back what the user confirmed.

#include <QDialog>

#include "editing/CreateParams.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TMySpinEdit;

// "Vieleck generieren".
class TVielEckDlg : public QDialog {
  Q_OBJECT
public:
  explicit TVielEckDlg(QWidget *parent = nullptr);
  void Set(const TPolygonParams &p);
  TPolygonParams Get() const;
  TMySpinEdit *SE_Ecken, *SE_Radius, *SE_Linienbreite, *SE_WinkelOffset;
  QCheckBox *CB_Gefuellt;
};

// "Texteigenschaften".
class TLinienText_Dlg : public QDialog {
  Q_OBJECT
public:
  explicit TLinienText_Dlg(QWidget *parent = nullptr);
  void Set(const TTextParams &p);
  TTextParams Get() const;
  QLineEdit *E_Text;
  TMySpinEdit *SE_Hoehe;
  QRadioButton *RB_Duenn, *RB_Normal, *RB_Dick;
  QRadioButton *RB_Stil_Eng, *RB_Stil_Normal, *RB_Stil_Weit;
  QRadioButton *RB_0, *RB_90, *RB_180, *RB_270;
  QCheckBox *CB_Horz, *CB_Vert, *CB_WillsteZahl;
  QSpinBox *SE_Start;

protected:
  void showEvent(QShowEvent *e) override;
};

// "Kreisbogen".
class TBogenDlg : public QDialog {
  Q_OBJECT
public:
  explicit TBogenDlg(QWidget *parent = nullptr);
  void Set(const TArcParams &p);
  TArcParams Get() const;
  QSpinBox *SE_StartWinkel, *SE_StopWinkel;
  QCheckBox *CB_Fuellung;
  QLabel *L_Fuellung;
};
