// The preset entries of the track, pad, SMD and grid menus: captions and their read-back, sorted
// insertion, check marks, the grid entries and what the settings file gives.

#include <gtest/gtest.h>

#include <algorithm>

#include "editing/Presets.h"

namespace {
TPresetEntry Track(int width, const char *caption) { return {true, width, caption}; }
TPresetEntry Named(const char *caption) { return {false, 0, caption}; }
TPresetEntry Grid(int tag, const QString &caption) { return {true, tag, caption}; }

QStringList Captions(const TPresetList &list) {
  QStringList out;
  for (const TPresetEntry &e : list)
    out << e.Caption;
  return out;
}
} // namespace

TEST(Presets, CaptionsReadBackTheirThreeOrFourCharacterNumbers) {
  using Pair = std::pair<int32_t, int32_t>;
  struct Case {
    const char *caption;
    std::optional<Pair> values;
  } cases[] = {
      {"1.8 x 0.6 mm", Pair{180, 60}},
      {"12.5 x 10.5 mm", Pair{1250, 1050}},
      {"0.90 x 1.80 mm", Pair{90, 180}},
      {"2.0 x 12.5 mm", Pair{200, 1250}},
      {"9.99 x 0.01 mm", Pair{999, 1}},
      {"1.&8 x 0.6 mm", Pair{180, 60}}, // an accelerator mark is no part of the number
      {"1,5 x 2,0", std::nullopt},      // comma: no number with a point
      {"pad preset", std::nullopt},     // no "x" and no number
      {"1.8 mm", std::nullopt},         // no second number
  };
  for (const Case &c : cases)
    EXPECT_EQ(PairFromCaption(c.caption), c.values) << c.caption;
  EXPECT_EQ(TrackPresetCaption("0.8"), "0.8 mm");
  EXPECT_EQ(PairPresetCaption("1.8", "0.6"), "1.8 x 0.6 mm");
  EXPECT_EQ(GridPresetCaption("0.50"), "      0.50 mm");
  // What the fields write reads back as the values they hold.
  for (const auto &[a, b] : {Pair{0, 0}, Pair{5, 995}, Pair{1230, 999}}) {
    const QString text = PairPresetCaption(QString::number(a / 100.0, 'f', a < 1000 ? 2 : 1),
                                           QString::number(b / 100.0, 'f', 2));
    EXPECT_EQ(PairFromCaption(text), (Pair{a, b})) << text.toStdString();
  }
}

TEST(Presets, EntriesAreInsertedInOrderAndNeverTwice) {
  struct Case {
    const char *name;
    TPresetKind kind;
    std::vector<TToolValues> adds; // the settings when "Hinzufügen" is chosen
    QStringList expected;
  } cases[] = {
      {"pad pairs by outer diameter, then drill",
       pkPad,
       {{80, 60, 180, 90, 180}, {80, 80, 160, 90, 180}, {80, 40, 180, 90, 180}},
       {"1.6 x 0.8 mm", "1.8 x 0.4 mm", "1.8 x 0.6 mm"}},
      {"SMD sizes by width, then height",
       pkSmd,
       {{80, 60, 180, 120, 180}, {80, 60, 180, 90, 200}, {80, 60, 180, 90, 180}},
       {"0.90 x 1.80 mm", "0.90 x 2.00 mm", "1.20 x 1.80 mm"}},
      {"track widths ascending, an equal width once",
       pkTrack,
       {{80}, {40}, {120}, {80}, {40}},
       {"0.4 mm", "0.8 mm", "1.2 mm"}},
  };
  for (const Case &c : cases) {
    TPresetList list;
    for (const TToolValues &t : c.adds) {
      TPresetEntry e;
      if (c.kind == pkTrack)
        e = Track(t.TrackWidth,
                  qPrintable(TrackPresetCaption(QString::number(t.TrackWidth / 100.0, 'f', 1))));
      else if (c.kind == pkPad)
        e = Named(qPrintable(PairPresetCaption(QString::number(t.OuterDiameter / 100.0, 'f', 1),
                                               QString::number(t.DrillDiameter / 100.0, 'f', 1))));
      else
        e = Named(qPrintable(PairPresetCaption(QString::number(t.SmdWidth / 100.0, 'f', 2),
                                               QString::number(t.SmdHeight / 100.0, 'f', 2))));
      const int at = AddPreset(c.kind, list, e, t);
      EXPECT_TRUE(PresetMatches(c.kind, list[at], t)) << c.name;
    }
    EXPECT_EQ(Captions(list), c.expected) << c.name;
  }
  // An entry whose caption reads back as nothing goes to the end and leaves the order alone.
  TPresetList list{Named("1.6 x 0.8 mm"), Named("odd"), Named("2.0 x 1.0 mm")};
  AddPreset(pkPad, list, Named("1.8 x 0.6 mm"), {80, 60, 180});
  EXPECT_EQ(Captions(list), (QStringList{"1.6 x 0.8 mm", "odd", "1.8 x 0.6 mm", "2.0 x 1.0 mm"}));
}

