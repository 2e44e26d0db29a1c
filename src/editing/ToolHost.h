#pragma once
// What a tool asks of the drawing area and the window, as an interface: the view widget
// implements it in the editor, the tests with a recording stub. Rectangles and points are in
// board units; the host maps them to pixels.

#include <cstddef>
#include <cstdint>

#include "editing/CreateParams.h"
#include "editing/ToolMode.h"
#include "model/BiText.h"
#include "model/Outline.h"
#include "model/Types.h"

class TAutorouteWindow;

// What the measuring tool measures: from the start to the pointer (board units, unsnapped), and
// the pointer in pixels of the drawing area, which the measuring panel follows.
struct TMeasurement {
  TPoint From, To;
  TPoint Screen;
  friend bool operator==(const TMeasurement &, const TMeasurement &) = default;
};

enum TPointerShape : uint8_t {
  psArrow, // the resting pointer
  psCross, // placing or drawing
  psMove,  // over something that can be dragged
  psHand,  // over a node or handle
  psZoom,
  psNode,      // over a node of a selected track or area, or a handle of a selected ring
  psRing,      // the ring tool
  psTest,      // the connectivity test
  psConnect,   // drawing rubberband connections
  psAutoroute, // the autorouter
};

// The pop-up menus of the drawing area.
enum TPopupKind : uint8_t {
  pkObjects, // the commands on the selection
  pkNode,    // the commands on the node under the pointer (the editor session's node context)
};

// Questions a tool puts to the user. The editor shows them as message boxes or dialogs; the
// tests answer them from a script.
class TToolDialogs {
public:
  virtual ~TToolDialogs() = default;
  // A yes/no question (OK/Cancel); true: go on.
  virtual bool Confirm(const TBiText &question) = 0;
  // The creation tools' dialogs: each shows `params`, and on OK stores what the user confirmed
  // there and returns true; false: cancelled (params unchanged). Without dialogs: cancelled.
  virtual bool PolygonDialog(TPolygonParams & /*params*/) { return false; }
  virtual bool TextDialog(TTextParams & /*params*/) { return false; }
  virtual bool ArcDialog(TArcParams & /*params*/) { return false; }
  // The dialog of a legacy text ("Texteingabe"), the same way.
  virtual bool LegacyTextDialog(TLegacyTextParams & /*params*/) { return false; }
  // A text whose characters give no strokes cannot be placed: the warning.
  virtual void TextNotGenerated() {}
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
  // The shape last set (the edit mode's hint tells a node under the pointer by it).
  virtual TPointerShape PointerShown() const { return psArrow; }
  // The status-bar hint of the current step ("click the next corner ...").
  virtual void SetHint(const TBiText &hint) = 0;
  virtual TToolDialogs &Dialogs() = 0;
  // Opens the pop-up menu at the pixel of the drawing area; returns at once (the menu's
  // commands run later, on the event loop).
  virtual void ShowPopup(TPopupKind kind, TPoint screen) = 0;
  // Selects the mode as its tool button would (the window's buttons follow); the machine's
  // SetMode runs through it.
  virtual void SelectMode(TToolMode mode) = 0;
  // The property dialog of the object (index in the current board's list); false when there is
  // none for it.
  virtual bool ShowProperties(size_t object) = 0;
  // The screen's pixels per inch: legacy texts keep their height in screen pixels.
  virtual double PixelsPerInch() const { return 96.0; }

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

  // The view tools.
  // Zooms by `factor` keeping the view's centre where it is; the previous view goes to the view
  // history.
  virtual void ZoomInPlace(double /*factor*/) {}
  // The measuring panel shows the measurement next to its pointer; nullptr hides it.
  virtual void ShowMeasurement(const TMeasurement * /*measurement*/) {}
};
