// The numeric field of the dialogs: formatting and clamping, the key filter with its beep, the
// arrow keys and the up/down button, clamping on leaving, and its place and height.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/MySpinEdit.h"

namespace {
// A field in a window of its own, with a second field to move the focus to.
struct TField {
  QWidget Window;
  TMySpinEdit *Edit = new TMySpinEdit(&Window);
  TMySpinEdit *Other = new TMySpinEdit(&Window);
  QSignalSpy Beeps{Edit, &TMySpinEdit::Beeped};
  TField(double min, double max, double increment, int decimals) {
    auto *lay = new QVBoxLayout(&Window);
    lay->addWidget(Edit);
    lay->addWidget(Other);
    Edit->Setup(min, max, increment, decimals);
    Window.show();
    QApplication::setActiveWindow(&Window);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&Window);
    Edit->setFocus();
  }
};
} // namespace

TEST(MySpinEdit, SetValueClampsAndWritesTheDecimals) {
  struct TCase {
    double Min, Max;
    int Decimals;
    double Set;
    const char *Shown;
  } cases[] = {
      {1, 99.9, 1, 2.25, "2.3"}, // rounded as the user rounds
      {1, 99.9, 1, 2.4, "2.4"},  //
      {1, 99.9, 1, 200, "99.9"}, // above the limit
      {1, 99.9, 1, 0, "1.0"},    // below it
      {3, 99, 0, 6, "6"},        // whole numbers
      {-180, 180, 1, -45.25, "-45.3"},
      {0, 0, 2, -1234.5, "-1234.50"}, // equal limits: none
  };
  for (const TCase &c : cases) {
    TMySpinEdit e;
    e.Setup(c.Min, c.Max, 0.1, c.Decimals);
    e.SetValue(c.Set);
    EXPECT_EQ(e.text().toStdString(), c.Shown) << c.Set;
  }
}

TEST(MySpinEdit, TheTextReadsWithCommaOrPointWithinTheLimits) {
  TMySpinEdit e;
  e.Setup(1, 99.9, 0.1, 1);
  struct TCase {
    const char *Text;
    double Value;
  } cases[] = {{"2.5", 2.5}, {"2,5", 2.5}, {" 7 ", 7}, {"200", 99.9},
               {"0.5", 1},   {"abc", 1},   {"", 1}};
  for (const TCase &c : cases) {
    e.setText(c.Text);
    EXPECT_DOUBLE_EQ(e.Value(), c.Value) << c.Text;
  }
}

// Digits, signs and the separators go in (a comma as a point); every other character beeps.
TEST(MySpinEdit, TypingIsFilteredWithABeep) {
  struct TCase {
    const char *Typed;
    const char *Text;
    int Beeps;
  } cases[] = {{"1,5", "1.5", 0},
               {"-2.75", "-2.75", 0},
               {"+3", "+3", 0},
               {"1a2 b", "12", 3},
               {"e5", "5", 1}};
  for (const TCase &c : cases) {
    TField f(-100, 100, 0.1, 2);
    f.Edit->clear();
    QTest::keyClicks(f.Edit, c.Typed);
    EXPECT_EQ(f.Edit->text().toStdString(), c.Text) << c.Typed;
    EXPECT_EQ(f.Beeps.count(), c.Beeps) << c.Typed;
  }
  // Editing keys pass.
  TField f(0, 100, 0.1, 1);
  f.Edit->setText("12");
  f.Edit->end(false);
  QTest::keyClick(f.Edit, Qt::Key_Backspace);
  QTest::keyClick(f.Edit, Qt::Key_Home);
  QTest::keyClick(f.Edit, Qt::Key_Delete);
  EXPECT_EQ(f.Edit->text(), "");
  EXPECT_EQ(f.Beeps.count(), 0);
}

// Enter is refused with a beep, unless a dialog's default button takes it.
TEST(MySpinEdit, EnterBeepsOutsideADialogAndConfirmsADialog) {
  TField f(0, 10, 0.1, 1);
  f.Edit->SetValue(5);
  QTest::keyClick(f.Edit, Qt::Key_Return);
  EXPECT_EQ(f.Beeps.count(), 1);
  EXPECT_EQ(f.Edit->text(), "5.0");

  QDialog dlg;
  auto *lay = new QVBoxLayout(&dlg);
  auto *edit = new TMySpinEdit;
  edit->Setup(0, 10, 0.1, 1);
  lay->addWidget(edit);
  auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  bb->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  lay->addWidget(bb);
  QSignalSpy beeps(edit, &TMySpinEdit::Beeped);
  QSignalSpy accepted(&dlg, &QDialog::accepted);
  dlg.show();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(beeps.count(), 0);
}

