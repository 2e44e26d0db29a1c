// Editing texts after a double-click: the stroke text made anew in the old one's place (groups,
// layer, lower-left corner, numbering, one undo step), the legacy text's height in screen pixels
// and its opposite corner, and which double-clicks open a dialog.

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "EditTestBoard.h"
#include "ToolTestSupport.h"
#include "editing/TextEdit.h"
#include "editing/ToolMachine.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {

// Answers the text dialogs from a script: each answer changes the shown values or cancels.
struct TTextHost : TRecordingHost {
  std::function<bool(TTextParams &)> OnText;
  std::function<bool(TLegacyTextParams &)> OnLegacy;
  std::vector<TTextParams> TextShown;
  std::vector<TLegacyTextParams> LegacyShown;
  double Ppi = 96.0;
  bool ShowProperties(size_t object) override {
    Properties.push_back(object);
    return EditTextProperties(*Machine, object);
  }
  double PixelsPerInch() const override { return Ppi; }
  bool TextDialog(TTextParams &p) override {
    TextShown.push_back(p);
    return OnText && OnText(p);
  }
  bool LegacyTextDialog(TLegacyTextParams &p) override {
    LegacyShown.push_back(p);
    return OnLegacy && OnLegacy(p);
  }
};

struct TFixture : TEditTestBoard {
  TTextHost Host;
  TToolMachine Machine{Doc, Host};
  TFixture() {
    Doc.Cur.Grid = 100;
    Host.Grid = 100;
    Host.Machine = &Machine;
  }
  void Feed(TToolEventKind kind, TPoint at) {
    TToolEvent e;
    e.Kind = kind;
    e.Board = at;
    e.Button = tbLeft;
    e.Buttons = kind == teRelease ? uint8_t(tbNone) : uint8_t(tbLeft);
    Machine.Feed(e);
  }
  // A double-click as the drawing area delivers it: press, release, double-click, release.
  void DoubleClick(TPoint at) {
    Feed(tePress, at);
    Feed(teRelease, at);
    Feed(teDoubleClick, at);
    Feed(teRelease, at);
  }
  size_t UndoDepth() { return Doc.Current()->UndoStack.size(); }
  TObjekt *Find(TObjektKind kind) {
    for (auto &o : List())
      if (o->Typ == kind)
        return o.get();
    return nullptr;
  }
};

// A stroke text of the given text and height (1/100 mm) at the anchor.
TObjekt &StrokeText(TEditTestBoard &b, TPoint anchor, const std::string &text, int32_t height,
                    int32_t turns = 0, uint8_t layer = lySilk1) {
  auto t = NewText(anchor, text, false, false, layer, turns, tsNormal, twNormal, height);
  GenerateTextStrokes(*t, kDefaultClearance);
  return b.Add(std::move(t), {}, false);
}

TPoint LowerLeft(const TObjekt &o) {
  const TRect r = ObjektBounds(o);
  return {r.Left, r.Top};
}
} // namespace

TEST(TextEdit, TheDialogShowsTheTextsOwnAttributesAndKeepsTheNumbering) {
  TEditTestBoard b;
  auto t = NewText({0, 0}, "X", true, false, lySilk1, 3, tsWide, twThin, 250);
  TTextParams current;
  current.Numbering = true;
  current.Start = 7;
  const TTextParams p = TextParamsOf(*t, current);
  EXPECT_EQ(p.Text, "X");
  EXPECT_DOUBLE_EQ(p.Height, 2.5);
  EXPECT_EQ(p.Weight, twThin);
  EXPECT_EQ(p.Spacing, tsWide);
  EXPECT_EQ(p.Rotation, 3);
  EXPECT_TRUE(p.MirrorV);
  EXPECT_FALSE(p.MirrorH);
  EXPECT_TRUE(p.Numbering);
  EXPECT_EQ(p.Start, 7);
}

// The counter is appended as it stands and advanced; it is not reset to the start value.
TEST(TextEdit, NumberingAppendsTheCounterToTheEditedText) {
  TFixture f;
  StrokeText(f, {1000, -2000}, "R1", 100);
  TTextParams p = TextParamsOf(*f.List()[0], {});
  p.Numbering = true;
  p.Start = 0;
  int32_t counter = 3;
  ASSERT_TRUE(EditStrokeText(f.Doc, 0, p, 40, &counter, {}));
  ASSERT_EQ(f.List().size(), 1u);
  EXPECT_EQ(f.List()[0]->Text, "R13");
  EXPECT_EQ(counter, 4);
}

