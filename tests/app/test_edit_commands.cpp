// The edit commands of the main window on the example board: select all, delete, undo, redo,
// copy, cut, group and ungroup, with the enabled state of the commands after each step.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "files/LayoutFile.h"
#include "model/Common.h"

namespace {
QByteArray SavedBytes(TDocument &doc, const QString &path) {
  WriteLayout(doc, path.toStdString());
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

size_t SelectedCount(const TDocument &doc) {
  size_t n = 0;
  for (const auto &o : *doc.CurObjects)
    n += o->Selected != 0;
  return n;
}

size_t OuterGroupCount(const TDocument &doc) {
  std::vector<int32_t> ids;
  for (const auto &o : *doc.CurObjects)
    if (o->OuterGroup() >= 0 && std::find(ids.begin(), ids.end(), o->OuterGroup()) == ids.end())
      ids.push_back(o->OuterGroup());
  return ids.size();
}

// Which saved state the board must be in after a step.
enum TState { stAny, stOriginal, stEmpty };

struct TStep {
  const char *what;
  QAction *TForm1::*command; // nullptr: the state before the first command
  bool all;                  // every object (false: none) remains
  size_t selected;           // 0, or SIZE_MAX for "all of them"
  TState saved;
  bool undo, redo, selection, group, ungroup;
  size_t clipboard; // SIZE_MAX: as many as the board has objects
};
} // namespace

TEST(EditCommands, SelectDeleteUndoRedoCopyCutAndGroupFollowTheirEnabledStates) {
  TAppFixture fx;
  const QString source = fx.File("example.lay");
  {
    TDocument example;
    BuildExampleDocument(example);
    WriteLayout(example, source.toStdString());
  }
  auto form = fx.MakeForm({source});
  TDocument &doc = form->Document();
  const size_t n = doc.CurObjects->size();
  ASSERT_GT(n, 3u);
  const QByteArray original = SavedBytes(doc, fx.File("original.lay"));
  const size_t all = SIZE_MAX;

  // clang-format off
  const TStep steps[] = {
    // what            command                    all    sel  saved       undo   redo   sel.   group  ungr.  clip
    {"start",          nullptr,                   true,  0,   stOriginal, false, false, false, false, false, 0},
    {"select all",     &TForm1::Allesmarkieren1,  true,  all, stAny,      false, false, true,  true,  false, 0},
    {"delete",         &TForm1::Loeschen1,        false, 0,   stEmpty,    true,  false, false, false, false, 0},
    {"undo",           &TForm1::Rueckgaengig1,    true,  0,   stOriginal, false, true,  false, false, false, 0},
    {"redo",           &TForm1::Wiederherstellen1, false, 0,  stEmpty,    true,  false, false, false, false, 0},
    {"undo again",     &TForm1::TB_Undo,          true,  0,   stOriginal, false, true,  false, false, false, 0},
    {"select all",     &TForm1::Allesmarkieren1,  true,  all, stAny,      false, true,  true,  true,  false, 0},
    {"copy",           &TForm1::Kopieren1,        true,  all, stAny,      false, true,  true,  true,  false, all},
    {"group",          &TForm1::Gruppieren1,      true,  all, stAny,      true,  false, true,  false, true,  all},
    {"ungroup",        &TForm1::GruppeAufheben1,  true,  all, stAny,      true,  false, true,  true,  false, all},
    {"cut",            &TForm1::Ausschneiden1,    false, 0,   stEmpty,    true,  false, false, false, false, all},
    {"undo the cut",   &TForm1::Rueckgaengig1,    true,  0,   stOriginal, true,   true,  false, false, false, all},
  };
  // clang-format on
  std::optional<QByteArray> empty;
  for (const TStep &s : steps) {
    SCOPED_TRACE(s.what);
    if (s.command) {
      QAction *a = form.get()->*s.command;
      ASSERT_TRUE(a->isEnabled());
      if (a == form->Kopieren1)
        QGuiApplication::clipboard()->clear();
      a->trigger();
      QCoreApplication::processEvents(); // menus and buttons refresh from the event loop
    }
    EXPECT_EQ(doc.CurObjects->size(), s.all ? n : 0u);
    EXPECT_EQ(SelectedCount(doc), s.selected == all ? doc.CurObjects->size() : s.selected);
    EXPECT_EQ(doc.Clipboard.size(), s.clipboard == all ? n : s.clipboard);
    if (s.saved == stOriginal)
      EXPECT_EQ(SavedBytes(doc, fx.File("now.lay")), original);
    if (s.saved == stEmpty) {
      const QByteArray now = SavedBytes(doc, fx.File("now.lay"));
      if (empty)
        EXPECT_EQ(now, *empty);
      empty = now;
    }
    if (s.command == &TForm1::Gruppieren1)
      EXPECT_EQ(OuterGroupCount(doc), 1u); // everything in one new group
    if (s.command == &TForm1::Kopieren1) { // a picture of the selection for other programs
      EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
      EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/emf"));
    }
    EXPECT_EQ(form->Rueckgaengig1->isEnabled(), s.undo);
    EXPECT_EQ(form->TB_Undo->isEnabled(), s.undo);
    EXPECT_EQ(form->Wiederherstellen1->isEnabled(), s.redo);
    EXPECT_EQ(form->TB_Redo->isEnabled(), s.redo);
    for (QAction *a : {form->Loeschen1, form->Kopieren1, form->Ausschneiden1, form->TB_Delete,
                       form->TB_Copy, form->TB_Cut, form->PM_Loeschen})
      EXPECT_EQ(a->isEnabled(), s.selection) << a->objectName().toStdString();
    EXPECT_EQ(form->Gruppieren1->isEnabled(), s.group);
    EXPECT_EQ(form->GruppeAufheben1->isEnabled(), s.ungroup);
    EXPECT_EQ(form->Allesmarkieren1->isEnabled(), !doc.CurObjects->empty());
    // Paste needs a full clipboard, duplicate a selection.
    for (QAction *a : {form->Einfuegen1, form->TB_Paste, form->PM_Einfuegen})
      EXPECT_EQ(a->isEnabled(), !doc.Clipboard.empty()) << a->objectName().toStdString();
    for (QAction *a : {form->Duplizieren1, form->TB_Duplizieren, form->PM_Duplizieren})
      EXPECT_EQ(a->isEnabled(), s.selection) << a->objectName().toStdString();
  }
  EXPECT_TRUE(doc.Modified);
}

TEST(EditCommands, DeleteKeyInTheDrawingAreaRemovedNothing) {
  TAppFixture fx;
  const QString source = fx.File("example.lay");
  {
    TDocument example;
    BuildExampleDocument(example);
    WriteLayout(example, source.toStdString());
  }
  auto form = fx.MakeForm({source});
  TDocument &doc = form->Document();
  const size_t n = doc.CurObjects->size();
  ASSERT_GT(n, 1u);
  // Without a selection the key changes nothing.
  QTest::keyClick(form->ScrollBoxEx1, Qt::Key_Delete);
  EXPECT_EQ(doc.CurObjects->size(), n);
  EXPECT_FALSE(form->Rueckgaengig1->isEnabled());
  (*doc.CurObjects)[0]->Selected = 1;
  form->RefreshUiState();
  QTest::keyClick(form->PaintBox1, Qt::Key_Delete);
  QCoreApplication::processEvents();
  EXPECT_EQ(doc.CurObjects->size(), n - 1);
  EXPECT_TRUE(form->Rueckgaengig1->isEnabled());
  EXPECT_FALSE(form->Loeschen1->isEnabled());
  form->Rueckgaengig1->trigger();
  EXPECT_EQ(doc.CurObjects->size(), n);
}

TEST(EditCommands, ArrowKeysInTheDrawingAreaNudgeTheSelectionOneUndoStepEach) {
  TAppFixture fx;
  const QString source = fx.File("example.lay");
  {
    TDocument example;
    BuildExampleDocument(example);
    WriteLayout(example, source.toStdString());
  }
  auto form = fx.MakeForm({source});
  TDocument &doc = form->Document();
  auto pad = std::find_if(doc.CurObjects->begin(), doc.CurObjects->end(),
                          [](const auto &o) { return o->Typ == okPad; });
  ASSERT_NE(pad, doc.CurObjects->end());
  const size_t index = size_t(pad - doc.CurObjects->begin());
  TObjekt &p = **pad;
  const TPoint at{p.X, p.Y};
  doc.Cur.Grid = 63.6; // the step is the grid rounded to whole units
  QScrollBar *hbar = form->ScrollBoxEx1->horizontalScrollBar();
  QScrollBar *vbar = form->ScrollBoxEx1->verticalScrollBar();
  const int h = hbar->value(), v = vbar->value();
  // Nothing selected: nothing moves and the view does not scroll either.
  QTest::keyClick(form->PaintBox1, Qt::Key_Right);
  EXPECT_EQ((TPoint{p.X, p.Y}), at);
  p.Selected = 1;
  form->RefreshUiState();
  const size_t steps = doc.Current()->UndoStack.size();
  struct TCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TPoint moved; // from the position before the key
  };
  const TCase cases[] = {
      {Qt::Key_Right, Qt::NoModifier, {64, 0}},     {Qt::Key_Left, Qt::NoModifier, {-64, 0}},
      {Qt::Key_Up, Qt::NoModifier, {0, 64}},        {Qt::Key_Down, Qt::NoModifier, {0, -64}},
      {Qt::Key_Right, Qt::ControlModifier, {1, 0}}, {Qt::Key_Up, Qt::ControlModifier, {0, 1}},
  };
  for (const TCase &c : cases) {
    const TPoint before{p.X, p.Y};
    QTest::keyClick(form->PaintBox1, c.key, c.modifiers);
    EXPECT_EQ((TPoint{p.X - before.X, p.Y - before.Y}), c.moved) << int(c.key);
  }
  EXPECT_EQ(hbar->value(), h);
  EXPECT_EQ(vbar->value(), v);
  EXPECT_EQ(doc.Current()->UndoStack.size(), steps + std::size(cases));
  EXPECT_TRUE(doc.Modified);
  // Each key is its own step: undoing the last two takes back only the fine moves (the undo
  // puts back copies of the objects).
  form->Rueckgaengig1->trigger();
  form->Rueckgaengig1->trigger();
  const TObjekt &back = *(*doc.CurObjects)[index];
  EXPECT_EQ((TPoint{back.X, back.Y}), at);
  EXPECT_TRUE(form->Rueckgaengig1->isEnabled());
}
