#pragma once
// The layer-info legend: four small pictures explaining how pads, frames and silkscreen of each
// side look in the current colours, with a cross-section naming the layers concerned.

#include <QDialog>

#include "view/ColorScheme.h"

class TLayerInfo : public QDialog {
public:
  TLayerInfo(const TColorScheme &colors, QWidget *parent);
};
