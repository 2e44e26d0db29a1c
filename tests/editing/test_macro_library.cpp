#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <set>

#include "EditTestBoard.h"
#include "editing/MacroLibrary.h"
#include "files/FileTestUtil.h"
#include "files/MacroFile.h"
#include "model/Common.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder below the test process's scratch folder.
std::string Folder(const std::string &name) {
  const std::string dir = TestTmp(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A footprint on side 1 as the library stores it: pin 1 at the origin, a second pad to the
// right, a silkscreen line above them; the pads form an inner group.
void FillFootprint(TObjektList &list) {
  Add(list, NewPad({0, 0}, 80, 40, lyCopper1, 1)).Groups = {1};
  Add(list, NewPad({254, 0}, 80, 40, lyCopper1, 1)).Groups = {1};
  auto line = std::make_unique<TObjekt>();
  line->Typ = okLine;
  line->Layer = lySilk1;
  line->X = -100;
  line->Y = 200;
  line->Dim1 = 400;
  line->Dim2 = 200;
  line->Dim3 = 20;
  Add(list, std::move(line));
}

std::string WriteFootprint(const std::string &dir, const std::string &name) {
  TObjektList list;
  FillFootprint(list);
  const std::string path = dir + "/" + name;
  WriteMacro(path, list, "Sockel", "DIL");
  return path;
}

std::vector<std::string> Captions(const TMacroFolderMenu &level) {
  std::vector<std::string> c;
  for (const auto &e : level)
    c.push_back(e.Caption);
  return c;
}

} // namespace

TEST(MacroFolders, MenuSkipsDotFoldersAndSortsFromTheThirdEntryByCharacterCode) {
  const std::string root = Folder("menu");
  for (const char *d : {"b", "C/x", "C/.cache", "A", ".git/objects", "a"})
    fs::create_directories(root + "/" + d);
  std::ofstream(root + "/C/not-a-folder.lmk") << "x";
  const TMacroFolderMenu menu = BuildMacroFolderMenu(root);
  EXPECT_EQ(Captions(menu), (std::vector<std::string>{"..", "-", "A", "C", "a", "b"}));
  EXPECT_TRUE(menu[1].IsSeparator());
  EXPECT_TRUE(menu[2].Children.empty());                                             // A
  EXPECT_EQ(Captions(menu[3].Children), (std::vector<std::string>{"..", "-", "x"})); // C
  // A folder without sub-folders has no menu at all.
  EXPECT_TRUE(BuildMacroFolderMenu(root + "/A").empty());
  EXPECT_TRUE(BuildMacroFolderMenu(root + "/missing").empty());
}

TEST(MacroFolders, AFolderLinkBackUpTheTreeEndsTheMenuInsteadOfRecursing) {
  const std::string root = Folder("loop");
  fs::create_directories(root + "/IC");
  fs::create_directory_symlink(root, root + "/IC/back");
  const TMacroFolderMenu menu = BuildMacroFolderMenu(root);
  ASSERT_EQ(Captions(menu), (std::vector<std::string>{"..", "-", "IC"}));
  ASSERT_EQ(Captions(menu[2].Children), (std::vector<std::string>{"..", "-", "back"}));
  EXPECT_TRUE(menu[2].Children[2].Children.empty());
}

TEST(MacroFolders, PathsFromCaptionsAndTheRootCaptions) {
  struct {
    std::vector<std::string> captions;
    std::string path;
  } cases[] = {
      {{".."}, ""},              // ".." at the top: the root itself
      {{"IC", ".."}, "IC"},      // ".." inside a folder's menu: that folder
      {{"IC", "DIL"}, "IC/DIL"}, //
      {{"IC", "DIL", ".."}, "IC/DIL"},
      {{"LEDs"}, "LEDs"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(MacroFolderPath(c.captions), c.path) << c.path;
  for (const char *rootCaption : {"", "..", "..."})
    EXPECT_EQ(MacroFolderDir("/m", rootCaption), "/m") << rootCaption;
  EXPECT_EQ(MacroFolderDir("/m", "IC/DIL"), "/m/IC/DIL");
}

TEST(MacroFolders, FileListMatchesTheExtensionInAnyCase) {
  const std::string dir = Folder("files");
  for (const char *n : {"b.lmk", "A.LMK", "c.lay", "d.Lmk"})
    std::ofstream(dir + "/" + n) << "x";
  fs::create_directory(dir + "/e.lmk");
  EXPECT_EQ(MacroFileNames(dir), (std::vector<std::string>{"A.LMK", "b.lmk", "d.Lmk"}));
  EXPECT_TRUE(MacroFileNames(dir + "/none").empty());
}

TEST(MacroLibrary, VersionThreeMacroLoadsWithoutDescriptionsAndIsRewrittenAsVersionFour) {
  const std::string dir = Folder("v3");
  TOldRecord pad;
  pad.X = 500;
  pad.Y = -500;
  pad.Dim1 = 80;
  pad.Dim2 = 40;
  TOldRecord track;
  track.Typ = okTrack;
  track.Dim3 = 30;
  track.Points = {{0, 0}, {500, -500}};
  TByteWriter w;
  w.U32(0xFFAA3303u);
  WriteObjectList3(w, {pad, track});
  const std::string old = dir + "/old.lmk";
  WriteBytes(old, w.Out);
  const std::string other = WriteFootprint(dir, "other.lmk");

  TMacroLibrary lib;
  lib.SetDescriptions("stale", "stale"); // an edit before any macro was loaded writes nothing
  ASSERT_TRUE(lib.Load(old, 1).Loaded);
  EXPECT_EQ(lib.Description1(), "");
  EXPECT_EQ(lib.Description2(), "");
  EXPECT_FALSE(lib.DescriptionsChanged());
  TMacro before;
  ReadMacro(before, old, 0);

  lib.SetDescriptions("Trimmer", "liegend");
  const auto result = lib.Load(other, 1);
  EXPECT_TRUE(result.Loaded);
  EXPECT_FALSE(result.RewriteFailed);
  EXPECT_EQ(lib.Description1(), "Sockel");
  TMacro after;
  ReadMacro(after, old, 0);
  EXPECT_EQ(after.Version, 4);
  EXPECT_EQ(ReadBytes(old)[0], '\x04');
  EXPECT_EQ(after.Description1, "Trimmer");
  EXPECT_EQ(after.Description2, "liegend");
  ExpectSameObjects(before.Objects, after.Objects);
}

TEST(MacroLibrary, EditedDescriptionsRewriteThePreviousMacroInItsStoredOrientation) {
  const std::string dir = Folder("rewrite");
  const std::string first = WriteFootprint(dir, "first.lmk");
  const std::string second = WriteFootprint(dir, "second.lmk");
  TObjektList stored;
  FillFootprint(stored);

  TMacroLibrary lib;
  lib.SetMirrored(true);
  lib.SetThroughPlated(true);
  ASSERT_TRUE(lib.Load(first, lyCopper2).Loaded); // the side check turns it to side 2
  EXPECT_TRUE(lib.Options().SideChanged);
  EXPECT_FALSE(lib.Options().Mirrored); // mirrored by the button, mirrored back by the check
  EXPECT_EQ(lib.Objects()[0]->Partner, lib.Objects()[0].get());
  lib.SetDescriptions("neu", "");
  ASSERT_TRUE(lib.Load(second, lyCopper2).Loaded);
  EXPECT_EQ(ReadBytes(first), MacroBytes(stored, "neu", ""));

  // Without an edit nothing is written back.
  const std::string bytes = ReadBytes(second);
  ASSERT_TRUE(lib.Load(first, lyCopper2).Loaded);
  EXPECT_EQ(ReadBytes(second), bytes);
}

TEST(MacroLibrary, ARewriteThatFailsIsReportedAndTheNextMacroStillLoads) {
  const std::string dir = Folder("readonly");
  const std::string first = WriteFootprint(dir, "first.lmk");
  const std::string second = WriteFootprint(dir, "second.lmk");
  TMacroLibrary lib;
  ASSERT_TRUE(lib.Load(first, 1).Loaded);
  lib.SetDescriptions("neu", "");
  // The file now lies in a folder nobody may write to, not even the administrator.
  fs::remove(first);
  fs::create_symlink("/proc/version", first);
  const auto result = lib.Load(second, 1);
  EXPECT_TRUE(result.Loaded);
  EXPECT_TRUE(result.RewriteFailed);
  EXPECT_NE(result.RewriteError.En.find("could not be saved"), std::string::npos);
  EXPECT_EQ(lib.FileName(), second);
  EXPECT_EQ(lib.Description1(), "Sockel");
}

TEST(MacroLibrary, ADamagedMacroLeavesAnEmptyListAndIsNeverWrittenBack) {
  const std::string dir = Folder("damaged");
  const std::string bad = dir + "/bad.lmk";
  WriteBytes(bad, std::string("\x04\x33\xAA\xFF\x05\x00", 6));
  const std::string good = WriteFootprint(dir, "good.lmk");
  TMacroLibrary lib;
  ASSERT_TRUE(lib.Load(good, 1).Loaded);
  EXPECT_THROW(lib.Load(bad, 1), TPlatorixError);
  EXPECT_TRUE(lib.Empty());
  lib.SetDescriptions("x", "y");
  lib.Load(good, 1);
  EXPECT_EQ(ReadBytes(bad), std::string("\x04\x33\xAA\xFF\x05\x00", 6));
  EXPECT_FALSE(lib.Load(dir + "/missing.lmk", 1).Loaded);
  EXPECT_EQ(lib.FileName(), good); // a missing file changes nothing
}

TEST(MacroLibrary, SideCheckTurnsTheMacroToTheActiveSideAndBack) {
  const std::string dir = Folder("side");
  const std::string path = WriteFootprint(dir, "fp.lmk");
  TObjektList stored;
  FillFootprint(stored);

  TMacroLibrary lib;
  const auto loaded = lib.Load(path, lyCopper2);
  EXPECT_TRUE(loaded.SidesSwapped);
  EXPECT_TRUE(lib.Options().Mirrored);
  EXPECT_TRUE(lib.Options().SideChanged);
  EXPECT_EQ(lib.Objects()[0]->Layer, lyCopper2);
  EXPECT_EQ(lib.Objects()[1]->X, -254); // mirrored about x = 0
  EXPECT_EQ(lib.Objects()[2]->Layer, lySilk2);
  EXPECT_FALSE(lib.SideCheck(lySilk2)); // silkscreen of side 2 matches as well

  EXPECT_TRUE(lib.SideCheck(lyCopper1));
  EXPECT_FALSE(lib.Options().Mirrored);
  EXPECT_FALSE(lib.Options().SideChanged);
  EXPECT_EQ(MacroBytes(lib.Objects(), "", ""), MacroBytes(stored, "", ""));
  EXPECT_FALSE(lib.SideCheck(lySilk1));
}

TEST(MacroLibrary, AMacroWithoutOneKindOfLayerIsJudgedByTheOther) {
  const std::string dir = Folder("logo");
  TObjektList logo;
  auto line = std::make_unique<TObjekt>();
  line->Typ = okLine;
  line->Layer = lySilk1;
  line->Dim1 = 300;
  line->Dim3 = 20;
  Add(logo, std::move(line));
  WriteMacro(dir + "/logo.lmk", logo, "", "");
  TMacroLibrary lib;
  ASSERT_TRUE(lib.Load(dir + "/logo.lmk", lyCopper1).Loaded);
  EXPECT_FALSE(lib.Options().SideChanged); // side 1 silkscreen while copper 1 is active
  EXPECT_TRUE(lib.SideCheck(lyCopper2));
  EXPECT_EQ(lib.Objects()[0]->Layer, lySilk2);
  EXPECT_FALSE(lib.SideCheck(lyCopper2)); // and stays there
  EXPECT_FALSE(lib.SideCheck(lySilk2));
}

TEST(MacroLibrary, DropOffsetStaysOnTheBoardAndOnTheGrid) {
  TBoardSettings s;
  s.Width = 1000; // not a multiple of the grid 254
  s.Height = 800;
  s.Grid = 254;
  struct {
    TPoint pointer, offset;
  } cases[] = {
      {{300, -300}, {254, -254}},
      {{-500, 400}, {0, 0}},        // left of and above the board
      {{5000, -5000}, {762, -762}}, // beyond the far corner: the last grid point inside
      {{1000, -800}, {762, -762}},  // the corner itself rounds off the board
  };
  for (const auto &c : cases) {
    const TPoint d = TMacroLibrary::DropOffset(c.pointer, s);
    EXPECT_EQ(d.X, c.offset.X) << c.pointer.X;
    EXPECT_EQ(d.Y, c.offset.Y) << c.pointer.Y;
  }
}

TEST(MacroLibrary, TwoDropsGiveTwoGroupsWhoseInnerGroupsStaySeparate) {
  const std::string dir = Folder("drops");
  const std::string path = WriteFootprint(dir, "fp.lmk");
  TEditTestBoard b;
  b.Pad({5000, -5000}, {4}); // an existing group on the board
  TMacroLibrary lib;
  ASSERT_TRUE(lib.Load(path, lyCopper1).Loaded);
  const TRect area1 = lib.Drop(b.Doc, {1016, -1016});
  const TRect area2 = lib.Drop(b.Doc, {2540, -2540});
  EXPECT_FALSE(area1.IsEmpty());
  EXPECT_FALSE(area2.IsEmpty());
  const TObjektList &list = b.List();
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0]->Selected, 0); // the earlier selection is gone
  EXPECT_EQ(list[0]->Groups, std::vector<int32_t>{4});
  const int32_t outer1 = list[1]->OuterGroup(), outer2 = list[4]->OuterGroup();
  EXPECT_NE(outer1, outer2);
  for (size_t i = 1; i <= 3; ++i)
    EXPECT_EQ(list[i]->OuterGroup(), outer1) << i;
  for (size_t i = 4; i <= 6; ++i) {
    EXPECT_EQ(list[i]->OuterGroup(), outer2) << i;
    EXPECT_EQ(list[i]->Selected, 1) << i;
  }
  // The pads keep their own inner group below the new one, with different ids per copy.
  ASSERT_EQ(list[1]->Groups.size(), 2u);
  ASSERT_EQ(list[4]->Groups.size(), 2u);
  EXPECT_EQ(list[1]->Groups[0], list[2]->Groups[0]);
  EXPECT_NE(list[1]->Groups[0], list[4]->Groups[0]);
  EXPECT_NE(list[1]->Groups[0], 4);
  EXPECT_EQ(list[3]->Groups.size(), 1u); // the line had no group of its own
  EXPECT_EQ(list[4]->X, 2540);
  EXPECT_EQ(list[5]->X, 2540 + 254);
  EXPECT_EQ(list[6]->Y, -2540 + 200);
  // Each drop is one undo step.
  Undo(b.Doc);
  EXPECT_EQ(b.List().size(), 4u);
  Undo(b.Doc);
  EXPECT_EQ(b.List().size(), 1u);
}

TEST(MacroLibrary, ThroughPlatingOnDropGivesEachPadOneTwinAndKeepsStoredPairs) {
  const std::string dir = Folder("plated");
  TObjektList macro;
  TObjekt &single = Add(macro, NewPad({0, 0}, 80, 40, lyCopper1, 1));
  TObjekt &pair = Add(macro, NewPad({254, 0}, 80, 40, lyCopper1, 2));
  TObjekt &twin = Add(macro, NewPad({254, 0}, 80, 40, lyCopper2, 2));
  pair.Partner = &twin;
  twin.Partner = &pair;
  TObjekt &smd = Add(macro, NewSmdPad({508, 0}, 60, 120, lyCopper1));
  single.Connections = {&smd};
  smd.Connections = {&single};
  WriteMacro(dir + "/p.lmk", macro, "", "");

  TEditTestBoard b;
  TMacroLibrary lib;
  lib.SetThroughPlated(true);
  ASSERT_TRUE(lib.Load(dir + "/p.lmk", lyCopper1).Loaded);
  lib.Drop(b.Doc, {2540, -2540});
  const TObjektList &list = b.List();
  int pads = 0;
  std::set<const TObjekt *> partners;
  for (const auto &o : list) {
    EXPECT_EQ(o->Selected, 1);
    if (o->Typ != okPad)
      continue;
    ++pads;
    ASSERT_NE(o->Partner, nullptr);
    ASSERT_NE(o->Partner, o.get());
    EXPECT_EQ(o->Partner->Partner, o.get());
    EXPECT_EQ(o->Partner->Layer, OtherSideLayer(o->Layer));
    EXPECT_EQ(o->Partner->X, o->X);
    EXPECT_EQ(o->PartnerIndex, -1);
    partners.insert(o->Partner);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [&](const auto &p) { return p.get() == o->Partner; }));
  }
  EXPECT_EQ(pads, 4); // the single pad and its new twin, the stored pair not doubled
  EXPECT_EQ(partners.size(), 4u);
  // The connection leads to the copies on the board, not into the macro list.
  const TObjekt *boardSmd = nullptr;
  for (const auto &o : list)
    if (o->Typ == okSmdPad)
      boardSmd = o.get();
  ASSERT_NE(boardSmd, nullptr);
  ASSERT_EQ(boardSmd->Connections.size(), 1u);
  EXPECT_EQ(boardSmd->Connections[0]->X, 2540);
  EXPECT_EQ(boardSmd->Connections[0]->Connections,
            std::vector<TObjekt *>{const_cast<TObjekt *>(boardSmd)});
  // Switched off again, the macro's own pads lose only the marks.
  lib.SetThroughPlated(false);
  EXPECT_EQ(lib.Objects()[0]->Partner, nullptr);
  EXPECT_EQ(lib.Objects()[1]->Partner, lib.Objects()[2].get());
}

