#pragma once
// An enhanced metafile (EMF) as a QPaintDevice: whatever a QPainter draws on it becomes EMF
// records, so the board's drawers paint the file as they paint the screen. One device unit is
// 1/100 mm (the reference device has 100 units per millimetre), y down; the header's frame is
// the picture's size in 1/100 mm. Curves are written as polygons, pens as geometric pens with
// their caps and joins, one-pixel pens as cosmetic pens, pattern brushes as their mean colour
// and images as 24-bit device-independent bitmaps.

#include <QPaintDevice>
#include <cstdint>
#include <memory>
#include <string>

class TEmfEngine;

class TEmfDevice : public QPaintDevice {
public:
  // A picture of width x height in 1/100 mm (at least 1 x 1).
  TEmfDevice(int32_t width, int32_t height);
  ~TEmfDevice() override;
  TEmfDevice(const TEmfDevice &) = delete;
  TEmfDevice &operator=(const TEmfDevice &) = delete;

  QPaintEngine *paintEngine() const override;
  // The complete file; valid after the painter has ended.
  std::string Bytes() const;
  int32_t Width() const { return Width_; }
  int32_t Height() const { return Height_; }

protected:
  int metric(PaintDeviceMetric m) const override;

private:
  int32_t Width_, Height_;
  std::unique_ptr<TEmfEngine> Engine_;
};
