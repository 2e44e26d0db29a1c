#include "app/widgets/LaySpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {
// The knob: a small dial, lighter while hovered or dragged.
QPixmap KnobPixmap(bool highlighted) {
  QPixmap pm(14, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(highlighted ? QColor(255, 230, 120) : QColor(200, 200, 200));
  p.drawEllipse(QRectF(1, 1, 12, 12));
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(7, 3), QPointF(7, 7));
  return pm;
}

double Round4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }
} // namespace

TLaySpinEdit::TLaySpinEdit(QWidget *parent)
    : QWidget(parent), edit_(new QLineEdit(this)), knob_(new QLabel(this)), textColor_(Qt::yellow),
      bkColor_(Qt::black) {
  auto *lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(1);
  edit_->setMaxLength(5);
  QFont f("Arial");
  f.setPointSize(8);
  edit_->setFont(f);
  edit_->setFixedWidth(edit_->fontMetrics().horizontalAdvance("00.000") + 8);
  lay->addWidget(edit_);
  knob_->setPixmap(KnobPixmap(false));
  knob_->setCursor(Qt::SizeVerCursor);
  knob_->setAttribute(Qt::WA_Hover);
  lay->addWidget(knob_);
  SetColors(textColor_, bkColor_);
  edit_->installEventFilter(this);
  knob_->installEventFilter(this);
  connect(edit_, &QLineEdit::textChanged, this, &TLaySpinEdit::OnEditChange);
  SetValue(0.0);
}

double TLaySpinEdit::Clamp(double v) const {
  if (v < Min)
    return Min;
  if (v > Max)
    return Max;
  return v;
}

double TLaySpinEdit::Value() const {
  // A typed decimal comma counts as the point; a text that is no decimal number reads as the
  // lowest value.
  QString text = edit_->text().trimmed();
  if (!text.contains('.'))
    text.replace(',', '.');
  bool ok = false;
  double v = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(v))
    v = Min;
  return Clamp(v);
}

QString TLaySpinEdit::Text() const { return edit_->text(); }

void TLaySpinEdit::SetValue(double v) {
  v = Clamp(Round4(v));
  // QLocale::c() always writes a point as decimal separator.
  edit_->setText(QLocale::c().toString(v, 'f', NachkommaStellen));
  edit_->repaint();
}

void TLaySpinEdit::StepBy(int steps) { SetValue(Round4(Value() + Step * steps)); }

void TLaySpinEdit::SetColors(const QColor &text, const QColor &background) {
  textColor_ = text;
  bkColor_ = background;
  QPalette pal = edit_->palette();
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::Base, background);
  edit_->setPalette(pal);
}

void TLaySpinEdit::SetCaptionLabel(QLabel *label) {
  caption_ = label;
  // Only an explicit show or hide of the field is passed on; a field never shown or hidden
  // follows its parent like the label does.
  if (caption_ && testAttribute(Qt::WA_WState_ExplicitShowHide))
    caption_->setVisible(!isHidden());
}

void TLaySpinEdit::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (caption_)
    caption_->setVisible(visible);
}

void TLaySpinEdit::SetKnobHighlight(bool on) { knob_->setPixmap(KnobPixmap(on)); }

bool TLaySpinEdit::eventFilter(QObject *watched, QEvent *event) {
  if (watched == edit_) {
    if (event->type() == QEvent::FocusIn) {
      emit OnEditEnter();
    } else if (event->type() == QEvent::FocusOut) {
      SetValue(Value()); // normalise the text before the exit handler sees it
      emit OnEditExit();
    }
    return false;
  }
  if (watched != knob_)
    return false;
  switch (event->type()) {
  case QEvent::HoverEnter:
    hover_ = true;
    SetKnobHighlight(true);
    break;
  case QEvent::HoverLeave:
    hover_ = false;
    if (!dragging_)
      SetKnobHighlight(false);
    break;
  case QEvent::MouseButtonPress: {
    auto *me = static_cast<QMouseEvent *>(event);
    previousFocus_ = QApplication::focusWidget();
    edit_->setFocus(Qt::MouseFocusReason);
    if (me->button() == Qt::LeftButton) {
      dragging_ = true;
      dragged_ = false;
      dragY_ = int(me->position().y());
      SetKnobHighlight(true);
    } else if (me->button() == Qt::RightButton) {
      StepBy(-1);
    }
    return true;
  }
  case QEvent::MouseMove: {
    auto *me = static_cast<QMouseEvent *>(event);
    if (dragging_) {
      int dy = dragY_ - int(me->position().y()); // upward is positive
      if (std::abs(dy) >= 8) {
        StepBy(dy / 8); // integer division toward zero
        dragY_ = int(me->position().y());
        dragged_ = true;
      }
    }
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *me = static_cast<QMouseEvent *>(event);
    if (me->button() == Qt::LeftButton && dragging_) {
      dragging_ = false;
      if (!dragged_)
        StepBy(1);
      SetKnobHighlight(hover_);
    }
    if (previousFocus_ && previousFocus_ != edit_)
      previousFocus_->setFocus(Qt::OtherFocusReason);
    previousFocus_ = nullptr;
    return true;
  }
  default:
    break;
  }
  return false;
}
