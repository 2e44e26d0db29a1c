// The edit commands of the Functions menu, the tool bar, the align drop-down, the object menu and
// the node menu in the window: every entry runs its command on the example board as exactly one
// undo step, undone to the identical file; the entries are enabled as the selection, the
// clipboard and the recorded node allow; paste and duplicate place the clipboard with a click.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "editing/GroupCommands.h"
#include "editing/LayerCommands.h"
#include "editing/NodeCommands.h"
#include "editing/TransformCommands.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {

std::unique_ptr<TForm1> ExampleForm(TAppFixture &fx) {
  const QString source = fx.File("example.lay");
  TDocument example;
  BuildExampleDocument(example);
  WriteLayout(example, source.toStdString());
  return fx.MakeForm({source});
}

// Index of the example's first track with four nodes.
int32_t FourNodeTrack(const TDocument &doc) {
  for (size_t i = 0; i < doc.CurObjects->size(); ++i)
    if ((*doc.CurObjects)[i]->Typ == okTrack && (*doc.CurObjects)[i]->Points.size() == 4)
      return int32_t(i);
  return -1;
}

size_t Steps(const TDocument &doc) { return doc.Current()->UndoStack.size(); }

using TActions = std::function<std::vector<QAction *>(TForm1 &)>;
using TCommandFn = std::function<TEditResult(TDocument &)>;

enum TSelect { slAll, slTrack, slNone };

struct TCommandCase {
  const char *what;
  TActions entries;
  TSelect select;
  // What the entries must do, run on a copy of the board.
  std::function<TEditResult(TDocument &, TForm1 &)> expected;
  std::function<void(TDocument &)> setup = nullptr; // before the command, not part of its step
};

} // namespace

