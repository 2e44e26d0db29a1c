// The tool panel's fields and the selection: values taken over from the selection, typed values
// given to it as one undo step per stretch of typing, the drill/outer coupling and the values
// the fields fall back to when nothing is selected.

#include <gtest/gtest.h>

#include "EditTestBoard.h"
#include "editing/ApplyToolValue.h"
#include "model/Common.h"

namespace {

std::optional<int32_t> FieldValue(const TAdoptedValues &a, TToolField f) {
  for (const auto &[field, value] : a.Fields)
    if (field == f)
      return value;
  return std::nullopt;
}

TObjekt &Ring(TEditTestBoard &b, int32_t outer, int32_t inner) {
  return b.Add(NewCircle({2000, -2000}, outer, inner, 1, lyCopper1));
}

} // namespace

TEST(AdoptSelectionValues, TrackWidthOverTracksAndRings) {
  struct Case {
    const char *name;
    int32_t trackWidth;
    std::optional<int32_t> shown; // none: the field keeps what it shows
  } cases[] = {
      {"a track and a ring of the same copper width", 40, 40},
      {"a track and a ring of different widths", 50, std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TEditTestBoard b;
    b.Track({{0, 0}, {1000, 0}}).Dim3 = c.trackWidth;
    Ring(b, 300, 260);
    TToolState tools;
    const TAdoptedValues a = AdoptSelectionValues(b.Doc, tools);
    EXPECT_EQ(FieldValue(a, tfTrackWidth), c.shown);
    // No pad selected: the pad fields show the current tool values.
    EXPECT_EQ(FieldValue(a, tfOuterDiameter), tools.Tool.OuterDiameter);
    EXPECT_FALSE(a.PadShape);
  }
}

TEST(AdoptSelectionValues, PadsShowDiametersShapeAndClearance) {
  TEditTestBoard b;
  b.Pad({0, 0}).Clearance = 30;
  b.Pad({1000, 0}).Clearance = 30;
  b.Smd({2000, 0}).Clearance = 30;
  TToolState tools;
  const TAdoptedValues a = AdoptSelectionValues(b.Doc, tools);
  EXPECT_EQ(FieldValue(a, tfOuterDiameter), 120); // radius 60
  EXPECT_EQ(FieldValue(a, tfDrillDiameter), 50);
  EXPECT_EQ(FieldValue(a, tfSmdWidth), 120);
  EXPECT_EQ(FieldValue(a, tfSmdHeight), 60);
  EXPECT_EQ(a.PadShape, 1);
  EXPECT_EQ(a.Clearance, 30);
  b.List()[1]->Dim2 = 20; // drills differ now
  EXPECT_FALSE(FieldValue(AdoptSelectionValues(b.Doc, tools), tfDrillDiameter));
}

TEST(ApplyToolValue, TypedValuesReachTheSelectedObjectsOfTheFieldsKind) {
  struct Case {
    const char *name;
    TToolField field;
    double mm;
    // Expected after the change: track width, ring outer/inner, pad outer/drill, SMD w/h.
    int32_t track, ringOuter, ringInner, padOuter, padDrill, smdW, smdH;
  } cases[] = {
      {"width: tracks and rings, the ring keeps its middle radius", tfTrackWidth, 0.8, 80, 320, 240,
       60, 25, 120, 60},
      {"outer diameter below the drill pulls the drill down", tfOuterDiameter, 0.4, 30, 300, 260,
       20, 20, 120, 60},
      {"drill above the outer diameter pulls the outer up", tfDrillDiameter, 2.0, 30, 300, 260, 100,
       100, 120, 60},
      {"SMD width", tfSmdWidth, 1.5, 30, 300, 260, 60, 25, 150, 60},
      {"SMD height", tfSmdHeight, 0.9, 30, 300, 260, 60, 25, 120, 90},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TEditTestBoard b;
    TObjekt &track = b.Track({{0, 0}, {1000, 0}});
    TObjekt &ring = Ring(b, 300, 260);
    TObjekt &pad = b.Pad({3000, 0});
    TObjekt &smd = b.Smd({4000, 0});
    TToolState tools;
    tools.Tool.OuterDiameter = 120; // the fields show the selected pad's values
    tools.Tool.DrillDiameter = 50;
    bool editing = true;
    const TFieldChange r = ToolFieldChanged(b.Doc, tools, editing, c.field, c.mm, true);
    EXPECT_EQ(track.Dim3, c.track);
    EXPECT_EQ(ring.Dim1, c.ringOuter);
    EXPECT_EQ(ring.Dim2, c.ringInner);
    EXPECT_EQ(pad.Dim1, c.padOuter);
    EXPECT_EQ(pad.Dim2, c.padDrill);
    EXPECT_EQ(smd.Dim1, c.smdW);
    EXPECT_EQ(smd.Dim2, c.smdH);
    EXPECT_TRUE(r.UndoStepTaken);
    EXPECT_EQ(b.Doc.Current()->UndoStack.size(), 1u);
  }
}

TEST(ApplyToolValue, OneStretchOfTypingIsOneUndoStep) {
  TEditTestBoard b;
  TObjekt &track = b.Track({{0, 0}, {1000, 0}});
  TObjekt &ring = Ring(b, 300, 260);
  const std::string before = b.Saved();
  TToolState tools;
  bool editing = true; // the user entered the width field
  // Selecting all and typing "1", "1.", "1.2": every text change reaches the selection.
  ToolFieldChanged(b.Doc, tools, editing, tfTrackWidth, 1.0, true);
  ToolFieldChanged(b.Doc, tools, editing, tfTrackWidth, 1.0, true);
  ToolFieldChanged(b.Doc, tools, editing, tfTrackWidth, 1.2, true);
  EXPECT_EQ(track.Dim3, 120);
  EXPECT_EQ(ring.Dim1, 340);
  EXPECT_EQ(ring.Dim2, 220);
  EXPECT_EQ(b.Doc.Current()->UndoStack.size(), 1u);
  EXPECT_FALSE(editing);
  Undo(b.Doc);
  EXPECT_EQ(b.Saved(), before);

  // A new stretch: a value no selected object takes stores no step and leaves the stretch open.
  for (auto &o : b.List())
    o->Selected = o->Typ == okCircle;
  editing = true;
  const TFieldChange none = ToolFieldChanged(b.Doc, tools, editing, tfSmdWidth, 2.0, true);
  EXPECT_FALSE(none.UndoStepTaken);
  EXPECT_TRUE(editing);
  EXPECT_TRUE(b.Doc.Current()->UndoStack.empty());
}

TEST(ApplyToolValue, RememberedValuesAreOnlyTheTypedOnes) {
  TEditTestBoard b;
  b.Track({{0, 0}, {1000, 0}}).Dim3 = 40;
  TToolState tools;
  bool editing = false;
  // Taken over from the selection (the field has no focus), then typed by the user.
  ToolFieldChanged(b.Doc, tools, editing, tfTrackWidth, 0.4, false);
  EXPECT_EQ(tools.Remembered.TrackWidth, 80);
  ToolFieldChanged(b.Doc, tools, editing, tfDrillDiameter, 0.7, true);
  EXPECT_EQ(tools.Remembered.DrillDiameter, 70);
  // Deselected: the width field goes back to what the user typed last, the drill stays.
  const auto back = RememberedFieldValues(tools);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], std::make_pair(tfTrackWidth, int32_t(80)));
}
