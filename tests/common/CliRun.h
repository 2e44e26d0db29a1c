#pragma once
// Runs the built platorix-cli with the given arguments and collects its exit status and output.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

struct TRun {
  int Status = -1; // -1 when the program did not finish normally within a minute
  std::string Out, Err;
};

// With configDir the program sees that folder as its config folder (language file, settings).
inline TRun RunCli(const QStringList &args, const std::string &configDir = {}) {
  QProcess p;
  if (!configDir.empty()) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PLATORIX_CONFIG_DIR", QString::fromStdString(configDir));
    p.setProcessEnvironment(env);
  }
  p.start(PLATORIX_CLI_PATH, args);
  TRun r;
  if (!p.waitForFinished(60000))
    return r;
  r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.Out = p.readAllStandardOutput().toStdString();
  r.Err = p.readAllStandardError().toStdString();
  return r;
}
