#pragma once
// How much memory a picture painted in one piece may take: the limit the drawing commands check
// a requested size against before they allocate the image.

#include <cstdint>

// Mebibytes the painted picture may take: half of what the system has available and of what
// this process may allocate (its address-space and data limits), the other half left for the
// program and the encoded picture.
int64_t PictureMemoryLimitMiB();

// Mebibytes a picture of w x h pixels at four bytes a pixel takes, rounded up.
inline int64_t PictureMemoryMiB(int64_t w, int64_t h) { return (w * h * 4 + (1 << 20) - 1) >> 20; }
