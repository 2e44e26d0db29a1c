#pragma once
// Extended Gerber (RS-274X) writer for one layer of a board.
//
// Callers draw with integer board units (1/100 mm) in a y-up frame whose origin is the lower left
// board corner. The writer creates an aperture (TBlende) the first time a size is requested and,
// when the layer is finished, puts the format statements and the aperture table in front of the
// drawing commands. The body is kept in memory; FinishFile hands back the complete file text, so
// the writer does no file input/output of its own (see OutputFile.h for saving).

#include <cstdint>
#include <string>
#include <vector>

#include "model/Types.h"

// One aperture. Kind 0 = round drawing pen, 1 = round flash, 3 = rectangular flash. All five of
// Kind, Hole, Size, HalfX and HalfY identify it: equal requests share an aperture, any difference
// creates a new one even when the written definitions would be equal.
struct TBlende {
  uint8_t Kind = 0;
  int32_t DCode = 0;
  int32_t Hole = 0;  // kind 1: drill radius of the request (look-up key only)
  int32_t Size = 0;  // kind 0: pen diameter; kind 1: flash radius
  int32_t HalfX = 0; // kind 3: half width
  int32_t HalfY = 0; // kind 3: half height
};

enum TBlendeKind : uint8_t { bkPen = 0, bkRoundFlash = 1, bkRectFlash = 3 };

class TGerberFile {
public:
  std::string Path = "GERBER.GBR"; // name of the output file, for the caller that saves it
  int32_t VKStellen = 3;           // digits before the point; the format statement is fixed
  int32_t NKStellen = 3;           // digits after the point; not consulted
  bool Mirror = false;             // write every x as MirrorWidth - x
  int32_t MirrorWidth = 0;

  // Begins a layer: resets the aperture numbering to 10 and the header lines.
  void StartFile(const std::string &layerName);

  void MoveTo(int32_t x, int32_t y);
  void DrawTo(int32_t x, int32_t y);
  void MoveTo(TPoint p) { MoveTo(p.X, p.Y); }
  void DrawTo(TPoint p) { DrawTo(p.X, p.Y); }
  void Flash(); // at the current point

  // Selects (creating when new) the round pen of diameter d; every request writes its own
  // select line, also when the pen is already current.
  void SelectPen(int32_t d);
  int32_t Penwidth() const { return Penwidth_; } // last pen width set; 0 before the first
  void SetPenwidth(int32_t d) { SelectPen(d); }

  void FlashCircle(int32_t holeRadius, int32_t radius); // at the current point
  void FlashRect(int32_t halfX, int32_t halfY);         // at the current point
  // Counter-clockwise arc from s to e around c; s == e gives a full circle.
  void ArcTo(TPoint c, TPoint s, TPoint e);
  void FillOctagon(TPoint c, int32_t a, int32_t b);
  void FillRoundRect(TPoint c, int32_t a, int32_t b);

  // A region's contours are closed explicitly: its last vertex is joined back to its first
  // where they differ, so no reader has to guess the closing edge.
  void StartRegion();
  void EndRegion();
  void ClearPolarity();
  void DarkPolarity();
  void StartHoleLayer();

  // Ends the body and returns the whole file: header lines, aperture table, body.
  std::string FinishFile();

  const std::vector<TBlende> &Blenden() const { return Blenden_; }

private:
  int32_t MirrorX(int32_t x) const;
  void Line(const std::string &s);
  void Coord(int32_t x, int32_t y, const char *dcode);
  const TBlende &FindBlende(uint8_t kind, int32_t hole, int32_t size, int32_t halfX, int32_t halfY);
  void Select(const TBlende &b);
  void CloseContour();

  std::string Body_;
  std::vector<std::string> HeaderLines_;
  std::vector<TBlende> Blenden_;
  int32_t NextDCode_ = 10;
  int32_t Penwidth_ = 0;
  bool InRegion_ = false;
  bool ContourOpen_ = false;
  TPoint ContourStart_{};
  TPoint Current_{};
};

// Formats a value in 1/100 units as a decimal with exactly two decimals and a point ("C" rules,
// independent of the locale): 80 -> "0.80", -150 -> "-1.50".
std::string FormatHundredths(int64_t v);
