#pragma once
// Scratch folder of this test process. Each process gets its own folder below the layer's
// temporary folder, so tests that ctest runs in parallel never write the same file.
const char *PlatorixTestTmp();
#define PLATORIX_TEST_TMP PlatorixTestTmp()