TEST(Presets, MenuStateMarksTheEntriesOfTheCurrentSettings) {
  const TPresetList tracks{Track(40, "0.4 mm"), Track(80, "0.8 mm")};
  const TPresetList pads{Named("1.8 x 0.6 mm"), Named("1.8 x 0.4 mm")};
  const TPresetList smds{Named("0.90 x 1.80 mm")};
  struct Case {
    const char *name;
    TPresetKind kind;
    const TPresetList *list;
    TToolValues tool;
    std::vector<bool> checked;
  } cases[] = {
      {"width 0.8 stored and shown", pkTrack, &tracks, {80}, {false, true}},
      {"width 0.6: none", pkTrack, &tracks, {60}, {false, false}},
      {"pad 1.8 x 0.6", pkPad, &pads, {80, 60, 180}, {true, false}},
      // Radii in whole 1/100 mm: a drill of 0.41 mm has the radius of 0.4 mm.
      {"pad drill 0.41 rounds to the radius of 0.4", pkPad, &pads, {80, 41, 180}, {false, true}},
      {"pad outer 1.9: none", pkPad, &pads, {80, 60, 190}, {false, false}},
      {"SMD 0.9 x 1.8", pkSmd, &smds, {80, 60, 180, 90, 180}, {true}},
      {"SMD 0.9 x 1.81: none", pkSmd, &smds, {80, 60, 180, 90, 181}, {false}},
      {"no entries", pkTrack, nullptr, {80}, {}},
  };
  for (const Case &c : cases) {
    const TPresetList empty;
    const TPresetMenuState st = PresetMenuState(c.kind, c.list ? *c.list : empty, c.tool);
    EXPECT_EQ(st.Checked, c.checked) << c.name;
    const bool any = std::find(c.checked.begin(), c.checked.end(), true) != c.checked.end();
    EXPECT_EQ(st.RemoveEnabled, any) << c.name;
    EXPECT_EQ(st.AddEnabled, !any) << c.name;
    EXPECT_EQ(st.SeparatorVisible, !c.checked.empty()) << c.name;
  }

  TPresetList list = pads;
  EXPECT_TRUE(RemovePreset(pkPad, list, {80, 40, 180}));
  EXPECT_EQ(Captions(list), QStringList{"1.8 x 0.6 mm"});
  EXPECT_FALSE(RemovePreset(pkPad, list, {80, 40, 180}));
}

