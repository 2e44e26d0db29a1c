#include "app/MeasurePanel.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "app/Texts.h"
#include "editing/MeasureTool.h"

namespace {
QLabel *Label(QWidget *parent, const QString &text, const char *color, bool right) {
  auto *l = new QLabel(text, parent);
  if (color)
    l->setStyleSheet(QString("color: %1;").arg(color));
  if (right)
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}
} // namespace

TMeasurePanel::TMeasurePanel(QWidget *parent) : QFrame(parent) {
  setObjectName("P_Messen");
  // 99 x 61 pixels, wider or taller where the font needs it: a value must never be cut off.
  resize(kWidth, kHeight);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
  setPalette(pal);
  QFont f = font();
  f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.85));
  setFont(f);
  auto *grid = new QGridLayout(this);
  grid->setContentsMargins(3, 1, 3, 1);
  grid->setSpacing(0);
  grid->setHorizontalSpacing(4); // a caption never touches its value
  L_DX = Label(this, {}, nullptr, true);
  L_DY = Label(this, {}, nullptr, true);
  L_Abstand = Label(this, {}, "red", true);
  L_Winkel = Label(this, {}, "blue", true);
  L_DX->setObjectName("L_DX");
  L_DY->setObjectName("L_DY");
  L_Abstand->setObjectName("L_Abstand");
  L_Winkel->setObjectName("L_Winkel");
  grid->addWidget(Label(this, "dX:", nullptr, false), 0, 0);
  grid->addWidget(L_DX, 0, 1);
  grid->addWidget(Label(this, "dY:", nullptr, false), 1, 0);
  grid->addWidget(L_DY, 1, 1);
  grid->addWidget(Label(this, Tx("Abstand:", "Distance:"), "red", false), 2, 0);
  grid->addWidget(L_Abstand, 2, 1);
  grid->addWidget(Label(this, Tx("Winkel:", "Angle:"), "blue", false), 3, 0);
  grid->addWidget(L_Winkel, 3, 1);
  hide();
}

void TMeasurePanel::SetMeasurement(const TMeasurement &m, bool inch) {
  const TMeasureLabels l = MeasureLabels(m.From, m.To, inch);
  L_DX->setText(QString::fromStdString(l.Dx));
  L_DY->setText(QString::fromStdString(l.Dy));
  L_Abstand->setText(QString::fromStdString(l.Distance));
  L_Winkel->setText(QString::fromStdString(l.Angle));
  const QSize need = sizeHint();
  resize(std::max(kWidth, need.width()), std::max(kHeight, need.height()));
}

void TMeasurePanel::Follow(QPoint pointer) {
  const QWidget *area = parentWidget();
  const int w = area ? area->width() : pointer.x() + 200;
  const int h = area ? area->height() : pointer.y() + 200;
  const int top = h - pointer.y() < 80 ? pointer.y() - height() : pointer.y() + 20;
  const int left = w - pointer.x() < 120 ? pointer.x() - width() : pointer.x() + 20;
  move(left, top);
}
