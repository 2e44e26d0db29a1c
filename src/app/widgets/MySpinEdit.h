#pragma once
// The numeric field of the dialogs: an edit with a small up/down button at its right end. The
// value is the edit's text read as a number (a comma counts as the point) and is written
// with exactly NachkommaStellen decimals, clamped into MinValue..MaxValue (no limits when the two
// are equal). The button and the arrow keys add or subtract Increment; only digits, signs and the
// decimal separator can be typed; other keys beep.

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

// The up/down button: the upper half steps up, the lower half down; held, it repeats.
class TMySpinButton : public QWidget {
  Q_OBJECT
public:
  explicit TMySpinButton(QWidget *parent = nullptr);
  static constexpr int kWidth = 15;
  static constexpr int kHeight = 17;

signals:
  void UpClick();
  void DownClick();

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

private:
  void Fire();
  enum THalf { hNone, hUp, hDown };
  THalf Pressed_ = hNone;
  QTimer Repeat_;
};

class TMySpinEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TMySpinEdit(QWidget *parent = nullptr);

  double MinValue = 0.0;
  double MaxValue = 0.0;
  double Increment = 0.1;
  int NachkommaStellen = 0;

  // The text as a number within the limits; a text that is no number reads as MinValue.
  double Value() const;
  // Clamps and writes the value with NachkommaStellen decimals.
  void SetValue(double v);
  // Sets the limits, step and decimals together and rewrites the value within them.
  void Setup(double minValue, double maxValue, double increment, int decimals);

  // The button's and the arrow keys' steps; a read-only field beeps instead.
  void UpClick();
  void DownClick();

  TMySpinButton *Button() const { return Button_; }
  // The least height for the font: its height, a quarter of the smaller of it and the system
  // font's height, four border pixels and 2.
  int MinHeight() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // A key or step was refused (the beep sounds as well).
  void Beeped();

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void changeEvent(QEvent *e) override;

private:
  double Clamped(double v) const;
  bool ReadText(double &v) const;
  void Beep();
  void PlaceButton();
  TMySpinButton *Button_;
};
