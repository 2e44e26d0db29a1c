#include "cli/CliRunner.h"

#include "cli/CliCommands.h"
#include "model/BiText.h"

std::string CliOutputOption(const TCliArgs &a) {
  return a.Has("o") ? a.Value("o") : a.Value("out");
}

int CliRunWriting(const TCliArgs &a, TDocument &doc, const TCliWriteJob &job) {
  const std::string &in = a.Positional[0];
  if (job.Load) {
    if (!job.Load())
      return kExitFile;
  } else {
    if (!CliLoadLayout(doc, in, a.Language))
      return kExitFile;
  }
  const int fileBoard = doc.CurrentBoard;
  if (!job.Load)
    if (const int st = CliSelectBoard(doc, a, job.Command); st)
      return st;
  if (job.Check)
    if (const int st = job.Check(); st)
      return st;
  if (const int st = CliCheckOutput(job.Command, job.Out, in, job.MayReplaceInput, a.Language); st)
    return st;
  try {
    if (job.Work)
      if (const int st = job.Work(); st)
        return st;
    if (job.WriteFileBoard && doc.CurrentBoard != fileBoard)
      SwitchBoard(doc, fileBoard);
    job.Write();
  } catch (const TPlatorixError &e) {
    CliPrintError(e.Text, a.Language);
    return kExitFile;
  }
  if (job.Report)
    job.Report();
  return kExitOk;
}
