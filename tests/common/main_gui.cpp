#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "files/ConfigPaths.h"
#include "view/RuntimeFolderNotice.h"

int main(int argc, char **argv) {
  // Tests never need a display: the offscreen platform unless the caller chose one.
  if (!getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QuietRuntimeFolderNotice();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
