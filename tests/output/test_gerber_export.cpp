// Which objects of a board the export writes for each layer choice, in which order and shape.

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "GerbvProbe.h"
#include "output/GerberExport.h"

namespace {
using TLines = std::vector<std::string>;

TLines SplitLines(const std::string &text) {
  TLines out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "line without CR LF";
    if (end == std::string::npos)
      break;
    out.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return out;
}

// The aperture definitions of a file.
TLines Apertures(const std::string &text) {
  TLines out;
  for (const auto &l : SplitLines(text))
    if (l.rfind("%ADD", 0) == 0)
      out.push_back(l);
  return out;
}

// The body between the first "%LPD*%" and the final "M02*".
TLines Body(const std::string &text) {
  TLines all = SplitLines(text);
  TLines out;
  size_t i = 0;
  while (i < all.size() && all[i] != "%LPD*%")
    ++i;
  for (++i; i + 1 < all.size(); ++i)
    out.push_back(all[i]);
  EXPECT_FALSE(all.empty());
  if (!all.empty())
    EXPECT_EQ(all.back(), "M02*");
  return out;
}

TLines Concat(std::initializer_list<TLines> parts) {
  TLines out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

const TLines kOutline = {"G54D10*",          "X0Y0D02*",     "X16000Y0D01*",
                         "X16000Y10000D01*", "X0Y10000D01*", "X0Y0D01*"};
const TLines kPlane = {"G36*",         "X0Y0D02*", "X16000Y0D01*", "X16000Y10000D01*",
                       "X0Y10000D01*", "X0Y0D01*", "G37*"};

struct TFixture {
  TBoardSettings Settings; // 160 x 100 mm
  TObjektList Objects;
  TGerberBoard Board() const { return GerberBoardOf(Settings, Objects); }
  TObjekt &Add(std::unique_ptr<TObjekt> o, int32_t clearance = 40) {
    o->Clearance = clearance;
    Objects.push_back(std::move(o));
    return *Objects.back();
  }
  TObjekt &Track(uint8_t layer, int32_t width, std::vector<TPoint> pts, int32_t clearance = 40) {
    auto t = NewTrack(width, layer);
    for (TPoint p : pts)
      AddPoint(*t, p);
    return Add(std::move(t), clearance);
  }
};

// Every exported file must also be readable by gerbv.
std::string Read(std::string text) {
  static int n = 0;
  const std::string path = TestTmpPath("export" + std::to_string(++n) + ".gbr");
  WriteTestFile(path, text);
  TGerbvImage img = RenderWithGerbv(path, 170, 110);
  // gerbv takes a file without any aperture definition (an empty layer) for an older format
  // and says so, then reads it all the same; that one notice is not a failed read.
  if (text.find("%ADD") == std::string::npos && !img.Image.isNull() &&
      img.Messages.find("Most likely found a RS-274D file") != std::string::npos &&
      img.Messages.find("CRITICAL") == std::string::npos)
    img.Ok = std::count(img.Messages.begin(), img.Messages.end(), '*') == 4;
  EXPECT_TRUE(img.Ok) << img.Messages << "\n" << text;
  return text;
}

std::string Export(const TFixture &f, TGerberLayer layer,
                   void (*tweak)(TGerberOptions &) = nullptr) {
  TGerberOptions o = GerberDefaults(layer);
  if (tweak)
    tweak(o);
  return Read(PlotteGerberfile(f.Board(), o));
}
} // namespace

TEST(GerberExport, EmptyCopperLayerIsHeaderOutlineAndEnd) {
  TFixture f;
  const std::string text = Export(f, glK1);
  EXPECT_EQ(text, "%FSLAX32Y32*%\r\n%MOMM*%\r\n%LNLAYOUTLOETSEITE*%\r\nG71*\r\nG1*\r\n"
                  "%ADD10C,0.20*%\r\n%LPD*%\r\nG54D10*\r\nX0Y0D02*\r\nX16000Y0D01*\r\n"
                  "X16000Y10000D01*\r\nX0Y10000D01*\r\nX0Y0D01*\r\nM02*\r\n");
  EXPECT_EQ(Body(Export(f, glB1)), TLines{}); // silkscreen: no outline by default
}

TEST(GerberExport, LayerDefaultsAndNames) {
  const struct {
    TGerberLayer Layer;
    bool Mirror, Outline;
    const char *De, *En;
    const char *Arg;
  } rows[] = {
      {glK1, false, true, "LAYOUTLOETSEITE", "COPPERSOLDERSIDE", "C1"},
      {glB1, false, false, "BESTUECKUNGSPLANBESTUECKUNGSSEITE", "SILKSCREENCOMPONENTSIDE", "S1"},
      {glK2, true, true, "LAYOUTBESTUECKUNGSSEITE", "COPPERCOMPONENTSIDE", "C2"},
      {glB2, true, false, "BESTUECKUNGSPLANLOETSEITE", "SILKSCREENSOLDERSIDE", "S2"},
      {glLStop1, false, false, "LOETSTOPLOETSEITE", "SOLDERMASKSOLDERSIDE", "M1"},
      {glLStop2, true, false, "LOETSTOPBESTUECKUNGSSEITE", "SOLDERMASKCOMPONENTSIDE", "M2"},
  };
  for (const auto &r : rows) {
    TGerberOptions o = GerberDefaults(r.Layer);
    EXPECT_EQ(o.Spiegeln, r.Mirror) << r.Arg;
    EXPECT_EQ(o.Umriss, r.Outline) << r.Arg;
    EXPECT_EQ(GerberLayerName(r.Layer, 0), r.De);
    EXPECT_EQ(GerberLayerName(r.Layer, 1), r.En);
    TGerberLayer parsed{};
    EXPECT_TRUE(ParseGerberLayer(r.Arg, parsed));
    EXPECT_EQ(parsed, r.Layer);
  }
  TGerberLayer l{};
  EXPECT_FALSE(ParseGerberLayer("C3", l));
  EXPECT_FALSE(ParseGerberLayer("", l));
}

TEST(GerberExport, GroundPlaneOrderGapsThenCopper) {
  TFixture f;
  f.Settings.GroundPlane1 = 1;
  f.Track(1, 80, {{1000, -5000}, {3000, -5000}});
  f.Add(NewPad({5000, -5000}, 90, 40, 1, 1));
  f.Track(3, 80, {{100, -100}, {200, -100}}); // other side: not in this file
  const std::string text = Export(f, glK1);
  EXPECT_EQ(Apertures(text), (TLines{"%ADD10C,0.20*%", "%ADD11C,1.60*%", "%ADD12C,2.60*%",
                                     "%ADD13C,0.80*%", "%ADD14C,1.80*%"}));
  EXPECT_EQ(Body(text),
            Concat({kOutline,
                    kPlane,
                    {"%LPC*%", "G54D11*", "X1000Y5000D02*", "X3000Y5000D01*", "X5000Y5000D02*",
                     "G54D12*", "D03*", "%LPD*%", "G54D13*", "X1000Y5000D02*", "X3000Y5000D01*",
                     "X5000Y5000D02*", "G54D14*", "D03*"}}));
  // The plane belongs to copper 1 only: side 2's copper and silkscreen 1 have none.
  EXPECT_EQ(Export(f, glK2).find("G36*"), std::string::npos);
  EXPECT_EQ(Export(f, glB1).find("G36*"), std::string::npos);
}

TEST(GerberExport, KeepOutAreaOnlyCutsThePlane) {
  TFixture f;
  TObjekt &z = f.Add(NewZone(10, 1), 40);
  z.Cutout = 1;
  for (TPoint p : {TPoint{100, -100}, TPoint{500, -100}, TPoint{500, -400}})
    AddPoint(z, p);
  EXPECT_EQ(Body(Export(f, glK1)), kOutline); // no plane: not exported at all
  f.Settings.GroundPlane1 = 1;
  EXPECT_EQ(Body(Export(f, glK1)),
            Concat({kOutline,
                    kPlane,
                    {"%LPC*%", "G54D11*", "G36*", "X100Y9900D02*", "X500Y9900D01*", "X500Y9600D01*",
                     "X100Y9900D01*", "G37*", "X100Y9900D02*", "X500Y9900D01*", "X500Y9600D01*",
                     "X100Y9900D01*", "%LPD*%"}}));
  // A normal area is copper and its gap grows by its clearance.
  z.Cutout = 0;
  const std::string text = Export(f, glK1);
  EXPECT_EQ(Apertures(text), (TLines{"%ADD10C,0.20*%", "%ADD11C,0.90*%", "%ADD12C,0.10*%"}));
}

TEST(GerberExport, BareHoleOnlyInClearPassAndPunching) {
  TFixture f;
  f.Settings.GroundPlane1 = 1;
  f.Add(NewPad({2000, -3000}, 50, 50, 1, 1), 30);
  auto opts = [](TGerberOptions &o) {
    o.Umriss = false;
    o.BohrungenFrei = true;
  };
  EXPECT_EQ(Body(Export(f, glK1, opts)),
            Concat({kPlane,
                    {"%LPC*%", "X2000Y7000D02*", "G54D10*", "D03*", "%LPD*%",
                     "%LNAUGENFREISTANZEN*%", "%LPC*%", "X2000Y7000D02*", "G54D11*", "D03*"}}));
  EXPECT_EQ(Apertures(Export(f, glK1, opts)), (TLines{"%ADD10C,1.60*%", "%ADD11C,1.00*%"}));
}

TEST(GerberExport, PunchedAndMarkedHoles) {
  TFixture f;
  f.Add(NewPad({1000, -1000}, 90, 40, 1, 3));
  f.Add(NewPad({2000, -1000}, 90, 25, 1, 6));
  f.Add(NewPad({3000, -1000}, 90, 25, 3, 1)); // copper 2: not punched into copper 1
  auto punch = [](TGerberOptions &o) {
    o.Umriss = false;
    o.BohrungenFrei = true;
  };
  auto mark = [](TGerberOptions &o) {
    o.Umriss = false;
    o.BohrungenFrei = true;
    o.Koernen = true;
  };
  const TLines pads = {"X1000Y9000D02*", "G54D10*", "D03*", "X2000Y9000D02*", "G54D11*", "D03*"};
  EXPECT_EQ(Body(Export(f, glK1, punch)),
            Concat({pads,
                    {"%LNAUGENFREISTANZEN*%", "%LPC*%", "X1000Y9000D02*", "G54D12*", "D03*",
                     "X2000Y9000D02*", "G54D13*", "D03*"}}));
  EXPECT_EQ(Apertures(Export(f, glK1, punch)), (TLines{"%ADD10R,1.80X1.80*%", "%ADD11R,3.60X1.80*%",
                                                       "%ADD12C,0.80*%", "%ADD13C,0.50*%"}));
  EXPECT_EQ(Body(Export(f, glK1, mark)),
            Concat({pads,
                    {"%LNAUGENFREISTANZEN*%", "%LPC*%", "X1000Y9000D02*", "G54D12*", "D03*",
                     "X2000Y9000D02*", "G54D12*", "D03*"}}));
  EXPECT_EQ(Apertures(Export(f, glK1, mark)).back(), "%ADD12C,0.30*%");
}

TEST(GerberExport, EveryKindOnItsLayer) {
  TFixture f;
  auto line = std::make_unique<TObjekt>();
  line->Typ = okLine;
  line->Layer = 2;
  line->X = 100, line->Y = -200, line->Dim1 = 300, line->Dim2 = -400, line->Dim3 = 25;
  f.Add(std::move(line));
  f.Add(NewSmdPad({1000, -1000}, 125, 60, 2)); // half sizes rnd(62.5) = 62, 30
  TObjekt &ring = f.Add(NewCircle({5000, -5000}, 100, 60, 1, 2));
  ring.Angle = 0, ring.Dim3 = 90; // w = 40, m = 80
  TObjekt &text = f.Add(NewText({0, 0}, "I", false, false, 2, 0, 1, 1, 200));
  auto stroke = NewTrack(15, 2);
  AddPoint(*stroke, {10, -20});
  AddPoint(*stroke, {10, -220});
  text.Strokes.push_back(std::move(stroke));
  auto legacy = std::make_unique<TObjekt>(); // legacy font texts are not exported
  legacy->Typ = okFontText;
  legacy->Layer = 2;
  legacy->Text = "X";
  f.Add(std::move(legacy));
  f.Add(NewPad({7000, -7000}, 100, 40, 2, 4)); // rounded horizontal: l = 200, s = 100
  EXPECT_EQ(Body(Export(f, glB1)), (TLines{"G54D10*",
                                           "X100Y9800D02*",
                                           "X300Y9600D01*",
                                           "X1000Y9000D02*",
                                           "G54D11*",
                                           "D03*",
                                           "G54D12*",
                                           "G75*",
                                           "G01X5080Y5000D02*",
                                           "G03X5000Y5080I-80J0D01*",
                                           "G01*",
                                           "G54D13*",
                                           "X10Y9980D02*",
                                           "X10Y9780D01*",
                                           "X7000Y3000D02*",
                                           "G36*",
                                           "X6875Y2975D02*",
                                           "X7125Y2975D01*",
                                           "X7125Y3025D01*",
                                           "X6875Y3025D01*",
                                           "X6875Y2975D01*",
                                           "G37*",
                                           "G54D14*",
                                           "X6875Y2975D02*",
                                           "X7125Y2975D01*",
                                           "X7125Y3025D01*",
                                           "X6875Y3025D01*",
                                           "X6875Y2975D01*",
                                           "G54D13*"}));
  EXPECT_EQ(Apertures(Export(f, glB1)),
            (TLines{"%ADD10C,0.25*%", "%ADD11R,1.24X0.60*%", "%ADD12C,0.40*%", "%ADD13C,0.15*%",
                    "%ADD14C,1.50*%"}));
}

TEST(GerberExport, MirroredCopperSide2) {
  TFixture f;
  f.Track(3, 50, {{1000, -500}, {2000, -500}});
  f.Track(3, 50, {{0, -1000}, {-10, -1000}}); // same width: the aperture is selected again
  TGerberOptions o = GerberDefaults(glK2);
  o.Umriss = false;
  EXPECT_EQ(Body(Read(PlotteGerberfile(f.Board(), o))),
            (TLines{"G54D10*", "X15000Y9500D02*", "X14000Y9500D01*", "G54D10*", "X16000Y9000D02*",
                    "X16010Y9000D01*"}));
  o.Spiegeln = false; // the user may switch mirroring off again
  EXPECT_EQ(Body(Read(PlotteGerberfile(f.Board(), o))),
            (TLines{"G54D10*", "X1000Y9500D02*", "X2000Y9500D01*", "G54D10*", "X0Y9000D02*",
                    "X-10Y9000D01*"}));
}

TEST(GerberExport, SolderMask) {
  TFixture f;
  f.Settings.Width = 1000, f.Settings.Height = 1000;
  f.Add(NewPad({100, -100}, 50, 20, 1, 1));
  f.Add(NewPad({300, -100}, 50, 20, 3, 1)); // the twin on copper 2: only in the other mask
  f.Add(NewSmdPad({500, -500}, 125, 61, 1));
  f.Track(1, 80, {{0, 0}, {10, 10}}); // tracks have no openings
  const TLines outline = {"G54D10*",        "X0Y0D02*",    "X1000Y0D01*",
                          "X1000Y1000D01*", "X0Y1000D01*", "X0Y0D01*"};
  const TLines openings = {"X100Y900D02*", "G54D11*", "D03*", "X500Y500D02*", "G54D12*", "D03*"};
  auto outlined = [](TGerberOptions &o) { o.Umriss = true; };
  EXPECT_EQ(Body(Export(f, glLStop1, outlined)), Concat({outline, outline, openings}));
  // Pad opening: radius 50 + 30; SMD: rnd(10 + 62.5) = 72 (half to even), rnd(10 + 30.5) = 40.
  EXPECT_EQ(Apertures(Export(f, glLStop1, outlined)),
            (TLines{"%ADD10C,0.20*%", "%ADD11C,1.60*%", "%ADD12R,1.44X0.80*%"}));
  auto inverted = [](TGerberOptions &o) {
    o.Umriss = true;
    o.Invertieren = true;
    o.SmdPads = false;
    o.LAOffset = 5;
  };
  EXPECT_EQ(Body(Export(f, glLStop1, inverted)),
            Concat({outline,
                    {"G36*", "X0Y0D02*", "X1000Y0D01*", "X1000Y1000D01*", "X0Y1000D01*", "X0Y0D01*",
                     "G37*", "%LPC*%", "X100Y900D02*", "G54D11*", "D03*"}}));
  EXPECT_EQ(Apertures(Export(f, glLStop1, inverted))[1], "%ADD11C,1.10*%");
  // Side 2's mask is mirrored by default and takes the pads of copper 2.
  EXPECT_EQ(Body(Export(f, glLStop2)), (TLines{"X700Y900D02*", "G54D10*", "D03*"}));
}

TEST(GerberExport, RingsAndArcs) {
  // Pen R - i, path on the middle radius R - rnd((R - i) / 2); counter-clockwise from the start
  // angle to the stop angle, also when mirrored (start and end exchange).
  const struct {
    const char *What;
    int32_t R, I, Angle, Stop;
    uint8_t Filled;
    bool Mirror;
    TLines Body;
  } cases[] = {
      {"full ring",
       100,
       60,
       0,
       0,
       0,
       false,
       {"G54D10*", "G75*", "G01X5080Y5000D02*", "G03X5080Y5000I-80J0D01*", "G01*"}},
      {"stop angle one turn on",
       100,
       60,
       0,
       360,
       0,
       false,
       {"G54D10*", "G75*", "G01X5080Y5000D02*", "G03X5080Y5000I-80J0D01*", "G01*"}},
      {"three quarters from +y round to +x",
       100,
       60,
       90,
       0,
       0,
       false,
       {"G54D10*", "G75*", "G01X5000Y5080D02*", "G03X5080Y5000I0J-80D01*", "G01*"}},
      {"mirrored quarter",
       100,
       60,
       0,
       90,
       0,
       true,
       {"G54D10*", "G75*", "G01X11000Y5080D02*", "G03X10920Y5000I0J-80D01*", "G01*"}},
      {"filled flag does not change the output",
       100,
       60,
       0,
       90,
       1,
       false,
       {"G54D10*", "G75*", "G01X5080Y5000D02*", "G03X5000Y5080I-80J0D01*", "G01*"}},
      // Middle radius 20: one degree moves the end by 0.35 units, so both ends round to the
      // same point; written as an arc a reader would draw the whole ring.
      {"arc shorter than its rounding",
       30,
       10,
       0,
       1,
       0,
       false,
       {"G54D10*", "X5020Y5000D02*", "X5020Y5000D01*"}},
      {"arc lacking less than its rounding",
       30,
       10,
       1,
       0,
       0,
       false,
       {"G54D10*", "G75*", "G01X5020Y5000D02*", "G03X5020Y5000I-20J0D01*", "G01*"}},
      {"mirrored arc shorter than its rounding",
       30,
       10,
       0,
       1,
       0,
       true,
       {"G54D10*", "X10980Y5000D02*", "X10980Y5000D01*"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    TFixture f;
    TObjekt &ring = f.Add(NewCircle({5000, -5000}, c.R, c.I, 1, 2));
    ring.Angle = c.Angle, ring.Dim3 = c.Stop, ring.Filled = c.Filled;
    TGerberOptions o = GerberDefaults(glB1);
    o.Spiegeln = c.Mirror;
    EXPECT_EQ(Body(Read(PlotteGerberfile(f.Board(), o))), c.Body);
  }
}

TEST(GerberExport, PadsWithoutDrillAreNeitherPunchedNorMarked) {
  TFixture f;
  f.Add(NewPad({1000, -1000}, 90, 40, 1, 3));
  f.Add(NewPad({2000, -1000}, 90, 0, 1, 3)); // no drill: copper only
  const TLines pads = {"X1000Y9000D02*", "G54D10*", "D03*", "X2000Y9000D02*", "G54D10*", "D03*"};
  const struct {
    bool Mark;
    const char *Hole;
  } cases[] = {{false, "%ADD11C,0.80*%"}, {true, "%ADD11C,0.30*%"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Mark ? "marked" : "punched");
    TGerberOptions o = GerberDefaults(glK1);
    o.Umriss = false;
    o.BohrungenFrei = true;
    o.Koernen = c.Mark;
    const std::string text = Read(PlotteGerberfile(f.Board(), o));
    EXPECT_EQ(
        Body(text),
        Concat({pads, {"%LNAUGENFREISTANZEN*%", "%LPC*%", "X1000Y9000D02*", "G54D11*", "D03*"}}));
    EXPECT_EQ(Apertures(text), (TLines{"%ADD10R,1.80X1.80*%", c.Hole}));
  }
}