TEST(FunctionCommands, EveryEntryRunsItsCommandAsExactlyOneUndoStep) {
  TAppFixture fx;
  auto form = ExampleForm(fx);
  TDocument &doc = form->Document();
  const int32_t track = FourNodeTrack(doc);
  ASSERT_GE(track, 0);
  auto same = [](TCommandFn f) { return [f](TDocument &d, TForm1 &) { return f(d); }; };
  auto layer = [](int l) {
    return [l](TDocument &d, TForm1 &) { return SetSelectionToLayer(d, l); };
  };
  auto align = [](TAlignEdge e) {
    return [e](TDocument &d, TForm1 &) { return AlignSelection(d, e); };
  };
  auto node = [track](TEditResult (*f)(TDocument &, TNodeRef)) {
    return [f, track](TDocument &d, TForm1 &) { return f(d, TNodeRef{track, 1}); };
  };
  std::vector<TCommandCase> cases = {
      {"rotate",
       [](TForm1 &f) {
         return std::vector{f.Rotieren1, f.TB_Rotieren, f.PM_Rotieren};
       },
       slAll, same(RotateSelection)},
      {"mirror h",
       [](TForm1 &f) {
         return std::vector{f.HSpiegeln1, f.TB_HSpiegeln, f.PM_HSpiegeln};
       },
       slAll, same(MirrorSelectionH)},
      {"mirror v",
       [](TForm1 &f) {
         return std::vector{f.VSpiegeln1, f.TB_VSpiegeln, f.PM_VSpiegeln};
       },
       slAll, same(MirrorSelectionV)},
      {"snap to grid",
       [](TForm1 &f) {
         return std::vector{f.AmRasterAusrichten1, f.TB_AmRasterAusrichten};
       },
       slAll, same(SnapSelectionToGrid)},
      {"other side",
       [](TForm1 &f) {
         return std::vector{f.AndereSeite1, f.PM_AndereSeite};
       },
       slAll, same(ChangeSideOfSelection)},
  };
  for (int l = 1; l <= 4; ++l)
    cases.push_back(
        {"set to layer",
         [l](TForm1 &f) {
           return std::vector{f.SetzeLayer[size_t(l - 1)], f.PM_SetzeLayer[size_t(l - 1)]};
         },
         slAll, layer(l)});
  for (int e = aeTop; e <= aeCentreV; ++e)
    cases.push_back({"align", [e](TForm1 &f) { return std::vector{f.Ausrichten[size_t(e - 1)]}; },
                     slAll, align(TAlignEdge(e))});
  const std::vector<TCommandCase> more = {
      {"group",
       [](TForm1 &f) {
         return std::vector{f.Gruppieren1, f.TB_Gruppieren, f.PM_Gruppieren};
       },
       slAll, same(GroupSelection)},
      {"ungroup",
       [](TForm1 &f) {
         return std::vector{f.GruppeAufheben1, f.TB_GruppeAufloesen, f.PM_GruppeAufheben};
       },
       slAll, same(UngroupSelection),
       [](TDocument &d) {
         SelectAll(d);
         BuildGroup(d);
       }},
      {"remove node", [](TForm1 &f) { return std::vector{f.KnotenEntfernen1}; }, slTrack,
       node(RemoveNode)},
      {"new node", [](TForm1 &f) { return std::vector{f.NeuerKnoten1}; }, slTrack,
       node(InsertNode)},
      {"snap node", [](TForm1 &f) { return std::vector{f.KnotenAmRaster1}; }, slTrack,
       node(SnapNodeToGrid)},
      {"split track", [](TForm1 &f) { return std::vector{f.LeiterbahnAuftrennen1}; }, slTrack,
       [track](TDocument &d, TForm1 &f) {
         return SplitTrack(d, TNodeRef{track, 1}, f.CurrentClearance);
       }},
      // Last: the pad above the board stays on it for the cases after.
      {"delete outside", [](TForm1 &f) { return std::vector{f.LoescheAusserhalb1}; }, slNone,
       same(DeleteOutsideBoard),
       [](TDocument &d) {
         auto pad = NewPad({3000, 1500}, 90, 40, 1, 1);
         pad->Clearance = kDefaultClearance;
         d.CurObjects->push_back(std::move(pad));
       }},
  };
  cases.insert(cases.end(), more.begin(), more.end());

  for (const TCommandCase &c : cases) {
    if (c.setup)
      c.setup(doc);
    for (QAction *a : c.entries(*form)) {
      SCOPED_TRACE(std::string(c.what) + ": " + a->objectName().toStdString());
      auto select = [&](TDocument &d) {
        DeselectAll(d);
        if (c.select == slAll)
          SelectAll(d);
        if (c.select == slTrack)
          SelectObjekt(d, size_t(track), 1);
      };
      select(doc);
      form->Session().NodeContext = c.select == slTrack ? TNodeRef{track, 1} : TNodeRef{};
      emit form->NodePopup->aboutToShow(); // as the right-click on the node opens it
      QCoreApplication::processEvents();
      // The board as it is now, and what the command must make of it.
      const std::string before = LayoutBytes(doc);
      TDocument expected;
      ReadLayoutBytes(expected, before, "expected.lay");
      ASSERT_TRUE(LayoutBytes(expected) == before);
      select(expected);
      c.expected(expected, *form);
      const size_t steps = Steps(doc);

      ASSERT_TRUE(a->isEnabled());
      a->trigger();
      QCoreApplication::processEvents();
      const std::string after = LayoutBytes(doc);
      EXPECT_TRUE(after != before);
      EXPECT_TRUE(after == LayoutBytes(expected));
      EXPECT_EQ(Steps(doc), steps + 1);
      ASSERT_TRUE(form->Rueckgaengig1->isEnabled());
      form->Rueckgaengig1->trigger();
      EXPECT_TRUE(LayoutBytes(doc) == before);
      EXPECT_EQ(Steps(doc), steps);
    }
  }

  // The align button opens its drop-down with a click.
  auto *alignButton =
      qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(form->TB_Ausrichten));
  ASSERT_NE(alignButton, nullptr);
  EXPECT_EQ(alignButton->popupMode(), QToolButton::InstantPopup);
  ASSERT_NE(form->TB_Ausrichten->menu(), nullptr);
  EXPECT_EQ(form->TB_Ausrichten->menu()->actions().size(), 6);
}

