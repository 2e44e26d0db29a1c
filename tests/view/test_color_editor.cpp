// The colour dialog's rules and the ground-plane switches.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ViewTestUtil.h"
#include "files/ConfigPaths.h"
#include "model/Common.h"
#include "view/ColorSchemeEditor.h"
#include "view/GroundPlane.h"

namespace {
QString SchemePath(int i) { return QString::fromStdString(ConfigFile(SchemeFileName(i))); }
} // namespace

TEST(ColorSchemeEditor, UserSchemeStartsBlackAndOkCreatesItsFile) {
  QDir().mkpath(QString::fromStdString(ConfigDir()));
  for (int i = 0; i <= 3; ++i)
    QFile::remove(SchemePath(i));
  TSchemeTable table;
  table.ReadUserSchemes();
  int previews = 0;
  TColorScheme shown;
  TColorSchemeEditor ed(table, [&](const TColorScheme &s) {
    shown = s;
    ++previews;
  });
  TColorScheme current = BuiltInScheme();
  int index = 0;
  ed.Begin(current, index);
  EXPECT_FALSE(ed.PanelsEnabled()); // the built-in scheme cannot be edited
  ed.SetSlot(csBackground, Qt::white);
  EXPECT_FALSE(ed.Modified);
  ed.ChooseScheme(1, [] { return true; });
  EXPECT_TRUE(ed.PanelsEnabled());
  EXPECT_EQ(ed.Colors.Slots, (std::array<uint32_t, 9>{}));
  EXPECT_EQ(shown, ed.Colors); // previewed at once
  ed.SetSlot(csCopper1, QColor(1, 2, 3));
  EXPECT_TRUE(ed.Modified);
  EXPECT_EQ(shown.Color(csCopper1), QColor(1, 2, 3));
  ed.Finish(true, current, index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(current.Color(csCopper1), QColor(1, 2, 3));
  EXPECT_EQ(QFile(SchemePath(1)).size(), 36);
  TColorScheme back;
  ASSERT_TRUE(ReadSchemeFile(SchemePath(1).toStdString(), back));
  EXPECT_EQ(back, current);
}

TEST(ColorSchemeEditor, CancelRestoresAndUnsavedChangesAreAskedFor) {
  TSchemeTable table;
  TColorSchemeEditor ed(table, [](const TColorScheme &) {});
  TColorScheme current = BuiltInScheme();
  int index = 0;
  ed.Begin(current, index);
  ed.ChooseScheme(2, {});
  ed.SetSlot(csGrid, QColor(9, 9, 9));
  int asked = 0;
  QFile::remove(SchemePath(2));
  ed.ChooseScheme(3, [&] {
    ++asked;
    return false; // "No": nothing is written
  });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(QFile::exists(SchemePath(2)));
  ed.ChooseScheme(0, [&] {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1); // not modified: no question
  ed.Finish(false, current, index);
  EXPECT_EQ(current, BuiltInScheme());
  EXPECT_EQ(index, 0);
}

TEST(GroundPlane, SwitchesFollowTheSideOfTheLayer) {
  // The switches follow the side of the layer.
  TBoardSettings s;
  SetGroundPlane(s, 4, true);
  EXPECT_TRUE(GroundPlaneOn(s, 3));
  EXPECT_FALSE(GroundPlaneOn(s, 1));
}
