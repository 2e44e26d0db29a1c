#pragma once
// The outline region of an object: the area its copper covers, without clearance. Built in
// board units, or in the pixels of a canvas mapping given by the caller.

#include <array>
#include <cstdint>

#include "model/Objekt.h"
#include "model/Region.h"
#include "model/Rounding.h"

// Board units -> canvas pixels: px = x * Scale + OffsetX, py = (FlipY ? -y : y) * Scale +
// OffsetY, each rounded. A screen view uses FlipY (board y grows up, pixel y down).
struct TCanvasMap {
  double Scale = 1.0;
  double OffsetX = 0.0;
  double OffsetY = 0.0;
  bool FlipY = true;
  TPoint ToPixel(TPoint b) const {
    return TPoint{Pixel(b.X * Scale + OffsetX),
                  Pixel((FlipY ? -double(b.Y) : double(b.Y)) * Scale + OffsetY)};
  }
  // Rounded, stopping at the ends of the 32-bit range.
  static int32_t Pixel(double v) {
    return v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN : rnd(v);
  }
};

// Pixels per board unit of the canvas; 1 without one.
double PixelScale(const TCanvasMap *canvas);
TRegion OutlineRegion(const TObjekt &o, const TCanvasMap *canvas = nullptr);
// Outline polygon of one track segment a-b (board units) of the object's width: a rectangle
// closed by a half octagon at each end, counter-clockwise. With a canvas the half width is at
// least one pixel and the points come out in the canvas's pixels.
std::array<TPoint, 10> SegmentOutline(const TObjekt &o, TPoint a, TPoint b,
                                      const TCanvasMap *canvas = nullptr);
// Point at the angle (degrees) on the ring's middle radius.
TPoint RingHandlePoint(const TObjekt &o, double angle);
