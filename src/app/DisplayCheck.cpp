#include "app/DisplayCheck.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "files/ConfigPaths.h"
#include "view/RuntimeFolderNotice.h"

namespace {
bool Set(const char *value) { return value && *value; }

int startLanguage = 0;
QtMessageHandler previousHandler = nullptr;

void Forward(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
  if (previousHandler)
    previousHandler(type, context, msg);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}

void StartHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
  // The platform's own account of a display it cannot open precedes its fatal message; the
  // message below says it in the user's words.
  const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
  if (type != QtFatalMsg &&
      ((category == "qt.qpa.xcb" &&
        msg.startsWith(QLatin1String("could not connect to display"))) ||
       (category == "qt.qpa.plugin" &&
        msg.startsWith(QLatin1String("Could not load the Qt platform plugin")))))
    return;
  if (type == QtFatalMsg &&
      msg.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
    const std::string text = NoDisplayMessage(startLanguage, qgetenv("DISPLAY").toStdString());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  Forward(type, context, msg);
}
} // namespace

bool DisplayNamed(const std::function<const char *(const char *)> &getenv) {
  const bool x11 = Set(getenv("DISPLAY"));
  const bool wayland = Set(getenv("WAYLAND_DISPLAY"));
  const char *platform = getenv("QT_QPA_PLATFORM");
  if (!Set(platform))
    return x11 || wayland;
  // A list of platforms to try in turn ("wayland;xcb"), each with options after a colon.
  for (const QByteArray &entry : QByteArray(platform).split(';')) {
    const qsizetype colon = entry.indexOf(':');
    const QByteArray name = (colon < 0 ? entry : entry.left(colon)).trimmed();
    if (name.isEmpty())
      continue;
    if (name == "xcb") {
      if (x11)
        return true;
    } else if (name.startsWith("wayland")) {
      if (wayland)
        return true;
    } else {
      return true;
    }
  }
  return false;
}

std::string NoDisplayMessage(int language, const std::string &display) {
  if (language == 1) {
    std::string text =
        display.empty() ? "platorix: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
                        : "platorix: cannot open the display \"" + display + "\".";
    return text + "\nThe editor needs a graphical desktop. Work without a display (information, "
                  "conversion, Gerber and drill files, pictures, routing) is done by "
                  "platorix-cli: see \"platorix-cli --help\".";
  }
  std::string text =
      display.empty()
          ? "platorix: Keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)."
          : "platorix: Die Anzeige \"" + display + "\" kann nicht geöffnet werden.";
  return text + "\nDer Editor braucht eine grafische Oberfläche. Arbeiten ohne Anzeige "
                "(Auskunft, Umwandeln, Gerber- und Bohrdaten, Bilder, Entflechten) erledigt "
                "platorix-cli: siehe \"platorix-cli --help\".";
}

bool PrepareDisplay(int language) {
  if (!DisplayNamed([](const char *name) { return std::getenv(name); })) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage(language, {}).c_str());
    return false;
  }
  startLanguage = language;
  QuietRuntimeFolderNotice();
  previousHandler = qInstallMessageHandler(StartHandler);
  return true;
}
