#pragma once
// Mapping between board units (1/100 mm, y up) and view pixels, and the view state that drives
// it: zoom, scroll positions, the mirrored photoview of side 2. Widget-free so the rules can be
// tested and shared by the window, the CLI and the benchmarks.

#include <QString>
#include <QTransform>
#include <vector>

#include "model/Board.h"
#include "model/Types.h"

constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 1.0;
constexpr double kZoomStep = 1.4;
constexpr int32_t kCentreCap = 30000;

struct TViewTransform {
  double Zoom = 0.1;   // pixels per board unit
  int32_t ScrollX = 0; // pixels
  int32_t ScrollY = 0; // pixels
  int32_t BoardW = 16000;
  int32_t BoardH = 10000;
  bool Mirrored = false; // photoview of side 2: left and right exchanged

  // Effective pixels per board unit: the zoom quantised to 1/10000.
  double Scale() const;
  // Board point -> pixel relative to the view's client area (rounded).
  TPoint BoardToScreen(TPoint b) const;
  // Client pixel -> board point (rounded).
  TPoint ScreenToBoard(TPoint px) const;
  // Board units -> client pixels as a painter transform.
  QTransform Transform() const;
  // Width in board units of n pixels: rnd(n / Zoom).
  int32_t PixelsToUnits(double n) const;
  // Size of the virtual drawing surface: rnd(W * Zoom + 1) x rnd(H * Zoom + 1).
  int32_t VirtualWidth() const;
  int32_t VirtualHeight() const;
};

class QPainter;
// Sets the painter's world transform to the view mapping.
void ApplyViewTransform(QPainter &painter, const TViewTransform &t);

// Each coordinate becomes rnd(g * rnd(v / g)).
TPoint SnapToGrid(TPoint p, double grid);

// "  2.54 mm": the grid in mm with 8 significant digits, left-padded to at least 9 characters.
QString GridCaption(double grid);
// Grid menu items carry their value in nanometres (or in board units when small).
double GridFromTag(int64_t tag);

// Status-bar texts of the pointer position relative to the origin (y positive downward).
struct TPointerTexts {
  QString X, Y;
};
TPointerTexts PointerPositionTexts(TPoint p, TPoint origin, bool inch);

// What a scroll area offers its canvas: the viewport's size while no scroll bar is shown, and
// the room each bar takes from it when shown.
struct TScrollRoom {
  int32_t W = 0, H = 0;
  int32_t VerticalBarW = 0;   // width of the vertical bar, taken from W
  int32_t HorizontalBarH = 0; // height of the horizontal bar, taken from H
};

// Zoom, scrolling, view history and the board overview of one view, with the client size of
// the scroll area it lives in. Scroll positions are clamped to the virtual surface.
class TViewController {
public:
  TViewTransform T;
  int32_t ClientW = 800;
  int32_t ClientH = 600;

  int32_t MaxScrollX() const;
  int32_t MaxScrollY() const;
  void SetScroll(int32_t x, int32_t y);
  void SetClientSize(int32_t w, int32_t h);
  void SetBoardSize(int32_t w, int32_t h);

  // Keeps the board point at the centre of the client area in view.
  void SetZoom(double v);
  // x, d: board units, d measured downward from the top edge (-y).
  void CenterViewOn(int32_t x, int32_t d);
  // Fits the board into the scroll area's outer size.
  void ZoomBoard(int32_t outerW, int32_t outerH);
  // Fits an extent into the scroll area with a margin of 10 pixels on every side of what stays
  // visible, counting the scroll bars the fitted board will need, and centres it; false (nothing
  // changed) when it is under half a millimetre either way.
  bool ZoomExtent(TRect e, const TScrollRoom &room);
  // The same into an area of that size that shows no scroll bars.
  bool ZoomExtent(TRect e, int32_t areaW, int32_t areaH) {
    return ZoomExtent(e, TScrollRoom{areaW, areaH});
  }
  // Wheel: toward the user zooms out about the centre, away zooms in on the pointer.
  void Wheel(int delta, TPoint clientPos);

  void PushViewHistory(std::vector<TViewHistoryEntry> &history) const;
  bool ZoomPrevious(std::vector<TViewHistoryEntry> &history);

  // Photoview side change: the same part of the board stays in view.
  void SetMirrored(bool m);
  void MirrorScrollX();
};

// The board overview: the board in miniature (longer side 80 pixels) and the visible frame.
struct TOverview {
  double C = 1.0; // board units per overview pixel
  int32_t BoardW = 0, BoardH = 0;
  int32_t FrameLeft = 0, FrameTop = 0, FrameW = 0, FrameH = 0;
};
TOverview OverviewGeometry(const TViewController &v);
// Scroll positions for an overview frame dragged to (left, top), clamped into the panel.
void OverviewDragTo(TViewController &v, int32_t left, int32_t top);
