// The edit mode on the real drawing area: dragging a selection, the selection rectangle, clicks
// that deselect after Select All, undo after a move and the pop-up menus of a right-click.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "view/ViewTransform.h"

namespace {
struct TWindow {
  TAppFixture Fx;
  std::unique_ptr<TForm1> Form;
  TBoardView *View = nullptr;
  QWidget *Canvas = nullptr;
  TWindow() {
    const QString source = Fx.File("example.lay");
    TDocument example;
    BuildExampleDocument(example);
    WriteLayout(example, source.toStdString());
    Form = Fx.MakeForm({source});
    Form->resize(1200, 800);
    Form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    View = Form->BoardView();
    Canvas = Form->PaintBox1;
    QCoreApplication::processEvents();
  }
  TDocument &Doc() { return Form->Document(); }
  TObjekt &Object(size_t i) { return *(*Doc().CurObjects)[i]; }
  // The canvas pixel of a board point.
  QPoint Px(TPoint b) const { return View->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint(); }
  std::vector<size_t> Selected() {
    std::vector<size_t> s;
    for (size_t i = 0; i < Doc().CurObjects->size(); ++i)
      if (Object(i).Selected)
        s.push_back(i);
    return s;
  }
  std::string Saved() { return LayoutBytes(Doc()); }
  // What the window shows at a canvas pixel: the window's own picture, painted as the window
  // paints (only the regions asked for), not a fresh rendering.
  QRgb Shown(QPoint canvasPx) {
    QTest::qWait(30);
    const QPoint at = Canvas->mapTo(Form.get(), canvasPx);
    return Form->screen()->grabWindow(Form->winId(), at.x(), at.y(), 1, 1).toImage().pixel(0, 0) &
           0xffffffu;
  }
};

// The index of the lone SMD pad of the example (at 60 mm, -12 mm, without connections).
size_t LoneSmdPad(TWindow &w) {
  for (size_t i = 0; i < w.Doc().CurObjects->size(); ++i) {
    const TObjekt &o = w.Object(i);
    if (o.Typ == okSmdPad && o.X == 6000 && o.Y == -1200)
      return i;
  }
  ADD_FAILURE() << "no SMD pad at (6000, -1200)";
  return 0;
}
} // namespace

TEST(StandardToolWindow, DraggingASelectedObjectMovesItOnTheGridAndUndoTakesItBack) {
  TWindow w;
  const size_t smd = LoneSmdPad(w);
  const QPoint from = w.Px({6000, -1200});
  const QPoint to = from + QPoint(-60, 45);
  QTest::mouseClick(w.Canvas, Qt::LeftButton, Qt::NoModifier, from);
  EXPECT_EQ(w.Selected(), std::vector<size_t>{smd});
  const std::string before = w.Saved(); // the selection is saved too
  QTest::mousePress(w.Canvas, Qt::LeftButton, Qt::NoModifier, from);
  QCoreApplication::processEvents();
  const int paints = w.View->BoardPaintCount();
  for (int k = 1; k <= 5; ++k)
    QTest::mouseMove(w.Canvas, from + (to - from) * k / 5);
  QTest::qWait(20);
  // While dragging only the overlay is repainted, never the board picture.
  EXPECT_EQ(w.View->BoardPaintCount(), paints);
  QTest::mouseRelease(w.Canvas, Qt::LeftButton, Qt::NoModifier, to);

  const double grid = w.Doc().Cur.Grid;
  const TPoint anchor = w.View->ScreenToBoard(from, true);
  const TPoint pointer = w.View->ScreenToBoard(to, true);
  const TPoint d = SnapToGrid({pointer.X - anchor.X, pointer.Y - anchor.Y}, grid);
  ASSERT_NE(d, (TPoint{0, 0}));
  EXPECT_EQ(w.Object(smd).X, 6000 + d.X);
  EXPECT_EQ(w.Object(smd).Y, -1200 + d.Y);
  EXPECT_EQ(w.Doc().Current()->UndoStack.size(), 1u);
  // The window shows the pad where it is now, in the selection colour of the side that is not
  // active, and no longer where it was.
  const QRgb selected = 0xa000a0u;
  EXPECT_EQ(w.Shown(w.Px({6000 + d.X, -1200 + d.Y})), selected);
  EXPECT_NE(w.Shown(w.Px({6000, -1200})), selected);

  QCoreApplication::processEvents(); // the menus and buttons follow on the event loop
  ASSERT_TRUE(w.Form->TB_Undo->isEnabled());
  w.Form->TB_Undo->trigger();
  EXPECT_TRUE(w.Saved() == before);
}

