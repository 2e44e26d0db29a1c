#include "app/BoardView.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "app/MsgBox.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "view/Picture.h"

namespace {
const QColor kOutside(128, 128, 128); // scroll area beyond the board
} // namespace

// --- canvas -----------------------------------------------------------------------------------

TBoardCanvas::TBoardCanvas(TBoardView &view) : View_(view) {
  setObjectName("PaintBox1");
  PendingTimer_.setSingleShot(true);
  connect(&PendingTimer_, &QTimer::timeout, this, [this] {
    if (View_.Doc.PaintSuspended) {
      PendingTimer_.start(50);
      return;
    }
    if (!Pending_.isEmpty())
      UpdateBoard(Pending_);
    Pending_ = QRegion();
  });
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TBoardCanvas::UpdateOverlay(const QRect &r) {
  // Where the board is to be repainted anyway, the overlay comes with it.
  OverlayOnly_ += QRegion(r) - BoardDirty_;
  update(r);
}

void TBoardCanvas::UpdateBoard(const QRegion &r) {
  const QRegion area = r.isEmpty() ? QRegion(rect()) : r;
  BoardDirty_ += area;
  OverlayOnly_ -= area;
  update(area);
}

void TBoardCanvas::paintEvent(QPaintEvent *e) {
  QPainter out(this);
  const QRect visible = visibleRegion().boundingRect();
  if (visible.isEmpty())
    return;
  // What this paint serves; requests made from here on are for the next one.
  const QRegion overlayOnly = OverlayOnly_;
  OverlayOnly_ = QRegion();
  BoardDirty_ = QRegion();
  // The cache holds the visible part; after scrolling its still-valid pixels move along.
  if (CacheRect_ != visible || Cache_.isNull()) {
    QImage next(visible.size(), QImage::Format_RGB32);
    next.fill(kOutside);
    QRegion stale(visible);
    if (!Cache_.isNull()) {
      const QRect keep = CacheRect_ & visible;
      if (!keep.isEmpty()) {
        QPainter cp(&next);
        cp.drawImage(keep.topLeft() - visible.topLeft(), Cache_,
                     keep.translated(-CacheRect_.topLeft()));
        stale -= keep;
      }
    }
    Cache_ = std::move(next);
    CacheRect_ = visible;
    // Parts that came into view without a paint request of their own are painted next.
    stale -= e->region();
    if (!stale.isEmpty())
      UpdateBoard(stale);
  }
  QRegion dirty = e->region() - overlayOnly;
  dirty &= visible;
  if (View_.Doc.PaintSuspended) {
    // Keep the request until painting is allowed again (whoever suspended it usually repaints
    // everything then anyway).
    Pending_ += dirty;
    if (!PendingTimer_.isActive())
      PendingTimer_.start(50);
    dirty = QRegion();
  } else if (View_.Doc.CurObjects) {
    const QTransform t =
        View_.CanvasTransform() * QTransform::fromTranslate(-CacheRect_.left(), -CacheRect_.top());
    const TBoardPaintSettings s = View_.PaintSettings();
    // A repaint of (nearly) everything rebuilds the object index: objects may have changed
    // without a notice of their own.
    if (dirty.boundingRect().width() * 2 >= visible.width() &&
        dirty.boundingRect().height() * 2 >= visible.height())
      View_.Painter.Index.Invalidate();
    if (!dirty.isEmpty())
      ++View_.BoardPaints_;
    for (const QRect &r : dirty) {
      const QRect local = r.translated(-CacheRect_.topLeft());
      QPainter fill(&Cache_);
      fill.fillRect(local, kOutside);
      fill.end();
      View_.Painter.PaintImage(Cache_, t, *View_.Doc.CurObjects, s, local);
    }
  }
  for (const QRect &r : e->region())
    out.drawImage(r.topLeft(), Cache_, r.translated(-CacheRect_.topLeft()));
  if (Overlay) {
    out.setClipRegion(e->region());
    Overlay(out);
  }
}

void TBoardCanvas::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::RightButton)
    LastContextPos = e->position().toPoint();
  emit MouseDown(e);
}

// The tool host shows the pointer position (snapped as the mode takes points).
void TBoardCanvas::mouseMoveEvent(QMouseEvent *e) { emit MouseMove(e); }

