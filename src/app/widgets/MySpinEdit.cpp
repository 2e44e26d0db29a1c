#include "app/widgets/MySpinEdit.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {
// Milliseconds before a held button starts repeating, and between repeats.
constexpr int kRepeatDelay = 400;
constexpr int kRepeatInterval = 100;

// Whether Enter in `field` confirms its dialog: a dialog with an enabled default button takes
// the key before the field would refuse it.
bool DialogTakesEnter(const QWidget *field) {
  const auto *dialog = qobject_cast<const QDialog *>(field->window());
  if (!dialog)
    return false;
  const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
  return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton *b) {
    return b->isDefault() && b->isEnabled() && b->isVisibleTo(b->window());
  });
}
} // namespace

// --- the up/down button ---

TMySpinButton::TMySpinButton(QWidget *parent) : QWidget(parent) {
  setObjectName("MySpinButton");
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::NoFocus);
  Repeat_.setSingleShot(false);
  connect(&Repeat_, &QTimer::timeout, this, [this] {
    Repeat_.setInterval(kRepeatInterval);
    Fire();
  });
}

void TMySpinButton::paintEvent(QPaintEvent *) {
  // Two small buttons, one above the other: a raised bevel (sunken while pressed) and a solid
  // arrow each, in the palette's button colours.
  QPainter p(this);
  const QPalette &pal = palette();
  const int half = height() / 2;
  const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  for (int i = 0; i < 2; ++i) {
    const QRect r = halves[i];
    const bool down = Pressed_ == (i == 0 ? hUp : hDown);
    p.fillRect(r, pal.color(QPalette::Button));
    const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // A triangle 7 pixels wide and 4 high in the middle of the half.
    const int shift = down ? 1 : 0;
    const int cx = r.center().x() + shift, cy = r.center().y() + shift;
    QPolygon arrow;
    if (i == 0)
      arrow << QPoint(cx - 3, cy + 2) << QPoint(cx + 3, cy + 2) << QPoint(cx, cy - 1);
    else
      arrow << QPoint(cx - 3, cy - 1) << QPoint(cx + 3, cy - 1) << QPoint(cx, cy + 2);
    const QColor ink = isEnabled() ? pal.color(QPalette::ButtonText)
                                   : pal.color(QPalette::Disabled, QPalette::ButtonText);
    p.setPen(ink);
    p.setBrush(ink);
    p.drawPolygon(arrow);
  }
}

void TMySpinButton::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton)
    return;
  Pressed_ = e->position().y() < height() / 2 ? hUp : hDown;
  update();
  Fire();
  Repeat_.start(kRepeatDelay);
}

void TMySpinButton::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton)
    return;
  Repeat_.stop();
  Pressed_ = hNone;
  update();
}

void TMySpinButton::Fire() {
  if (Pressed_ == hUp)
    emit UpClick();
  else if (Pressed_ == hDown)
    emit DownClick();
}

// --- the field ---

TMySpinEdit::TMySpinEdit(QWidget *parent) : QLineEdit(parent), Button_(new TMySpinButton(this)) {
  // The text stops short of the button.
  setTextMargins(0, 0, TMySpinButton::kWidth, 0);
  connect(Button_, &TMySpinButton::UpClick, this, &TMySpinEdit::UpClick);
  connect(Button_, &TMySpinButton::DownClick, this, &TMySpinEdit::DownClick);
  setMinimumHeight(MinHeight());
  SetValue(0.0);
}

double TMySpinEdit::Clamped(double v) const {
  if (MinValue == MaxValue)
    return v;
  return std::clamp(v, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
}

bool TMySpinEdit::ReadText(double &v) const {
  QString t = text().trimmed();
  t.replace(',', '.');
  bool ok = false;
  v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) {
    v = MinValue;
    return false;
  }
  return true;
}

double TMySpinEdit::Value() const {
  // Within the limits also while the typed text is not: Enter confirms a dialog without the
  // field being left.
  double v = 0.0;
  ReadText(v);
  return Clamped(v);
}

void TMySpinEdit::SetValue(double v) {
  // A point as separator in every language; the decimals rounded half away from zero as the
  // user rounds them (2.25 shows as 2.3).
  const double shown = Clamped(v);
  const double scale = std::pow(10.0, std::max(0, NachkommaStellen));
  const double rounded = std::round(shown * scale) / scale;
  setText(QLocale::c().toString(rounded, 'f', std::max(0, NachkommaStellen)));
}

void TMySpinEdit::Setup(double minValue, double maxValue, double increment, int decimals) {
  MinValue = minValue;
  MaxValue = maxValue;
  Increment = increment;
  NachkommaStellen = decimals;
  SetValue(Value());
}

void TMySpinEdit::UpClick() {
  if (isReadOnly()) {
    Beep();
    return;
  }
  SetValue(Value() + Increment);
}

void TMySpinEdit::DownClick() {
  if (isReadOnly()) {
    Beep();
    return;
  }
  SetValue(Value() - Increment);
}

void TMySpinEdit::Beep() {
  QApplication::beep();
  emit Beeped();
}

void TMySpinEdit::keyPressEvent(QKeyEvent *e) {
  switch (e->key()) {
  case Qt::Key_Up:
    UpClick();
    return;
  case Qt::Key_Down:
    DownClick();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (DialogTakesEnter(this)) {
      e->ignore(); // the dialog's default button answers it
      return;
    }
    Beep();
    return;
  default:
    break;
  }
  const QString typed = e->text();
  if (typed.isEmpty() || typed.at(0).unicode() < 0x20 || typed.at(0).unicode() == 0x7f) {
    QLineEdit::keyPressEvent(e); // editing and control keys
    return;
  }
  for (QChar c : typed)
    if (!c.isDigit() && c != '+' && c != '-' && c != '.' && c != ',') {
      Beep();
      return;
    }
  if (typed.contains(',') && !isReadOnly()) {
    QString asPoint = typed;
    asPoint.replace(',', '.');
    insert(asPoint);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TMySpinEdit::focusOutEvent(QFocusEvent *e) {
  QLineEdit::focusOutEvent(e);
  double v = 0.0;
  // A text that is no number is rewritten too: the field shows the value it stands for.
  const bool number = ReadText(v);
  if (!number || Clamped(v) != v)
    SetValue(v);
}

int TMySpinEdit::MinHeight() const {
  const int font = fontMetrics().height();
  const int system = QFontMetrics(QApplication::font()).height();
  return font + std::min(font, system) / 4 + 4 + 2;
}

QSize TMySpinEdit::sizeHint() const {
  QSize s = QLineEdit::sizeHint();
  s.setHeight(std::max(s.height(), MinHeight()));
  return s;
}

QSize TMySpinEdit::minimumSizeHint() const {
  QSize s = QLineEdit::minimumSizeHint();
  s.setWidth(s.width() + TMySpinButton::kWidth);
  s.setHeight(std::max(s.height(), MinHeight()));
  return s;
}

void TMySpinEdit::PlaceButton() {
  // Inside the frame at the right end, centred in height.
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  const int x = width() - border - TMySpinButton::kWidth;
  const int y = std::max(0, (height() - TMySpinButton::kHeight) / 2);
  Button_->move(x, y);
}

void TMySpinEdit::resizeEvent(QResizeEvent *e) {
  QLineEdit::resizeEvent(e);
  PlaceButton();
}

void TMySpinEdit::changeEvent(QEvent *e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    setMinimumHeight(MinHeight());
    updateGeometry();
  }
}
