#include "view/RuntimeFolderNotice.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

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
} // namespace

void QuietRuntimeFolderNotice() {
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  handlerBeforeQuiet = qInstallMessageHandler(RuntimeFolderFilter);
}
