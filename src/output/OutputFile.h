#pragma once
// Saving the bytes of an export. The file is written under a temporary name in the target
// folder and renamed over the target only when everything was written, so a failure leaves
// neither a partial file nor a damaged older one.

#include <string>

// Throws TPlatorixError naming the file and the system's reason in both languages.
void SaveOutputFile(const std::string &path, const std::string &bytes);
