#include "model/StrokeFont.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "model/Geometry.h"
#include "model/Rounding.h"

namespace {

constexpr const char *kEmptyGlyph = "ZZZZZZ";

struct TGlyphEntry {
  unsigned char Code;
  const char *Glyph;
};

// The font by character code (Windows-1252). The capital O repeats the digit 0 and the small l
// the capital I.
// clang-format off
constexpr TGlyphEntry kGlyphs[] = {
    {33, "XXXXXX+00+80+00+20XXXXXX+00+00+00+00ZZZZZZ"}, // !
    {34, "XXXXXX+00+80+00+60XXXXXX+15+80+15+60ZZZZZZ"}, // "
    {35, "XXXXXX+05+50+50+50XXXXXX+00+25+45+25XXXXXX+10+10+20+65XXXXXX+30+10+40+65ZZZZZZ"}, // #
    {37, // %
     "XXXXXX+10+00+50+80"
     "XXXXXX+55+25+45+25+40+20+40+10+45+05+55+05+60+10+60+20+55+25"
     "XXXXXX+15+75+05+75+00+70+00+60+05+55+15+55+20+60+20+70+15+75ZZZZZZ"},
    {38, // &
     "XXXXXX+50+10+10+50+05+60+05+70+15+80+25+80+35+70+35+60+30+50+05+35+00+25+00+15+05+05+15+00+25+00+35+05+45+25ZZZZZZ"},
    {40, "XXXXXX+15+80+05+75+00+65+00+15+05+05+15+00ZZZZZZ"}, // (
    {41, "XXXXXX+00+80+10+75+15+65+15+15+10+05+00+00ZZZZZZ"}, // )
    {42, "XXXXXX+00+35+40+35XXXXXX+20+55+20+15XXXXXX+05+50+35+20XXXXXX+05+20+35+50ZZZZZZ"}, // *
    {43, "XXXXXX+00+35+40+35XXXXXX+20+55+20+15ZZZZZZ"}, // +
    {44, "XXXXXX+10+00+10-10+05-20+00-20ZZZZZZ"}, // ,
    {45, "XXXXXX+00+35+40+35ZZZZZZ"}, // -
    {46, "XXXXXX+00+00+00+00ZZZZZZ"}, // .
    {47, "XXXXXX+00+00+40+80ZZZZZZ"}, // /
    {48, // 0
     "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {49, "XXXXXX+00+50+25+80+25+00ZZZZZZ"}, // 1
    {50, // 2
     "XXXXXX+40+00+00+00+00+05+05+15+35+45+40+55+40+65+35+75+25+80+15+80+05+75+00+65ZZZZZZ"},
    {51, // 3
     "XXXXXX+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {52, "XXXXXX+30+00+30+80+00+30+00+20+40+20ZZZZZZ"}, // 4
    {53, // 5
     "XXXXXX+40+80+00+80+00+45+05+45+15+50+25+50+35+45+40+35+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {54, // 6
     "XXXXXX+40+65+35+75+25+80+15+80+05+75+00+65+00+40+00+35+15+45+25+45+35+40+40+30+40+15+35+05+25+00+15+00+05+05+00+15+00+40ZZZZZZ"},
    {55, "XXXXXX+00+80+40+80+35+70+25+55+15+35+10+20+10+00ZZZZZZ"}, // 7
    {56, // 8
     "XXXXXX+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15+00+25+05+35+15+40ZZZZZZ"},
    {57, // 9
     "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+40+40+45+25+35+15+35+05+40+00+50+00+65+05+75+15+80+25+80+35+75+40+65+40+40ZZZZZZ"},
    {58, "XXXXXX+00+00+00+00XXXXXX+00+45+00+45ZZZZZZ"}, // :
    {60, "XXXXXX+00+35+40+55XXXXXX+00+35+40+15ZZZZZZ"}, // <
    {61, "XXXXXX+00+45+40+45XXXXXX+00+25+40+25ZZZZZZ"}, // =
    {62, "XXXXXX+00+55+40+35XXXXXX+00+15+40+35ZZZZZZ"}, // >
    {63, // ?
     "XXXXXX+20+20+20+35+25+40+35+45+40+55+40+65+35+75+25+80+15+80+05+75+00+65"
     "XXXXXX+20+00+20+00ZZZZZZ"},
    {65, "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30ZZZZZZ"}, // A
    {66, // B
     "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+00+00"
     "XXXXXX+00+40+25+40ZZZZZZ"},
    {67, // C
     "XXXXXX+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {68, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+15+35+05+25+00+00+00ZZZZZZ"}, // D
    {69, "XXXXXX+35+00+00+00+00+80+35+80XXXXXX+00+40+35+40ZZZZZZ"}, // E
    {70, "XXXXXX+00+00+00+80+35+80XXXXXX+00+40+35+40ZZZZZZ"}, // F
    {71, // G
     "XXXXXX+20+40+40+40+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {72, "XXXXXX+00+00+00+80XXXXXX+40+00+40+80XXXXXX+00+40+40+40ZZZZZZ"}, // H
    {73, "XXXXXX+00+00+00+80ZZZZZZ"}, // I
    {74, "XXXXXX+40+80+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"}, // J
    {75, "XXXXXX+00+00+00+80XXXXXX+00+25+40+80XXXXXX+15+40+40+00ZZZZZZ"}, // K
    {76, "XXXXXX+00+80+00+00+35+00ZZZZZZ"}, // L
    {77, "XXXXXX+00+00+00+80+25+30+50+80+50+00ZZZZZZ"}, // M
    {78, "XXXXXX+00+00+00+80+40+00+40+80ZZZZZZ"}, // N
    {79, // O
     "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {80, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40ZZZZZZ"}, // P
    {81, // Q
     "XXXXXX+20+15+45+00"
     "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {82, // R
     "XXXXXX+20+40+35+30+40+20+40+00"
     "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40ZZZZZZ"},
    {83, // S
     "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+25+35+35+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {84, "XXXXXX+20+00+20+80XXXXXX+00+80+40+80ZZZZZZ"}, // T
    {85, "XXXXXX+00+80+00+15+05+05+15+00+25+00+35+05+40+15+40+80ZZZZZZ"}, // U
    {86, "XXXXXX+00+80+25+00+50+80ZZZZZZ"}, // V
    {87, "XXXXXX+00+80+00+00+25+50+50+00+50+80ZZZZZZ"}, // W
    {88, "XXXXXX+00+80+50+00XXXXXX+00+00+50+80ZZZZZZ"}, // X
    {89, "XXXXXX+00+80+25+40+25+00XXXXXX+25+40+50+80ZZZZZZ"}, // Y
    {90, "XXXXXX+00+80+40+80+00+00+40+00ZZZZZZ"}, // Z
    {92, "XXXXXX+40+00+00+80ZZZZZZ"}, // backslash
    {95, "XXXXXX+00+00+50+00ZZZZZZ"}, // _
    {97, // a
     "XXXXXX+00+40+10+45+22+45+30+35+30+00"
     "XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05+30+15ZZZZZZ"},
    {98, // b
     "XXXXXX+00+00+00+80"
     "XXXXXX+00+32+05+42+15+45+25+42+30+32+30+12+25+02+15+00+05+02+00+12ZZZZZZ"},
    {99, "XXXXXX+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02ZZZZZZ"}, // c
    {100, // d
     "XXXXXX+30+00+30+80"
     "XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {101, // e
     "XXXXXX+30+05+22+00+12+00+02+05+00+15+00+32+05+42+15+45+25+42+30+35+30+25+00+25ZZZZZZ"},
    {102, "XXXXXX+10+00+10+75+15+80+20+77XXXXXX+00+45+20+45ZZZZZZ"}, // f
    {103, // g
     "XXXXXX+00-15+10-20+17-20+27-15+30-05+30+45"
     "XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {104, "XXXXXX+00+00+00+80XXXXXX+00+32+05+42+15+45+25+42+30+32+30+00ZZZZZZ"}, // h
    {105, "XXXXXX+00+00+00+45XXXXXX+00+60+00+60ZZZZZZ"}, // i
    {106, "XXXXXX+10+60+10+60XXXXXX+00-20+05-20+10-12+10+45ZZZZZZ"}, // j
    {107, "XXXXXX+00+00+00+80XXXXXX+15+30+30+00XXXXXX+00+20+30+45ZZZZZZ"}, // k
    {108, "XXXXXX+00+00+00+80ZZZZZZ"}, // l
    {109, // m
     "XXXXXX+00+00+00+45"
     "XXXXXX+00+37+10+45+20+42+25+35+25+00"
     "XXXXXX+25+37+35+45+45+42+50+35+50+00ZZZZZZ"},
    {110, "XXXXXX+00+00+00+45XXXXXX+00+35+05+42+15+45+25+42+30+35+30+00ZZZZZZ"}, // n
    {111, "XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"}, // o
    {112, // p
     "XXXXXX+00+45+00-20"
     "XXXXXX+00+15+05+02+15+00+25+02+30+12+30+32+25+42+15+45+05+42+00+30ZZZZZZ"},
    {113, // q
     "XXXXXX+30+45+30-20"
     "XXXXXX+30+12+25+02+15+00+05+02+00+12+00+32+05+42+15+45+25+42+30+32ZZZZZZ"},
    {114, "XXXXXX+00+00+00+45XXXXXX+00+35+10+45+20+45ZZZZZZ"}, // r
    {115, // s
     "XXXXXX+00+05+10+00+20+00+30+05+30+15+25+20+05+25+00+30+00+40+10+45+20+45+30+40ZZZZZZ"},
    {116, "XXXXXX+10+80+10+05+15+00+20+02XXXXXX+00+45+20+45ZZZZZZ"}, // t
    {117, "XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"}, // u
    {118, "XXXXXX+00+45+20+00+40+45ZZZZZZ"}, // v
    {119, "XXXXXX+00+45+15+00+30+45+45+00+55+45ZZZZZZ"}, // w
    {120, "XXXXXX+00+45+40+00XXXXXX+00+00+40+45ZZZZZZ"}, // x
    {121, "XXXXXX+00+45+20+00+40+45XXXXXX+20+00+15-15+10-20+05-20ZZZZZZ"}, // y
    {122, "XXXXXX+00+45+30+45+00+00+30+00ZZZZZZ"}, // z
    {181, // micro sign
     "XXXXXX+00+45+00-20"
     "XXXXXX+30+45+30+00"
     "XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
    {196, // A umlaut
     "XXXXXX+00+00+25+80+50+00"
     "XXXXXX+10+30+40+30"
     "XXXXXX+05+85+05+85"
     "XXXXXX+45+85+45+85ZZZZZZ"},
    {214, // O umlaut
     "XXXXXX+40+60+40+15+35+05+25+00+15+00+05+05+00+15+00+60+05+70+15+75+25+75+35+70+40+60"
     "XXXXXX+00+85+00+85"
     "XXXXXX+40+85+40+85ZZZZZZ"},
    {220, // U umlaut
     "XXXXXX+00+70+00+15+05+05+15+00+25+00+35+05+40+15+40+70"
     "XXXXXX+00+85+00+85"
     "XXXXXX+40+85+40+85ZZZZZZ"},
    {223, // sharp s
     "XXXXXX+00+00+00+70+10+75+20+70+25+60+25+50+15+40"
     "XXXXXX+15+40+25+40+30+35+35+25+35+15+30+05+25+00+15+00+10+05ZZZZZZ"},
    {228, // a umlaut
     "XXXXXX+05+60+05+60"
     "XXXXXX+25+60+25+60"
     "XXXXXX+00+40+10+45+22+45+30+35+30+00"
     "XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05+30+15ZZZZZZ"},
    {246, // o umlaut
     "XXXXXX+05+60+05+60"
     "XXXXXX+25+60+25+60"
     "XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {252, // u umlaut
     "XXXXXX+00+60+00+60"
     "XXXXXX+30+60+30+60"
     "XXXXXX+30+45+30+00"
     "XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
};
// clang-format on

constexpr std::array<const char *, 256> BuildGlyphTable() {
  std::array<const char *, 256> t{};
  for (auto &g : t)
    g = kEmptyGlyph;
  for (const auto &e : kGlyphs)
    t[e.Code] = e.Glyph;
  return t;
}

constexpr std::array<const char *, 256> kGlyphTable = BuildGlyphTable();

constexpr int32_t Digits(const char *s) { return (s[1] - '0') * 10 + (s[2] - '0'); }
constexpr int32_t Signed(const char *s) { return s[0] == '-' ? -Digits(s) : Digits(s); }

constexpr TGlyphToken ReadToken(const char *glyph, int index) {
  // Walk token by token, so an index past the end marker never reads past the string.
  for (int i = 0;; ++i) {
    const char *t = glyph + 6 * i;
    if (t[0] == 'Z' || t[0] == '\0')
      return TGlyphToken{gtEnd, 0, 0};
    if (i == index)
      return t[0] == 'X' ? TGlyphToken{gtPenUp, 0, 0}
                         : TGlyphToken{gtPoint, Signed(t), Signed(t + 3)};
  }
}

constexpr int32_t GlyphWidth(unsigned char c) {
  if (c == ' ')
    return 1;
  int32_t w = 0;
  for (int i = 0;; ++i) {
    const TGlyphToken t = ReadToken(kGlyphTable[c], i);
    if (t.Kind == gtEnd)
      return w;
    if (t.Kind == gtPoint && t.X > w)
      w = t.X;
  }
}

constexpr std::array<int32_t, 256> BuildWidths() {
  std::array<int32_t, 256> w{};
  for (int c = 0; c < 256; ++c)
    w[c] = GlyphWidth(static_cast<unsigned char>(c));
  return w;
}

constexpr std::array<int32_t, 256> kWidths = BuildWidths();

// Glyphs decoded once: per character, its tokens in order.
struct TDecodedGlyphs {
  std::array<std::vector<TGlyphToken>, 256> Tokens;
  TDecodedGlyphs() {
    for (int c = 0; c < 256; ++c)
      for (int i = 0;; ++i) {
        const TGlyphToken t = ReadToken(kGlyphTable[c], i);
        if (t.Kind == gtEnd)
          break;
        Tokens[c].push_back(t);
      }
  }
};

const TDecodedGlyphs &Decoded() {
  static const TDecodedGlyphs d;
  return d;
}

} // namespace

const char *GlyphString(unsigned char c) { return kGlyphTable[c]; }

TGlyphToken GlyphPoint(unsigned char c, int index) {
  if (index < 0)
    return TGlyphToken{};
  return ReadToken(kGlyphTable[c], index);
}

int32_t AdvanceWidth(unsigned char c) { return kWidths[c]; }

void GenerateStrokes(TPoint anchor, const std::string &text, double height, int32_t weight,
                     int32_t spacing, TObjektList &strokes, uint8_t layer, int32_t clearance) {
  // 90 glyph units (descender to capital plus a little) make the character height.
  const double f = height * 100 / 90;
  const double k = spacing == tsNarrow ? 0.8 : spacing == tsWide ? 1.6 : 1.2;
  int32_t width, gap;
  if (weight == twThick) {
    width = rnd(f / 0.7 * 10);
    gap = rnd(f * 28);
  } else if (weight == twThin) {
    width = rnd(f / 1.8 * 10);
    gap = rnd(f * 16);
  } else {
    width = rnd(f / 1.0 * 10);
    gap = rnd(f * 22);
  }
  const TDecodedGlyphs &glyphs = Decoded();
  // Pen position and points in 64 bits: huge heights from damaged files stop at the ends of
  // the 32-bit range instead of wrapping round.
  auto clamp = [](double v) {
    return v >= double(INT32_MAX) ? INT32_MAX : v <= double(INT32_MIN) ? INT32_MIN : rnd(v);
  };
  int64_t px = anchor.X;
  const int64_t py = anchor.Y;
  TObjekt *stroke = nullptr;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    for (const TGlyphToken &t : glyphs.Tokens[c]) {
      if (t.Kind == gtPenUp) {
        auto s = NewTrack(width, layer);
        s->Clearance = clearance;
        stroke = s.get();
        strokes.push_back(std::move(s));
      } else if (stroke) {
        stroke->Points.push_back(
            TPoint{clamp(double(px) + rnd64(t.X * f * k)), clamp(double(py) + rnd64(t.Y * f))});
      }
    }
    stroke = nullptr;
    px += rnd64(kWidths[c] * f * k) + gap;
  }
}

namespace {
bool GenerateTurnedStrokes(TObjekt &text, double heightMm, uint8_t strokeLayer, int32_t clearance,
                           const std::function<TPoint(TPoint)> &snap) {
  text.Strokes.clear();
  GenerateStrokes({text.X, text.Y}, text.Text, heightMm, text.Dim2, text.Dim3, text.Strokes,
                  strokeLayer, clearance);
  if (text.Strokes.empty())
    return false;
  const int32_t rotation = text.Angle;
  const bool mirrorV = text.MirrorV != 0, mirrorH = text.MirrorH != 0;
  const TRect b = ObjektBounds(text);
  TPoint centre{rnd((double(b.Left) + b.Right) / 2), rnd((double(b.Top) + b.Bottom) / 2)};
  if (snap)
    centre = snap(centre);
  // The transforms advance Angle and toggle the mirror flags; start from the unturned text so
  // that they end at the stored values.
  text.Angle = 0;
  text.MirrorV = 0;
  text.MirrorH = 0;
  for (int32_t i = 0; i < (rotation % 4 + 4) % 4; ++i)
    RotateObjekt(text, centre);
  if (mirrorV)
    MirrorObjektV(text, centre);
  if (mirrorH)
    MirrorObjektH(text, centre);
  text.Angle = rotation;
  return true;
}
} // namespace

bool GenerateTextStrokes(TObjekt &text, int32_t clearance,
                         const std::function<TPoint(TPoint)> &snap) {
  return GenerateTurnedStrokes(text, text.Dim1 / 100.0, text.Layer, clearance, snap);
}

bool GenerateTextStrokes(TObjekt &text, double heightMm, uint8_t strokeLayer, int32_t clearance) {
  return GenerateTurnedStrokes(text, heightMm, strokeLayer, clearance, {});
}