// A taller text on another layer than the active one, in two groups, rotated: the new text
// keeps the groups in order, the layer (strokes too) and the lower-left corner of its box.
TEST(TextEdit, ANewHeightKeepsGroupsLayerAndLowerLeftCorner) {
  for (int turns : {0, 1, 2, 3}) {
    TFixture f;
    f.Doc.Cur.ActiveLayer = lyCopper2;
    f.Pad({9000, -9000});
    TObjekt &old = StrokeText(f, {3000, -4000}, "AB", 150, turns, lySilk1);
    old.Groups = {5, 2};
    const TPoint corner = LowerLeft(old);
    const size_t depth = f.UndoDepth();
    TTextParams p = TextParamsOf(old, {});
    p.Height = 4.0;
    std::vector<TRect> changed;
    ASSERT_TRUE(EditStrokeText(f.Doc, 1, p, 40, nullptr, {}, &changed));
    ASSERT_EQ(f.List().size(), 2u) << turns;
    const TObjekt &t = *f.List()[1];
    EXPECT_EQ(t.Text, "AB");
    EXPECT_EQ(t.Dim1, 400);
    EXPECT_EQ(t.Angle, turns);
    EXPECT_EQ(t.Groups, (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(t.Layer, lySilk1);
    for (const auto &s : t.Strokes)
      EXPECT_EQ(s->Layer, lySilk1);
    EXPECT_EQ(LowerLeft(t), corner) << turns;
    EXPECT_EQ(f.UndoDepth(), depth + 1);
    // Both the old and the new rectangle are repainted.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], ObjektBounds(t));
  }
}

// Clearing the text removes it, and one undo brings it back as it was.
TEST(TextEdit, AnEmptyTextRemovesTheTextInOneUndoStep) {
  TFixture f;
  f.Pad({9000, -9000});
  StrokeText(f, {3000, -4000}, "R1", 100);
  const std::string before = f.Saved();
  const size_t depth = f.UndoDepth();
  for (const char *text : {"", "   "}) {
    TTextParams p = TextParamsOf(*f.List()[1], {});
    p.Text = text;
    ASSERT_TRUE(EditStrokeText(f.Doc, 1, p, 40, nullptr, {}));
    ASSERT_EQ(f.List().size(), 1u) << '"' << text << '"';
    EXPECT_EQ(f.List()[0]->Typ, okPad);
    EXPECT_EQ(f.UndoDepth(), depth + 1);
    Undo(f.Doc);
    EXPECT_EQ(f.Saved(), before);
  }
}

TEST(TextEdit, OnlyStrokeTextsAreRebuilt) {
  TFixture f;
  f.Pad({1000, -1000});
  TTextParams p;
  p.Text = "X";
  EXPECT_FALSE(EditStrokeText(f.Doc, 0, p, 40, nullptr, {}));
  EXPECT_FALSE(EditStrokeText(f.Doc, 5, p, 40, nullptr, {}));
  EXPECT_EQ(f.List().size(), 1u);
  EXPECT_TRUE(f.Doc.Current()->UndoStack.empty());
}

// The legacy height is kept in screen pixels: at 96 pixels per inch -300 is 2.25 in the
// dialog, and 2.4 gives -320.
TEST(TextEdit, LegacyHeightConvertsBetweenScreenPixelsAndTheDialog) {
  TEditTestBoard b;
  TObjekt &t = b.FontText({1000, -1000}, {2000, -1500});
  t.Dim3 = -300;
  t.Angle = 90;
  const TLegacyTextParams shown = LegacyTextParamsOf(t, 96.0);
  EXPECT_DOUBLE_EQ(shown.Height, 2.25);
  EXPECT_EQ(shown.Text, "OLD");
  EXPECT_EQ(shown.Angle, 90);
  t.Angle = 45; // not one of the four: the dialog keeps its buttons
  EXPECT_EQ(LegacyTextParamsOf(t, 96.0).Angle, -1);

  struct TCase {
    double Ppi, Height;
    int32_t Dim3;
  } cases[] = {{96, 2.4, -320}, {96, 2.25, -300}, {120, 10.0, -1667}, {72, 1.0, -100}};
  for (const TCase &c : cases) {
    TLegacyTextParams p{"NEW", c.Height, 0};
    EditLegacyText(t, p, c.Ppi, [](const std::string &, int32_t) { return TPoint{0, 0}; });
    EXPECT_EQ(t.Dim3, c.Dim3) << c.Ppi << " " << c.Height;
    EXPECT_EQ(t.Text, "NEW");
  }
}

// The opposite corner is the anchor plus the extent of the text and one blank, turned with the
// angle; the measurement sees the new height.
TEST(TextEdit, LegacyCornerFollowsTheAngle) {
  struct TCase {
    int32_t Angle;
    TPoint Offset;
  } cases[] = {{0, {700, -100}}, {90, {-100, -700}}, {180, {-700, 100}}, {270, {100, 700}}};
  for (const TCase &c : cases) {
    TEditTestBoard b;
    TObjekt &t = b.FontText({1000, -1000}, {2000, -1500});
    std::string measured;
    int32_t height = 0;
    auto measure = [&](const std::string &s, int32_t h) {
      measured = s;
      height = h;
      return TPoint{700, 100};
    };
    const std::vector<TRect> changed = EditLegacyText(t, {"AB", 2.4, c.Angle}, 96.0, measure);
    EXPECT_EQ(measured, "AB ");
    EXPECT_EQ(height, -320);
    EXPECT_EQ(t.Angle, c.Angle);
    EXPECT_EQ(TPoint(t.Dim1, t.Dim2), TPoint(1000 + c.Offset.X, -1000 + c.Offset.Y)) << c.Angle;
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], ObjektBounds(t));
  }
}

