#pragma once
// What a tool asks of the drawing area and the window, as an interface: the view widget
// implements it in the editor, the tests with a recording stub. Rectangles and points are in
// board units; the host maps them to pixels.

#include <cstdint>

#include "model/BiText.h"
#include "model/Outline.h"
#include "model/Types.h"

class TAutorouteWindow;

enum TPointerShape : uint8_t {
  psArrow, // the resting pointer
  psCross, // placing or drawing
  psMove,  // over something that can be dragged
  psHand,  // over a node or handle
  psZoom,
};

// Questions a tool puts to the user. The editor shows them as message boxes or dialogs; the
// tests answer them from a script.
class TToolDialogs {
public:
  virtual ~TToolDialogs() = default;
  // A yes/no question (OK/Cancel); true: go on.
  virtual bool Confirm(const TBiText &question) = 0;
};

class TToolHost {
public:
  virtual ~TToolHost() = default;
  // The board point on the board's snap grid.
  virtual TPoint SnapToGrid(TPoint board) const = 0;
  // Pixels per board unit: for tolerances given in pixels.
  virtual double Zoom() const = 0;
  // Zooms by `factor` keeping `centre` in view; the previous view goes to the view history.
  virtual void ZoomBy(double factor, TPoint centre) = 0;
  // Fits the rectangle into the view; the previous view goes to the view history.
  virtual void ZoomToRect(const TRect &board) = 0;
  // With the pointer (pixels of the drawing area) at or past the edge of the visible part:
  // scrolls one step toward it; true when the view moved.
  virtual bool AutoScroll(TPoint screen) = 0;
  // The board picture changed in the rectangle (objects created, moved, deleted).
  virtual void Invalidate(const TRect &board) = 0;
  // Only the rubber figures changed in the rectangle: repaint it from the cached picture.
  virtual void InvalidateOverlay(const TRect &board) = 0;
  virtual void SetPointer(TPointerShape shape) = 0;
  // The status-bar hint of the current step ("click the next corner ...").
  virtual void SetHint(const TBiText &hint) = 0;
  virtual TToolDialogs &Dialogs() = 0;

  // The electrical modes (connections, test, autorouter).
  // Board units to pixels of the drawing area, the pixels of TToolEvent::Screen.
  virtual TCanvasMap ScreenMap() const { return TCanvasMap{Zoom(), 0.0, 0.0, true}; }
  // Paints what is waiting to be painted at once, while a long operation keeps the event loop
  // from doing it (the autorouter's search window).
  virtual void PaintNow() {}
  // The hourglass pointer while an operation runs.
  virtual void SetBusy(bool /*busy*/) {}
  // The autorouter's tool window with its parameters and status line; none without a window.
  virtual TAutorouteWindow *AutorouteWindow() { return nullptr; }
};
