// The status bar's hint label: a hint's two pieces on two lines, long pieces wrapped, what does
// not fit cut with an ellipsis and given as the tooltip; and on the real window at its start
// size, in both languages, the edit mode's hint shown whole.

#include <gtest/gtest.h>

#include <QTest>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "app/widgets/HintLabel.h"

TEST(HintLabel, PiecesGoOnTheirOwnLinesLongOnesWrapAndTheRestIsCut) {
  THintLabel label;
  label.resize(400, label.sizeHint().height());
  label.setText("Track: Click to next point.\rUse SPACE.");
  EXPECT_EQ(label.ShownLines(), (QStringList{"Track: Click to next point.", "Use SPACE."}));
  label.grab(); // painted: nothing cut, no tooltip
  EXPECT_TRUE(label.toolTip().isEmpty());

  // One long piece wraps at a word boundary onto the second line.
  const QString words = "alpha beta gamma delta epsilon zeta eta theta";
  label.setText(words);
  label.resize(label.fontMetrics().horizontalAdvance(words) * 2 / 3, label.height());
  const QStringList wrapped = label.ShownLines();
  ASSERT_EQ(wrapped.size(), 2);
  EXPECT_EQ(wrapped.join(' '), words);

  // More than two lines: the second ends in an ellipsis and the tooltip holds the whole hint.
  label.setText(words + "\r" + words);
  const QStringList cut = label.ShownLines();
  ASSERT_EQ(cut.size(), 2);
  EXPECT_EQ(cut[0], wrapped[0]);
  EXPECT_TRUE(cut[1].endsWith(QChar(0x2026)));
  EXPECT_LE(label.fontMetrics().horizontalAdvance(cut[1]), label.contentsRect().width());
  label.grab();
  EXPECT_EQ(label.toolTip(), words + "\n" + words);
}

TEST(HintLabel, TheEditModesHintIsShownWholeAtTheStartSizeInBothLanguages) {
  const struct {
    int Language;
    QStringList Lines;
  } cases[] = {
      {0,
       {"Standard: Objekte markieren, verschieben, löschen, kopieren, einfügen.",
        "<Leertaste> = Zoomen"}},
      {1, {"Edit: Select, move, delete, copy or paste objects.", "<SPACE>=Zoom"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Language);
    TAppFixture fx;
    fx.SetLanguage(c.Language);
    auto form = fx.MakeForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto *hint = qobject_cast<THintLabel *>(form->L_Hilfetext);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->ShownLines(), c.Lines);
  }
}
