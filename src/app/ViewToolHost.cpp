#include "app/ViewToolHost.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "app/BoardView.h"
#include "app/MeasurePanel.h"
#include "app/MsgBox.h"
#include "app/OriginMarkerDrag.h"
#include "app/Texts.h"
#include "app/TxtDlg.h"
#include "editing/TextEdit.h"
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
// Milliseconds between two scroll steps while the pointer stays at the edge.
constexpr int kScrollRepeat = 40;

// The pointers of the tools that have their own: 32 x 32 pictures, black with a white rim so
// they show on every board colour.
QCursor ToolCursor(TPointerShape shape) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  auto stroke = [&p](const std::function<void()> &draw) {
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw();
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw();
  };
  QPoint hot(0, 0);
  p.setBrush(Qt::NoBrush);
  switch (shape) {
  case psZoom: // a magnifier, the hot spot in the middle of the glass
    stroke([&] {
      p.drawEllipse(QPointF(12, 12), 8, 8);
      p.drawLine(18, 18, 28, 28);
    });
    hot = QPoint(12, 12);
    break;
  case psNode: // four arrows around the node
    stroke([&] {
      p.drawLine(16, 3, 16, 29);
      p.drawLine(3, 16, 29, 16);
      p.drawPolyline(QPolygon({QPoint(12, 7), QPoint(16, 3), QPoint(20, 7)}));
      p.drawPolyline(QPolygon({QPoint(12, 25), QPoint(16, 29), QPoint(20, 25)}));
      p.drawPolyline(QPolygon({QPoint(7, 12), QPoint(3, 16), QPoint(7, 20)}));
      p.drawPolyline(QPolygon({QPoint(25, 12), QPoint(29, 16), QPoint(25, 20)}));
    });
    hot = QPoint(16, 16);
    break;
  case psRing: // a cross with a ring
    stroke([&] {
      p.drawLine(2, 9, 16, 9);
      p.drawLine(9, 2, 9, 16);
      p.drawEllipse(QPointF(21, 21), 7, 7);
    });
    hot = QPoint(9, 9);
    break;
  case psTest: // a probe tip
    stroke([&] {
      p.drawLine(2, 2, 10, 10);
      p.drawRect(10, 10, 8, 8);
      p.drawLine(18, 18, 29, 29);
    });
    break;
  case psConnect: // two pads and the line between them
    stroke([&] {
      p.drawLine(2, 2, 26, 26);
      p.drawEllipse(QPointF(26, 26), 4, 4);
      p.drawEllipse(QPointF(12, 12), 3, 3);
    });
    break;
  case psAutoroute: // a bent track between two pads
    stroke([&] {
      p.drawPolyline(QPolygon({QPoint(2, 2), QPoint(14, 14), QPoint(28, 14)}));
      p.drawEllipse(QPointF(26, 24), 4, 4);
    });
    break;
  default:
    break;
  }
  p.end();
  return QCursor(pm, hot.x(), hot.y());
}
} // namespace

TViewToolHost::TViewToolHost(TBoardView &view, QLabel *hintLabel)
    : QObject(&view), Machine(view.Doc, *this), View_(view), Canvas_(view.Canvas),
      HintLabel_(hintLabel) {
  setObjectName("ToolHost");
  TBoardCanvas *canvas = view.Canvas;
  connect(canvas, &TBoardCanvas::MouseDown, this,
          [this](QMouseEvent *e) { Machine.Feed(PointerEvent(tePress, *e)); });
  connect(canvas, &TBoardCanvas::MouseMove, this, [this](QMouseEvent *e) { CanvasMove(e); });
  connect(canvas, &TBoardCanvas::MouseUp, this, [this](QMouseEvent *e) {
    const TToolEvent t = PointerEvent(teRelease, *e);
    LastButtons_ = t.Buttons;
    Machine.Feed(t);
  });
  connect(canvas, &TBoardCanvas::DoubleClick, this,
          [this](QMouseEvent *e) { Machine.Feed(PointerEvent(teDoubleClick, *e)); });
  canvas->installEventFilter(this);
  ScrollTimer_.setSingleShot(true);
  connect(&ScrollTimer_, &QTimer::timeout, this, [this] { RepeatAutoScroll(); });
  // Guarded: the view outlives this host, which is one of its children.
  view.UnfinishedObject = [host = QPointer<TViewToolHost>(this)]() -> const TObjekt * {
    return host ? host->Machine.Current().Unfinished(host->Machine) : nullptr;
  };
  canvas->Overlay = [this](QPainter &p) {
    PaintRubberFigures(p, View_.CanvasTransform(), Machine.Rubber());
  };
  // The origin marker is dragged in the edit mode only.
  if (view.K0_Shape)
    new TOriginMarkerDrag(
        view, [this] { return Machine.Mode() == tmStandard; }, this);
  Machine.ShowStandardHint(); // the resting mode's hint from the start
}

TViewToolHost::~TViewToolHost() {
  if (Canvas_)
    Canvas_->Overlay = nullptr;
}

void TViewToolHost::CanvasMove(QMouseEvent *e) {
  TBoardCanvas *canvas = View_.Canvas;
  // The shortcuts of the drawing area work as soon as the pointer is over it.
  if (!canvas->hasFocus() && canvas->window()->isActiveWindow())
    canvas->setFocus(Qt::MouseFocusReason);
  const TToolEvent t = PointerEvent(teMove, *e);
  LastViewportPos_ = canvas->mapTo(View_.Scroll->viewport(), e->position().toPoint());
  LastButtons_ = t.Buttons;
  LastModifiers_ = t.Modifiers;
  Machine.Feed(t);
  // The status bar shows the point a click would take: on the grid in the drawing modes.
  const TToolMode mode = Machine.Mode();
  const bool raw = t.Ctrl() || mode == tmStandard || mode == tmZoom || mode == tmTest ||
                   mode == tmConnect || mode == tmAutoroute || mode == tmMeasure;
  View_.ShowPointerPosition(raw ? t.Board : SnapToGrid(t.Board));
}

