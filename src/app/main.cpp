// The editor: the main window on the command-line file.

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>

#include "app/DisplayCheck.h"
#include "app/Unit1.h"
#include "files/ConfigPaths.h"

namespace {
// Tooltips appear after the pointer rests for one second.
class TShellStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *data) const override {
    if (hint == QStyle::SH_ToolTip_WakeUpDelay)
      return 1000;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};
} // namespace

int main(int argc, char **argv) {
  // Without a display the editor says so and points to platorix-cli, instead of Qt's abort.
  if (!PrepareDisplay(ReadLanguageByte()))
    return 1;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Platorix");
  // The desktop entry "platorix.desktop" and its icon: taskbars and docks find them through it.
  QGuiApplication::setDesktopFileName("platorix");
  QApplication::setWindowIcon(QIcon::fromTheme("platorix"));
  QApplication::setStyle(new TShellStyle);
  QStringList args = QApplication::arguments();
  args.removeFirst();
  // The session (document, tool values, presets) outlives the window that works on it.
  TEditorSession session;
  TForm1 form(args, true, nullptr, &session);
  form.show();
  return app.exec();
}
