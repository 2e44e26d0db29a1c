#pragma once
// The tool modes of the tool panel. The numbers are those the program has always used (the
// settings and the mode-dependent hints refer to them); 4 is unused.

#include <cstdint>

enum TToolMode : uint8_t {
  tmStandard = 0,
  tmTrack = 1,
  tmPad = 2,
  tmZoom = 3,
  tmArea = 5,
  tmRing = 6,
  tmText = 7,
  tmTest = 8,
  tmConnect = 9,
  tmPolygon = 10,
  tmAutoroute = 11,
  tmPaste = 12,
  tmMeasure = 13,
  tmSMDPad = 14,
};
