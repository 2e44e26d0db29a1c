// Discrete parts: transistor packages, axial resistors, radial electrolytic and ceramic
// capacitors, LEDs and SMD chips. Two-pin parts lie along x with pin 1 on the left.

#include "StarterLibrary.h"

#include <cmath>
#include <numbers>

#include "model/Rounding.h"

namespace {
constexpr int32_t kPitch = 254;
// Distance from a pad's edge to the centre line of an outline stroke beside it.
constexpr int32_t kKeep = 25 + kSilkWidth / 2;

TFootprint Part(const std::string &folder, const std::string &name, const std::string &de,
                const std::string &en) {
  TFootprint f;
  f.Folder = folder;
  f.Name = name;
  f.De = de;
  f.En = en;
  return f;
}

void AddTransistors(std::vector<TFootprint> &out) {
  // TO-92 with its legs spread to 2.54 mm: the round back as an arc that leaves the outer pads
  // free, the flat face towards the bottom.
  TFootprint to92 = Part("Transistoren", "TO-92", "TO-92, Anschlüsse in Reihe, Raster 2,54 mm",
                         "TO-92, pins in line, pitch 2.54 mm");
  for (int k = 0; k < 3; ++k)
    AddPad(to92, {k * kPitch, 0}, 180, 80, k == 0 ? kSquare : kRound);
  AddSilkArc(to92, {kPitch, 0}, 260, 30, 150);
  AddSilkLine(to92, {{kPitch - 205, -160}, {kPitch + 205, -160}});
  out.push_back(std::move(to92));

  // TO-220 standing: the body seen from above, the metal tab at the back.
  TFootprint up = Part("Transistoren", "TO-220-stehend", "TO-220 stehend, Raster 2,54 mm",
                       "TO-220 standing, pitch 2.54 mm");
  for (int k = 0; k < 3; ++k)
    AddPad(up, {k * kPitch, 0}, 200, 120, k == 0 ? kSquare : kRound);
  AddSilkRect(up, -kPitch, 270, 3 * kPitch, -190);
  AddSilkLine(up, {{-kPitch, 140}, {3 * kPitch, 140}});
  out.push_back(std::move(up));

  // TO-220 lying flat, the legs bent up 3 mm from the body: plastic body, tab and its M3 hole.
  TFootprint flat =
      Part("Transistoren", "TO-220-liegend", "TO-220 liegend, Raster 2,54 mm, Loch M3",
           "TO-220 lying flat, pitch 2.54 mm, M3 hole");
  for (int k = 0; k < 3; ++k)
    AddPad(flat, {k * kPitch, 0}, 200, 120, k == 0 ? kSquare : kRound);
  AddPad(flat, {kPitch, 1570}, 440, 320, kRound);
  AddSilkRect(flat, -kPitch, 300, 3 * kPitch, 1850);
  AddSilkLine(flat, {{-kPitch, 1200}, {3 * kPitch, 1200}});
  out.push_back(std::move(flat));

  // SOT-23: pins 1 and 2 in the lower row, pin 3 above between them; the body's sides and top
  // where the pads leave room, a dot beside pin 1.
  TFootprint sot =
      Part("Transistoren", "SOT-23", "SOT-23, drei Anschlüsse, SMD", "SOT-23, three pins, SMD");
  constexpr int32_t w = 100, h = 130, dx = 190, dy = 220;
  AddSmdPad(sot, {0, 0}, w, h);
  AddSmdPad(sot, {dx, 0}, w, h);
  AddSmdPad(sot, {dx / 2, dy}, w, h);
  const int32_t left = -w / 2 - kKeep, right = dx + w / 2 + kKeep, top = dy - h / 2 + 20;
  const int32_t gapL = dx / 2 - w / 2 - kKeep, gapR = dx / 2 + w / 2 + kKeep;
  AddSilkLine(sot, {{gapL, top}, {left, top}, {left, h / 2 - 20}});
  AddSilkLine(sot, {{gapR, top}, {right, top}, {right, h / 2 - 20}});
  AddSilkDot(sot, {left - 20, -h / 2 + 30}, 25);
  out.push_back(std::move(sot));
}

// Axial resistor lying flat: the body between the pads (shortened where the pads leave less
// room than the real body needs) and the leads up to it.
void AddResistor(std::vector<TFootprint> &out, const std::string &size, int32_t pitch,
                 int32_t length, int32_t diameter, int32_t pad, int32_t drill) {
  const std::string name = "R" + size + "-RM" + Mm(pitch, '.');
  TFootprint f = Part("Widerstaende", name,
                      "Widerstand " + size + ", liegend, Raster " + Mm(pitch, ',') + " mm",
                      "Resistor " + size + ", lying flat, pitch " + Mm(pitch, '.') + " mm");
  AddPad(f, {0, 0}, pad, drill, kSquare);
  AddPad(f, {pitch, 0}, pad, drill, kRound);
  const int32_t free = pad / 2 + kKeep;
  const int32_t left = std::max(pitch / 2 - length / 2, free);
  const int32_t right = std::min(pitch / 2 + length / 2, pitch - free);
  AddSilkRect(f, left, diameter / 2, right, -diameter / 2);
  if (left - free >= 30) {
    AddSilkLine(f, {{free, 0}, {left, 0}});
    AddSilkLine(f, {{right, 0}, {pitch - free, 0}});
  }
  out.push_back(std::move(f));
}

// Radial electrolytic capacitor: the can as a ring, "+" outside it at the positive pin 1.
void AddElectrolytic(std::vector<TFootprint> &out, const std::string &dia, int32_t diameter,
                     int32_t pitch, int32_t pad, int32_t drill) {
  TFootprint f = Part("Kondensatoren", "Elko-D" + dia + "-RM" + Mm(pitch, '.'),
                      "Elko radial, D " + dia + " mm, Raster " + Mm(pitch, ',') + " mm",
                      "Electrolytic cap, D " + dia + " mm, pitch " + Mm(pitch, '.') + " mm");
  for (char &ch : f.De)
    if (ch == '.')
      ch = ',';
  AddPad(f, {0, 0}, pad, drill, kSquare);
  AddPad(f, {pitch, 0}, pad, drill, kRound);
  const TPoint c{pitch / 2, 0};
  const int32_t r = diameter / 2 + kSilkWidth / 2;
  AddSilkArc(f, c, r, 0, 0);
  const int32_t d = rnd(r * 0.75) + 60;
  AddSilkPlus(f, {c.X - d, c.Y + d}, 50);
  out.push_back(std::move(f));
}

void AddCeramic(std::vector<TFootprint> &out, int32_t pitch, int32_t margin, int32_t halfWidth) {
  TFootprint f = Part("Kondensatoren", "Keramik-RM" + Mm(pitch, '.'),
                      "Keramikkondensator, Raster " + Mm(pitch, ',') + " mm",
                      "Ceramic capacitor, pitch " + Mm(pitch, '.') + " mm");
  AddPad(f, {0, 0}, 180, 80, kSquare);
  AddPad(f, {pitch, 0}, 180, 80, kRound);
  AddSilkRect(f, -margin, halfWidth, pitch + margin, -halfWidth);
  out.push_back(std::move(f));
}

// LEDs: the cathode is pin 1, on the side of the flattened rim. The 5 mm rim surrounds both
// pads, its flat a chord; the 3 mm rim is crossed by the pads, so it is drawn as two arcs and
// the flat as a bar beside the cathode pad.
void AddLeds(std::vector<TFootprint> &out) {
  const TPoint c{kPitch / 2, 0};
  TFootprint led5 = Part("LEDs", "LED-5mm", "LED 5 mm, Raster 2,54 mm, Kathode = Pin 1",
                         "LED 5 mm, pitch 2.54 mm, cathode = pin 1");
  AddPad(led5, {0, 0}, 180, 80, kSquare);
  AddPad(led5, {kPitch, 0}, 180, 80, kRound);
  constexpr int32_t r5 = 300, flat = 30;
  AddSilkArc(led5, c, r5, 180 + flat, 180 - flat);
  const double a = flat * std::numbers::pi / 180;
  const int32_t fx = c.X - rnd(r5 * std::cos(a)), fy = rnd(r5 * std::sin(a));
  AddSilkLine(led5, {{fx, fy}, {fx, -fy}});
  out.push_back(std::move(led5));

  TFootprint led3 = Part("LEDs", "LED-3mm", "LED 3 mm, Raster 2,54 mm, Kathode = Pin 1",
                         "LED 3 mm, pitch 2.54 mm, cathode = pin 1");
  AddPad(led3, {0, 0}, 160, 80, kSquare);
  AddPad(led3, {kPitch, 0}, 160, 80, kRound);
  constexpr int32_t r3 = 200;
  AddSilkArc(led3, c, r3, 35, 145);
  AddSilkArc(led3, c, r3, 215, 325);
  const int32_t bar = -80 - kKeep;
  AddSilkLine(led3, {{bar, 110}, {bar, -110}});
  out.push_back(std::move(led3));
}

// SMD chip resistors and capacitors: the outline above and below the pads, closed like a bracket
// at pin 1.
void AddChip(std::vector<TFootprint> &out, const std::string &size, const std::string &body,
             int32_t distance, int32_t padW, int32_t padH) {
  std::string de = body;
  for (char &ch : de)
    if (ch == '.')
      ch = ',';
  TFootprint f = Part("SMD-Chips", size, "SMD-Chip " + size + " (R, C), " + de + " mm",
                      "SMD chip " + size + " (R, C), " + body + " mm");
  AddSmdPad(f, {0, 0}, padW, padH);
  AddSmdPad(f, {distance, 0}, padW, padH);
  const int32_t y = padH / 2 + kKeep, left = -padW / 2 - kKeep, right = distance + padW / 2;
  AddSilkLine(f, {{right, y}, {left, y}, {left, -y}, {right, -y}});
  out.push_back(std::move(f));
}
} // namespace