void TBoardCanvas::mouseReleaseEvent(QMouseEvent *e) { emit MouseUp(e); }
void TBoardCanvas::mouseDoubleClickEvent(QMouseEvent *e) { emit DoubleClick(e); }

void TBoardCanvas::wheelEvent(QWheelEvent *e) {
  View_.Wheel(e->angleDelta().y(), mapTo(View_.Scroll->viewport(), e->position().toPoint()));
  e->accept();
}

// --- rulers -----------------------------------------------------------------------------------

TRulerWidget::TRulerWidget(TBoardView &view, bool horizontal)
    : View_(view), Horizontal_(horizontal) {
  setObjectName(horizontal ? "HScalePaintBox" : "VScalePaintbox");
  if (horizontal)
    setFixedHeight(20);
  else
    setFixedWidth(21);
}

void TRulerWidget::paintEvent(QPaintEvent *) {
  if (View_.Doc.PaintSuspended)
    return;
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  TRulerParams rp;
  rp.Zoom = View_.V.T.Zoom;
  rp.Origin = View_.Doc.Cur.Origin;
  rp.Inch = View_.InchUnit;
  rp.BoardH = View_.Doc.Cur.Height;
  if (Horizontal_) {
    rp.Scroll = View_.V.T.ScrollX;
    rp.Offset = View_.HorizontalRulerOffset();
    if (View_.V.T.Mirrored)
      rp.MirrorW = View_.Doc.Cur.Width; // ticks follow the mirrored view
    PaintHorizontalRuler(p, width(), height(), rp);
  } else {
    rp.Scroll = View_.V.T.ScrollY;
    rp.Offset = View_.VerticalRulerOffset();
    PaintVerticalRuler(p, width(), height(), rp);
  }
  if (Marker >= 0) {
    p.setPen(Qt::red);
    if (Horizontal_)
      p.drawLine(Marker, 0, Marker, height());
    else
      p.drawLine(0, Marker, width(), Marker);
  }
}

// --- overview ---------------------------------------------------------------------------------

TOverviewWidget::TOverviewWidget(TBoardView &view) : View_(view) {
  setObjectName("SH_Platine");
  setFixedSize(93, 84);
  setCursor(Qt::PointingHandCursor);
}

int TOverviewWidget::PanelLeft() const { return (93 - OverviewGeometry(View_.V).BoardW) / 2; }

QRect TOverviewWidget::FrameRect() const {
  const TOverview o = OverviewGeometry(View_.V);
  return QRect(PanelLeft() + o.FrameLeft, 2 + o.FrameTop, o.FrameW, o.FrameH);
}

void TOverviewWidget::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const TOverview o = OverviewGeometry(View_.V);
  const QRect board(PanelLeft(), 2, o.BoardW, o.BoardH);
  p.setPen(Qt::black); // BV_Platine
  p.drawRect(board.adjusted(-1, -1, 0, 0));
  p.fillRect(board, QColor(0, 128, 0));
  p.setClipRect(board);
  p.setPen(QColor(0, 255, 0));
  p.drawRect(FrameRect().adjusted(0, 0, -1, -1));
}

void TOverviewWidget::mousePressEvent(QMouseEvent *e) {
  if (!FrameRect().contains(e->position().toPoint()))
    return;
  Pressed_ = e->button() == Qt::LeftButton;
  Dragged_ = false;
  Press_ = e->position().toPoint();
  PressFrame_ = FrameRect().topLeft() - QPoint(PanelLeft(), 2);
}

void TOverviewWidget::mouseMoveEvent(QMouseEvent *e) {
  if (!Pressed_ || !(e->buttons() & Qt::LeftButton))
    return;
  const QPoint target = PressFrame_ + (e->position().toPoint() - Press_);
  const TOverview before = OverviewGeometry(View_.V);
  OverviewDragTo(View_.V, target.x(), target.y());
  const TOverview after = OverviewGeometry(View_.V);
  if (after.FrameLeft != before.FrameLeft || after.FrameTop != before.FrameTop) {
    Dragged_ = true;
    View_.ApplyView();
  }
}

