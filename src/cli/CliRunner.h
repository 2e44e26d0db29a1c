#pragma once
// The steps every writing command of platorix-cli shares: load the input, select the board,
// check the output path, do the work, write the output, report. A command parses its options,
// fills in its own steps and hands over; messages and exit statuses are the same for all.

#include <functional>
#include <string>

#include "cli/CliUtil.h"
#include "model/Board.h"

// The output file of a command: -o OUT or --out OUT (empty when neither is given).
std::string CliOutputOption(const TCliArgs &a);

struct TCliWriteJob {
  std::string Command;          // the command's name in messages
  std::string Out;              // the output file
  bool MayReplaceInput = false; // the output may be the input file (a layout written anew)
  // The layout is written with the board that was current in the file, whichever was worked on.
  bool WriteFileBoard = false;
  // Reads the input instead of loading the layout FILE (then no board is selected); false when
  // it has reported why it cannot (exit status kExitFile).
  std::function<bool()> Load;
  // After the board is selected, before the output is checked: refuses what cannot be done
  // (a status other than kExitOk ends the command with it).
  std::function<int()> Check;
  // The work before writing; a status other than kExitOk ends the command without writing.
  std::function<int()> Work;
  // Writes the output; throws TPlatorixError when it cannot.
  std::function<void()> Write;
  // After a successful write: what was done, on standard output.
  std::function<void()> Report;
};

// Runs the job on the document (loaded into it unless the job loads the input itself). A file
// that cannot be read, a board the file does not have and an output that cannot be written are
// reported in the language of the arguments (kExitFile or kExitUsage as CliSelectBoard and
// CliCheckOutput give them). Returns the command's exit status.
int CliRunWriting(const TCliArgs &a, TDocument &doc, const TCliWriteJob &job);
