#pragma once
// A zip archive built in memory with libzip, so that it can be saved through the one atomic
// writer like every other file: either the complete archive replaces the target or nothing does.

#include <cstdint>
#include <string>
#include <vector>

struct TZipEntry {
  std::string Name;  // path inside the archive, UTF-8, '/' separated
  std::string Bytes; // the file's contents
};

// The archive's bytes: every entry deflated, stamped with the given time (seconds since 1970,
// shown in the local time of the reader's system as zip stores it). Throws TPlatorixError when
// the library refuses (out of memory, a name it cannot store).
std::string ZipArchiveBytes(const std::vector<TZipEntry> &entries, int64_t unixTime);
