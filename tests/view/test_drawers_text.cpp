// Legacy texts are drawn from their Windows-1252 bytes, inside the box of their extent.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

#include "ViewTestUtil.h"
#include "model/Types.h"
#include "view/Drawers.h"

TEST(DrawersText, LegacyTextBytesBecomeTheirCodePageCharacters) {
  struct Case {
    std::string bytes;
    QString text;
  } cases[] = {
      {"", QString()},
      {"R1 10k", QStringLiteral("R1 10k")},
      {"\x80 5", QString(QChar(0x20AC)) + " 5"},                                   // euro sign
      {"\xe4\xf6\xfc\xdf", QString::fromUtf8("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f")}, // Latin-1 range
      {"\x93x\x94\x96", QString(QChar(0x201C)) + "x" + QChar(0x201D) + QChar(0x2013)},
      {"\x81\x9f", QString(QChar(0x0081)) + QChar(0x0178)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Cp1252ToQString(c.bytes), c.text) << c.bytes;
}

// A turned legacy text is drawn inside the box its opposite corner (Dim1, Dim2) spans: the
// corner turns clockwise with the angle, as the rotate command turns it, so the letters must
// too, in the plain and in the mirrored view.
TEST(DrawersText, TurnedLegacyTextsStayInsideTheirBox) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(300);
  const QFontMetricsF fm(font);
  const int32_t w = int32_t(std::lround(fm.horizontalAdvance("HHHH "))),
                h = int32_t(std::lround(fm.height()));
  struct TCase {
    int32_t Angle;
    TPoint Corner; // offset of (Dim1, Dim2) from the anchor
  } cases[] = {{0, {w, -h}}, {90, {-h, -w}}, {180, {-w, h}}, {270, {h, w}}};
  for (bool mirrored : {false, true})
    for (const TCase &c : cases) {
      auto text = std::make_unique<TObjekt>();
      text->Typ = okFontText;
      text->Layer = lySilk1;
      text->X = 2500;
      text->Y = -1500;
      text->Dim1 = text->X + c.Corner.X;
      text->Dim2 = text->Y + c.Corner.Y;
      text->Dim3 = -300;
      text->Angle = c.Angle;
      text->Text = "HHHH";
      TRect box{text->X, text->Y, text->Dim1, text->Dim2};
      NormalizeRect(box);
      TTestView v(0.1, 5000, 3000);
      v.T.Mirrored = mirrored;
      const QImage empty = v.Render({});
      TObjektList list;
      list.push_back(std::move(text));
      const QImage drawn = v.Render(list);
      int inside = 0, outside = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
          if (drawn.pixel(x, y) == empty.pixel(x, y))
            continue;
          const TPoint b = v.T.ScreenToBoard({x, y});
          const bool in = b.X >= box.Left - 20 && b.X <= box.Right + 20 && b.Y >= box.Top - 20 &&
                          b.Y <= box.Bottom + 20;
          (in ? inside : outside)++;
        }
      EXPECT_GT(inside, 100) << c.Angle << (mirrored ? " mirrored" : "");
      EXPECT_EQ(outside, 0) << c.Angle << (mirrored ? " mirrored" : "");
    }
}
