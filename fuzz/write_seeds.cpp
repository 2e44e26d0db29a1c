// Writes the seed corpus of the layout and macro fuzz targets into the given folder (the
// committed one is fuzz/corpus): small files of every version, built with the file-layer tests'
// writers of the older versions.
//   write_fuzz_seeds fuzz/corpus

#include <cstdio>
#include <filesystem>

// The test helpers' scratch folder is not used here.
#define PLATORIX_TEST_TMP "."
#include "FileTestUtil.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: write_fuzz_seeds CORPUS_FOLDER   (the committed one: fuzz/corpus)\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::string layouts = std::string(root) + "/fuzz_layout";
  const std::string macros = std::string(root) + "/fuzz_macro";
  std::filesystem::create_directories(layouts);
  std::filesystem::create_directories(macros);

  TDocument doc;
  BuildSampleDocument(doc);
  WriteBytes(layouts + "/v4_two_boards.lay", LayoutBytes(doc));

  TOldRecord pad, track, ring, legacy;
  pad.Layer = 1;
  pad.Dim1 = 90;
  pad.Partner = 1;
  pad.Connections = {1};
  pad.OldGroup = 5;
  track.Typ = okTrack;
  track.Points = {{0, 0}, {100, -200}, {300, -200}};
  track.Groups = {2};
  track.OldGroup = 5;
  ring.Typ = okCircle;
  ring.Dim1 = 300;
  ring.Dim2 = 200;
  ring.Layer = 3;
  legacy.Typ = okFontText;
  legacy.Text = "Text";
  legacy.Dim3 = -24;
  legacy.Angle = 90;
  legacy.Layer = 2;
  TOldRecord twin = pad;
  twin.Layer = 3;
  twin.Partner = 0;
  twin.Connections = {0};
  const std::vector<TOldRecord> records{pad, twin, track, ring, legacy};
  for (int v : {0, 1, 2})
    WriteBytes(layouts + "/v" + std::to_string(v) + ".lay", OldLayoutBytes(v, 8000, 5000, records));
  TBoard3 a{"A", {}, records}, b{"B", {}, {track}};
  WriteBytes(layouts + "/v3.lay", Layout3Bytes({a, b}, 1, {100, -100}));

  TObjektList objects;
  FillSampleObjects(objects);
  WriteBytes(macros + "/v4.lmk", MacroBytes(objects, "DIL 8", "Sockel"));
  TByteWriter w3;
  w3.U32(0xFFAA3303u);
  auto macroRecords = records;
  macroRecords[0].Layer = 5;
  macroRecords[4].Layer = 6;
  WriteObjectList3(w3, macroRecords);
  WriteBytes(macros + "/v3.lmk", w3.Out);
  TByteWriter w2;
  w2.U32(0xFFAA3302u);
  w2.I16(static_cast<int16_t>(records.size()));
  for (const auto &r : records)
    WriteRecordOld(w2, r, 2);
  WriteBytes(macros + "/v2.lmk", w2.Out);
  // The outputs target starts from the layout seeds and from boards with single objects at the
  // extremes of their fields.
  const std::string outputs = std::string(root) + "/fuzz_outputs";
  std::filesystem::create_directories(outputs);
  for (const auto &e : std::filesystem::directory_iterator(layouts))
    std::filesystem::copy_file(e.path(), outputs + "/" + e.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  for (size_t which = 0;; ++which) {
    TDocument extreme;
    if (!BuildExtremeDocument(extreme, which, 0, false))
      break;
    for (int field = 0; field < 8; ++field)
      for (bool low : {false, true}) {
        BuildExtremeDocument(extreme, which, field, low);
        WriteBytes(outputs + "/extreme_" + std::to_string(which) + "_" + std::to_string(field) +
                       (low ? "_min.lay" : "_max.lay"),
                   LayoutBytes(extreme));
      }
  }
  if (testing::Test::HasFailure())
    return 1;
  std::printf("seeds written to %s/fuzz_layout, fuzz_macro and fuzz_outputs\n", root.c_str());
  return 0;
}
