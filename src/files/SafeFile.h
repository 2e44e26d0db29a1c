#pragma once
// Whole-file reading and atomic whole-file writing with bilingual errors.

#include <string>

// The file's bytes. Throws TPlatorixError naming the file with the system's error text when it
// cannot be opened or read.
std::string ReadWholeFile(const std::string &path);

// The one atomic writer of every file the program saves. Writes the bytes to a temporary file in
// the target's folder (unnamed where the file system allows, so nothing is left behind if the
// program dies), flushes it to disk and renames it over the target only when everything was
// written. A symbolic link keeps pointing at the file it named; the file keeps its permissions.
// On failure (folder missing, no permission, disk full) the old file stays as it was, no
// temporary file remains and the errno of the failing step is returned; 0 on success.
int TryWriteFileAtomic(const std::string &path, const std::string &bytes);
// The same; a failure throws TPlatorixError with the file name and the system's error text.
void WriteFileAtomic(const std::string &path, const std::string &bytes);
