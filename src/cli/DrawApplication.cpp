#include "cli/DrawApplication.h"

#include <QGuiApplication>
#include <memory>

#include "view/RuntimeFolderNotice.h"

void EnsureGuiApplication() {
  if (QGuiApplication::instance())
    return;
  QuietRuntimeFolderNotice();
  static int argc = 3;
  static char name[] = "platorix-cli";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char *argv[] = {name, platformOption, platform, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}
