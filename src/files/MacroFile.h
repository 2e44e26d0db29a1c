#pragma once
// Macro files (".lmk"): a layout header, one object list of the header's version and, in
// version 4, two description lines of up to 50 characters.

#include <string>
#include <vector>

#include "model/BiText.h"
#include "model/Objekt.h"

constexpr size_t kMaxMacroDescription = 50;

struct TMacro {
  int Version = 4;
  TObjektList Objects;
  std::string Description1, Description2; // Windows-1252
};

// Reads a macro: the object list of the file's version (each pad keeps its stored partner
// index in PartnerIndex), legacy texts converted when pixelsPerInch > 0 (left as they are for
// 0), layers 5 and 6 made 3 and 2, the descriptions (empty before version 4), tracks and zones
// with fewer than two points removed. The result replaces `macro` only when the whole file was
// read; otherwise TPlatorixError names the file and the fault and `macro` is unchanged.
void ReadMacro(TMacro &macro, const std::string &path, double pixelsPerInch);
void ReadMacroBytes(TMacro &macro, const std::string &bytes, const std::string &name,
                    double pixelsPerInch);

// Version-4 macro bytes of the objects (references as indices within them; references to other
// objects are dropped) and the two description lines, cut to 50 characters.
std::string MacroBytes(const std::vector<const TObjekt *> &objects, const std::string &description1,
                       const std::string &description2);
std::string MacroBytes(const TObjektList &objects, const std::string &description1,
                       const std::string &description2);
// The point of the objects that becomes the macro's coordinate origin and so lands on the drop
// point, on the grid: the centre of the first pad (through-hole or SMD) in list order, which is
// pin 1 of a footprint, so a part drawn with its pads on the grid comes back with its pads on the
// grid; without pads, the centre of the objects' bounding box. The objects are shifted by minus
// this point before they are written.
TPoint MacroReferencePoint(const std::vector<const TObjekt *> &objects);
TPoint MacroReferencePoint(const TObjektList &objects);
// Writes them atomically, as layout files are written.
void WriteMacro(const std::string &path, const std::vector<const TObjekt *> &objects,
                const std::string &description1, const std::string &description2);
void WriteMacro(const std::string &path, const TObjektList &objects,
                const std::string &description1, const std::string &description2);
