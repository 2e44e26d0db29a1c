#include "common/TestTmp.h"

#include <filesystem>
#include <string>
#include <unistd.h>

const char *PlatorixTestTmp() {
  static const std::string dir = [] {
    std::string d = std::string(PLATORIX_TEST_TMP_BASE) + "/p" + std::to_string(getpid());
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir.c_str();
}
