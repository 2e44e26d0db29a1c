#include <gtest/gtest.h>

#include "FileTestUtil.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"

TEST(MacroFile, WrittenMacroReadsBackIntoTheSameObjectsAndTexts) {
  TObjektList objects;
  FillSampleObjects(objects);
  const std::string d1(50, 'D'), d2 = "Sockel \xe4";
  const std::string path = TestTmp("m.lmk");
  WriteMacro(path, objects, d1 + "cut", d2);
  TMacro m;
  ReadMacro(m, path, 0);
  EXPECT_EQ(m.Version, 4);
  EXPECT_EQ(m.Description1, d1);
  EXPECT_EQ(m.Description2, d2);
  ExpectSameObjects(objects, m.Objects);
  EXPECT_EQ(m.Objects[0]->PartnerIndex, 1);
  EXPECT_EQ(m.Objects[1]->PartnerIndex, 0);
  EXPECT_EQ(MacroBytes(m.Objects, m.Description1, m.Description2), ReadBytes(path));
  // The file ends with the two lines as short strings [50]: length byte, text, zero filler.
  const std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 102u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x33\xAA\xFF", 4));
  EXPECT_EQ(bytes.substr(bytes.size() - 102), '\x32' + d1 + '\x08' + d2 + std::string(42, '\0'));
}

TEST(MacroFile, ReferencesOutsideTheSavedObjectsAreDropped) {
  TObjektList objects;
  FillSampleObjects(objects);
  // pad without its twin and without the track; the SMD pad loses the connection to the pad.
  std::vector<const TObjekt *> some{objects[0].get(), objects[2].get()};
  TMacro m;
  ReadMacroBytes(m, MacroBytes(some, "", ""), "s.lmk", 0);
  ASSERT_EQ(m.Objects.size(), 2u);
  EXPECT_EQ(m.Objects[0]->Partner, nullptr);
  EXPECT_EQ(m.Objects[0]->PartnerIndex, -1);
  EXPECT_EQ(m.Objects[0]->Connections, std::vector<TObjekt *>{m.Objects[1].get()});
  EXPECT_EQ(m.Objects[1]->Connections, std::vector<TObjekt *>{m.Objects[0].get()});
}

TEST(MacroFile, OlderVersionsMapMacroLayersAndDropDegenerateFigures) {
  TOldRecord zone;
  zone.Typ = okZone;
  zone.Points = {{1, 1}};
  TOldRecord pad;
  pad.Layer = 5;
  pad.Partner = 2;
  TOldRecord twin;
  twin.Layer = 1;
  twin.Partner = 1;
  TOldRecord silk;
  silk.Typ = okCircle;
  silk.Layer = 6;
  TByteWriter w3;
  w3.U32(0xFFAA3303u);
  WriteObjectList3(w3, {zone, pad, twin, silk});
  TMacro m;
  m.Description1 = "stale";
  ReadMacroBytes(m, w3.Out, "v3.lmk", 0);
  EXPECT_EQ(m.Version, 3);
  EXPECT_EQ(m.Description1, "");
  ASSERT_EQ(m.Objects.size(), 3u);
  EXPECT_EQ(m.Objects[0]->Layer, 3);
  EXPECT_EQ(m.Objects[1]->Layer, 3); // layer exchange of version 3
  EXPECT_EQ(m.Objects[2]->Layer, 2);
  EXPECT_EQ(m.Objects[0]->Partner, m.Objects[1].get());
  // The drop places partners by index: they follow the removal of the zone.
  EXPECT_EQ(m.Objects[0]->PartnerIndex, 1);
  EXPECT_EQ(m.Objects[1]->PartnerIndex, 0);

  TByteWriter w0;
  w0.U32(0xFFAA3300u);
  w0.I16(2);
  WriteRecordOld(w0, pad, 0);
  WriteRecordOld(w0, silk, 0);
  ReadMacroBytes(m, w0.Out, "v0.lmk", 0);
  EXPECT_EQ(m.Version, 0);
  ASSERT_EQ(m.Objects.size(), 2u);
  EXPECT_EQ(m.Objects[0]->Layer, 3);
  EXPECT_EQ(m.Objects[1]->Layer, 2);
}

TEST(MacroFile, DamagedMacroIsRefusedAndTheMacroKept) {
  TObjektList objects;
  FillSampleObjects(objects);
  const std::string good = MacroBytes(objects, "a", "b");
  TMacro m;
  ReadMacroBytes(m, good, "good.lmk", 0);
  std::string longDescription = good;
  longDescription[good.size() - 51] = 51; // second description's length byte
  for (const std::string &bad :
       {good.substr(0, good.size() - 1), longDescription, std::string("\x05\x33\xAA\xFF", 4)}) {
    try {
      ReadMacroBytes(m, bad, "/x/bad.lmk", 0);
      ADD_FAILURE() << "accepted";
    } catch (const TPlatorixError &e) {
      EXPECT_NE(e.Text.En.find("\"bad.lmk\" is damaged"), std::string::npos) << e.Text.En;
    }
    EXPECT_EQ(m.Description2, "b");
    EXPECT_EQ(m.Objects.size(), objects.size());
  }
}

TEST(MacroFile, ReferencePointIsTheFirstPadElseTheMiddleOfTheBox) {
  TObjektList silkFirst;
  Add(silkFirst, NewCircle({-500, 700}, 100, 80, 1, 2));
  Add(silkFirst, NewSmdPad({300, -200}, 100, 60, 1));
  Add(silkFirst, NewPad({900, -900}, 90, 40, 3, 3));
  EXPECT_EQ(MacroReferencePoint(silkFirst), (TPoint{300, -200}));

  TObjektList noPads;
  TObjekt &line = Add(noPads, NewTrack(20, 2));
  AddPoint(line, {-1000, 500});
  AddPoint(line, {3001, -1500});
  // Box -1060..3061 by -1560..560 (half width and clearance); its middle.
  EXPECT_EQ(MacroReferencePoint(noPads), (TPoint{1000, -500}));
  EXPECT_EQ(MacroReferencePoint(TObjektList{}), (TPoint{0, 0}));
}
