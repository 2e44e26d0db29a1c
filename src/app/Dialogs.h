#pragma once
// The shell's own dialogs: board properties, automatic saving, default directories, project
// info and the about box (also shown borderless as the start-up title window).

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// Board properties: size in whole millimetres (1..300) and the board name.
class TL_Groesse : public QDialog {
  Q_OBJECT
public:
  explicit TL_Groesse(QWidget *parent = nullptr);
  QLineEdit *E_Breite, *E_Hoehe, *E_Name;
  // Checks both sizes; shows the range message and returns false when one is not a whole number
  // from 1 to 300. On success stores them in WidthMm / HeightMm and accepts.
  bool TryAccept();
  int WidthMm = 0, HeightMm = 0;
  static bool ParseSize(const QString &text, int &mm);
};

class TAutoSaveDlg : public QDialog {
  Q_OBJECT
public:
  explicit TAutoSaveDlg(QWidget *parent = nullptr);
  QCheckBox *CB_AutoSave;
  QLabel *L_Text, *L_Zyklus;
  QSpinBox *SE_Minuten;
  void SetState(bool on, int intervalMs);
  int IntervalMs() const;
  bool On() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void UpdateEnabled();
};

class TVerzeichnisDlg : public QDialog {
  Q_OBJECT
public:
  explicit TVerzeichnisDlg(QWidget *parent = nullptr);
  QLineEdit *E_Dir[4]; // layout, Gerber, graphic, scanned copy
  // Folder browser used by the "..." buttons; replaceable for tests.
  QString Browse(int index);
};

class TProjektInfoDlg : public QDialog {
  Q_OBJECT
public:
  explicit TProjektInfoDlg(QWidget *parent = nullptr);
  QLineEdit *E_Titel, *E_Autor, *E_Firma;
  QPlainTextEdit *M_Kommentar;
  static constexpr qsizetype kMaxComment = 1900;
  // Characters of the comment as stored: a line break counts twice (carriage return, line feed).
  static qsizetype StoredCommentLength(const QString &text);
};

// About box; splash = true gives the borderless title window of the start.
class TInfoDlg : public QDialog {
  Q_OBJECT
public:
  TInfoDlg(QWidget *parent, bool splash);
};

// The button row of the export dialogs, at the end of `layout`: "Create export file..." (the
// default button, accepts) and "Close" (rejects), named OKBtn and CancelBtn.
void AddExportButtons(QDialog &dialog, QBoxLayout &layout, QPushButton *&okBtn,
                      QPushButton *&cancelBtn);
