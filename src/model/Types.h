#pragma once
// Board points and rectangles in board units (1/100 mm, y up).

#include <cstdint>

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint &, const TPoint &) = default;
};

// Left <= Right and Top <= Bottom when normalised; in the y-up frame Top is the lower edge.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect &, const TRect &) = default;
  bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

// Swaps Left/Right when Right < Left and Top/Bottom when Bottom < Top.
inline void NormalizeRect(TRect &r) {
  if (r.Right < r.Left) {
    int32_t t = r.Left;
    r.Left = r.Right;
    r.Right = t;
  }
  if (r.Bottom < r.Top) {
    int32_t t = r.Top;
    r.Top = r.Bottom;
    r.Bottom = t;
  }
}

// Union where an empty rectangle (all zero, or zero area) yields the other one.
inline TRect UnionRect(const TRect &a, const TRect &b) {
  if (a.IsEmpty())
    return b;
  if (b.IsEmpty())
    return a;
  return TRect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
               a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

// Neither overlapping nor touching: the rectangles share no point.
inline bool RectsApart(const TRect &a, const TRect &b) {
  return a.Right < b.Left || b.Right < a.Left || a.Bottom < b.Top || b.Bottom < a.Top;
}

inline bool RectsOverlap(const TRect &a, const TRect &b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
