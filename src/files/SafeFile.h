#pragma once
// Whole-file reading and atomic whole-file writing with bilingual errors.

#include <cstddef>
#include <optional>
#include <string>

#include "model/BiText.h"

// The largest layout or macro file that is read: far more than any real one holds.
constexpr size_t kMaxLayoutFileBytes = size_t(512) << 20;

// Opens a file for reading only when it is a regular file: a named pipe, a device or a folder is
// refused without waiting for a writer (the open does not block) and the type is checked on the
// opened file, not on the name. The descriptor, or -1 with the reason (in both languages) in why.
int OpenRegularFile(const std::string &path, TBiText &why);
// Why the name is no file to open (a folder, a named pipe, a device), or nothing when it is a
// regular file or does not exist.
std::optional<TBiText> NotARegularFile(const std::string &path);

// The file's bytes, read once into the string. Throws TPlatorixError naming the file: with the
// system's error text when it cannot be opened or read, when it is not a regular file, and when
// it holds more than maxBytes (the limit is named in the message).
std::string ReadWholeFile(const std::string &path, size_t maxBytes = kMaxLayoutFileBytes);

// The one atomic writer of every file the program saves. Writes the bytes to a temporary file in
// the target's folder (unnamed where the file system allows, so nothing is left behind if the
// program dies), flushes it to disk and renames it over the target only when everything was
// written. A symbolic link keeps pointing at the file it named; the file keeps its permissions.
// A kill in the moment between naming the complete file and renaming it can leave that fresh
// name (".NAME.PID.N") beside the target; the next save of the same file removes it.
// On failure (folder missing, no permission, disk full) the old file stays as it was, no
// temporary file remains and the errno of the failing step is returned; 0 on success.
int TryWriteFileAtomic(const std::string &path, const std::string &bytes);
// The same; a failure throws TPlatorixError with the file name and the system's error text.
void WriteFileAtomic(const std::string &path, const std::string &bytes);
