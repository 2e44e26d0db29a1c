// The document's notices reach the window and the drawing area as one refresh of menus and
// buttons and one paint of the board per user action, however many notices the action sends.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"

TEST(RefreshCounts, OpeningAndEditingRefreshAndPaintOncePerAction) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QTest::qWait(50); // the first paints of the new window
  struct Step {
    const char *name;
    std::function<void()> action;
  } steps[] = {
      {"open the example",
       [&] {
         ASSERT_TRUE(form->OpenLayout(QString(PLATORIX_SOURCE_DIR) + "/examples/example.lay"));
       }},
      {"select all", [&] { form->Allesmarkieren1->trigger(); }},
      {"delete", [&] { form->Loeschen1->trigger(); }},
      {"undo", [&] { form->Rueckgaengig1->trigger(); }},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.name);
    const int refreshes = form->UiRefreshCount();
    const int paints = form->BoardView()->BoardPaintCount();
    s.action();
    QTest::qWait(50);
    EXPECT_EQ(form->UiRefreshCount() - refreshes, 1);
    EXPECT_EQ(form->BoardView()->BoardPaintCount() - paints, 1);
  }
  EXPECT_FALSE(form->Document().CurObjects->empty());
  EXPECT_TRUE(fx.Messages.empty());
}
