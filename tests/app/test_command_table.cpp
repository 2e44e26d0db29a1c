// The command table against the window built from it: every action and menu of the window is a
// row of the table, held by the member the row names, and placed where the user can reach it.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/CommandTable.h"
#include "app/Unit1.h"

TEST(CommandTable, EveryActionOfTheWindowIsOneRowHeldByItsMemberAndPlaced) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QSet<QString> rows;
  for (const TCommand &c : CommandTable()) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(rows.contains(c.Name)); // one row per command
    rows.insert(c.Name);
    QAction *a = c.Slot(*form);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), c.Name); // the row's member holds the row's action
  }
  for (const TMenuDef &m : MenuTable()) {
    SCOPED_TRACE(m.Name);
    EXPECT_FALSE(rows.contains(m.Name));
    rows.insert(m.Name);
    if (m.Slot)
      EXPECT_EQ(m.Slot(*form)->objectName(), m.Name);
  }

  // Where the user reaches an action: a menu, the tool bar, the window's own actions or a button.
  QSet<const QAction *> placed;
  for (const QWidget *w : form->findChildren<QWidget *>())
    for (const QAction *a : w->actions())
      placed.insert(a);
  for (const QAction *a : form->menuBar()->actions())
    placed.insert(a);
  for (const QToolButton *b : form->findChildren<QToolButton *>())
    placed.insert(b->defaultAction());

  // No action or menu of the window is made by hand beside the table; every action is placed.
  for (const QAction *a : form->findChildren<QAction *>()) {
    if (a->isSeparator() || a->objectName().isEmpty())
      continue;
    SCOPED_TRACE(a->objectName().toStdString());
    EXPECT_TRUE(rows.contains(a->objectName()));
    EXPECT_TRUE(placed.contains(a));
  }
  for (const QMenu *m : form->findChildren<QMenu *>()) {
    if (m->objectName().isEmpty() || m->objectName().startsWith("qt_"))
      continue;
    SCOPED_TRACE(m->objectName().toStdString());
    EXPECT_TRUE(rows.contains(m->objectName()));
  }
}
