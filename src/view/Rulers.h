#pragma once
// The two rulers beside the view: ticks every millimetre (or 0.1 inch) from the user origin,
// labelled at a step that depends on the tick spacing, lined up with the view's pixels.

#include <QString>
#include <vector>

#include "model/Types.h"

class QPainter;

// Label step in ticks for a tick spacing of h pixels: 1 above 40, 10 from 3 to 40, else 25.
int RulerLabelStep(double h);

struct TRulerTick {
  int Pos = 0;    // pixel along the ruler
  int Length = 0; // 4, 8 or 14 pixels into the ruler
  QString Label;  // empty for unlabelled ticks
};

struct TRulerParams {
  double Zoom = 0.1;
  int32_t Scroll = 0; // scroll position along the ruler
  TPoint Origin{0, 0};
  bool Inch = false;
  int32_t BoardH = 10000; // the vertical ruler's tick range follows the board height
  int Offset = 0;         // pixel offset of the view relative to the ruler strip
  int Length = 0;         // ruler length in pixels; ticks outside are dropped
  int32_t MirrorW = -1;   // board width when the view is mirrored left-right, else -1
};

std::vector<TRulerTick> HorizontalRulerTicks(const TRulerParams &p);
std::vector<TRulerTick> VerticalRulerTicks(const TRulerParams &p);

// Paints a ruler of the given size (the horizontal one leaves its leftmost 25 pixels free).
void PaintHorizontalRuler(QPainter &painter, int width, int height, const TRulerParams &p);
void PaintVerticalRuler(QPainter &painter, int width, int height, const TRulerParams &p);