void TOverviewWidget::mouseReleaseEvent(QMouseEvent *e) {
  const bool inFrame = FrameRect().contains(e->position().toPoint());
  if (e->button() == Qt::LeftButton && Pressed_ && !Dragged_ && inFrame) {
    View_.PushViewHistory();
    View_.SetZoom(View_.V.T.Zoom * kZoomStep);
  } else if (e->button() == Qt::RightButton && inFrame) {
    View_.PushViewHistory();
    View_.SetZoom(View_.V.T.Zoom / kZoomStep);
  }
  Pressed_ = Dragged_ = false;
}

// --- view -------------------------------------------------------------------------------------

TBoardView::TBoardView(TDocument &doc, QScrollArea *scroll, QObject *parent)
    : QObject(parent), Doc(doc), Scroll(scroll) {
  setObjectName("BoardView");
  Canvas = new TBoardCanvas(*this);
  Scroll->setWidget(Canvas);
  Scroll->setWidgetResizable(false);
  Scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  HScalePaintBox = new TRulerWidget(*this, true);
  VScalePaintbox = new TRulerWidget(*this, false);
  SB_Einheit = new QToolButton(HScalePaintBox);
  SB_Einheit->setObjectName("SB_Einheit");
  SB_Einheit->setText("M");
  SB_Einheit->setGeometry(0, 0, 25, 20);
  SB_Einheit->setAutoRaise(true);
  connect(SB_Einheit, &QToolButton::clicked, this, [this] { SetInchUnit(!InchUnit); });
  K0_Shape = new QWidget(Scroll->viewport());
  K0_Shape->setObjectName("K0_Shape");
  K0_Shape->setFixedSize(13, 13);
  K0_Shape->setCursor(Qt::PointingHandCursor);
  K0_Shape->setAttribute(Qt::WA_TranslucentBackground);
  K0_Shape->installEventFilter(this);
  Overview = new TOverviewWidget(*this);
  L_XPos = new QLabel;
  L_XPos->setObjectName("L_XPos");
  L_XPos->setMinimumWidth(90);
  L_YPos = new QLabel;
  L_YPos->setObjectName("L_YPos");
  L_YPos->setMinimumWidth(90);
  Viewport_ = Scroll->viewport();
  Viewport_->installEventFilter(this);
  connect(Scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { OnScrolled(); });
  connect(Scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { OnScrolled(); });
  Schemes.ReadUserSchemes();
  Doc.AddListener(this);
}

TBoardView::~TBoardView() { Doc.RemoveListener(this); }

TBoardPaintSettings TBoardView::PaintSettings() const {
  TBoardPaintSettings s = PaintSettingsOf(Doc.Cur);
  s.Zoom = V.T.Zoom;
  s.GridVisible = GridVisible;
  s.GridSubdivision = GridSubdivision;
  s.Photoview = Photoview;
  s.PhotoSide = PhotoSide;
  s.PhotoSilk = PhotoSilk;
  s.PhotoXRay = PhotoXRay;
  s.Mirrored = V.T.Mirrored;
  s.Copy1 = &Copies[0];
  s.Copy2 = &Copies[1];
  if (UnfinishedObject)
    s.UnfinishedZone = UnfinishedObject();
  return s;
}

QTransform TBoardView::CanvasTransform() const {
  TViewTransform t = V.T;
  t.ScrollX = 0;
  t.ScrollY = 0;
  return t.Transform();
}

void TBoardView::RedrawView() {
  if (BeforeViewChange)
    BeforeViewChange();
  Painter.Index.Invalidate();
  // The scanned copies follow the board's settings.
  const TBoardSettings &c = Doc.Cur;
  Copies[0].Shown = c.CopyShown1;
  Copies[0].Dpi = std::max(1, c.CopyDpi1);
  Copies[0].OffsetX = c.CopyOffsetX1;
  Copies[0].OffsetY = c.CopyOffsetY1;
  Copies[0].Color = WinColor(uint32_t(c.CopyColor1));
  Copies[1].Shown = c.CopyShown2;
  Copies[1].Dpi = std::max(1, c.CopyDpi2);
  Copies[1].OffsetX = c.CopyOffsetX2;
  Copies[1].OffsetY = c.CopyOffsetY2;
  Copies[1].Color = WinColor(uint32_t(c.CopyColor2));
  Canvas->UpdateBoard();
}