void TViewToolHost::RepeatAutoScroll() {
  // The release reaches the canvas wherever it happens (the press grabbed the pointer).
  if (!(LastButtons_ & tbLeft) || !Canvas_)
    return;
  TToolEvent t;
  t.Kind = teMove;
  const QPoint pos = Canvas_->mapFrom(View_.Scroll->viewport(), LastViewportPos_);
  t.Board = View_.ScreenToBoard(pos, false);
  t.Screen = TPoint{pos.x(), pos.y()};
  t.Buttons = LastButtons_;
  t.Modifiers = LastModifiers_;
  Machine.Feed(t);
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
  t.AutoRepeat = k->isAutoRepeat();
  return Machine.Feed(t);
}

TPoint TViewToolHost::SnapToGrid(TPoint board) const {
  return ::SnapToGrid(board, View_.Doc.Cur.Grid);
}

double TViewToolHost::Zoom() const { return std::abs(View_.CanvasTransform().m11()); }

void TViewToolHost::ZoomBy(double factor, TPoint centre) {
  View_.PushViewHistory();
  View_.SetZoom(View_.V.T.Zoom * factor);
  // Mirrored (photoview of side 2) the board's x runs from right to left on the screen.
  const int32_t x = View_.V.T.Mirrored ? View_.Doc.Cur.Width - centre.X : centre.X;
  View_.CenterViewOn(x, -centre.Y);
  View_.RepaintRulers();
}

void TViewToolHost::ZoomToRect(const TRect &board) {
  const int64_t w = std::abs(int64_t(board.Right) - board.Left);
  const int64_t h = std::abs(int64_t(board.Bottom) - board.Top);
  if (w <= 0 || h <= 0)
    return;
  View_.PushViewHistory();
  const QWidget *client = View_.Scroll->viewport();
  View_.SetZoom(
      std::min(double(client->width()) / double(w), double(client->height()) / double(h)));
  // The frame's centre: x from the left edge, d below the top edge.
  int32_t x =
      int32_t(std::min<int64_t>(std::abs(int64_t(board.Left) + board.Right) / 2, kCentreCap));
  const int32_t d =
      int32_t(std::min<int64_t>(std::abs(int64_t(board.Top) + board.Bottom) / 2, kCentreCap));
  if (View_.V.T.Mirrored)
    x = View_.Doc.Cur.Width - x;
  View_.CenterViewOn(x, d);
  View_.RepaintRulers();
}

void TViewToolHost::ZoomInPlace(double factor) {
  View_.PushViewHistory();
  View_.SetZoom(View_.V.T.Zoom * factor);
  View_.RepaintRulers();
}

void TViewToolHost::ShowMeasurement(const TMeasurement *measurement) {
  if (!measurement) {
    if (MeasurePanel_ && MeasurePanel_->isVisible()) {
      MeasurePanel_->hide();
      View_.PlaceOriginMarker();
    }
    return;
  }
  QWidget *area = View_.Scroll->viewport();
  if (!MeasurePanel_)
    MeasurePanel_ = new TMeasurePanel(area);
  MeasurePanel_->SetMeasurement(*measurement, View_.InchUnit);
  MeasurePanel_->Follow(
      View_.Canvas->mapTo(area, QPoint(measurement->Screen.X, measurement->Screen.Y)));
  if (!MeasurePanel_->isVisible()) {
    View_.K0_Shape->hide();
    MeasurePanel_->show();
  }
  MeasurePanel_->raise();
  MeasurePanel_->repaint();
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
  if (h || v)
    ScrollTimer_.start(kScrollRepeat);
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
  Shown_ = shape;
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
  case psNode:
  case psRing:
  case psTest:
  case psConnect:
  case psAutoroute: {
    // Drawn once: the node pointer comes and goes with every move over a node.
    std::optional<QCursor> &cursor = Cursors_[shape];
    if (!cursor)
      cursor = ToolCursor(shape);
    c->setCursor(*cursor);
  } break;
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

void TViewToolHost::ShowPopup(TPopupKind kind, TPoint screen) {
  QWidget *canvas = View_.Canvas;
  auto *menu = canvas->window()->findChild<QMenu *>(kind == pkNode ? "NodePopup" : "PopupMenu");
  if (!menu)
    return;
  // The figures are gone already; the menu opens without waiting for its commands.
  menu->popup(canvas->mapToGlobal(QPoint(screen.X, screen.Y)));
}

void TViewToolHost::SelectMode(TToolMode mode) {
  if (ModeSelector)
    ModeSelector(mode);
  else
    Machine.SetMode(mode);
}

bool TViewToolHost::ShowProperties(size_t object) { return EditTextProperties(Machine, object); }

double TViewToolHost::PixelsPerInch() const {
  const QScreen *screen = View_.Canvas->screen();
  return screen ? screen->logicalDotsPerInch() : 96.0;
}

bool TViewToolHost::LegacyTextDialog(TLegacyTextParams &params) {
  if (!TxtDlg_)
    TxtDlg_ = new TTXT_Dlg(View_.Canvas->window());
  TxtDlg_->Set(params);
  if (ExecDialog(*TxtDlg_) != QDialog::Accepted)
    return false;
  params = TxtDlg_->Get();
  return true;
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
