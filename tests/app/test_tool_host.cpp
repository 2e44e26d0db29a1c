// The drawing area as the tool machine's host: mouse events reach the tool of the panel's mode
// as board points, rubber figures appear inverted over the board and vanish without a trace,
// and the pointer at the edge scrolls the view.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"

namespace {
class TRecordingTool : public TTool {
public:
  std::vector<TToolEvent> Events;
  int Cancels = 0;
  TPointerShape Pointer() const override { return psCross; }
  void Cancel(TToolMachine &) override { ++Cancels; }
  void Press(TToolMachine &, const TToolEvent &e) override { Events.push_back(e); }
  void Move(TToolMachine &, const TToolEvent &e) override { Events.push_back(e); }
  void Release(TToolMachine &, const TToolEvent &e) override { Events.push_back(e); }
  bool Key(TToolMachine &, const TToolEvent &e) override {
    Events.push_back(e);
    return e.Key == Qt::Key_Space; // uses the space bar only
  }
};

TViewToolHost *HostOf(TForm1 &form) { return form.findChild<TViewToolHost *>("ToolHost"); }
} // namespace

TEST(ToolHost, TheDrawingAreaFeedsTheToolOfThePanelsMode) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TBoardView *view = form->BoardView();
  TViewToolHost *host = HostOf(*form);
  ASSERT_NE(host, nullptr);
  auto owned = std::make_unique<TRecordingTool>();
  TRecordingTool *tool = owned.get();
  host->Machine.RegisterTool(tmTrack, std::move(owned));
  form->SB_Line->setEnabled(true); // as the track tool will be
  form->SB_Line->trigger();
  ASSERT_EQ(host->Machine.Mode(), tmTrack);
  EXPECT_EQ(form->PaintBox1->cursor().shape(), Qt::CrossCursor);

  QWidget *canvas = form->PaintBox1;
  QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 50));
  QTest::mouseMove(canvas, QPoint(150, 80));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
  QTest::mousePress(canvas, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 10));
  ASSERT_EQ(tool->Events.size(), 4u);
  const TToolEvent &press = tool->Events[0];
  EXPECT_EQ(press.Kind, tePress);
  EXPECT_EQ(press.Board, view->ScreenToBoard(QPoint(100, 50), false));
  EXPECT_EQ(press.Screen, (TPoint{100, 50}));
  EXPECT_EQ(press.Button, tbLeft);
  EXPECT_TRUE(press.Ctrl());
  const TToolEvent &move = tool->Events[1];
  EXPECT_EQ(move.Kind, teMove);
  EXPECT_EQ(move.Board, view->ScreenToBoard(QPoint(150, 80), false));
  EXPECT_TRUE(move.Held(tbLeft));
  EXPECT_EQ(tool->Events[2].Kind, teRelease);
  EXPECT_EQ(tool->Events[3].Button, tbRight);
  EXPECT_TRUE(tool->Events[3].Shift());

  // The edit mode ends the tool's work; the standard tool takes the events again.
  form->SB_Standard->trigger();
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_EQ(tool->Cancels, 1);
  EXPECT_EQ(form->PaintBox1->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_EQ(tool->Events.size(), 4u);
}

TEST(ToolHost, KeysInTheDrawingAreaGoToTheToolFirstAndOnWhenUnused) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TViewToolHost *host = HostOf(*form);
  auto owned = std::make_unique<TRecordingTool>();
  TRecordingTool *tool = owned.get();
  host->Machine.RegisterTool(tmTrack, std::move(owned));
  form->SB_Line->setEnabled(true);
  form->SB_Line->trigger();
  form->activateWindow();
  form->PaintBox1->setFocus();

  // CTRL+SPACE: the tool sees CTRL go down and up around the space bar, and uses the space.
  QTest::keyClick(form->PaintBox1, Qt::Key_Space, Qt::ControlModifier);
  std::vector<TToolEvent> space;
  for (const TToolEvent &e : tool->Events)
    if (e.Key == Qt::Key_Space)
      space.push_back(e);
  ASSERT_EQ(space.size(), 2u);
  EXPECT_EQ(space[0].Kind, teKeyDown);
  EXPECT_TRUE(space[0].Ctrl());
  EXPECT_EQ(space[1].Kind, teKeyUp);

  // F5 is not the tool's: it sees it, and the window still toggles layer 1 with it.
  tool->Events.clear();
  const uint8_t visible = form->Document().Cur.LayerVisible[0];
  QTest::keyClick(form->PaintBox1, Qt::Key_F5);
  ASSERT_FALSE(tool->Events.empty());
  EXPECT_EQ(tool->Events[0].Key, Qt::Key_F5);
  EXPECT_NE(form->Document().Cur.LayerVisible[0], visible);
}

TEST(ToolHost, RubberFiguresShowInvertedOverTheBoardAndLeaveNoTrace) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TBoardView *view = form->BoardView();
  TViewToolHost *host = HostOf(*form);
  QWidget *canvas = form->PaintBox1;
  // What the window shows: the canvas's part of the window's picture, painted as the window
  // paints (only the regions asked for), not a fresh rendering of the whole canvas.
  auto shown = [&] {
    QTest::qWait(30);
    const QPoint at = canvas->mapTo(form.get(), QPoint(0, 0));
    return form->screen()->grabWindow(form->winId(), at.x(), at.y(), 200, 150).toImage();
  };
  const QImage before = shown();

  const TRubberFigures box{
      {rkRect,
       {view->ScreenToBoard(QPoint(20, 20), false), view->ScreenToBoard(QPoint(120, 90), false)},
       0}};
  host->Machine.ShowRubber(box);
  const QImage with = shown();
  const QRgb edge = before.pixel(70, 20), inside = before.pixel(70, 50);
  EXPECT_EQ(with.pixel(70, 20) & 0xffffffu, ~edge & 0xffffffu); // the top edge, inverted
  EXPECT_EQ(with.pixel(70, 50), inside);

  host->Machine.ClearRubber();
  EXPECT_EQ(shown(), before);
}

TEST(ToolHost, ThePointerAtTheEdgeScrollsTowardItWhileTheViewCanMove) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->BoardView()->SetZoom(0.5);
  TViewToolHost *host = HostOf(*form);
  QScrollBar *h = form->ScrollBoxEx1->horizontalScrollBar();
  QScrollBar *v = form->ScrollBoxEx1->verticalScrollBar();
  h->setValue(0);
  v->setValue(0);
  const QRect visible = form->PaintBox1->visibleRegion().boundingRect();
  const TPoint middle{visible.center().x(), visible.center().y()};

  EXPECT_FALSE(host->AutoScroll(middle));
  EXPECT_FALSE(host->AutoScroll(TPoint{visible.left(), middle.Y})); // at the left end already
  EXPECT_TRUE(host->AutoScroll(TPoint{visible.right(), middle.Y}));
  EXPECT_EQ(h->value(), h->singleStep());
  EXPECT_EQ(v->value(), 0);
  // Past the bottom edge, as while dragging out of the window.
  const int vBefore = v->value();
  EXPECT_TRUE(host->AutoScroll(TPoint{middle.X, visible.bottom() + 40}));
  EXPECT_EQ(v->value(), vBefore + v->singleStep());
}
