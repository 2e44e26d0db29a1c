#pragma once
// The design-rule check of the current board as a list beside the window: it stays open while
// the user works, is filled anew on request, and choosing a violation selects its objects and
// zooms the view to them.

#include <QDialog>
#include <vector>

#include "routing/DesignRules.h"

class QLabel;
class QListWidget;
class QPushButton;
class TForm1;

class TDrcDlg : public QDialog {
  Q_OBJECT
public:
  explicit TDrcDlg(TForm1 &form);

  // Runs the check over the current board and fills the list.
  void Check();
  // Selects the objects of the violation in `row` and zooms to them. When the board has changed
  // since the check (another board, objects added or removed) the list is filled anew first, and
  // nothing is chosen: the row may now stand for another violation.
  void Choose(int row);
  const std::vector<TViolation> &Violations() const { return Found_; }

  QListWidget *LB_Verletzungen;
  QLabel *L_Anzahl;
  QPushButton *B_Pruefen, *B_Schliessen;

private:
  bool Stale() const;
  TForm1 &Form_;
  std::vector<TViolation> Found_;
  const TPlatine *Board_ = nullptr; // the board the list belongs to
  size_t Objects_ = 0;              // its object count when checked
};