TEST(Presets, GridEntriesAreOnePerValueAndMarkedWithTheFixedOnes) {
  TPresetList list;
  EXPECT_EQ(AddGridPreset(list, 0.5, "0.50"), 0);
  EXPECT_EQ(AddGridPreset(list, 0.5, "0.50"), 0);
  EXPECT_EQ(AddGridPreset(list, 0.2, "0.20"), 0);
  EXPECT_EQ(AddGridPreset(list, 1.0, "1.00"), 2);
  EXPECT_EQ(AddGridPreset(list, 0.499999, "0.50"), 1); // rounded to whole units: 50 is there
  EXPECT_EQ(Captions(list), (QStringList{"      0.20 mm", "      0.50 mm", "      1.00 mm"}));
  EXPECT_EQ(list[1].Value, 50);

  struct Case {
    double grid;
    int fixed; // index of the checked fixed grid, -1 none
    std::vector<bool> user;
  } cases[] = {
      {254.0, 5, {false, false, false}},  {127.0, 4, {false, false, false}},
      {7.9375, 0, {false, false, false}}, {50.0, -1, {false, true, false}},
      {33.0, -1, {false, false, false}},
  };
  for (const Case &c : cases) {
    const TGridMenuState st = GridMenuState(list, c.grid);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(st.FixedChecked[size_t(i)], i == c.fixed) << c.grid << " " << i;
    EXPECT_EQ(st.UserChecked, c.user) << c.grid;
    EXPECT_EQ(st.RemoveEnabled, c.user[1]) << c.grid;
    EXPECT_TRUE(st.UserSeparatorVisible);
  }
  EXPECT_FALSE(GridMenuState({}, 254.0).UserSeparatorVisible);
  // A user grid equal to a fixed one is marked with it and can be removed.
  TPresetList same{Grid(127, "      1.27 mm")};
  const TGridMenuState st = GridMenuState(same, 127.0);
  EXPECT_TRUE(st.FixedChecked[4]);
  EXPECT_TRUE(st.RemoveEnabled);

  EXPECT_FALSE(RemoveGridPreset(list, 254.0));
  EXPECT_TRUE(RemoveGridPreset(list, 49.6)); // the current grid rounded: 50
  EXPECT_EQ(Captions(list), (QStringList{"      0.20 mm", "      1.00 mm"}));
  EXPECT_EQ(GridOfTag(79375), 7.9375);
  EXPECT_EQ(GridOfTag(50), 50.0);
}

TEST(Presets, LoadingStopsAtTheEndMarksAndSkipsOtherNegativeValues) {
  struct Case {
    const char *name;
    TPresetKind kind;
    TPresetList raw;
    QStringList captions;
  } cases[] = {
      {"T0=80, S0, T1=-1", pkTrack, {Track(80, "0.8 mm"), Track(-1, "")}, {"0.8 mm"}},
      {"a negative value other than -1 is skipped",
       pkTrack,
       {Track(40, "0.4 mm"), Track(-5, "odd"), Track(80, "0.8 mm"), Track(-1, "1.2 mm"),
        Track(120, "1.2 mm")},
       {"0.4 mm", "0.8 mm"}},
      {"grid captions get six blanks, however many the file kept",
       pkGrid,
       {Grid(50, "0.50 mm"), Grid(100, "      1.00 mm"), Grid(-1, "")},
       {"      0.50 mm", "      1.00 mm"}},
      {"caption sections stop at an empty caption",
       pkPad,
       {Named("1.8 x 0.6 mm"), Named("  "), Named("2.0 x 1.0 mm")},
       {"1.8 x 0.6 mm"}},
      {"SMD captions as written", pkSmd, {Named("0.90 x 1.80 mm ")}, {"0.90 x 1.80 mm"}},
  };
  for (const Case &c : cases) {
    const TPresetList got = LoadedPresets(c.kind, c.raw);
    EXPECT_EQ(Captions(got), c.captions) << c.name;
    for (const TPresetEntry &e : got) {
      EXPECT_EQ(e.HasValue, c.kind == pkTrack || c.kind == pkGrid) << c.name;
      EXPECT_GE(e.Value, 0) << c.name;
    }
  }
  // A load, save and load again gives the same entries (the grid captions do not grow).
  const TPresetList grids = LoadedPresets(pkGrid, {Grid(50, "0.50 mm")});
  EXPECT_EQ(LoadedPresets(pkGrid, grids), grids);
  EXPECT_STREQ(PresetSection(pkGrid), "R_POPUP");
  EXPECT_EQ(PresetFirstNumber(pkGrid), 8);
  EXPECT_EQ(PresetFirstNumber(pkSmd), 0);
}
