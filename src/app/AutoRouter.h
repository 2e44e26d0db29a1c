#pragma once
// The autorouter's tool window: the width of the track to lay and the clearance to keep, and
// the status line of the router. It floats over the main window while the autoroute mode is
// current; closing it ends the mode.

#include <QWidget>

#include "editing/AutorouteTool.h"

class QLabel;
class TLaySpinEdit;

class TAutoRouter : public QWidget, public TAutorouteWindow {
  Q_OBJECT
public:
  explicit TAutoRouter(QWidget *mainWindow);

  TLaySpinEdit *SE_AutoWidth;
  TLaySpinEdit *SE_AutoAbstand;
  QLabel *P_AutoInfo;

  // Shown over the main window, centred on it the first time.
  void ShowOverMainWindow();

  // TAutorouteWindow
  double WidthMm() const override;
  double DistanceMm() const override;
  void ShowStatus(const TBiText &text) override;

signals:
  // The user closed the window.
  void Closed();

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  bool Placed_ = false;
};
