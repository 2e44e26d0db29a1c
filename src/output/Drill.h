#pragma once
// Excellon drill file of a board: every pad's drill hole with its tool diameter, in the chosen
// unit and number format, as seen from side 1 or (x mirrored) from side 2.
//
// Coordinates are in the frame of the Gerber files: origin at the board's lower left corner,
// y + H; drilling from side 2 writes W - x. A through-plated pad pair is one hole and is drilled
// once. Pads without a drill (radius 0) have no hole.

#include <cstdint>
#include <string>

#include "model/Board.h"

// The settings of the drill export dialog, named after its German captions as the Gerber
// export's options are.
struct TDrillOptions {
  bool VonSeite2 = false;      // "Von Seite 2 bohren (x-gespiegelt)": x mirrored
  bool Zoll = false;           // inch instead of mm
  int32_t Vorkomma = 3;        // digits before the decimal point
  int32_t Nachkomma = 2;       // digits after it: 2 ("3.2") or 3 ("3.3")
  bool NullenEntfernen = true; // "Führende Nullen entfernen" (trailing zeros kept)
};

// What choosing the unit sets: mm selects 3.2, inch 3.3.
void ApplyDrillUnit(TDrillOptions &o, bool inch);

// The file text; pure.
std::string DrillFile(const TBoardSettings &board, const TObjektList &objects,
                      const TDrillOptions &o);

// Writes the drill file atomically; throws TPlatorixError on failure.
void ExportDrill(const std::string &path, const TBoardSettings &board, const TObjektList &objects,
                 const TDrillOptions &o);
