#pragma once
// Gerber export of one layer of a board: a copper layer (optionally with its ground plane and
// punched or marked drill holes), a silkscreen layer, or the solder mask of one copper side.
//
// Everything here is pure: the board, its objects and the options go in, the file text comes
// out. ExportGerber saves it atomically.

#include <cstdint>
#include <string>

#include "model/Board.h"

// The layer buttons of the export dialog.
enum TGerberLayer : uint8_t {
  glK1 = 0,     // copper side 1 (layer 1)
  glB1 = 1,     // silkscreen side 1 (layer 2)
  glLStop1 = 2, // solder mask of copper side 1
  glK2 = 3,     // copper side 2 (layer 3)
  glB2 = 4,     // silkscreen side 2 (layer 4)
  glLStop2 = 5, // solder mask of copper side 2
};

// The dialog's settings. The defaults are those of K1 as clicking its button sets them.
struct TGerberOptions {
  TGerberLayer Layer = glK1;
  bool Spiegeln = false;      // mirror x as W - x
  bool Umriss = true;         // draw the board outline with a 0.2 mm pen
  bool BohrungenFrei = false; // punch the pads' drill holes (copper and silkscreen layers)
  bool Koernen = false;       // with BohrungenFrei: 0.30 mm centre marks instead of full holes
  bool Loetaugen = true;      // mask: openings for pads
  bool SmdPads = true;        // mask: openings for SMD pads
  int32_t LAOffset = 30;      // mask: pad opening enlargement, 1/100 mm (0.30 mm)
  int32_t SMDOffset = 10;     // mask: SMD opening enlargement, 1/100 mm (0.10 mm)
  bool Invertieren = false;   // mask: board dark, openings clear
  int Language = 0;           // 0 German, 1 English: the layer name in the file header
};

// What clicking a layer button sets: mirroring and outline per layer, the rest unchanged.
void ApplyLayerDefaults(TGerberOptions &o, TGerberLayer layer);
TGerberOptions GerberDefaults(TGerberLayer layer);

// The layer name written into the file header ("%LN" name "*%").
std::string GerberLayerName(TGerberLayer layer, int language);
// The layer number shown by a layer choice (1..4), 0 for a mask.
int GerberLayerNumber(TGerberLayer layer);
// Parses "C1".."S2", "M1", "M2" (and the German "K1", "B1", "K2", "B2"); false when unknown.
bool ParseGerberLayer(const std::string &text, TGerberLayer &layer);

// The part of a board the export reads.
struct TGerberBoard {
  int32_t Width = 0;  // W, 1/100 mm
  int32_t Height = 0; // H, 1/100 mm
  bool GroundPlane1 = false;
  bool GroundPlane2 = false;
  const TObjektList *Objects = nullptr;
};
TGerberBoard GerberBoardOf(const TBoardSettings &settings, const TObjektList &objects);

// The object lies on the exported copper or silkscreen layer (never while a mask is chosen).
bool GerberSichtbar(const TObjekt &obj, const TGerberOptions &o);

class TGerberFile;

// The steps of the export, on a writer already started; all y are shifted by H.
// Every object of the exported layer in list order; enlarge grows each by its clearance (the
// gap pass of a ground plane).
void PlotteLayout(TGerberFile &g, const TGerberBoard &board, const TGerberOptions &o, bool enlarge);
// Punches (or marks) the drill holes of the exported layer's drilled pads in clear polarity.
void GerberFreistanzen(TGerberFile &g, const TGerberBoard &board, const TGerberOptions &o);
// The solder mask body of the chosen side.
void GerberLoetstopMaske(TGerberFile &g, const TGerberBoard &board, const TGerberOptions &o);

// The complete file text of the chosen layer.
std::string PlotteGerberfile(const TGerberBoard &board, const TGerberOptions &o);

// The board outline alone, drawn as the "Board outline" option draws it, in a file of its own
// (layer name "PLATINENUMRISS" / "BOARDOUTLINE"), unmirrored: the profile of a fabrication set.
std::string PlotteUmrissfile(const TGerberBoard &board, int language);

// Writes the chosen layer of the board to path, atomically; throws TPlatorixError on failure.
void ExportGerber(const std::string &path, const TGerberBoard &board, const TGerberOptions &o);
