#pragma once
// The status bar's hint label: shows a hint of up to two pieces (joined by a carriage return) on
// two lines, each piece on its own line and wrapped at word boundaries when it is wider than
// the label. What does not fit ends in an ellipsis, and the whole hint is then the label's
// tooltip. text() is the hint as set, carriage return included.

#include <QLabel>

class THintLabel : public QLabel {
  Q_OBJECT
public:
  static constexpr int kLines = 2;
  explicit THintLabel(QWidget *parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The lines shown for the current text at the current width, the last one elided when the
  // hint is longer.
  QStringList ShownLines() const;

protected:
  void paintEvent(QPaintEvent *event) override;
};
