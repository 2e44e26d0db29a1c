#pragma once
// What an export can write correctly. Objects may hold any 32-bit value a file allows; the
// numbers of a Gerber or drill file are formed from coordinates, sizes and clearances, and their
// sums must stay exact. An object whose numbers would leave the writable range is refused with a
// message naming it rather than written wrapped into a file that goes to manufacturing.

#include <cstdint>
#include <string>

#include "model/Board.h"

// The largest magnitude, in 1/100 mm, of a number an export writes (10 km): every sum the
// writers form from such numbers stays within 32 bits.
constexpr int64_t kMaxExportValue = 1'000'000'000;

// Throws TPlatorixError unless the object at list position index can be written: its extent
// (coordinates in the file frame, y + height, and with mirroring width - x, widened by its sizes,
// clearance and the given extra enlargement) stays within kMaxExportValue. what names the file
// being written ("Gerber", "drill") for the message.
void CheckExportable(const TObjekt &obj, size_t index, int32_t width, int32_t height, int64_t extra,
                     const char *whatDe, const char *whatEn);
