#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/StrokeFont.h"

namespace {

const TPoint kAnchor{1000, -2000};

TObjektList Strokes(const std::string &text, double height = 5.0, int32_t weight = twNormal,
                    int32_t spacing = tsNormal) {
  TObjektList out;
  GenerateStrokes(kAnchor, text, height, weight, spacing, out, 3, 40);
  return out;
}

} // namespace

TEST(StrokeFont, GlyphTokensAndExampleGlyphs) {
  const TGlyphToken a[] = {{gtPenUp}, {gtPoint, 0, 0},   {gtPoint, 25, 80}, {gtPoint, 50, 0},
                           {gtPenUp}, {gtPoint, 10, 30}, {gtPoint, 40, 30}, {gtEnd}};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(GlyphPoint('A', i), a[i]) << i;
  EXPECT_EQ(GlyphPoint('A', 50).Kind, gtEnd);
  EXPECT_EQ(GlyphPoint('A', -1).Kind, gtEnd);
  EXPECT_EQ(GlyphPoint(',', 2), (TGlyphToken{gtPoint, 10, -10}));
  EXPECT_EQ(GlyphPoint(' ', 0).Kind, gtEnd);

  const std::map<unsigned char, std::string> examples{
      {'A', "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30ZZZZZZ"},
      {'1', "XXXXXX+00+50+25+80+25+00ZZZZZZ"},
      {196, "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30XXXXXX+05+85+05+85XXXXXX+45+85+45+85ZZZZZZ"},
      {',', "XXXXXX+10+00+10-10+05-20+00-20ZZZZZZ"},
      {'.', "XXXXXX+00+00+00+00ZZZZZZ"},
      {'$', "ZZZZZZ"},
  };
  for (const auto &[c, g] : examples)
    EXPECT_EQ(GlyphString(c), g) << int(c);
  EXPECT_STREQ(GlyphString('O'), GlyphString('0'));
  EXPECT_STREQ(GlyphString('l'), GlyphString('I'));
}

TEST(StrokeFont, AdvanceWidthsOfTheWholeCodePage) {
  const std::map<int, std::string> byWidth{
      {0, "!.:Iil"},   {10, ",j"},
      {15, "\"()"},    {20, "frt"},
      {25, "1c"},      {30, "abdeghknopqsuz\xB5\xE4\xF6\xFC"},
      {35, "EFL\xDF"}, {40, "*+-/023456789<=>?BCDGHJKNOPRSTUZ\\vxy\xD6\xDC"},
      {45, "Q"},       {50, "#&AMVWXY_m\xC4"},
      {55, "w"},       {60, "%"},
  };
  std::map<int, int> expected;
  for (const auto &[w, chars] : byWidth)
    for (unsigned char c : chars)
      expected[c] = w;
  expected[' '] = 1;
  for (int c = 0; c < 256; ++c) {
    const auto it = expected.find(c);
    EXPECT_EQ(AdvanceWidth(static_cast<unsigned char>(c)), it == expected.end() ? 0 : it->second)
        << c;
    // Exactly the listed characters (all but the blank) have strokes.
    const bool hasGlyph = std::string(GlyphString(static_cast<unsigned char>(c))) != "ZZZZZZ";
    EXPECT_EQ(hasGlyph, it != expected.end() && c != ' ') << c;
  }
}

TEST(StrokeFont, CapitalAAtFiveMillimetres) {
  const TObjektList s = Strokes("AA");
  ASSERT_EQ(s.size(), 4u);
  for (const auto &t : s) {
    EXPECT_EQ(t->Typ, okTrack);
    EXPECT_EQ(t->Dim3, 56);
    EXPECT_EQ(t->Layer, 3);
    EXPECT_EQ(t->Clearance, 40);
  }
  ASSERT_EQ(s[0]->Points.size(), 3u);
  EXPECT_EQ(s[0]->Points[0], kAnchor);
  EXPECT_EQ(s[0]->Points[1], (TPoint{kAnchor.X + 167, kAnchor.Y + 444}));
  EXPECT_EQ(s[0]->Points[2], (TPoint{kAnchor.X + 333, kAnchor.Y}));
  EXPECT_EQ(s[1]->Points, (std::vector<TPoint>{{kAnchor.X + 67, kAnchor.Y + 167},
                                               {kAnchor.X + 267, kAnchor.Y + 167}}));
  // The second A starts after the advance 333 and the gap 122.
  EXPECT_EQ(s[2]->Points[0], (TPoint{kAnchor.X + 455, kAnchor.Y}));
}

