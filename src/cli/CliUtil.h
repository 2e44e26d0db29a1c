#pragma once
// Helpers shared by every platorix-cli command: option parsing (with --lang defaulting to the
// language byte of the config folder), loading a layout with a clear message, and JSON output.
//
// A command typically reads:
//   TCliArgs a;
//   if (!ParseCliArgs("gerber", args, {{"out", true}, {"mirror", false}}, a))
//     return kExitUsage;
//   TDocument doc;
//   if (!CliLoadLayout(doc, a.Positional[0], a.Language))
//     return kExitFile;

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "model/BiText.h"
#include "model/Board.h"

// One option a command accepts besides --lang and --help: "--name value", "--name=value" or, for
// a switch, "--name".
struct TCliOptionSpec {
  std::string Name; // without the leading dashes
  bool TakesValue = false;
};

struct TCliArgs {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Values; // options given with a value
  std::set<std::string> Switches;            // switches given
  int Language = 0;                          // 0 German, 1 English

  bool Has(const std::string &name) const { return Values.count(name) || Switches.count(name); }
  std::string Value(const std::string &name, const std::string &fallback = {}) const;
  // The option's value as a number; false (with a usage message on stderr) when it is given but
  // is not a number in [min, max]. Leaves `out` unchanged when the option is absent.
  bool IntValue(const std::string &command, const std::string &name, int64_t min, int64_t max,
                int64_t &out) const;
  bool DoubleValue(const std::string &command, const std::string &name, double min, double max,
                   double &out) const;
};

// Parses the arguments after the command name. --lang de|en (also "--lang=en", "0"/"1") sets
// Language, also for the messages about options before it; without it Language is the config
// folder's language byte. Unknown options, a missing
// value or a bad --lang print a usage message on stderr and return false. When positional is
// not negative, exactly that many positional arguments are required. "--" ends the options.
bool ParseCliArgs(const std::string &command, const std::vector<std::string> &args,
                  const std::vector<TCliOptionSpec> &specs, TCliArgs &out, int positional = -1);

// "platorix-cli COMMAND: message (see platorix-cli COMMAND --help)" on stderr in the language
// (German "siehe"); returns kExitUsage.
int CliUsageError(const std::string &command, const TBiText &message, int language);

// Prints the text in the language on stderr, prefixed with "platorix-cli: ".
void CliPrintError(const TBiText &text, int language);

// Opens a layout file into a fresh document: a missing file, a file that is not a layout file
// and a damaged file are reported on stderr in the language and give false (exit status
// kExitFile). The document is the one the editor would show right after opening (all
// non-interactive repairs applied, legacy texts not converted). When version is given it
// receives the file's format version.
bool CliLoadLayout(TDocument &doc, const std::string &path, int language, int *version = nullptr);

// Macro files are told from layout files by the extension ".lmk" (any case); both carry the same
// header.
bool IsMacroPath(const std::string &path);
// A name ending in ".lay" (any case).
bool IsLayoutPath(const std::string &path);

struct TMacro;
// Reads a macro file (legacy texts converted when pixelsPerInch > 0) with the same messages as
// CliLoadLayout.
bool CliLoadMacro(TMacro &macro, const std::string &path, int language, double pixelsPerInch = 0);

// Selects the board the --board option names (1 = first tab) as the current board of a loaded
// document; without the option the file's current board stays. A value that is not a board of
// the file prints which boards it has and gives kExitFile; a value that is no whole number is a
// usage error (kExitUsage). kExitOk when the board is selected.
int CliSelectBoard(TDocument &doc, const TCliArgs &a, const std::string &command);

// Checks an output path before the work is done, so that nothing is reported as done that cannot
// be written: its folder must exist and the path must not be a folder (kExitFile, message in the
// language). Unless mayReplaceInput, the output must not be the input file itself, which it would
// destroy (kExitUsage). Returns kExitOk when the path can be tried.
int CliCheckOutput(const std::string &command, const std::string &out, const std::string &in,
                   bool mayReplaceInput, int language);

// JSON pieces. JsonText takes Windows-1252 bytes (texts of the document) and gives a quoted UTF-8
// JSON string; JsonUtf8 takes text that already is UTF-8. JsonNumber writes the shortest form
// that reads back to the same double, in the "C" locale, never "nan"/"inf" (those become null).
std::string JsonText(const std::string &cp1252);
std::string JsonUtf8(const std::string &utf8);
// A file name of a board header (scanned copy): the editor keeps the path of this system, which
// is UTF-8; names that are not valid UTF-8 (from Windows-1252 systems) are decoded as
// Windows-1252.
std::string JsonFileName(const std::string &bytes);
std::string JsonNumber(double v);
