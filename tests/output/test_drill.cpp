// Excellon drill file: header, tool table by ascending diameter, holes in the Gerber frame.

#include <gtest/gtest.h>

#include <string>

#include "output/Drill.h"

namespace {
struct TDrillBoard {
  TBoardSettings Settings;
  TObjektList Objects;
  TDrillBoard() {
    Settings.Width = 4000;
    Settings.Height = 3000;
    Add(NewPad({1000, -2500}, 90, 50, 1, 1));
    Add(NewPad({2500, -1000}, 90, 40, 1, 1));
    // A through-plated pair: one hole.
    TObjekt &a = Add(NewPad({500, -500}, 90, 40, 1, 1));
    TObjekt &b = Add(NewPad({500, -500}, 90, 40, 3, 1));
    a.Partner = &b;
    b.Partner = &a;
    Add(NewPad({3000, -100}, 90, 0, 1, 1));   // no drill
    Add(NewSmdPad({100, -100}, 50, 50, 1));   // SMD pads are not drilled
    Add(NewPad({-100, -2990}, 90, 40, 3, 1)); // outside the board
  }
  TObjekt &Add(std::unique_ptr<TObjekt> o) {
    Objects.push_back(std::move(o));
    return *Objects.back();
  }
};

std::string Crlf(const std::string &lf) {
  std::string s;
  for (char c : lf) {
    if (c == '\n')
      s += '\r';
    s += c;
  }
  return s;
}
} // namespace

TEST(DrillFile, MetricFormatsAndZeros) {
  TDrillBoard b;
  TDrillOptions o;
  EXPECT_EQ(DrillFile(b.Settings, b.Objects, o),
            Crlf("M48\n;FILE_FORMAT=3:2\nMETRIC,TZ\nT1C0.800\nT2C1.000\n%\n"
                 "T1\nX2500Y2000\nX500Y2500\nX-100Y10\nT2\nX1000Y500\nM30\n"));
  o.NullenEntfernen = false;
  o.Nachkomma = 3;
  o.VonSeite2 = true; // x becomes W - x
  EXPECT_EQ(DrillFile(b.Settings, b.Objects, o),
            Crlf("M48\n;FILE_FORMAT=3:3\nMETRIC,LZ\nT1C0.800\nT2C1.000\n%\n"
                 "T1\nX015000Y020000\nX035000Y025000\nX041000Y000100\nT2\nX030000Y005000\nM30\n"));
}

TEST(DrillFile, InchAndUnitDefaults) {
  TDrillBoard b;
  TDrillOptions o;
  ApplyDrillUnit(o, true);
  EXPECT_EQ(o.Nachkomma, 3);
  // 25 mm = 984.25 mil -> 984; 20 mm = 787.40 -> 787; 0.8 mm = 0.0315 in.
  EXPECT_EQ(DrillFile(b.Settings, b.Objects, o),
            Crlf("M48\n;FILE_FORMAT=3:3\nINCH,TZ\nT1C0.0315\nT2C0.0394\n%\n"
                 "T1\nX984Y787\nX197Y984\nX-39Y4\nT2\nX394Y197\nM30\n"));
  ApplyDrillUnit(o, false);
  EXPECT_FALSE(o.Zoll);
  EXPECT_EQ(o.Nachkomma, 2);
}

TEST(DrillFile, BoardWithoutHoles) {
  TBoardSettings s;
  TObjektList none;
  EXPECT_EQ(DrillFile(s, none, TDrillOptions{}),
            Crlf("M48\n;FILE_FORMAT=3:2\nMETRIC,TZ\n%\nM30\n"));
}