// The arrow keys and the button halves step by Increment and stop at the limits; a read-only
// field beeps and keeps its value.
TEST(MySpinEdit, ArrowsAndTheButtonStepWithinTheLimits) {
  TField f(0, 1, 0.3, 1);
  f.Edit->SetValue(0.5);
  TMySpinButton *b = f.Edit->Button();
  const QPoint up(b->width() / 2, 2), down(b->width() / 2, b->height() - 2);
  struct TStep {
    std::function<void()> Do;
    const char *Text;
  } steps[] = {
      {[&] { QTest::keyClick(f.Edit, Qt::Key_Up); }, "0.8"},
      {[&] { QTest::keyClick(f.Edit, Qt::Key_Up); }, "1.0"}, // clamped
      {[&] { QTest::mouseClick(b, Qt::LeftButton, {}, down); }, "0.7"},
      {[&] { QTest::keyClick(f.Edit, Qt::Key_Down); }, "0.4"},
      {[&] { QTest::mouseClick(b, Qt::LeftButton, {}, up); }, "0.7"},
      {[&] { QTest::mouseClick(b, Qt::LeftButton, {}, down); }, "0.4"},
      {[&] { QTest::keyClick(f.Edit, Qt::Key_Down); }, "0.1"},
      {[&] { QTest::keyClick(f.Edit, Qt::Key_Down); }, "0.0"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].Do();
    EXPECT_EQ(f.Edit->text().toStdString(), steps[i].Text) << "step " << i;
  }
  EXPECT_EQ(f.Beeps.count(), 0);

  f.Edit->setReadOnly(true);
  QTest::keyClick(f.Edit, Qt::Key_Up);
  QTest::mouseClick(b, Qt::LeftButton, {}, up);
  QTest::mouseClick(b, Qt::LeftButton, {}, down);
  EXPECT_EQ(f.Edit->text(), "0.0");
  EXPECT_EQ(f.Beeps.count(), 3);
}

// Leaving the field rewrites the text only when the limits change its value (or it is no number).
TEST(MySpinEdit, LeavingTheFieldClampsTheTypedValue) {
  struct TCase {
    const char *Typed;
    const char *After;
  } cases[] = {{"200", "99.9"}, {"0", "1.0"}, {"5", "5"}, {"2.25", "2.25"}, {"-", "1.0"}};
  for (const TCase &c : cases) {
    TField f(1, 99.9, 0.1, 1);
    f.Edit->clear();
    QTest::keyClicks(f.Edit, c.Typed);
    ASSERT_TRUE(f.Edit->hasFocus());
    f.Other->setFocus();
    ASSERT_FALSE(f.Edit->hasFocus());
    EXPECT_EQ(f.Edit->text().toStdString(), c.After) << c.Typed;
  }
}

// The button (15 x 17) lies inside the edit at its right end; the typed text stops short of
// it; the edit is at least as high as its font asks.
TEST(MySpinEdit, TheButtonSitsInsideTheRightEndAndTheHeightFollowsTheFont) {
  TField f(0, 10, 0.1, 1);
  f.Window.resize(200, 100);
  QTest::qWait(0);
  TMySpinButton *b = f.Edit->Button();
  EXPECT_EQ(b->size(), QSize(15, 17));
  EXPECT_EQ(b->parentWidget(), f.Edit);
  EXPECT_TRUE(f.Edit->rect().contains(b->geometry()));
  EXPECT_GE(b->geometry().left(), f.Edit->width() - 15 - 4);
  EXPECT_GE(f.Edit->textMargins().right(), 15);

  const int fh = f.Edit->fontMetrics().height();
  const int sys = QFontMetrics(QApplication::font()).height();
  EXPECT_EQ(f.Edit->MinHeight(), fh + std::min(fh, sys) / 4 + 6);
  EXPECT_GE(f.Edit->height(), f.Edit->MinHeight());
  QFont big = f.Edit->font();
  big.setPixelSize(40);
  f.Edit->setFont(big);
  EXPECT_GE(f.Edit->minimumHeight(), QFontMetrics(big).height() + 6);
}
