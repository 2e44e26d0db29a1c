// The RS-274X writer line by line: header, aperture table, selects, draws, flashes, regions,
// arcs and polarity.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "output/Gerber.h"

namespace {
struct TCommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// Joins lines with CR LF, each line terminated.
std::string Lines(const std::vector<std::string> &lines) {
  std::string s;
  for (const auto &l : lines)
    s += l + "\r\n";
  return s;
}

const std::vector<std::string> kHeader = {"%FSLAX32Y32*%", "%MOMM*%", "%LNTEST*%", "G71*", "G1*"};

std::string File(const std::vector<std::string> &apertures, const std::vector<std::string> &body) {
  std::vector<std::string> all = kHeader;
  all.insert(all.end(), apertures.begin(), apertures.end());
  all.push_back("%LPD*%");
  all.insert(all.end(), body.begin(), body.end());
  all.push_back("M02*");
  return Lines(all);
}
} // namespace

TEST(GerberWriter, EmptyLayerHasHeaderPolarityAndEnd) {
  TGerberFile g;
  g.StartFile("TEST");
  EXPECT_EQ(g.FinishFile(), File({}, {}));
}

TEST(GerberWriter, TrackAndRoundPadAsInTheLayerExample) {
  TGerberFile g;
  g.StartFile("TEST");
  g.SelectPen(80);
  g.MoveTo(1000, 500);
  g.DrawTo(3000, 500);
  g.MoveTo(3000, 500);
  g.FlashCircle(40, 80);
  EXPECT_EQ(g.FinishFile(),
            File({"%ADD10C,0.80*%", "%ADD11C,1.60*%"}, {"G54D10*", "X1000Y500D02*", "X3000Y500D01*",
                                                        "X3000Y500D02*", "G54D11*", "D03*"}));
}

TEST(GerberWriter, ApertureKeysNumberingAndReselection) {
  TGerberFile g;
  g.StartFile("TEST");
  g.SelectPen(40);       // D10 pen 0.40
  g.SelectPen(40);       // same aperture, selected again
  g.FlashCircle(10, 20); // D11: a flash of radius 20 is not the pen of diameter 40
  g.FlashCircle(15, 20); // D12: other drill radius, other aperture
  g.FlashCircle(10, 20); // D11 again
  g.FlashRect(90, 45);   // D13
  g.SelectPen(0);        // D14, a pen of width 0
  g.FlashRect(-5, 7);    // D15: the writer does not check sizes
  EXPECT_EQ(g.Penwidth(), 0);
  EXPECT_EQ(g.FinishFile(),
            File({"%ADD10C,0.40*%", "%ADD11C,0.40*%", "%ADD12C,0.40*%", "%ADD13R,1.80X0.90*%",
                  "%ADD14C,0.00*%", "%ADD15R,-0.10X0.14*%"},
                 {"G54D10*", "G54D10*", "G54D11*", "D03*", "G54D12*", "D03*", "G54D11*", "D03*",
                  "G54D13*", "D03*", "G54D14*", "G54D15*", "D03*"}));
}

TEST(GerberWriter, NegativeCoordinatesAndMirroring) {
  TGerberFile g;
  g.StartFile("TEST");
  g.MoveTo(-150, 20);
  g.Mirror = true;
  g.MirrorWidth = 16000;
  g.MoveTo(1000, 500);
  g.DrawTo(17000, -3);
  EXPECT_EQ(g.FinishFile(), File({}, {"X-150Y20D02*", "X15000Y500D02*", "X-1000Y-3D01*"}));
}

TEST(GerberWriter, ArcIsCounterClockwiseAlsoWhenMirrored) {
  // Quarter from +x to +y around (1000, 1000), radius 100.
  TGerberFile g;
  g.StartFile("TEST");
  g.ArcTo({1000, 1000}, {1100, 1000}, {1000, 1100});
  g.Mirror = true;
  g.MirrorWidth = 3000;
  // Mirrored the copper runs from +y to -x around (2000, 1000): start and end exchange.
  g.ArcTo({1000, 1000}, {1100, 1000}, {1000, 1100});
  EXPECT_EQ(g.FinishFile(),
            File({}, {"G75*", "G01X1100Y1000D02*", "G03X1000Y1100I-100J0D01*", "G01*", "G75*",
                      "G01X2000Y1100D02*", "G03X1900Y1000I0J-100D01*", "G01*"}));
}