void TBoardView::InvalidateObject(size_t index) {
  if (!Doc.CurObjects || index >= Doc.CurObjects->size())
    return;
  Painter.Index.Update(*Doc.CurObjects, index);
  TRect b = ObjektBounds(*(*Doc.CurObjects)[index]);
  NormalizeRect(b);
  const QRect r = CanvasTransform()
                      .mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height()))
                      .toAlignedRect()
                      .adjusted(-5, -5, 5, 5);
  Canvas->UpdateBoard(r);
}

void TBoardView::InvalidateBoardRect(const TRect &r0) {
  TRect r = r0;
  NormalizeRect(r);
  Painter.Index.Refresh(r);
  Canvas->UpdateBoard(CanvasTransform()
                          .mapRect(QRectF(r.Left, r.Top, r.Width(), r.Height()))
                          .toAlignedRect()
                          .adjusted(-5, -5, 5, 5));
}

void TBoardView::CopyPicture(bool selectionOnly) {
  ::CopyPicture(Doc, PaintSettings(), Painter.Colors, selectionOnly);
}

void TBoardView::SetColors(const TColorScheme &s) {
  Painter.SetColors(s);
  RedrawView();
}

// The view state (zoom and scroll position) has one owner: the transform V.T. The document's
// copy in Doc.Cur is read into it when another board or file comes (SyncFromDocument) and written
// from it after every change (StoreViewState); the canvas size and the scroll bars show it
// (ApplyView) and bring the user's scrolling back into it (OnScrolled).
void TBoardView::SyncFromDocument() {
  const TBoardSettings &c = Doc.Cur;
  V.SetClientSize(Scroll->viewport()->width(), Scroll->viewport()->height());
  V.T.BoardW = c.Width;
  V.T.BoardH = c.Height;
  V.T.Zoom = std::clamp(c.Zoom, kMinZoom, kMaxZoom);
  V.T.ScrollX = c.ScrollX;
  V.T.ScrollY = c.ScrollY;
  Painter.Index.Invalidate();
  ApplyView();
  RedrawView();
}

void TBoardView::StoreViewState() {
  Doc.Cur.Zoom = V.T.Zoom;
  Doc.Cur.ScrollX = V.T.ScrollX;
  Doc.Cur.ScrollY = V.T.ScrollY;
}

void TBoardView::ApplyView() {
  Applying_ = true;
  const QSize size(V.T.VirtualWidth(), V.T.VirtualHeight());
  if (Canvas->size() != size)
    Canvas->resize(size);
  Scroll->horizontalScrollBar()->setValue(V.T.ScrollX);
  Scroll->verticalScrollBar()->setValue(V.T.ScrollY);
  Scroll->horizontalScrollBar()->setSingleStep(std::max(1, V.ClientW / 16));
  Scroll->verticalScrollBar()->setSingleStep(std::max(1, V.ClientH / 16));
  Applying_ = false;
  // Once laid out, the scroll bars' range is the view's: they have the last word. Before, their
  // range means nothing yet and the position asked for stays (a restored board keeps its place).
  if (Scroll->isVisible()) {
    V.T.ScrollX = Scroll->horizontalScrollBar()->value();
    V.T.ScrollY = Scroll->verticalScrollBar()->value();
  }
  StoreViewState();
  RepaintRulers();
  PlaceOriginMarker();
  UpdateBoardOverview();
  emit ViewMoved();
}

void TBoardView::OnScrolled() {
  if (Applying_)
    return;
  V.T.ScrollX = Scroll->horizontalScrollBar()->value();
  V.T.ScrollY = Scroll->verticalScrollBar()->value();
  StoreViewState();
  RepaintRulers();
  PlaceOriginMarker();
  UpdateBoardOverview();
  emit ViewMoved();
}

void TBoardView::SetZoom(double v) {
  if (BeforeViewChange)
    BeforeViewChange();
  V.SetClientSize(Scroll->viewport()->width(), Scroll->viewport()->height());
  V.SetZoom(v);
  ApplyView();
  Canvas->UpdateBoard();
}

