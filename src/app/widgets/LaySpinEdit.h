#pragma once
// Numeric field of the tool panel: a short edit with a knob beside it. A left click on the knob
// adds Step, a right click subtracts it; dragging the knob vertically changes the value by one
// Step per 8 pixels (up increases). The value is the edit's text, read with a point as decimal
// separator and clamped to Min..Max.

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QLineEdit;

class TLaySpinEdit : public QWidget {
  Q_OBJECT
public:
  explicit TLaySpinEdit(QWidget *parent = nullptr);

  double Min = 0.0;
  double Max = 99.9;
  double Step = 0.1;
  int NachkommaStellen = 1;

  double Value() const;
  void SetValue(double v);
  QString Text() const;
  QLineEdit *Edit() const { return edit_; }
  QLabel *Knob() const { return knob_; }
  // Text and background colour of the edit (yellow on black normally, white on red as the
  // selection cue).
  void SetColors(const QColor &text, const QColor &background);
  QColor EditTextColor() const { return textColor_; }
  QColor EditBKColor() const { return bkColor_; }
  // Adds `steps` times Step (clamped, rounded to 4 decimals, formatted).
  void StepBy(int steps);
  // The label naming the field; it is shown and hidden together with the field.
  void SetCaptionLabel(QLabel *label);
  QLabel *CaptionLabel() const { return caption_; }
  void setVisible(bool visible) override;

signals:
  void OnEditChange();
  void OnEditEnter();
  void OnEditExit();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void SetKnobHighlight(bool on);
  double Clamp(double v) const;

  QLineEdit *edit_;
  QLabel *knob_;
  QPointer<QLabel> caption_;
  QColor textColor_, bkColor_;
  QWidget *previousFocus_ = nullptr;
  bool dragging_ = false;
  bool dragged_ = false;
  int dragY_ = 0;
  bool hover_ = false;
};
