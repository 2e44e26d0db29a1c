#pragma once
// The two integer conversions every geometric rule uses: rnd() brings a value to the nearest
// integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4); idiv() is integer
// division truncating toward zero. Never use std::round (halves away from zero).

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t rnd(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int64_t rnd64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
inline int32_t idiv(int32_t a, int32_t b) { return a / b; }
inline int32_t trunc32(double v) { return static_cast<int32_t>(std::trunc(v)); }

// A 64-bit intermediate brought into the 32-bit board frame, saturating at its ends. Values from
// files are not trusted to stay small, so sums of coordinates and margins go through this
// instead of overflowing.
inline int32_t Clamp32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}