void TBoardView::CenterViewOn(int32_t x, int32_t d) {
  V.CenterViewOn(x, d);
  ApplyView();
}

void TBoardView::ZoomBoard() {
  SetZoom(V.T.Zoom); // client size first
  V.ZoomBoard(Scroll->width(), Scroll->height());
  ApplyView();
  Canvas->UpdateBoard();
}

TScrollRoom TBoardView::ScrollRoom() const {
  const QSize area = Scroll->maximumViewportSize();
  return TScrollRoom{area.width(), area.height(),
                     Scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                  Scroll->verticalScrollBar()),
                     Scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                  Scroll->horizontalScrollBar())};
}

void TBoardView::ZoomObjects() {
  if (!Doc.CurObjects)
    return;
  const TRect e = ObjectsExtent(*Doc.CurObjects);
  Doc.PaintSuspended = true;
  const bool changed = V.ZoomExtent(e, ScrollRoom());
  Doc.PaintSuspended = false;
  if (changed) {
    ApplyView();
    RedrawView();
  }
}

void TBoardView::ZoomSelection() {
  const TRect e = SelectionExtent(Doc);
  const bool changed = V.ZoomExtent(e, ScrollRoom());
  if (changed) {
    ApplyView();
    RedrawView();
  }
}

void TBoardView::PushViewHistory() {
  if (TPlatine *b = Doc.Current())
    V.PushViewHistory(b->ViewHistory);
  if (UiStateChanged)
    UiStateChanged();
}

void TBoardView::ZoomPrevious() {
  TPlatine *b = Doc.Current();
  if (!b)
    return;
  V.SetClientSize(Scroll->viewport()->width(), Scroll->viewport()->height());
  // The canvas must have the entry's size before the scroll positions can be restored.
  if (b->ViewHistory.empty())
    return;
  const TViewHistoryEntry e = b->ViewHistory.back();
  V.SetZoom(e.Zoom);
  ApplyView();
  V.ZoomPrevious(b->ViewHistory);
  ApplyView();
  RedrawView();
  if (UiStateChanged)
    UiStateChanged();
}

void TBoardView::Wheel(int delta, QPoint viewportPos) {
  if (BeforeViewChange)
    BeforeViewChange();
  V.SetClientSize(Scroll->viewport()->width(), Scroll->viewport()->height());
  V.Wheel(delta, TPoint{viewportPos.x(), viewportPos.y()});
  ApplyView();
  Canvas->UpdateBoard();
}

void TBoardView::SetGrid(double g) {
  Doc.Cur.Grid = g;
  RedrawView();
}

void TBoardView::SetMirrored(bool m) {
  V.SetClientSize(Scroll->viewport()->width(), Scroll->viewport()->height());
  V.SetMirrored(m);
  ApplyView();
  RedrawView();
}

TPoint TBoardView::ScreenToBoard(QPoint canvasPos, bool snap) const {
  TViewTransform t = V.T;
  t.ScrollX = 0;
  t.ScrollY = 0;
  const TPoint b = t.ScreenToBoard(TPoint{canvasPos.x(), canvasPos.y()});
  return snap ? SnapToGrid(b, Doc.Cur.Grid) : b;
}

int TBoardView::HorizontalRulerOffset() const {
  QWidget *top = Scroll->window();
  return Scroll->viewport()->mapTo(top, QPoint(0, 0)).x() -
         HScalePaintBox->mapTo(top, QPoint(0, 0)).x();
}

int TBoardView::VerticalRulerOffset() const {
  QWidget *top = Scroll->window();
  return Scroll->viewport()->mapTo(top, QPoint(0, 0)).y() -
         VScalePaintbox->mapTo(top, QPoint(0, 0)).y();
}

void TBoardView::RepaintRulers() {
  HScalePaintBox->update();
  VScalePaintbox->update();
}

void TBoardView::ShowPointerPosition(TPoint p) {
  const TPointerTexts t = PointerPositionTexts(p, Doc.Cur.Origin, InchUnit);
  L_XPos->setText(t.X);
  L_YPos->setText(t.Y);
  const TPoint px = V.T.BoardToScreen(p);
  HScalePaintBox->Marker = px.X + HorizontalRulerOffset();
  VScalePaintbox->Marker = px.Y + VerticalRulerOffset();
  RepaintRulers();
}