TEST(FunctionCommands, EntriesAreEnabledAsTheSelectionAndTheClipboardAllow) {
  TAppFixture fx;
  auto form = ExampleForm(fx);
  TDocument &doc = form->Document();
  TForm1 &f = *form;
  const int32_t track = FourNodeTrack(doc);
  ASSERT_GE(track, 0);
  const std::vector<QAction *> selection = {
      f.Rotieren1,           f.TB_Rotieren,           f.PM_Rotieren,
      f.HSpiegeln1,          f.TB_HSpiegeln,          f.PM_HSpiegeln,
      f.VSpiegeln1,          f.TB_VSpiegeln,          f.PM_VSpiegeln,
      f.AmRasterAusrichten1, f.TB_AmRasterAusrichten, f.AndereSeite1,
      f.PM_AndereSeite,      f.Duplizieren1,          f.TB_Duplizieren,
      f.PM_Duplizieren,      f.SetzeLayer[0],         f.SetzeLayer[3],
      f.PM_SetzeLayer[1],    f.PM_SetzeLayer[2]};
  const std::vector<QAction *> grouping = {f.Gruppieren1,   f.TB_Gruppieren, f.PM_Gruppieren,
                                           f.TB_Ausrichten, f.Ausrichten[0], f.Ausrichten[5]};
  const std::vector<QAction *> ungrouping = {f.GruppeAufheben1, f.TB_GruppeAufloesen,
                                             f.PM_GruppeAufheben};
  const std::vector<QAction *> pasting = {f.Einfuegen1, f.TB_Paste, f.PM_Einfuegen};
  const std::vector<QAction *> nodes = {f.KnotenEntfernen1, f.NeuerKnoten1, f.KnotenAmRaster1,
                                        f.LeiterbahnAuftrennen1};
  const size_t t2 = size_t(track) + 1; // the second track
  struct TCase {
    const char *what;
    std::function<void()> setup;
    bool select, group, ungroup, paste;
  } cases[] = {
      {"nothing selected, clipboard empty", [] {}, false, false, false, false},
      {"one track", [&] { SelectObjekt(doc, size_t(track), 1); }, true, false, false, false},
      {"two tracks",
       [&] {
         SelectObjekt(doc, size_t(track), 1);
         SelectObjekt(doc, t2, 1);
       },
       true, true, false, false},
      {"the two tracks as a group",
       [&] {
         SelectObjekt(doc, size_t(track), 1);
         SelectObjekt(doc, t2, 1);
         BuildGroup(doc);
       },
       true, false, true, false},
      {"a group and one more object", [&] { SelectObjekt(doc, 0, 1); }, true, true, true, false},
      {"nothing selected, clipboard full",
       [&] {
         CopyToClipboard(doc);
         DeselectAll(doc);
       },
       false, false, false, true},
  };
  ASSERT_TRUE(doc.Clipboard.empty());
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    c.setup();
    doc.NotifyUi();
    QCoreApplication::processEvents();
    for (QAction *a : selection)
      EXPECT_EQ(a->isEnabled(), c.select) << a->objectName().toStdString();
    EXPECT_EQ(f.SetzeAufLayer1->isEnabled(), c.select);
    EXPECT_EQ(f.PM_SetzeAufLayer->isEnabled(), c.select);
    for (QAction *a : grouping)
      EXPECT_EQ(a->isEnabled(), c.group) << a->objectName().toStdString();
    for (QAction *a : ungrouping)
      EXPECT_EQ(a->isEnabled(), c.ungroup) << a->objectName().toStdString();
    for (QAction *a : pasting)
      EXPECT_EQ(a->isEnabled(), c.paste) << a->objectName().toStdString();
    EXPECT_TRUE(f.LoescheAusserhalb1->isEnabled()); // a board is enough
    // No node recorded: the node menu's commands have nothing to act on.
    for (QAction *a : nodes)
      EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  }
}

