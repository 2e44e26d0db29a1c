// platorix-cli starts without Qt: its commands that draw nothing load no Qt library, so a
// scripted call costs a few milliseconds. The drawing commands run the separate drawing program.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
std::string LibrariesOf(const std::string &program) {
  std::string out;
  FILE *p = popen(("ldd '" + program + "' 2>&1").c_str(), "r");
  if (!p)
    return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p))
    out.append(buf, n);
  pclose(p);
  return out;
}
} // namespace

TEST(CliStartup, ProgramLoadsNoQtLibrary) {
  const std::string libs = LibrariesOf(PLATORIX_CLI_PATH);
  ASSERT_NE(libs.find("libc.so"), std::string::npos) << libs; // the listing worked
  EXPECT_NE(libs.find("libzip"), std::string::npos) << libs;  // the fab package's library
  EXPECT_EQ(libs.find("libQt"), std::string::npos) << libs;
}
