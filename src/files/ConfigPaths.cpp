#include "files/ConfigPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
QtMessageHandler handlerBeforeQuiet = nullptr;

void RuntimeFolderFilter(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
  if (type == QtWarningMsg &&
      msg.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  if (handlerBeforeQuiet)
    handlerBeforeQuiet(type, context, msg);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}

std::string ExecutableDir() {
  if (QCoreApplication::instance())
    return QCoreApplication::applicationDirPath().toStdString();
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return {};
  buf[n] = 0;
  return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath().toStdString();
}
} // namespace

std::string ConfigDir() {
  if (const char *env = std::getenv("PLATORIX_CONFIG_DIR"); env && *env)
    return env;
  std::string exe = ExecutableDir();
  if (!exe.empty() && QFile::exists(QString::fromStdString(exe + "/PLATRX40.INI")))
    return exe;
  return (QDir::homePath() + "/.config/Platorix").toStdString();
}

std::string ConfigFile(const std::string &name) { return ConfigDir() + "/" + name; }

int ReadLanguageByte() {
  QString path = QString::fromStdString(ConfigFile("SPRACHE.INI"));
  if (!QFile::exists(path))
    return 0;
  QSettings ini(path, QSettings::IniFormat);
  bool ok = false;
  int v = ini.value("Sprache/Sprache", 0).toInt(&ok);
  return ok && v == 1 ? 1 : 0;
}

std::string DataDir() {
  const std::string exe = ExecutableDir();
  if (exe.empty())
    return {};
  const QString dir = QDir::cleanPath(QString::fromStdString(exe) + "/../share/platorix");
  return QFileInfo(dir).isDir() ? dir.toStdString() : std::string();
}

std::string MacroLibraryDir() {
  const std::string data = DataDir();
  if (data.empty())
    return {};
  const QString dir = QString::fromStdString(data) + "/Makros";
  return QFileInfo(dir).isDir() ? dir.toStdString() : std::string();
}

void QuietRuntimeFolderNotice() {
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  handlerBeforeQuiet = qInstallMessageHandler(RuntimeFolderFilter);
}