TEST(FunctionCommands, PasteAndDuplicatePlaceTheClipboardWhereTheClickIs) {
  TAppFixture fx;
  auto form = ExampleForm(fx);
  TDocument &doc = form->Document();
  TViewToolHost *host = form->findChild<TViewToolHost *>("ToolHost");
  ASSERT_NE(host, nullptr);
  QWidget *canvas = form->PaintBox1;
  TBoardView *view = form->BoardView();
  const int32_t track = FourNodeTrack(doc);
  ASSERT_GE(track, 0);
  const size_t n = doc.CurObjects->size();
  SelectObjekt(doc, size_t(track), 1);
  doc.NotifyUi();
  QCoreApplication::processEvents();
  form->Kopieren1->trigger();
  QCoreApplication::processEvents();
  const std::string before = LayoutBytes(doc);
  const TPoint first = (*doc.CurObjects)[size_t(track)]->Points[0];

  // A tool button that is down while the paste mode starts gives way to the edit mode's.
  form->SB_Messen->setChecked(true);
  ASSERT_TRUE(form->Einfuegen1->isEnabled());
  form->Einfuegen1->trigger();
  EXPECT_EQ(host->Machine.Mode(), tmPaste);
  const QPoint at = view->CanvasTransform().map(QPointF(5000, -3000)).toPoint();
  const size_t steps = Steps(doc);
  QTest::mouseMove(canvas, at);
  EXPECT_FALSE(host->Machine.Rubber().empty());
  EXPECT_EQ(Steps(doc), steps); // nothing placed yet
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
  // The window shows the pasted copy: what it shows equals a repaint of the whole board.
  auto shown = [&] {
    QTest::qWait(30);
    const QPoint origin = canvas->mapTo(form.get(), QPoint(0, 0));
    const QRect part = canvas->visibleRegion().boundingRect();
    return form->screen()
        ->grabWindow(form->winId(), origin.x() + part.x(), origin.y() + part.y(), part.width(),
                     part.height())
        .toImage();
  };
  const QImage afterPaste = shown();
  view->RedrawView();
  EXPECT_TRUE(shown() == afterPaste);
  ASSERT_EQ(doc.CurObjects->size(), n + 1);
  EXPECT_EQ(Steps(doc), steps + 1);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_TRUE(form->SB_Standard->isChecked());
  EXPECT_TRUE(host->Machine.Rubber().empty());
  // The copy's offset is a multiple of the grid; its centre lies where the click was.
  const TObjekt &copy = *doc.CurObjects->back();
  const TPoint click = view->ScreenToBoard(at, false);
  const TRect box = OutlineBox(copy);
  const double grid = doc.Cur.Grid;
  for (auto [from, to, centre, target] :
       {std::tuple{first.X, copy.Points[0].X, (box.Left + box.Right) / 2, click.X},
        std::tuple{first.Y, copy.Points[0].Y, (box.Top + box.Bottom) / 2, click.Y}}) {
    const double gridSteps = (to - from) / grid;
    EXPECT_NEAR(gridSteps, std::round(gridSteps), 0.01);
    EXPECT_NE(to, from);
    EXPECT_LE(std::abs(centre - target), grid);
  }
  form->Rueckgaengig1->trigger();
  EXPECT_TRUE(LayoutBytes(doc) == before);

  // Duplicate copies the selection first; the right click leaves without placing it.
  SelectObjekt(doc, 0, 1);
  doc.NotifyUi();
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->Duplizieren1->isEnabled());
  form->Duplizieren1->trigger();
  EXPECT_EQ(doc.Clipboard.size(), 2u); // the pad with its through-plated twin
  EXPECT_EQ(host->Machine.Mode(), tmPaste);
  QTest::mouseMove(canvas, at + QPoint(10, 10));
  QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at + QPoint(10, 10));
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_TRUE(host->Machine.Rubber().empty());
  // ESC in the drawing area leaves the paste mode too.
  form->Einfuegen1->trigger();
  QTest::mouseMove(canvas, at);
  ASSERT_EQ(host->Machine.Mode(), tmPaste);
  QTest::keyClick(canvas, Qt::Key_Escape);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_TRUE(host->Machine.Rubber().empty());
  EXPECT_EQ(doc.CurObjects->size(), n);
  EXPECT_EQ(Steps(doc), steps);
}
