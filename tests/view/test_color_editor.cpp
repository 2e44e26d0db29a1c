// The colour dialog's rules and the clearance field's rule.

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

TEST(GroundPlane, ClearanceFieldChangesTheSelectionInOneUndoStep) {
  TDocument doc;
  InitDocument(doc);
  TObjektList &list = doc.Objects();
  Add(list, Track({{0, 0}, {1000, 0}}, 80, 1, 40)).Selected = 1;
  Add(list, NewPad({500, -500}, 90, 40, 1, 1));
  Add(list, NewSmdPad({800, -800}, 100, 100, 1)).Selected = 1;
  list[1]->Clearance = 40;
  list[2]->Clearance = 40;
  bool first = true;
  std::vector<size_t> invalidated;
  auto inv = [&](size_t i) { invalidated.push_back(i); };
  for (int32_t c : {50, 60, 70})
    EXPECT_TRUE(ApplyClearanceToSelection(doc, c, first, inv));
  EXPECT_EQ(list[0]->Clearance, 70);
  EXPECT_EQ(list[1]->Clearance, 40); // not selected
  EXPECT_EQ(list[2]->Clearance, 70);
  EXPECT_EQ(invalidated, (std::vector<size_t>{0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2}));
  ASSERT_EQ(doc.Current()->UndoStack.size(), 1u);
  Undo(doc);
  EXPECT_EQ(doc.Objects()[0]->Clearance, 40);
  EXPECT_EQ(doc.Objects()[2]->Clearance, 40);
  // Nothing selected: no snapshot, nothing changes.
  DeselectAll(doc);
  first = true;
  EXPECT_FALSE(ApplyClearanceToSelection(doc, 90, first, inv));
  EXPECT_TRUE(first);
  // The switches follow the side of the layer.
  TBoardSettings s;
  SetGroundPlane(s, 4, true);
  EXPECT_TRUE(GroundPlaneOn(s, 3));
  EXPECT_FALSE(GroundPlaneOn(s, 1));
}
