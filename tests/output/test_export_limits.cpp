// Objects at the extremes of what a file may hold: an export writes each number exactly or
// refuses the object by name; it never writes a wrapped coordinate.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "files/FileTestUtil.h"
#include "output/Drill.h"
#include "output/ExportLimits.h"
#include "output/GerberExport.h"

namespace {
// The largest magnitude of the numbers after X, Y, I and J in a Gerber or drill file.
int64_t LargestCoordinate(const std::string &text) {
  int64_t largest = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (!std::strchr("XYIJ", text[i]) ||
        !(text[i + 1] == '-' || std::isdigit(static_cast<unsigned char>(text[i + 1]))))
      continue;
    largest =
        std::max<int64_t>(largest, std::llabs(std::strtoll(text.c_str() + i + 1, nullptr, 10)));
  }
  return largest;
}

// Every output of the board, each either written within the range or refused naming its object.
void ExpectWrittenOrRefused(const TDocument &doc, const std::string &what) {
  const TGerberBoard board = GerberBoardOf(doc.Cur, *doc.CurObjects);
  auto check = [&](const std::function<std::string()> &write, const std::string &file) {
    try {
      EXPECT_LE(LargestCoordinate(write()), kMaxExportValue) << what << ", " << file;
    } catch (const TPlatorixError &e) {
      EXPECT_NE(e.Text.En.find("Cannot write the " + file + " file: "), std::string::npos)
          << e.Text.En;
      EXPECT_NE(e.Text.En.find(" 1 of the board (at "), std::string::npos) << e.Text.En;
      EXPECT_NE(e.Text.De.find(" 1 der Platine (bei "), std::string::npos) << e.Text.De;
    }
  };
  for (int layer = glK1; layer <= glLStop2; ++layer)
    for (bool variant : {false, true}) {
      TGerberOptions o = GerberDefaults(TGerberLayer(layer));
      o.Spiegeln ^= variant;
      o.BohrungenFrei = variant;
      o.Invertieren = variant;
      check([&] { return PlotteGerberfile(board, o); }, "Gerber");
    }
  for (bool side2 : {false, true}) {
    TDrillOptions o;
    ApplyDrillUnit(o, side2);
    o.VonSeite2 = side2;
    check([&] { return DrillFile(doc.Cur, *doc.CurObjects, o); }, "drill");
  }
}
} // namespace

TEST(ExportLimits, EveryExtremeFieldIsWrittenExactlyOrRefusedByName) {
  for (size_t which = 0;; ++which) {
    TDocument doc;
    if (!BuildExtremeDocument(doc, which, 0, false))
      break;
    for (int field = 0; field < 8; ++field)
      for (bool low : {false, true}) {
        BuildExtremeDocument(doc, which, field, low);
        ExpectWrittenOrRefused(doc, "object " + std::to_string(which) + " field " +
                                        std::to_string(field) + (low ? " min" : " max"));
      }
  }
}

TEST(ExportLimits, MessageNamesTheObjectAndNearTheLimitNumbersAreExact) {
  TDocument doc;
  InitDocument(doc);
  doc.Cur.Width = 16000;
  doc.Cur.Height = 10000;
  // A pad whose y + H leaves 32 bits: it was written as Y-2147478649.
  doc.Objects().push_back(NewPad({5000, INT32_MAX - 5000}, 90, 40, 1, 1));
  const TGerberBoard board = GerberBoardOf(doc.Cur, *doc.CurObjects);
  try {
    PlotteGerberfile(board, GerberDefaults(glK1));
    ADD_FAILURE() << "written";
  } catch (const TPlatorixError &e) {
    EXPECT_EQ(e.Text.En, "Cannot write the Gerber file: pad 1 of the board (at 50.00; "
                         "21474786.47 mm) lies too far out or is too large to be written "
                         "correctly (limit ±10 km).");
  }
  EXPECT_THROW(DrillFile(doc.Cur, doc.Objects(), TDrillOptions{}), TPlatorixError);

  // Far out but within the range: mirrored and shifted numbers are exact.
  doc.Objects().clear();
  doc.Objects().push_back(NewPad({999'000'000, -5000}, 90, 40, 1, 1));
  TDrillOptions side2;
  side2.VonSeite2 = true;
  EXPECT_NE(DrillFile(doc.Cur, doc.Objects(), side2).find("\r\nX-998984000Y5000\r\n"),
            std::string::npos);
  TGerberOptions c2 = GerberDefaults(glK1);
  c2.Spiegeln = true;
  EXPECT_NE(PlotteGerberfile(board, c2).find("\r\nX-998984000Y5000D02*\r\n"), std::string::npos);
}
