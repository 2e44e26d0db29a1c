#pragma once
// The drawing area as the host of the tool machine: translates the canvas's mouse and key
// events into tool events, paints the machine's rubber figures on the canvas overlay and carries
// out what the tools ask (snap, zoom, auto-scroll, repaints, pointer shape, hint, questions).

#include <QCursor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "app/BoardView.h"
#include "app/MeasurePanel.h"
#include "app/TxtDlg.h"
#include "editing/ToolMachine.h"

class QMouseEvent;

class TViewToolHost : public QObject, public TToolHost, public TToolDialogs {
  Q_OBJECT
public:
  // Lives as long as the view (its parent); hints go to `hintLabel` when given.
  TViewToolHost(TBoardView &view, QLabel *hintLabel);
  ~TViewToolHost() override;

  TToolMachine Machine;
  // The window selects a mode as its tool button does; unset, the machine switches alone.
  std::function<void(TToolMode)> ModeSelector;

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
  TPointerShape PointerShown() const override { return Shown_; }
  void SetHint(const TBiText &hint) override;
  TToolDialogs &Dialogs() override { return *this; }
  void ShowPopup(TPopupKind kind, TPoint screen) override;
  void SelectMode(TToolMode mode) override;
  // The texts' property dialogs (TextEdit).
  bool ShowProperties(size_t object) override;
  double PixelsPerInch() const override;
  // TToolDialogs
  bool Confirm(const TBiText &question) override;
  // The creation tools' dialogs (CreateDialogs), run over the window.
  bool PolygonDialog(TPolygonParams &params) override;
  bool TextDialog(TTextParams &params) override;
  bool ArcDialog(TArcParams &params) override;
  // "Texteingabe", made on first use and kept for the run, so it keeps its values.
  bool LegacyTextDialog(TLegacyTextParams &params) override;
  TTXT_Dlg *LegacyTextDlg() const { return TxtDlg_; }
  void TextNotGenerated() override;

protected:
  // Keys pressed in the drawing area go to the tool first; those it does not use go on.
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void CanvasMove(QMouseEvent *e);
  // While the pointer stays at the edge with the button held, the view goes on scrolling: the
  // pointer is fed again where it is, over the part of the board that came into view.
  void RepeatAutoScroll();
  TBoardView &View_;
  QPointer<TBoardCanvas> Canvas_; // may outlive the host
  QPointer<QLabel> HintLabel_;
  QTimer ScrollTimer_;
  QPoint LastViewportPos_; // the pointer in the scroll area's viewport at the last move
  uint8_t LastButtons_ = 0;
  uint8_t LastModifiers_ = 0;
  std::array<std::optional<QCursor>, psAutoroute + 1> Cursors_;
  TPointerShape Shown_ = psArrow;
  QPointer<TTXT_Dlg> TxtDlg_;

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

public:
  // The view tools: zooming about the view's centre, the measuring panel (made on first use,
  // a child of the scroll area's viewport).
  void ZoomInPlace(double factor) override;
  void ShowMeasurement(const TMeasurement *measurement) override;
  TMeasurePanel *MeasurePanel() const { return MeasurePanel_; }

private:
  QPointer<TMeasurePanel> MeasurePanel_;
};
