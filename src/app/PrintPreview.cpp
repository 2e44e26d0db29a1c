#include "app/PrintPreview.h"

#include <QElapsedTimer>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "model/Rounding.h"

namespace {
constexpr double kMargin = 20; // pixels round the sheet (the rulers sit in it)
}

TLayoutPreview::TLayoutPreview(TPrintSettings &settings, const TPrintBoard &board, QWidget *parent)
    : QWidget(parent), S(settings), B(board) {
  setObjectName("LayoutPreview");
  setMouseTracking(true);
  setMinimumSize(200, 200);
  setCursor(Qt::OpenHandCursor);
}

void TLayoutPreview::SetPaper(const TPaperGeometry &g) {
  Paper_ = g;
  Invalidate();
}

void TLayoutPreview::Invalidate() {
  PictureValid = false;
  DragShift = QPointF();
  update();
}

void TLayoutPreview::BoardChanged() {
  BoundsValid = false;
  Invalidate();
}

QRectF TLayoutPreview::SheetRect() const {
  const double pw = std::max(1.0, Paper_.Paper.width()), ph = std::max(1.0, Paper_.Paper.height());
  const double aw = std::max(1.0, width() - 2 * kMargin),
               ah = std::max(1.0, height() - 2 * kMargin);
  const double f = std::min(aw / pw, ah / ph); // pixels per mm
  return QRectF(kMargin, kMargin, pw * f, ph * f);
}

QRectF TLayoutPreview::PaintBox() const {
  const QRectF sheet = SheetRect();
  const double f = sheet.width() / std::max(1.0, Paper_.Paper.width());
  const QRectF &r = Paper_.Printable;
  return QRectF(sheet.left() + r.left() * f, sheet.top() + r.top() * f, r.width() * f,
                r.height() * f);
}

TPrintMapping TLayoutPreview::Mapping() const {
  return PreviewMapping(S, B, PaintBox(), Paper_.Printable.size());
}

void TLayoutPreview::DrawRulers(QPainter &p, const QRectF &sheet) {
  const double f = sheet.width() / std::max(1.0, Paper_.Paper.width());
  const QRectF box = PaintBox();
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(Qt::black);
  const int wmm = int(Paper_.Printable.width()), hmm = int(Paper_.Printable.height());
  for (int mm = 0; mm <= wmm; mm += 10) {
    const double x = box.left() + mm * f;
    const bool big = mm % 50 == 0;
    p.drawLine(QPointF(x, sheet.top() - 1), QPointF(x, sheet.top() - 1 - (big ? 15 : 4)));
    if (big && mm > 0)
      p.drawText(QPointF(x + 2, sheet.top() - 8), QString::number(mm));
  }
  for (int mm = 0; mm <= hmm; mm += 10) {
    const double y = box.top() + mm * f;
    const bool big = mm % 50 == 0;
    p.drawLine(QPointF(sheet.left() - 1, y), QPointF(sheet.left() - 1 - (big ? 15 : 4), y));
    if (big && mm > 0) {
      p.save();
      p.translate(sheet.left() - 8, y - 2);
      p.rotate(-90);
      p.drawText(QPointF(0, 0), QString::number(mm));
      p.restore();
    }
  }
  if (Pointer.x() >= 0) {
    p.setPen(Qt::blue);
    p.drawLine(QPointF(Pointer.x(), 0), QPointF(Pointer.x(), sheet.top() - 1));
    p.drawLine(QPointF(0, Pointer.y()), QPointF(sheet.left() - 1, Pointer.y()));
  }
}

void TLayoutPreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QRectF sheet = SheetRect();
  p.fillRect(sheet.translated(4, 4), Qt::black);
  p.fillRect(sheet, Qt::white);
  DrawRulers(p, sheet);
  const QRectF box = PaintBox();
  const double dpr = devicePixelRatioF();
  const QSize size = (box.size() * dpr).toSize();
  if (!PictureValid || Picture.size() != size) {
    QElapsedTimer t;
    t.start();
    if (!BoundsValid && B.Objects) {
      Bounds = PrintBounds(*B.Objects);
      BoundsValid = true;
    }
    Picture = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Picture.fill(Qt::white);
    // The paint box's own mapping, in the picture's pixels.
    TPrintMapping m =
        PreviewMapping(S, B, QRectF(QPointF(0, 0), box.size() * dpr), Paper_.Printable.size());
    DrawPrintoutImage(Picture, S, B, m, Picture.rect(), &Bounds);
    Picture.setDevicePixelRatio(dpr);
    PictureValid = true;
    DragShift = QPointF();
    LastDrawMs_ = t.nsecsElapsed() / 1e6;
  }
  if (DragShift.isNull()) {
    p.drawImage(box.topLeft(), Picture);
  } else {
    // While dragging, the picture drawn before moves along; it is drawn anew on release.
    p.save();
    p.setClipRect(box);
    p.fillRect(box, Qt::white);
    p.drawImage(box.topLeft() + DragShift, Picture);
    p.restore();
  }
  QPen frame(Qt::red, 0, Qt::DotLine);
  p.setPen(frame);
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);
}

void TLayoutPreview::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton)
    return;
  Dragging = true;
  DragFrom = e->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void TLayoutPreview::mouseMoveEvent(QMouseEvent *e) {
  const QPoint at = e->position().toPoint();
  Pointer = at;
  if (Dragging && (e->buttons() & Qt::LeftButton)) {
    const TPrintMapping before = Mapping();
    // e: hundredths of a millimetre per preview pixel; s: the print scale.
    const double ex = Paper_.Paper.width() * 100.0 / std::max(1.0, SheetRect().width());
    const double s = S.Scale();
    S.PrintOffsetX += rnd((DragFrom.x() - at.x()) * ex * s);
    S.PrintOffsetY -= rnd(s * ex * (DragFrom.y() - at.y()));
    DragFrom = at;
    // The kept picture moves by as many pixels as the board's origin did.
    const TPrintMapping now = Mapping();
    DragShift += QPointF((before.X0 - now.X0) * now.Sx, (now.Y0 - before.Y0) * now.Sy);
    emit OffsetsChanged();
  }
  update();
}

void TLayoutPreview::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) {
    Dragging = false;
    setCursor(Qt::OpenHandCursor);
    if (!DragShift.isNull())
      Invalidate();
  }
}

void TLayoutPreview::leaveEvent(QEvent *) {
  Pointer = QPoint(-1, -1);
  update();
}
