#pragma once
// Whole-file reading and atomic whole-file writing with bilingual errors.

#include <string>

// The file's bytes. Throws TPlatorixError naming the file with the system's error text when it
// cannot be opened or read.
std::string ReadWholeFile(const std::string &path);

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target only when everything was written. On failure (folder missing, no permission,
// disk full) the old file stays as it was, the temporary file is removed and TPlatorixError
// carries the file name and the system's error text.
void WriteFileAtomic(const std::string &path, const std::string &bytes);