// The font the drawing area uses: longer texts and taller fonts measure larger, and the extent
// is in the units of the font height.
TEST(TextEdit, LegacyMeasurementUsesTheFontHeight) {
  const TPoint small = MeasureLegacyText("AB ", -300);
  const TPoint big = MeasureLegacyText("AB ", -600);
  const TPoint longer = MeasureLegacyText("ABCD ", -300);
  EXPECT_GT(small.X, 0);
  EXPECT_GE(small.Y, 300);
  EXPECT_LT(small.Y, 450);
  EXPECT_NEAR(big.X, 2 * small.X, 4);
  EXPECT_GT(longer.X, small.X);
  EXPECT_EQ(MeasureLegacyText("AB ", 300), small); // the sign does not matter
}

// Double-clicks through the edit mode: only texts open a dialog; the double-click's own press
// is then skipped and the next press is processed normally. On any other object the double-click
// is an ordinary press.
TEST(TextEdit, ADoubleClickOpensTheTextDialogsOnly) {
  TFixture f;
  f.Pad({1000, -1000}, {}, false);
  f.Track({{2000, -1000}, {3000, -1000}}, {}, false);
  f.Ring({5000, -1000}, 0, 0, false);
  f.Zone({{6000, -500}, {7000, -500}, {7000, -1500}, {6000, -1500}}, false);
  f.Smd({8000, -1000}, {}, false);
  const std::vector<TPoint> others{
      {1000, -1000}, {2500, -1000}, {5000, -1200}, {6500, -1000}, {8000, -1000}};
  for (size_t i = 0; i < others.size(); ++i) {
    DeselectAll(f.Doc);
    f.Feed(teDoubleClick, others[i]);
    f.Feed(teRelease, others[i]);
    EXPECT_TRUE(f.List()[i]->Selected) << i; // processed as a press
    EXPECT_FALSE(f.Machine.SkipNextPress);
  }
  EXPECT_TRUE(f.Host.TextShown.empty());
  EXPECT_TRUE(f.Host.LegacyShown.empty());

  StrokeText(f, {1000, -4000}, "R1", 100);
  DeselectAll(f.Doc);
  f.Feed(teDoubleClick, {1050, -3950});
  ASSERT_EQ(f.Host.TextShown.size(), 1u);
  EXPECT_EQ(f.Host.TextShown[0].Text, "R1");
  // Cancelled: the text stays, and the press of the double-click did not select it.
  EXPECT_EQ(f.List().size(), 6u);
  EXPECT_FALSE(f.List()[5]->Selected);
  EXPECT_FALSE(f.Machine.SkipNextPress);
  f.Feed(teRelease, {1050, -3950});
  f.Feed(tePress, {1000, -1000});
  EXPECT_TRUE(f.List()[0]->Selected);
}

TEST(TextEdit, ADoubleClickOnAStrokeTextEditsItAsOneUndoStep) {
  TFixture f;
  f.Pad({9000, -9000});
  StrokeText(f, {1000, -4000}, "R1", 100);
  const std::string before = f.Saved();
  const size_t depth = f.UndoDepth();
  f.Host.OnText = [](TTextParams &p) {
    p.Text = "C7";
    return true;
  };
  f.DoubleClick({1050, -3950});
  ASSERT_EQ(f.List().size(), 2u);
  EXPECT_EQ(f.List()[1]->Text, "C7");
  EXPECT_EQ(f.Machine.Tools().Text.Text, "C7"); // the dialog keeps its values
  EXPECT_EQ(f.UndoDepth(), depth + 1);
  EXPECT_FALSE(f.Host.Invalidated.empty());
  Undo(f.Doc);
  EXPECT_EQ(f.Saved(), before);
}

// The legacy edit is not an undo step, but the document is changed.
TEST(TextEdit, ADoubleClickOnALegacyTextEditsItInPlace) {
  TFixture f;
  TObjekt &t = f.FontText({1000, -1000}, {2000, -1500}, false);
  t.Dim3 = -300;
  f.Doc.Modified = false;
  f.Host.OnLegacy = [](TLegacyTextParams &p) {
    p.Height = 2.4;
    p.Text = "NEU";
    return true;
  };
  f.DoubleClick({1500, -1200});
  ASSERT_EQ(f.Host.LegacyShown.size(), 1u);
  EXPECT_DOUBLE_EQ(f.Host.LegacyShown[0].Height, 2.25);
  ASSERT_EQ(f.List().size(), 1u);
  EXPECT_EQ(f.List()[0].get(), &t);
  EXPECT_EQ(t.Dim3, -320);
  EXPECT_EQ(t.Text, "NEU");
  EXPECT_GT(t.Dim1, t.X);
  EXPECT_LT(t.Dim2, t.Y);
  EXPECT_TRUE(f.Doc.Current()->UndoStack.empty());
  EXPECT_TRUE(f.Doc.Modified);
}
