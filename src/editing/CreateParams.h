#pragma once
// The settings of the creation tools that the tool panel's fields do not show: the bend of the
// track rubber band and the values of the polygon, text and arc dialogs. Plain data; the tool
// state holds them for the run, the dialogs show and change them.

#include <cstdint>
#include <string>

// How the rubber band of a track or area under construction runs from the last corner to the
// pointer. The space bar advances it; it is kept from one track to the next.
enum TBendMode : uint8_t {
  bmOrthoThenDiagonal = 0,      // horizontal or vertical, then 45 degrees into the pointer
  bmDiagonalThenOrtho = 1,      // 45 degrees out of the corner, then horizontal or vertical
  bmVerticalThenHorizontal = 2, // vertical, then horizontal
  bmHorizontalThenVertical = 3, // horizontal, then vertical
  bmDirect = 4,                 // one straight segment at any angle
};
constexpr int kBendModes = 5;

// The polygon generator: a regular polygon of Corners corners on a circle of Radius mm, turned
// by AngleOffset degrees, drawn as a track of LineWidth mm or as a filled area.
struct TPolygonParams {
  int32_t Corners = 6;      // 3..99
  double Radius = 10.0;     // mm, 1..99.9
  double LineWidth = 1.0;   // mm, 0..99.9
  double AngleOffset = 0.0; // degrees, -180..180
  bool Filled = false;
  friend bool operator==(const TPolygonParams &, const TPolygonParams &) = default;
};

// Text properties of new stroke texts.
struct TTextParams {
  std::string Text;     // Windows-1252, up to 50 characters
  double Height = 5.0;  // mm, 0.1..50
  int32_t Weight = 1;   // TTextWeight: thin, normal, thick
  int32_t Spacing = 1;  // TTextSpacing: narrow, normal, wide
  int32_t Rotation = 0; // quarter turns 0..3
  bool MirrorH = false;
  bool MirrorV = false;
  bool Numbering = false; // a running number is appended to the text
  int32_t Start = 0;      // 0..9999: the first number
  friend bool operator==(const TTextParams &, const TTextParams &) = default;
};

// The arc of rings: drawn counter-clockwise from the start angle to the stop angle (whole
// degrees 0..359; equal angles: the full ring).
struct TArcParams {
  int32_t StartAngle = 0;
  int32_t StopAngle = 0;
  bool Filled = false;
  friend bool operator==(const TArcParams &, const TArcParams &) = default;
};

// The legacy text dialog: a text in the legacy font (okFontText). Height is in the dialog's
// unit, -Dim3 / ppi * 72 / 100 with ppi the screen's pixels per inch.
struct TLegacyTextParams {
  std::string Text;   // Windows-1252, up to 15 characters
  double Height = 1;  // 1..99.9, one decimal in the dialog
  int32_t Angle = -1; // 0, 90, 180 or 270; -1: the dialog keeps the angle it shows
  friend bool operator==(const TLegacyTextParams &, const TLegacyTextParams &) = default;
};
