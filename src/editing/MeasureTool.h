#pragma once
// The measuring tool: with the left button held the user draws a measuring line from the press
// point to the pointer; the measuring panel next to the pointer shows the horizontal and
// vertical distance, the length and the angle of the line to the horizontal. The release ends
// the measurement, a right click returns to the edit mode. The document is never changed.

#include <string>

#include "editing/Tool.h"

// The panel's four values as shown: millimetres (or inches) with up to four significant
// digits and the unit, the angle in degrees with up to three.
struct TMeasureLabels {
  std::string Dx, Dy, Distance, Angle;
  friend bool operator==(const TMeasureLabels &, const TMeasureLabels &) = default;
};

// The values of a measurement from `from` to `to` (board units); dY counts downwards.
TMeasureLabels MeasureLabels(TPoint from, TPoint to, bool inch);

// The colour of the measuring line.
constexpr uint32_t kMeasureLineColor = 0xffff00;

class TMeasureTool : public TTool {
public:
  TPointerShape Pointer() const override { return psCross; }
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  void Release(TToolMachine &m, const TToolEvent &e) override;
  void DoubleClick(TToolMachine &m, const TToolEvent &e) override { Press(m, e); }

private:
  void Show(TToolMachine &m, TPoint pointer, TPoint screen);
  bool Busy_ = false;
  TPoint Start_;
};