TEST(StrokeFont, WeightSpacingAndCharactersWithoutStrokes) {
  // f = 5.555...: width and gap per weight; spacing stretches x only.
  struct Case {
    int32_t weight, spacing, width, secondX, apexX;
  } cases[] = {
      {twThin, tsNormal, 31, 333 + 89, 167},   {twNormal, tsNormal, 56, 333 + 122, 167},
      {twThick, tsNormal, 79, 333 + 156, 167}, {twNormal, tsNarrow, 56, 222 + 122, 111},
      {twNormal, tsWide, 56, 444 + 122, 222},
  };
  for (const auto &c : cases) {
    const TObjektList s = Strokes("AA", 5.0, c.weight, c.spacing);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0]->Dim3, c.width) << c.weight << c.spacing;
    EXPECT_EQ(s[0]->Points[1], (TPoint{kAnchor.X + c.apexX, kAnchor.Y + 444}));
    EXPECT_EQ(s[2]->Points[0].X, kAnchor.X + c.secondX) << c.weight << c.spacing;
  }

  // A blank advances by rnd(1 * f * k) + gap; other characters without a glyph by the gap only.
  EXPECT_EQ(Strokes(" A")[0]->Points[0].X, kAnchor.X + 7 + 122);
  EXPECT_EQ(Strokes("$A")[0]->Points[0].X, kAnchor.X + 122);
  EXPECT_TRUE(Strokes("").empty());
  EXPECT_TRUE(Strokes(" $;{}~").empty());

  // The umlaut: two dots (one point repeated) and the two strokes of the letter.
  const TObjektList ae = Strokes("\xE4");
  ASSERT_EQ(ae.size(), 4u);
  ASSERT_EQ(ae[0]->Points.size(), 2u);
  EXPECT_EQ(ae[0]->Points[0], ae[0]->Points[1]);
  EXPECT_EQ(ae[0]->Points[0], (TPoint{kAnchor.X + 33, kAnchor.Y + 333}));
  // Negative glyph values lie below the baseline.
  EXPECT_EQ(Strokes(",")[0]->Points[3], (TPoint{kAnchor.X, kAnchor.Y - 111}));
}

TEST(StrokeFont, TextObjectsTurnAndMirrorAboutTheirCentre) {
  auto make = [](int32_t rotation, bool mirrorV, bool mirrorH) {
    auto t = NewText({0, 0}, "L", mirrorV, mirrorH, 1, rotation, tsNormal, twNormal, 500);
    EXPECT_TRUE(GenerateTextStrokes(*t, 25));
    return t;
  };
  // "L": stem (0,444) -> (0,0), foot to (233,0).
  const auto plain = make(0, false, false);
  ASSERT_EQ(plain->Strokes.size(), 1u);
  EXPECT_EQ(plain->Strokes[0]->Points, (std::vector<TPoint>{{0, 444}, {0, 0}, {233, 0}}));
  EXPECT_EQ(plain->Strokes[0]->Clearance, 25);

  // Clockwise on the screen: the stem lies along x, the foot points down.
  const auto turned = make(1, false, false);
  const auto &q = turned->Strokes[0]->Points;
  EXPECT_EQ(q[0].Y, q[1].Y);
  EXPECT_GT(q[0].X, q[1].X);
  EXPECT_LT(q[2].Y, q[1].Y);
  EXPECT_EQ(turned->Angle, 1);
  EXPECT_EQ(turned->X, 0);
  EXPECT_EQ(turned->Y, 0);

  const auto mirroredH = make(0, false, true);
  const auto &h = mirroredH->Strokes[0]->Points;
  EXPECT_LT(h[2].X, h[1].X); // the foot points left
  EXPECT_EQ(h[0].Y, 444);
  EXPECT_EQ(mirroredH->MirrorH, 1);
  const auto mirroredV = make(0, true, false);
  const auto &v = mirroredV->Strokes[0]->Points;
  EXPECT_GT(v[1].Y, v[0].Y); // the foot is on top
  EXPECT_EQ(v[2].X, 233);
  EXPECT_EQ(mirroredV->MirrorV, 1);
  EXPECT_EQ(mirroredV->MirrorH, 0);

  // Half a turn about a snapped centre of (0, 0): every point reflected through the origin.
  auto half = NewText({0, 0}, "L", false, false, 1, 2, tsNormal, twNormal, 500);
  ASSERT_TRUE(GenerateTextStrokes(*half, 25, [](TPoint) { return TPoint{0, 0}; }));
  EXPECT_EQ(half->Strokes[0]->Points, (std::vector<TPoint>{{0, -444}, {0, 0}, {-233, 0}}));

  auto blank = NewText({0, 0}, " ", false, false, 1, 0, tsNormal, twNormal, 500);
  blank->Strokes.push_back(NewTrack(10, 1));
  EXPECT_FALSE(GenerateTextStrokes(*blank, 25));
  EXPECT_TRUE(blank->Strokes.empty());
}