void TBoardView::PlaceOriginMarker() {
  if (Photoview) {
    K0_Shape->hide();
    return;
  }
  const TPoint px = V.T.BoardToScreen(Doc.Cur.Origin);
  K0_Shape->move(px.X - K0_Shape->width() / 2, px.Y - K0_Shape->height() / 2);
  K0_Shape->show();
  K0_Shape->raise();
}

void TBoardView::SetOrigin(TPoint p) {
  Doc.Cur.Origin = p;
  PlaceOriginMarker();
  ShowPointerPosition(p);
  RepaintRulers();
}

void TBoardView::UpdateBoardOverview() {
  if (V.T.Zoom > 0)
    Overview->update();
}

void TBoardView::SetOverviewShown(bool on) { Overview->setVisible(on); }

void TBoardView::SetInchUnit(bool inch) {
  InchUnit = inch;
  SB_Einheit->setText(!inch           ? QStringLiteral("M")
                      : Language == 1 ? QStringLiteral("I")
                                      : QStringLiteral("Z"));
  RepaintRulers();
}

bool TBoardView::LoadScannedCopy(int side, const QString &path, QWidget *messageParent) {
  const int i = side == 2 ? 1 : 0;
  const TCopyLoadResult r = LoadCopyBitmap(path);
  if (!r.Ok) {
    if (messageParent)
      ShowMessage(messageParent, QMessageBox::Warning, QStringLiteral("Platorix"),
                  QString::fromStdString(r.Error.Pick(Language)));
    return false;
  }
  Copies[size_t(i)].Image = r.Image;
  Copies[size_t(i)].Mono = r.Mono;
  CopyLoaded[size_t(i)] = path;
  std::string &file = i == 0 ? Doc.Cur.CopyFile1 : Doc.Cur.CopyFile2;
  file = path.toStdString();
  if (r.Dpi > 0) // a bitmap without a resolution keeps the side's setting
    (i == 0 ? Doc.Cur.CopyDpi1 : Doc.Cur.CopyDpi2) = r.Dpi;
  (i == 0 ? Doc.Cur.CopyShown1 : Doc.Cur.CopyShown2) = 1;
  return true;
}

void TBoardView::ReloadScannedCopies(bool report) {
  for (int i = 0; i < 2; ++i) {
    const std::string &file = i == 0 ? Doc.Cur.CopyFile1 : Doc.Cur.CopyFile2;
    const QString name = QString::fromStdString(file);
    if (name == CopyLoaded[size_t(i)] && !Copies[size_t(i)].Image.isNull())
      continue;
    Copies[size_t(i)].Image = QImage();
    CopyLoaded[size_t(i)].clear();
    if (!name.isEmpty()) {
      const TCopyLoadResult r = LoadCopyBitmap(name);
      if (r.Ok) {
        Copies[size_t(i)].Image = r.Image;
        Copies[size_t(i)].Mono = r.Mono;
        CopyLoaded[size_t(i)] = name;
      } else if (report) {
        ShowMessage(Scroll->window(), QMessageBox::Warning, QStringLiteral("Platorix"),
                    QString::fromStdString(r.Error.Pick(Language)));
      }
    }
    if (CopyLoaded[size_t(i)].isEmpty())
      (i == 0 ? Doc.Cur.CopyShown1 : Doc.Cur.CopyShown2) = 0;
  }
  RedrawView();
}

bool TBoardView::eventFilter(QObject *watched, QEvent *e) {
  if (watched == Viewport_) {
    if (e->type() == QEvent::Resize) {
      V.SetClientSize(Viewport_->width(), Viewport_->height());
      RepaintRulers();
      UpdateBoardOverview();
    } else if (e->type() == QEvent::Wheel) {
      auto *w = static_cast<QWheelEvent *>(e);
      Wheel(w->angleDelta().y(), w->position().toPoint());
      return true;
    }
  } else if (watched == K0_Shape && e->type() == QEvent::Paint) {
    QPainter p(K0_Shape);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
    return true;
  }
  return QObject::eventFilter(watched, e);
}
