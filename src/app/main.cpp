// The editor: the main window on the command-line file.

#include <QApplication>

#include "app/Unit1.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Platorix");
  QStringList args = QApplication::arguments();
  args.removeFirst();
  TForm1 form(args);
  form.show();
  return app.exec();
}
