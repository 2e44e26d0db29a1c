// Panel controls that appear and vanish (the clearance field and the keep-out button with the
// ground plane) leave the window's size alone.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPoint>
#include <QTest>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"

TEST(WindowSize, GroundPlaneOnAndOffKeepsTheWindowSize) {
  for (int language : {0, 1}) {
    TAppFixture fx;
    fx.SetLanguage(language);
    auto form = fx.MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
    const QSize before = form->size();
    // A control below them stays where it is.
    const QWidget *grid = form->findChild<QWidget *>("SB_RasterButton");
    ASSERT_NE(grid, nullptr);
    const QPoint gridAt = grid->mapTo(form.get(), QPoint(0, 0));
    for (int i = 0; i < 3; ++i) {
      form->SB_AutoMasse->trigger();
      QApplication::processEvents();
      EXPECT_TRUE(form->SE_FreistanzOffset->isVisible());
      EXPECT_EQ(form->size(), before) << "on " << i;
      EXPECT_EQ(grid->mapTo(form.get(), QPoint(0, 0)), gridAt);
      form->SB_AutoMasse->trigger();
      QApplication::processEvents();
      EXPECT_FALSE(form->SE_FreistanzOffset->isVisible());
      EXPECT_EQ(form->size(), before) << "off " << i;
      EXPECT_EQ(grid->mapTo(form.get(), QPoint(0, 0)), gridAt);
    }
    // The macro panel beside the drawing area takes its room from the drawing area.
    for (int i = 0; i < 2; ++i) {
      form->Makrobibliothek1->trigger();
      QApplication::processEvents();
      EXPECT_EQ(form->size(), before) << "macro panel " << i;
    }
  }
}