TEST(GerberWriter, RegionsAreClosedExplicitly) {
  TGerberFile g;
  g.StartFile("TEST");
  g.StartRegion(); // open contour: closed by the writer
  g.MoveTo(0, 0);
  g.DrawTo(100, 0);
  g.DrawTo(100, 100);
  g.EndRegion();
  g.StartRegion(); // already closed: nothing added
  g.MoveTo(0, 0);
  g.DrawTo(100, 0);
  g.DrawTo(0, 100);
  g.DrawTo(0, 0);
  g.EndRegion();
  g.Mirror = true; // the closing vertex is mirrored like every other
  g.MirrorWidth = 1000;
  g.StartRegion();
  g.MoveTo(10, 0);
  g.DrawTo(20, 0);
  g.DrawTo(20, 5);
  g.EndRegion();
  EXPECT_EQ(g.FinishFile(),
            File({}, {"G36*", "X0Y0D02*", "X100Y0D01*", "X100Y100D01*", "X0Y0D01*", "G37*", "G36*",
                      "X0Y0D02*", "X100Y0D01*", "X0Y100D01*", "X0Y0D01*", "G37*", "G36*",
                      "X990Y0D02*", "X980Y0D01*", "X980Y5D01*", "X990Y0D01*", "G37*"}));
}

TEST(GerberWriter, OctagonAndRoundRectRestoreThePen) {
  TGerberFile g;
  g.StartFile("TEST");
  g.SelectPen(20);
  g.FillOctagon({1000, 1000}, 100, 100); // e = rnd(58.5) = 58
  g.FillRoundRect({0, 0}, 200, 100);     // p = 150, e = 75
  EXPECT_EQ(g.FinishFile(),
            File({"%ADD10C,0.20*%", "%ADD11C,1.50*%"},
                 {"G54D10*", "G36*", "X900Y1042D02*", "X958Y1100D01*", "X1042Y1100D01*",
                  "X1100Y1042D01*", "X1100Y958D01*", "X1042Y900D01*", "X958Y900D01*",
                  "X900Y958D01*", "X900Y1042D01*", "G37*", "G54D10*",
                  // round rectangle: inner rectangle region, stroked outline, pen restored
                  "G36*", "X-125Y-25D02*", "X125Y-25D01*", "X125Y25D01*", "X-125Y25D01*",
                  "X-125Y-25D01*", "G37*", "G54D11*", "X-125Y-25D02*", "X125Y-25D01*",
                  "X125Y25D01*", "X-125Y25D01*", "X-125Y-25D01*", "G54D10*"}));
}

TEST(GerberWriter, PolarityAndHoleLayer) {
  TGerberFile g;
  g.StartFile("TEST");
  g.ClearPolarity();
  g.DarkPolarity();
  g.StartHoleLayer();
  EXPECT_EQ(g.FinishFile(), File({}, {"%LPC*%", "%LPD*%", "%LNAUGENFREISTANZEN*%", "%LPC*%"}));
}

TEST(GerberWriter, SizesUseAPointWhateverTheLocale) {
  // Decimal commas for streams, and for the C library where such a locale is installed.
  const std::locale oldCpp =
      std::locale::global(std::locale(std::locale::classic(), new TCommaPoint));
  const char *old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
  TGerberFile g;
  g.StartFile("TEST");
  g.SelectPen(125);
  g.FlashRect(1, 1050);
  std::string text = g.FinishFile();
  std::setlocale(LC_ALL, saved.c_str());
  std::locale::global(oldCpp);
  EXPECT_NE(text.find("%ADD10C,1.25*%"), std::string::npos) << text;
  EXPECT_NE(text.find("%ADD11R,0.02X21.00*%"), std::string::npos) << text;
  if (!switched)
    GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked in the C locale only";
}

TEST(GerberWriter, FormatHundredths) {
  const struct {
    int64_t V;
    const char *S;
  } cases[] = {{0, "0.00"},     {5, "0.05"},   {80, "0.80"},       {100, "1.00"},
               {-150, "-1.50"}, {-7, "-0.07"}, {123456, "1234.56"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatHundredths(c.V), c.S) << c.V;
}
