#pragma once
// The drawing area of the main window and everything that shows the current board: the canvas
// inside the scroll area (virtually W*zoom+1 x H*zoom+1 pixels; only its visible part is ever
// painted, into a viewport-sized cache), both rulers, the origin marker, the pointer position,
// the board overview, photoview, the scanned copies and the colour scheme. Zoom and scroll
// rules live in TViewController (view library); the widgets only forward events.

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "model/Board.h"
#include "view/BoardPainter.h"
#include "view/Rulers.h"
#include "view/ViewTransform.h"

class QScrollArea;
class QToolButton;
class TBoardView;

// PaintBox1: the board at the current zoom.
class TBoardCanvas : public QWidget {
  Q_OBJECT
public:
  explicit TBoardCanvas(TBoardView &view);
  // Repaints a widget rectangle from the cached board image with the overlay on top, without
  // repainting the board (rubber figures).
  void UpdateOverlay(const QRect &r);
  // Repaints the board in the widget region (empty: everything), the overlay on top. A region
  // asked for both ways is repainted with the board.
  void UpdateBoard(const QRegion &r = QRegion());
  // Rubber figures and previews painted over the board (editing sets it).
  std::function<void(QPainter &)> Overlay;
  QPoint LastContextPos; // where the last right-button press happened (widget pixels)

signals:
  void MouseDown(QMouseEvent *e);
  void MouseMove(QMouseEvent *e);
  void MouseUp(QMouseEvent *e);
  void DoubleClick(QMouseEvent *e);

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;

private:
  TBoardView &View_;
  QImage Cache_;
  QRect CacheRect_; // widget rectangle the cache holds
  QRegion OverlayOnly_;
  QRegion BoardDirty_; // board repaints asked for since the last paint
  QRegion Pending_;    // asked for while painting was suspended
  QTimer PendingTimer_;
};

// HScalePaintBox / VScalePaintbox.
class TRulerWidget : public QWidget {
public:
  TRulerWidget(TBoardView &view, bool horizontal);
  int Marker = -1; // hair line position in ruler pixels, -1 hidden

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  TBoardView &View_;
  bool Horizontal_;
};

// SH_Platine with the frame SH_Zoom.
class TOverviewWidget : public QWidget {
public:
  explicit TOverviewWidget(TBoardView &view);

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

private:
  QRect FrameRect() const;
  int PanelLeft() const;
  TBoardView &View_;
  QPoint Press_;
  QPoint PressFrame_;
  bool Pressed_ = false;
  bool Dragged_ = false;
};

// Listens to the document for repaint notices: changed rectangles, everything, layers.
class TBoardView : public QObject, public TDocumentListener {
  Q_OBJECT
public:
  TBoardView(TDocument &doc, QScrollArea *scroll, QObject *parent);
  ~TBoardView() override;

  TDocument &Doc;
  QScrollArea *Scroll;
  TBoardCanvas *Canvas = nullptr;
  TRulerWidget *HScalePaintBox = nullptr;
  TRulerWidget *VScalePaintbox = nullptr;
  QToolButton *SB_Einheit = nullptr;
  QWidget *K0_Shape = nullptr;
  TOverviewWidget *Overview = nullptr;
  QLabel *L_XPos = nullptr;
  QLabel *L_YPos = nullptr;

  TViewController V;
  TBoardPainter Painter;
  TSchemeTable Schemes;
  int SchemeIndex = 0;
  int Language = 0;

  bool GridVisible = true;
  int GridSubdivision = 4;
  bool InchUnit = false;
  bool Photoview = false;
  int PhotoSide = 1;
  bool PhotoSilk = true;
  bool PhotoXRay = true;
  std::array<TScannedCopy, 2> Copies;
  std::array<QString, 2> CopyLoaded; // file each copy image came from

  // Painting.
  TBoardPaintSettings PaintSettings() const;
  QTransform CanvasTransform() const; // board -> canvas widget pixels
  void RedrawView();
  void InvalidateObject(size_t index);
  void InvalidateBoardRect(const TRect &r);
  int BoardPaintCount() const { return BoardPaints_; } // paints that drew board content
  void SetColors(const TColorScheme &s);
  const TColorScheme &Colors() const { return Painter.Colors; }

  // View state <-> document: V.T owns zoom and scroll; Doc.Cur and the scroll bars follow it.
  void SyncFromDocument(); // zoom, scroll and size from Doc.Cur (board switch, file read)
  void ApplyView();        // canvas size and scroll bars from V, written back to Doc.Cur
  void SetZoom(double v);
  void CenterViewOn(int32_t x, int32_t d);
  void ZoomBoard();
  void ZoomObjects();
  void ZoomSelection();
  // The room the scroll area offers the canvas, for fitting an extent.
  TScrollRoom ScrollRoom() const;
  void ZoomPrevious();
  void PushViewHistory();
  void Wheel(int delta, QPoint viewportPos);
  void SetGrid(double g);
  void SetMirrored(bool m);

  TPoint BoardToScreen(TPoint b) const { return V.T.BoardToScreen(b); }
  // Canvas pixel -> board point, snapped to the grid when asked.
  TPoint ScreenToBoard(QPoint canvasPos, bool snap) const;

  void RepaintRulers();
  void ShowPointerPosition(TPoint p);
  void PlaceOriginMarker();
  void SetOrigin(TPoint p);
  void UpdateBoardOverview();
  void SetOverviewShown(bool on);
  void SetInchUnit(bool inch);
  int HorizontalRulerOffset() const;
  int VerticalRulerOffset() const;

  // Scanned copies of the current board: (re)loads the files named in Doc.Cur.
  void ReloadScannedCopies(bool report);
  // Loads one side's bitmap; on failure shows the message and keeps the last good file.
  bool LoadScannedCopy(int side, const QString &path, QWidget *messageParent);

  // The layout picture (SVG and PNG) on the system clipboard; Copy passes selectionOnly.
  void CopyPicture(bool selectionOnly);

  std::function<void()> BeforeViewChange; // erase rubber figures (editing sets it)
  // The object the current tool is still building (editing sets it): painted unfinished.
  std::function<const TObjekt *()> UnfinishedObject;
  std::function<void()> UiStateChanged; // history changed: refresh menus

signals:
  void ViewMoved(); // zoom or scroll changed

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;
  // TDocumentListener
  void AreaChanged(const TRect &boardRect) override { InvalidateBoardRect(boardRect); }
  void ViewChanged() override { RedrawView(); }
  void LayersChanged() override { RedrawView(); }

private:
  friend class TBoardCanvas;
  void OnScrolled();
  void StoreViewState(); // V.T's zoom and scroll into Doc.Cur
  bool Applying_ = false;
  int BoardPaints_ = 0;
  // The scroll area's viewport as it was at construction: the event filter compares against it
  // so that events arriving while the scroll area is being destroyed never call into it.
  QWidget *Viewport_ = nullptr;
};
