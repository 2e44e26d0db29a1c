#pragma once
// The starter macro library: footprints of common parts built from their standard dimensions,
// one macro file each, in folders by family.
//
// Conventions of every footprint: through-hole pads lie on copper 2 (the solder side of a
// single-sided board) and SMD pads on copper 1, the component print on silkscreen 1, so a part
// comes in the orientation of a board worked on from copper 2 and is turned by the side check
// for the other side. Pin 1 is the first pad of the list and the macro's origin; a through-hole
// pin 1 is square (or rectangular), the others round; the outline carries a mark at pin 1 where
// the part has an orientation (notch, cut-off corner, dot, flat side, plus sign). Pads are
// generous for hand-made boards; the outline keeps at least 0.25 mm from every pad.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Objekt.h"

struct TFootprint {
  std::string Folder; // family folder below the library root
  std::string Name;   // file name without ".lmk"
  std::string De, En; // the two description lines (UTF-8 here; at most 50 characters)
  TObjektList Objects;
};

// Lengths in 1/100 mm.
constexpr int32_t kSilkWidth = 20;
constexpr uint8_t kThtLayer = lyCopper2;
constexpr uint8_t kSmdLayer = lyCopper1;
constexpr uint8_t kSilkLayer = lySilk1;

// Pad shapes used here.
constexpr uint8_t kRound = 1, kSquare = 3, kRectH = 6;

// Builders: each appends one object with the default clearance.
void AddPad(TFootprint &f, TPoint centre, int32_t diameter, int32_t drill, uint8_t shape);
void AddSmdPad(TFootprint &f, TPoint centre, int32_t width, int32_t height);
void AddSilkLine(TFootprint &f, const std::vector<TPoint> &points);
void AddSilkRect(TFootprint &f, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Arc (or full ring when start == stop) whose middle radius is `radius`, counter-clockwise from
// start to stop degrees.
void AddSilkArc(TFootprint &f, TPoint centre, int32_t radius, int32_t start, int32_t stop);
void AddSilkDot(TFootprint &f, TPoint centre, int32_t radius);
// "+" of the given arm length.
void AddSilkPlus(TFootprint &f, TPoint centre, int32_t arm);

// Millimetres with a comma (German) or a point (English) and one or two decimals: 2,54 / 5.0.
std::string Mm(int32_t units, char separator);

// The families.
void AddIcParts(std::vector<TFootprint> &out);        // DIL, SOIC
void AddConnectorParts(std::vector<TFootprint> &out); // pin headers, screw terminals, holes
void AddDiscreteParts(std::vector<TFootprint> &out);  // transistors, R, C, LEDs, SMD chips

std::vector<TFootprint> StarterLibrary();