void AddDiscreteParts(std::vector<TFootprint> &out) {
  AddTransistors(out);
  AddResistor(out, "0204", 508, 360, 180, 180, 80);
  AddResistor(out, "0204", 762, 360, 180, 180, 80);
  AddResistor(out, "0207", 762, 650, 250, 180, 80);
  AddResistor(out, "0207", 1016, 650, 250, 180, 80);
  AddResistor(out, "0309", 1270, 900, 320, 200, 100);
  AddResistor(out, "0309", 1524, 900, 320, 200, 100);
  AddElectrolytic(out, "5", 500, 200, 150, 80);
  AddElectrolytic(out, "6.3", 630, 250, 180, 80);
  AddElectrolytic(out, "8", 800, 350, 200, 80);
  AddElectrolytic(out, "10", 1000, 500, 200, 100);
  AddCeramic(out, 254, 140, 125);
  AddCeramic(out, 508, 150, 150);
  AddLeds(out);
  AddChip(out, "0402", "1.0 x 0.5", 100, 60, 60);
  AddChip(out, "0603", "1.6 x 0.8", 160, 90, 100);
  AddChip(out, "0805", "2.0 x 1.25", 200, 120, 140);
  AddChip(out, "1206", "3.2 x 1.6", 320, 140, 180);
}
