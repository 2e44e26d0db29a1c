#pragma once
// Saving the bytes of an export through the atomic writer, so a failure leaves neither a partial
// file nor a damaged older one.

#include <string>

// Throws TPlatorixError naming the file and the system's reason (or the missing folder) in both
// languages.
void SaveOutputFile(const std::string &path, const std::string &bytes);
