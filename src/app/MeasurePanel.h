#pragma once
// The measuring panel: a small info-coloured box that follows the pointer while the measuring
// tool measures, with dX, dY, the distance (red) and the angle (blue).

#include <QFrame>

#include "editing/ToolHost.h"

class QLabel;

class TMeasurePanel : public QFrame {
  Q_OBJECT
public:
  static constexpr int kWidth = 99;
  static constexpr int kHeight = 61;

  explicit TMeasurePanel(QWidget *parent);

  // Shows the values of the measurement; `inch`: in inches instead of millimetres.
  void SetMeasurement(const TMeasurement &m, bool inch);
  // Puts the panel next to the pointer (pixels of the parent): 20 pixels right of and below
  // it, or on its other side where the parent has too little room left.
  void Follow(QPoint pointer);

  QLabel *L_DX = nullptr;
  QLabel *L_DY = nullptr;
  QLabel *L_Abstand = nullptr;
  QLabel *L_Winkel = nullptr;
};
