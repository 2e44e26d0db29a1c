#pragma once
// The fabrication package of a board: every layer a fab needs as Gerber files, the board profile
// and the Excellon drill file, named as the chosen fab's upload expects, plus a README listing
// them. The layer files are the Gerber export's own output for the same layer and options, so
// the package adds no second export path.
//
// All files share one frame, the board's own: origin at the lower left corner, seen from the
// component side, nothing mirrored. (The single-layer export mirrors side 2 by default for
// film and toner transfer; a fab expects every layer as seen from the top.)

#include <cstdint>
#include <string>
#include <vector>

#include "model/Board.h"
#include "output/Drill.h"
#include "output/GerberAttributes.h"
#include "output/GerberExport.h"

// The fabs whose documented file names a package can take. fpGeneric uses the plain Protel
// names.
enum TFabPreset : uint8_t { fpGeneric = 0, fpJlcpcb = 1, fpPcbway = 2, fpOshpark = 3 };

// The files of a package, in the order they are listed.
enum TFabFileKind : uint8_t {
  ffCopperTop = 0,    // copper side 2 (component side, layer 3)
  ffCopperBottom = 1, // copper side 1 (solder side, layer 1)
  ffMaskTop = 2,      // solder mask of copper side 2
  ffMaskBottom = 3,   // solder mask of copper side 1
  ffSilkTop = 4,      // silkscreen side 1 (printed on the component side, layer 2)
  ffSilkBottom = 5,   // silkscreen side 2 (printed on the solder side, layer 4)
  ffProfile = 6,      // board outline
  ffDrill = 7,        // Excellon drill file
  ffReadme = 8,       // README.txt
};

struct TFabOptions {
  TFabPreset Preset = fpGeneric;
  bool X2 = false;        // Gerber X2 file attributes on every file
  bool Masks = true;      // solder mask files
  bool Silk = true;       // silkscreen files
  int32_t LAOffset = 30;  // mask opening enlargement of pads, 1/100 mm
  int32_t SMDOffset = 10; // mask opening enlargement of SMD pads, 1/100 mm
  bool Punch = false;     // punch the drill holes out of the copper and silkscreen layers
  bool DrillInch = false; // drill coordinates in inch (format 3.3) instead of mm (3.2)
  bool AllLayers = false; // also the layers without objects
  int Language = 0;       // 0 German, 1 English: layer names in the files, the README
  TAttributeTime When;    // creation time for the X2 attributes and the archive entries
};

struct TFabPresetInfo {
  TFabPreset Preset;
  const char *Name;  // as the command line takes it: "generic", "jlcpcb", ...
  const char *Drill; // extension of the drill file, without the dot
  bool BothMasks;    // the fab wants both mask files even for a one-sided board
};
const std::vector<TFabPresetInfo> &FabPresets();
// Parses a preset's name (any case); false when unknown.
bool ParseFabPreset(const std::string &name, TFabPreset &preset);

// Extension of one kind of file in the preset, without the dot ("GTL", "XLN", ...); empty for
// the README.
std::string FabExtension(TFabFileKind kind, TFabPreset preset);
// What the file is, for the README and the command's report ("copper top (C2)").
std::string FabFileDescription(TFabFileKind kind, int language);

// The Gerber export's options that give the package's file of a layer (glK1..glLStop2).
TGerberOptions FabGerberOptions(TGerberLayer layer, const TFabOptions &o);
// The drill export's options of the package: from side 1, in the chosen unit.
TDrillOptions FabDrillOptions(const TFabOptions &o);

// The base name of the files: the board's tab name (Windows-1252), unless it is empty or a
// default name ("Platine 3", "Board 3"), else the stem of the layout file's name (local 8-bit,
// UTF-8). Made safe for every file system: ASCII letters, digits, '-', '_' and '.', umlauts
// spelt out, no reserved device name, at most 60 characters; "board" when nothing is left.
std::string FabBaseName(const std::string &boardName, const std::string &layoutPath);
// The safe-name rule on its own (input Windows-1252).
std::string SafeFileStem(const std::string &cp1252);

// The number of objects of the board that any file of the package would show (legacy font
// texts are never exported); a board without any has nothing to fabricate.
size_t FabObjectCount(const TObjektList &objects);

struct TFabFile {
  TFabFileKind Kind;
  std::string Name; // e.g. "amplifier.GTL"
  std::string Bytes;
};

struct TFabPackage {
  std::string BaseName;
  std::vector<TFabFile> Files; // in the order of TFabFileKind, README last
};

// Builds the package of a board; the files are produced in parallel. Pure: data and options
// in, file names and bytes out.
TFabPackage BuildFabPackage(const TBoardSettings &board, const TObjektList &objects,
                            const std::string &baseName, const TFabOptions &o);

// Saves the package as one zip archive, atomically (nothing is left behind on failure).
// Throws TPlatorixError.
void SaveFabZip(const std::string &path, const TFabPackage &p, const TFabOptions &o);
// Saves the package's files into a folder, each atomically; when one cannot be written, the
// files this call created are removed again. Throws TPlatorixError.
void SaveFabFolder(const std::string &folder, const TFabPackage &p);
