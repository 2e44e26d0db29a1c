#pragma once
// The drawing area as the host of the tool machine: translates the canvas's mouse and key
// events into tool events, paints the machine's rubber figures on the canvas overlay and carries
// out what the tools ask (snap, zoom, auto-scroll, repaints, pointer shape, hint, questions).

#include <QLabel>
#include <QObject>
#include <QPointer>

#include "app/BoardView.h"
#include "editing/ToolMachine.h"

class QMouseEvent;

class TViewToolHost : public QObject, public TToolHost, public TToolDialogs {
  Q_OBJECT
public:
  // Lives as long as the view (its parent); hints go to `hintLabel` when given.
  TViewToolHost(TBoardView &view, QLabel *hintLabel);
  ~TViewToolHost() override;

  TToolMachine Machine;

  // A mouse event of the canvas as a tool event.
  TToolEvent PointerEvent(TToolEventKind kind, const QMouseEvent &e) const;

  // TToolHost
  TPoint SnapToGrid(TPoint board) const override;
  double Zoom() const override;
  void ZoomBy(double factor, TPoint centre) override;
  void ZoomToRect(const TRect &board) override;
  bool AutoScroll(TPoint screen) override;
  void Invalidate(const TRect &board) override;
  void InvalidateOverlay(const TRect &board) override;
  void SetPointer(TPointerShape shape) override;
  void SetHint(const TBiText &hint) override;
  TToolDialogs &Dialogs() override { return *this; }
  // TToolDialogs
  bool Confirm(const TBiText &question) override;

protected:
  // Keys pressed in the drawing area go to the tool first; those it does not use go on.
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  TBoardView &View_;
  QPointer<TBoardCanvas> Canvas_; // may outlive the host
  QPointer<QLabel> HintLabel_;

public:
  // The electrical modes: the drawing area's pixel mapping, painting during a long operation,
  // the hourglass, the autorouter's tool window (set by the main window).
  TAutorouteWindow *Autorouter = nullptr;
  TCanvasMap ScreenMap() const override;
  void PaintNow() override;
  void SetBusy(bool busy) override;
  TAutorouteWindow *AutorouteWindow() override { return Autorouter; }

private:
  int Busy_ = 0;
};