TEST(MacroLibrary, SavedSelectionHasItsFirstPadAtTheOriginAndLeavesTheBoardAlone) {
  const std::string dir = Folder("save");
  TEditTestBoard b;
  b.Track({{0, 0}, {100, 0}}, {}, false);
  TObjekt &pad = b.Pad({2540, -1270});
  TObjekt &twin = b.Add(NewPad({2540, -1270}, 60, 25, lyCopper2, 1));
  pad.Partner = &twin;
  twin.Partner = &pad;
  b.Track({{2540, -1270}, {5080, -1270}});
  EXPECT_EQ(MacroSaveChoice(b.Doc), msSelection);
  const std::string path = dir + "/s.lmk";
  SaveObjectsAsMacro(path, MacroSaveObjects(b.Doc, false), "eins", "zwei");
  EXPECT_EQ(pad.X, 2540);
  EXPECT_EQ(pad.Selected, 1);
  TMacro m;
  ReadMacro(m, path, 0);
  ASSERT_EQ(m.Objects.size(), 3u);
  EXPECT_EQ(m.Objects[0]->X, 0);
  EXPECT_EQ(m.Objects[0]->Y, 0);
  EXPECT_EQ(m.Objects[0]->PartnerIndex, 1);
  EXPECT_EQ(m.Objects[2]->Points[1], (TPoint{2540, 0}));
  EXPECT_EQ(m.Objects[2]->Selected, 0);
  EXPECT_EQ(m.Description2, "zwei");

  DeselectAll(b.Doc);
  EXPECT_EQ(MacroSaveChoice(b.Doc), msAsk);
  EXPECT_EQ(MacroSaveObjects(b.Doc, true).size(), 4u);
  TEditTestBoard empty;
  EXPECT_EQ(MacroSaveChoice(empty.Doc), msNothing);
}
