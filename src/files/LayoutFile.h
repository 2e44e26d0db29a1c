#pragma once
// Reading and writing layout files (".lay", versions 0..4 read, version 4 written).

#include <string>

#include "model/Board.h"

// Does the file start with a layout file header?
bool IsLayoutFile(const std::string &path);

// Reads the file into the document: replaces all boards (import = false) or appends the file's
// boards (import = true). On any failure throws TPlatorixError naming the file and the fault in
// both languages, and leaves the document exactly as it was.
void ReadLayout(TDocument &doc, const std::string &path, bool import = false);

// Writes the whole document in version 4 (StoreCurrentBoard first). Atomic: a temporary file in
// the target folder is written, flushed and renamed over the target; on failure the old file
// stays intact and TPlatorixError carries the system's error text.
void WriteLayout(TDocument &doc, const std::string &path);
