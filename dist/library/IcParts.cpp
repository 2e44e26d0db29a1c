// Integrated circuits: DIL packages with 7.62 and 15.24 mm row spacing, SOIC with 1.27 mm pitch.
// Pins count counter-clockwise seen from the component side: pin 1 top left, down the left
// column, up the right one.

#include "StarterLibrary.h"

#include "model/Rounding.h"

namespace {
constexpr int32_t kPitch = 254;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void AddDil(std::vector<TFootprint> &out, int pins, int32_t rows) {
  TFootprint f;
  f.Folder = "IC-DIL";
  f.Name = "DIL-" + TwoDigits(pins) + "-" + Mm(rows, '.');
  const int half = pins / 2;
  // 1.8 mm pads on 0.8 mm holes leave a wide ring for hand drilling.
  for (int k = 0; k < half; ++k)
    AddPad(f, {0, -k * kPitch}, 180, 80, k == 0 ? kSquare : kRound);
  for (int k = 0; k < half; ++k)
    AddPad(f, {rows, -(half - 1 - k) * kPitch}, 180, 80, kRound);
  // Body between the rows, 1.27 mm inside the pad centres, with the notch at the pin-1 end.
  const int32_t left = 127, right = rows - 127, top = 190, bottom = -(half - 1) * kPitch - 190;
  const int32_t mid = rows / 2, notch = 100;
  AddSilkLine(f, {{mid - notch, top},
                  {left, top},
                  {left, bottom},
                  {right, bottom},
                  {right, top},
                  {mid + notch, top}});
  AddSilkArc(f, {mid, top}, notch, 180, 0);
  const std::string n = std::to_string(pins);
  f.De = "DIL-" + n + ", Reihenabstand " + Mm(rows, ',') + " mm, Raster 2,54 mm";
  f.En = "DIP-" + n + ", row spacing " + Mm(rows, '.') + " mm, pitch 2.54 mm";
  out.push_back(std::move(f));
}

void AddSoic(std::vector<TFootprint> &out, int pins, int32_t bodyLength) {
  TFootprint f;
  f.Folder = "IC-SMD";
  f.Name = "SOIC-" + TwoDigits(pins);
  const int half = pins / 2;
  constexpr int32_t pitch = 127, rows = 540, padW = 200, padH = 60;
  for (int k = 0; k < half; ++k)
    AddSmdPad(f, {0, -k * pitch}, padW, padH);
  for (int k = 0; k < half; ++k)
    AddSmdPad(f, {rows, -(half - 1 - k) * pitch}, padW, padH);
  // The body's length between the pad rows, a dot in its pin-1 corner.
  const double middle = -(half - 1) * pitch / 2.0;
  const int32_t left = padW / 2 + 40, right = rows - padW / 2 - 40;
  const int32_t top = rnd(middle + bodyLength / 2.0), bottom = rnd(middle - bodyLength / 2.0);
  AddSilkRect(f, left, top, right, bottom);
  AddSilkDot(f, {left + 55, top - 55}, 25);
  const std::string n = std::to_string(pins);
  f.De = "SOIC-" + n + ", Raster 1,27 mm, Gehäusebreite 3,9 mm";
  f.En = "SOIC-" + n + ", pitch 1.27 mm, body width 3.9 mm";
  out.push_back(std::move(f));
}
} // namespace

void AddIcParts(std::vector<TFootprint> &out) {
  for (int pins : {8, 14, 16, 18, 20, 22, 24, 28})
    AddDil(out, pins, 762);
  for (int pins : {24, 28, 32, 36, 40})
    AddDil(out, pins, 1524);
  AddSoic(out, 8, 490);
  AddSoic(out, 14, 865);
  AddSoic(out, 16, 990);
}
