#include "app/ViewToolHost.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "app/BoardView.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "view/ViewTransform.h"

namespace {
uint8_t ButtonsOf(Qt::MouseButtons b) {
  return uint8_t((b & Qt::LeftButton ? tbLeft : 0) | (b & Qt::RightButton ? tbRight : 0) |
                 (b & Qt::MiddleButton ? tbMiddle : 0));
}

uint8_t ModifiersOf(Qt::KeyboardModifiers m) {
  return uint8_t((m & Qt::ShiftModifier ? kmShift : 0) | (m & Qt::ControlModifier ? kmCtrl : 0) |
                 (m & Qt::AltModifier ? kmAlt : 0));
}

// Pixels from the edge of the visible part within which the pointer scrolls the view.
constexpr int kScrollEdge = 8;
} // namespace

TViewToolHost::TViewToolHost(TBoardView &view, QLabel *hintLabel)
    : QObject(&view), Machine(view.Doc, *this), View_(view), Canvas_(view.Canvas),
      HintLabel_(hintLabel) {
  setObjectName("ToolHost");
  TBoardCanvas *canvas = view.Canvas;
  connect(canvas, &TBoardCanvas::MouseDown, this,
          [this](QMouseEvent *e) { Machine.Feed(PointerEvent(tePress, *e)); });
  connect(canvas, &TBoardCanvas::MouseMove, this,
          [this](QMouseEvent *e) { Machine.Feed(PointerEvent(teMove, *e)); });
  connect(canvas, &TBoardCanvas::MouseUp, this,
          [this](QMouseEvent *e) { Machine.Feed(PointerEvent(teRelease, *e)); });
  connect(canvas, &TBoardCanvas::DoubleClick, this,
          [this](QMouseEvent *e) { Machine.Feed(PointerEvent(teDoubleClick, *e)); });
  canvas->installEventFilter(this);
  canvas->Overlay = [this](QPainter &p) {
    PaintRubberFigures(p, View_.CanvasTransform(), Machine.Rubber());
  };
}

TViewToolHost::~TViewToolHost() {
  if (Canvas_)
    Canvas_->Overlay = nullptr;
}

TToolEvent TViewToolHost::PointerEvent(TToolEventKind kind, const QMouseEvent &e) const {
  TToolEvent t;
  t.Kind = kind;
  const QPoint pos = e.position().toPoint();
  t.Board = View_.ScreenToBoard(pos, false);
  t.Screen = TPoint{pos.x(), pos.y()};
  t.Button = ButtonsOf(e.button());
  t.Buttons = ButtonsOf(e.buttons());
  t.Modifiers = ModifiersOf(e.modifiers());
  return t;
}

bool TViewToolHost::eventFilter(QObject *watched, QEvent *e) {
  if (watched != View_.Canvas || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
    return false;
  const auto *k = static_cast<QKeyEvent *>(e);
  TToolEvent t;
  t.Kind = e->type() == QEvent::KeyPress ? teKeyDown : teKeyUp;
  const QPoint pos = View_.Canvas->mapFromGlobal(QCursor::pos());
  t.Board = View_.ScreenToBoard(pos, false);
  t.Screen = TPoint{pos.x(), pos.y()};
  t.Buttons = ButtonsOf(QGuiApplication::mouseButtons());
  t.Modifiers = ModifiersOf(k->modifiers());
  t.Key = k->key();
  return Machine.Feed(t);
}

TPoint TViewToolHost::SnapToGrid(TPoint board) const {
  return ::SnapToGrid(board, View_.Doc.Cur.Grid);
}

double TViewToolHost::Zoom() const { return std::abs(View_.CanvasTransform().m11()); }

void TViewToolHost::ZoomBy(double factor, TPoint centre) {
  View_.PushViewHistory();
  View_.SetZoom(View_.V.T.Zoom * factor);
  View_.CenterViewOn(centre.X, -centre.Y);
}

void TViewToolHost::ZoomToRect(const TRect &board) {
  View_.PushViewHistory();
  if (View_.V.ZoomExtent(board, View_.Scroll->width(), View_.Scroll->height())) {
    View_.ApplyView();
    View_.RedrawView();
  }
}

bool TViewToolHost::AutoScroll(TPoint screen) {
  const QRect visible = View_.Canvas->visibleRegion().boundingRect();
  if (visible.isEmpty())
    return false;
  auto step = [](QScrollBar *bar, int pos, int low, int high) {
    const int before = bar->value();
    if (pos < low + kScrollEdge)
      bar->setValue(before - bar->singleStep());
    else if (pos >= high - kScrollEdge)
      bar->setValue(before + bar->singleStep());
    return bar->value() != before;
  };
  const bool h =
      step(View_.Scroll->horizontalScrollBar(), screen.X, visible.left(), visible.right() + 1);
  const bool v =
      step(View_.Scroll->verticalScrollBar(), screen.Y, visible.top(), visible.bottom() + 1);
  return h || v;
}

void TViewToolHost::Invalidate(const TRect &board) { View_.InvalidateBoardRect(board); }

void TViewToolHost::InvalidateOverlay(const TRect &board) {
  TRect r = board;
  NormalizeRect(r);
  // One pixel pens reach a pixel beyond the figure's extent; rounding adds another.
  View_.Canvas->UpdateOverlay(View_.CanvasTransform()
                                  .mapRect(QRectF(r.Left, r.Top, r.Width(), r.Height()))
                                  .toAlignedRect()
                                  .adjusted(-2, -2, 2, 2));
}

void TViewToolHost::SetPointer(TPointerShape shape) {
  QWidget *c = View_.Canvas;
  switch (shape) {
  case psArrow:
    c->unsetCursor();
    break;
  case psCross:
    c->setCursor(Qt::CrossCursor);
    break;
  case psMove:
    c->setCursor(Qt::SizeAllCursor);
    break;
  case psHand:
    c->setCursor(Qt::PointingHandCursor);
    break;
  case psZoom:
    c->setCursor(Qt::CrossCursor);
    break;
  }
}

void TViewToolHost::SetHint(const TBiText &hint) {
  if (HintLabel_)
    HintLabel_->setText(Pick(hint));
}

bool TViewToolHost::Confirm(const TBiText &question) {
  return ShowMessage(View_.Canvas->window(), QMessageBox::Question, Msg::Title(), Pick(question),
                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

TCanvasMap TViewToolHost::ScreenMap() const {
  // Board to canvas pixels; a view mirrored left-right negates x, which the map's one scale
  // expresses with the y flip turned off.
  const QTransform t = View_.CanvasTransform();
  const bool flip = (t.m22() < 0) == (t.m11() > 0);
  return TCanvasMap{t.m11(), t.dx(), t.dy(), flip};
}

void TViewToolHost::PaintNow() {
  // The canvas's pending repaints are carried out now, without handling any input.
  if (Canvas_)
    QCoreApplication::sendPostedEvents(Canvas_->window(), QEvent::UpdateRequest);
}

void TViewToolHost::SetBusy(bool busy) {
  if (busy) {
    if (Busy_++ == 0)
      QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (Busy_ > 0 && --Busy_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}