TEST(StandardToolWindow, AClickInPlaceTakesNoUndoStep) {
  TWindow w;
  const QPoint at = w.Px({6000, -1200});
  QTest::mouseClick(w.Canvas, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseClick(w.Canvas, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(w.Selected(), std::vector<size_t>{LoneSmdPad(w)});
  EXPECT_TRUE(w.Doc().Current()->UndoStack.empty());
  EXPECT_FALSE(w.Doc().Modified);
}

TEST(StandardToolWindow, ARectangleDraggedOnTheEmptyBoardSelectsWhatItTouches) {
  TWindow w;
  // Over the tops of the three SMD pads at y -12 mm (x 50, 55, 60 mm), clear of the track that
  // leaves two of them downward.
  const QPoint from = w.Px({4700, -800}), to = w.Px({6300, -1150});
  QTest::mousePress(w.Canvas, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(w.Canvas, (from + to) / 2);
  QTest::mouseMove(w.Canvas, to);
  QTest::mouseRelease(w.Canvas, Qt::LeftButton, Qt::NoModifier, to);
  size_t smds = 0;
  for (size_t i : w.Selected()) {
    EXPECT_EQ(w.Object(i).Typ, okSmdPad);
    ++smds;
  }
  EXPECT_EQ(smds, 3u);
  EXPECT_TRUE(w.Doc().Current()->UndoStack.empty());
}

TEST(StandardToolWindow, AfterSelectAllAClickOrARightClickOnTheEmptyBoardDeselects) {
  TWindow w;
  const QPoint empty = w.Px({7500, -4800});
  w.Form->Allesmarkieren1->trigger();
  ASSERT_FALSE(w.Selected().empty());
  QTest::mouseClick(w.Canvas, Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_TRUE(w.Selected().empty());
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.Form->Loeschen1->isEnabled());

  w.Form->Allesmarkieren1->trigger();
  QTest::mouseClick(w.Canvas, Qt::RightButton, Qt::NoModifier, empty);
  EXPECT_TRUE(w.Selected().empty());
  EXPECT_TRUE(w.Form->PopupMenu->isVisible());
  w.Form->PopupMenu->close();
}

TEST(StandardToolWindow, ARightClickOnANodeOfASelectedTrackOpensTheNodeMenu) {
  TWindow w;
  size_t track = SIZE_MAX;
  for (size_t i = 0; i < w.Doc().CurObjects->size() && track == SIZE_MAX; ++i)
    if (w.Object(i).Typ == okTrack && w.Object(i).Points.size() == 4 &&
        w.Object(i).Points[1] == TPoint{2000, -1000})
      track = i;
  ASSERT_NE(track, SIZE_MAX);
  const QPoint node = w.Px({2000, -1000});
  QTest::mouseClick(w.Canvas, Qt::LeftButton, Qt::NoModifier, w.Px({1500, -1000}));
  ASSERT_EQ(w.Selected(), std::vector<size_t>{track});
  QTest::mouseMove(w.Canvas, node);
  EXPECT_NE(w.Canvas->cursor().shape(), Qt::ArrowCursor); // the node pointer
  QTest::mouseClick(w.Canvas, Qt::RightButton, Qt::NoModifier, node);
  EXPECT_TRUE(w.Form->NodePopup->isVisible());
  EXPECT_EQ(w.Form->Session().NodeContext, (TNodeRef{int32_t(track), 1}));
  w.Form->NodePopup->close();
}

// Held at the edge while the rectangle is drawn, the pointer goes on scrolling the view without
// moving, and the rectangle follows the board under it.
TEST(StandardToolWindow, ThePointerHeldAtTheEdgeKeepsScrolling) {
  TWindow w;
  w.View->SetZoom(0.5);
  QScrollBar *h = w.Form->ScrollBoxEx1->horizontalScrollBar();
  h->setValue(0);
  QCoreApplication::processEvents();
  const QRect visible = w.Canvas->visibleRegion().boundingRect();
  const QPoint start(visible.left() + 10, visible.top() + 100); // empty board at the left
  const QPoint edge(visible.right() - 2, start.y());
  QTest::mousePress(w.Canvas, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(w.Canvas, edge);
  QTest::qWait(300);
  EXPECT_GE(h->value(), 3 * h->singleStep());
  // The rectangle follows the board under the pointer, beyond the first view (drawn before each
  // step, so it may lag one step behind).
  auto *host = w.Form->findChild<TViewToolHost *>("ToolHost");
  ASSERT_EQ(host->Machine.Rubber().size(), 1u);
  const TPoint corner = host->Machine.Rubber()[0].Points[1];
  EXPECT_GE(corner.X,
            w.View->ScreenToBoard(edge + QPoint(h->value() - h->singleStep(), 0), false).X);
  EXPECT_EQ(corner.Y, w.View->ScreenToBoard(edge, false).Y);
  QTest::mouseRelease(w.Canvas, Qt::LeftButton, Qt::NoModifier, edge + QPoint(h->value(), 0));
  EXPECT_TRUE(host->Machine.Rubber().empty());
}

// The space bar held in the drawing area shows the zoom tool with its button and pointer; let go,
// the edit mode is back.
TEST(StandardToolWindow, TheSpaceBarHeldSwitchesToTheZoomToolForAWhile) {
  TWindow w;
  auto *host = w.Form->findChild<TViewToolHost *>("ToolHost");
  w.Form->activateWindow();
  w.Canvas->setFocus();
  QTest::keyPress(w.Canvas, Qt::Key_Space);
  EXPECT_EQ(host->Machine.Mode(), tmZoom);
  EXPECT_TRUE(w.Form->SB_Zoom->isChecked());
  EXPECT_EQ(w.Canvas->cursor().shape(), Qt::BitmapCursor);
  QTest::keyRelease(w.Canvas, Qt::Key_Space);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_TRUE(w.Form->SB_Standard->isChecked());
  EXPECT_EQ(w.Canvas->cursor().shape(), Qt::ArrowCursor);
}
