#pragma once
// Where the program's own files live ("SPRACHE.INI", "PLATRX40.INI", colour schemes, ...):
// $PLATORIX_CONFIG_DIR when set; else the executable's folder when "PLATRX40.INI" lies there
// (portable use); else ~/.config/Platorix.

#include <string>

std::string ConfigDir();
// Path of a file in the config folder.
std::string ConfigFile(const std::string &name);
// The language byte from "SPRACHE.INI" (section and key "Sprache"): 0 German (also when the file
// or key is missing), 1 English.
int ReadLanguageByte();
