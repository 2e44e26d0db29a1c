#pragma once
// Where the program's own files live ("SPRACHE.INI", "PLATRX40.INI", colour schemes, ...):
// $PLATORIX_CONFIG_DIR when set; else the executable's folder when "PLATRX40.INI" lies there
// (portable use); else ~/.config/Platorix. The program writes only there, never beside itself
// unless the user put "PLATRX40.INI" there.
//
// The data the program ships with (the starter macro library, the example) lies in
// "<executable folder>/../share/platorix": "/usr/share/platorix" for "/usr/bin/platorix". The
// build tree mirrors that layout ("build/share/platorix" for "build/src/platorix"), so the
// program finds its data the same way installed and in the build tree, without any built-in
// path.

#include <string>

std::string ConfigDir();
// Path of a file in the config folder.
std::string ConfigFile(const std::string &name);
// The language byte from "SPRACHE.INI" (section and key "Sprache"): 0 German (also when the file
// or key is missing), 1 English.
int ReadLanguageByte();
// The shipped data folder, or empty when there is none.
std::string DataDir();
// The shipped starter macro library "<data folder>/Makros", or empty when there is none.
std::string MacroLibraryDir();
