#pragma once
// "Eigenschaften der Vorlage": the scanned copy of each board side — bitmap file, show flag,
// resolution, offset from the board's top-left corner and the colour of a two-colour bitmap.

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TBoardView;

class TVorlageDlg : public QDialog {
  Q_OBJECT
public:
  TVorlageDlg(TBoardView &view, QWidget *parent);
  // Shows the page of the side (1 or 2) with the current board's settings; modal.
  int Execute(int side);
  // Loads a file for a side (the "load" button after its file dialog).
  bool LoadFile(int side, const QString &path);
  void RemoveFile(int side);

  QTabWidget *Pages = nullptr;
  std::array<QPushButton *, 2> B_Suchen{}, B_Entfernen{}, P_Farbe{};
  std::array<QCheckBox *, 2> CB_Vorlage{};
  std::array<QSpinBox *, 2> SE_DPI{}, SE_XOffset{}, SE_YOffset{};
  std::array<QLabel *, 2> L_Datei{};
  QPushButton *OKBtn = nullptr;
  QString LastGoodFile;
  QString LastFolder;

signals:
  void Changed(int side);

private:
  void ShowSettings();
  void TakeSettings(int side);
  TBoardView &View_;
  bool Updating_ = false;
};
