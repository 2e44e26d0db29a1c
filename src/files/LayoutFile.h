#pragma once
// Reading and writing layout files (".lay", versions 0..4 read, version 4 written), and the
// texts the open and save commands show.

#include <string>

#include "model/BiText.h"
#include "model/Board.h"

constexpr uint32_t kLayoutMagic = 0xFFAA3300u; // + version in the first byte
constexpr int kLayoutVersion = 4;              // the version written

class TByteReader;

// What a read found, for the messages the shell shows afterwards.
struct TLayoutReadInfo {
  int Version = 0;             // format version of the file
  int FontTextCount = 0;       // legacy texts (okFontText) on all boards of the document
  bool Repaired = false;       // partner references cleared or degenerate figures removed
  bool NeedsZoomToFit = false; // version 0..2: the shell zooms the board to fit the view
};

// Version 0..4 of a layout header value, or -1 when it is not one.
int LayoutVersionOf(uint32_t header);

// Does the file start with a layout file header? False also when it cannot be opened or is
// shorter than 4 bytes; the shell then shows NotALayoutFileText.
bool IsLayoutFile(const std::string &path);

// Reads one object list of the given version into `list` (which is emptied first), applying the
// per-list conversions: old records widened, version-0..2 defaults, layer exchange 1 <-> 3 for
// versions below 4. References are resolved into pointers of the list; every pad keeps its stored
// partner index in PartnerIndex. Throws TPlatorixError (without the file name; the callers add
// it) when the list is damaged.
void ReadObjectList(TByteReader &in, int version, TObjektList &list);

// Reads the file into the document: replaces all boards (import = false) or appends the file's
// boards (import = true). The file is read completely into a fresh document first, so on any
// failure the document is exactly as it was; TPlatorixError then names the file and the fault
// in both languages. Repairs the current board (one-sided partners, tracks and zones with fewer
// than two points), renumbers its groups and sets Modified to the import flag.
TLayoutReadInfo ReadLayout(TDocument &doc, const std::string &path, bool import = false);
// The same from bytes already in memory (the name is used in messages only).
TLayoutReadInfo ReadLayoutBytes(TDocument &doc, const std::string &bytes, const std::string &name,
                                bool import = false);

// Writes the whole document in version 4 (StoreCurrentBoard first). Atomic: a temporary file in
// the target folder is written, flushed and renamed over the target; on failure the old file
// stays intact and TPlatorixError carries the system's error text.
void WriteLayout(TDocument &doc, const std::string &path);
// The version-4 bytes of the document (the current board's header as StoreCurrentBoard would
// store it, without changing the document). A document without boards is refused.
std::string LayoutBytes(const TDocument &doc);

// Texts of the open and save commands.
TBiText OpenTitleText();                             // "Öffnen" / "Open"
TBiText NotALayoutFileText(const std::string &path); // name without folder, quoted
TBiText FileNotFoundText();                          // "Datei nicht gefunden" / "File not found!"
TBiText RecentFileNotFoundText();                    // the same for a recent file: "File not found"
TBiText OlderVersionWarningText();                   // layers K1 and K2 are exchanged
TBiText LegacyTextQuestion(int count);               // convert count Font-Text elements?
TBiText LegacyTextsConvertedText();                  // "Texte wurden konvertiert"
