// The editing state without widgets: the tool panel's field rules and the UI state computed
// from the document.

#include <gtest/gtest.h>

#include "editing/ToolValues.h"
#include "editing/UiState.h"
#include "model/Common.h"

TEST(ToolValues, FieldChangesCoupleTheDiametersAndRememberTypedValues) {
  struct Case {
    const char *name;
    TToolField field;
    double mm;
    bool typed;
    TToolValues tool, remembered;
    int32_t clearance;
    std::optional<TToolField> coupled;
  } cases[] = {
      // Default values: width 80, drill 60, outer 180, SMD 90 x 180.
      {"width, set by the program",
       tfTrackWidth,
       1.2,
       false,
       {120, 60, 180, 90, 180},
       {80, 60, 180, 90, 180},
       40,
       std::nullopt},
      {"width, typed",
       tfTrackWidth,
       1.2,
       true,
       {120, 60, 180, 90, 180},
       {120, 60, 180, 90, 180},
       40,
       std::nullopt},
      {"drill below the outer diameter",
       tfDrillDiameter,
       1.0,
       true,
       {80, 100, 180, 90, 180},
       {80, 100, 180, 90, 180},
       40,
       std::nullopt},
      {"drill beyond the pad pulls the outer diameter",
       tfDrillDiameter,
       2.0,
       true,
       {80, 200, 200, 90, 180},
       {80, 200, 200, 90, 180},
       40,
       tfOuterDiameter},
      {"outer below the drill pulls the drill",
       tfOuterDiameter,
       0.5,
       false,
       {80, 50, 50, 90, 180},
       {80, 60, 180, 90, 180},
       40,
       tfDrillDiameter},
      {"equal diameters stay apart",
       tfOuterDiameter,
       0.6,
       true,
       {80, 60, 60, 90, 180},
       {80, 60, 60, 90, 180},
       40,
       std::nullopt},
      {"SMD side typed remembers both sides",
       tfSmdHeight,
       2.5,
       true,
       {80, 60, 180, 90, 250},
       {80, 60, 180, 90, 250},
       40,
       std::nullopt},
      {"clearance is no tool value and never remembered",
       tfClearance,
       0.25,
       true,
       {80, 60, 180, 90, 180},
       {80, 60, 180, 90, 180},
       25,
       std::nullopt},
      {"hundredths round half to even",
       tfTrackWidth,
       0.125,
       false,
       {12, 60, 180, 90, 180},
       {80, 60, 180, 90, 180},
       40,
       std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TToolState s;
    EXPECT_EQ(ChangeToolField(s, c.field, c.mm, c.typed), c.coupled);
    EXPECT_EQ(s.Tool, c.tool);
    EXPECT_EQ(s.Remembered, c.remembered);
    EXPECT_EQ(s.CurrentClearance, c.clearance);
  }
}

TEST(ToolValues, RememberedValuesComeBackOnlyWhereTheyDiffer) {
  TToolState s;
  EXPECT_TRUE(RememberedFieldValues(s).empty());
  s.Tool.TrackWidth = 300;   // taken from a selected track
  s.Tool.SmdHeight = 75;     // from a selected SMD pad
  s.Remembered.SmdWidth = 5; // typed earlier, the field shows it already elsewhere
  s.Tool.SmdWidth = 5;
  using F = std::pair<TToolField, int32_t>;
  EXPECT_EQ(RememberedFieldValues(s), (std::vector<F>{{tfTrackWidth, 80}, {tfSmdHeight, 180}}));
}

namespace {
TDocument &BoardWith(TDocument &doc, std::vector<std::unique_ptr<TObjekt>> objects) {
  InitDocument(doc);
  for (auto &o : objects)
    doc.Objects().push_back(std::move(o));
  return doc;
}
std::unique_ptr<TObjekt> Selected(std::unique_ptr<TObjekt> o, std::vector<int32_t> groups = {}) {
  o->Selected = 1;
  o->Groups = std::move(groups);
  return o;
}
} // namespace

TEST(UiState, SelectionSummaryOfTheCurrentBoard) {
  struct Case {
    const char *name;
    std::function<std::vector<std::unique_ptr<TObjekt>>()> objects;
    bool any, ring, canGroup, grouped, width, pad, smd, clearance;
  } cases[] = {
      {"nothing", [] { return std::vector<std::unique_ptr<TObjekt>>{}; }, false, false, false,
       false, false, false, false, false},
      {"one track",
       [] {
         std::vector<std::unique_ptr<TObjekt>> v;
         v.push_back(Selected(NewTrack(40, 1)));
         return v;
       },
       true, false, false, false, true, false, false, true},
      {"two ungrouped pads",
       [] {
         std::vector<std::unique_ptr<TObjekt>> v;
         v.push_back(Selected(NewPad({0, 0}, 60, 25, 1, 1)));
         v.push_back(Selected(NewSmdPad({0, 0}, 60, 25, 1)));
         return v;
       },
       true, false, true, false, false, true, true, true},
      {"one group already",
       [] {
         std::vector<std::unique_ptr<TObjekt>> v;
         v.push_back(Selected(NewSmdPad({0, 0}, 60, 25, 1), {3}));
         v.push_back(Selected(NewSmdPad({0, 0}, 60, 25, 1), {1, 3}));
         return v;
       },
       true, false, false, true, false, false, true, true},
      {"a group and a loose ring",
       [] {
         std::vector<std::unique_ptr<TObjekt>> v;
         v.push_back(Selected(NewSmdPad({0, 0}, 60, 25, 1), {3}));
         v.push_back(Selected(NewSmdPad({0, 0}, 60, 25, 1), {3}));
         auto ring = NewTrack(20, 1);
         ring->Typ = okCircle;
         v.push_back(Selected(std::move(ring)));
         return v;
       },
       true, true, true, true, true, false, true, true},
      {"a keep-out area has no clearance",
       [] {
         std::vector<std::unique_ptr<TObjekt>> v;
         auto z = NewZone(10, 1);
         z->Cutout = 1;
         v.push_back(Selected(std::move(z)));
         return v;
       },
       true, false, false, false, true, false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TDocument doc;
    BoardWith(doc, c.objects());
    const TUiState s = ComputeUiState(doc, tmTrack);
    EXPECT_EQ(s.Mode, tmTrack);
    EXPECT_TRUE(s.HasBoard);
    EXPECT_EQ(s.AnySelected, c.any);
    EXPECT_EQ(s.RingSelected, c.ring);
    EXPECT_EQ(s.CanGroup, c.canGroup);
    EXPECT_EQ(s.Grouped, c.grouped);
    EXPECT_EQ(s.WidthKindSelected, c.width);
    EXPECT_EQ(s.PadSelected, c.pad);
    EXPECT_EQ(s.SmdSelected, c.smd);
    EXPECT_EQ(s.ClearanceKindSelected, c.clearance);
  }
}

TEST(UiState, DocumentWideStates) {
  TDocument doc;
  EXPECT_EQ(ComputeUiState(doc), TUiState{}); // no board at all
  InitDocument(doc);
  TUiState s = ComputeUiState(doc);
  EXPECT_TRUE(s.HasBoard);
  EXPECT_FALSE(s.SeveralBoards || s.HasObjects || s.ClipboardFull || s.CanUndo || s.CanRedo ||
               s.HasViewHistory || s.HasConnections || s.GroundPlaneOn);
  auto a = NewPad({0, 0}, 60, 25, 3, 1), b = NewPad({500, 0}, 60, 25, 3, 1);
  a->Connections.push_back(b.get());
  b->Connections.push_back(a.get());
  doc.Objects().push_back(std::move(a));
  doc.Objects().push_back(std::move(b));
  SelectAll(doc);
  CopyToClipboard(doc);
  TakeSnapshot(doc);
  doc.Current()->ViewHistory.push_back({});
  doc.Cur.GroundPlane2 = 1; // the active layer 3 lies on side 2
  NewBoard(doc, "2");
  SwitchBoard(doc, 0);
  s = ComputeUiState(doc);
  EXPECT_TRUE(s.SeveralBoards && s.HasObjects && s.ClipboardFull && s.CanUndo && s.HasViewHistory &&
              s.HasConnections && s.GroundPlaneOn);
  EXPECT_FALSE(s.CanRedo);
  Undo(doc);
  EXPECT_TRUE(ComputeUiState(doc).CanRedo);
  SetActiveLayer(doc, 1); // side 1 has no ground plane
  EXPECT_FALSE(ComputeUiState(doc).GroundPlaneOn);
}
