// The zoom and measuring tools in the window, driven with the mouse on the drawing area as a
// user would: the zoom they give and the measuring panel they show.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/MeasurePanel.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "view/ViewTransform.h"

namespace {

TViewToolHost *HostOf(TForm1 &form) { return form.findChild<TViewToolHost *>("ToolHost"); }

QPoint Px(TForm1 &form, TPoint b) {
  return form.BoardView()->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint();
}

// The board point shown in the middle of the visible part of the drawing area.
TPoint ViewCentre(TForm1 &form) {
  QWidget *vp = form.ScrollBoxEx1->viewport();
  const QPoint mid = form.PaintBox1->mapFrom(vp, QPoint(vp->width() / 2, vp->height() / 2));
  return form.BoardView()->ScreenToBoard(mid, false);
}

TEST(ViewToolsWindow, ZoomToolZoomsInOnAClickToAFrameAndOutOnARightClick) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TBoardView &view = *form->BoardView();
  QWidget *canvas = form->PaintBox1;
  ASSERT_TRUE(form->SB_Zoom->isEnabled());
  form->SB_Zoom->trigger();
  ASSERT_EQ(HostOf(*form)->Machine.Mode(), tmZoom);

  const double z0 = view.V.T.Zoom;
  const TPoint p{4000, -3000};
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, Px(*form, p));
  QApplication::processEvents();
  EXPECT_NEAR(view.V.T.Zoom, z0 * 1.4, 1e-9);
  const TPoint c = ViewCentre(*form);
  EXPECT_NEAR(c.X, p.X, 20);
  EXPECT_NEAR(c.Y, p.Y, 20);

  // Once more, then a right click zooms out again and leaves the view's centre where it was.
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, Px(*form, p));
  QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, Px(*form, {1000, -1000}));
  QApplication::processEvents();
  EXPECT_NEAR(view.V.T.Zoom, z0 * 1.4, 1e-9);
  const TPoint c2 = ViewCentre(*form);
  EXPECT_NEAR(c2.X, c.X, 20);
  EXPECT_NEAR(c2.Y, c.Y, 20);

  // A frame of 20 x 10 mm fills the view.
  const QPoint from = Px(*form, {2000, -2000});
  const QPoint to = Px(*form, {4000, -3000});
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(canvas, (from + to) / 2);
  QTest::mouseMove(canvas, to);
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
  QWidget *vp = form->ScrollBoxEx1->viewport();
  const double fit = std::min(vp->width() / 2000.0, vp->height() / 1000.0);
  EXPECT_NEAR(view.V.T.Zoom, fit, 1e-9);
  const TPoint c3 = ViewCentre(*form);
  EXPECT_NEAR(c3.X, 3000, 20);
  EXPECT_NEAR(c3.Y, -2500, 20);
  EXPECT_TRUE(HostOf(*form)->Machine.Rubber().empty());
  EXPECT_FALSE(form->Document().Modified);
}

TEST(ViewToolsWindow, ZoomClickAtTheLimitOrMirroredStillCentresOnThePoint) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TBoardView &view = *form->BoardView();
  QWidget *canvas = form->PaintBox1;
  form->SB_Zoom->trigger();
  const TPoint p{9000, -6000};

  // Mirrored, the clicked board point still comes to the middle of the view.
  view.SetMirrored(true);
  QApplication::processEvents();
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, Px(*form, p));
  TPoint c = ViewCentre(*form);
  EXPECT_NEAR(c.X, p.X, 20);
  EXPECT_NEAR(c.Y, p.Y, 20);
  view.SetMirrored(false);

  // At the largest zoom the zoom stays, the view still centres and the step can be undone.
  view.SetZoom(kMaxZoom);
  QApplication::processEvents();
  const size_t history = form->Document().Current()->ViewHistory.size();
  const TPoint q{3000, -2000};
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, Px(*form, q));
  EXPECT_EQ(view.V.T.Zoom, kMaxZoom);
  c = ViewCentre(*form);
  EXPECT_NEAR(c.X, q.X, 5);
  EXPECT_NEAR(c.Y, q.Y, 5);
  EXPECT_EQ(form->Document().Current()->ViewHistory.size(), history + 1);
}

TEST(ViewToolsWindow, MeasuringShowsThePanelNextToThePointerUntilTheRelease) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QWidget *canvas = form->PaintBox1;
  TBoardView &view = *form->BoardView();
  ASSERT_TRUE(form->SB_Messen->isEnabled());
  form->SB_Messen->trigger();
  TViewToolHost *host = HostOf(*form);
  ASSERT_EQ(host->Machine.Mode(), tmMeasure);
  view.SetZoom(0.2); // 300 units are 60 pixels: whole board units at every pixel of 5 units
  QApplication::processEvents();

  const QPoint from = Px(*form, {1000, -1000});
  const QPoint to = Px(*form, {1300, -1400});
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(canvas, to);
  QApplication::processEvents();
  TMeasurePanel *panel = host->MeasurePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(view.K0_Shape->isVisible());
  EXPECT_GE(panel->width(), 99);
  EXPECT_GE(panel->height(), 61);
  EXPECT_EQ(panel->L_DX->text(), "3 mm");
  EXPECT_EQ(panel->L_DY->text(), "4 mm");
  EXPECT_EQ(panel->L_Abstand->text(), "5 mm");
  EXPECT_EQ(panel->L_Winkel->text(), QString::fromUtf8("53.1°"));
  const QPoint at = canvas->mapTo(form->ScrollBoxEx1->viewport(), to);
  EXPECT_EQ(panel->pos(), at + QPoint(20, 20));

  // Near the right and bottom edges the panel goes to the other side of the pointer.
  panel->Follow(QPoint(panel->parentWidget()->width() - 50, panel->parentWidget()->height() - 30));
  EXPECT_EQ(panel->pos(), QPoint(panel->parentWidget()->width() - 50 - panel->width(),
                                 panel->parentWidget()->height() - 30 - panel->height()));

  // A long way: every value is shown whole, the panel grows where the font needs it.
  const QPoint longWay = Px(*form, {1000 + 2509, -1000 - 2509});
  QTest::mouseMove(canvas, longWay);
  QApplication::processEvents();
  EXPECT_TRUE(panel->L_Abstand->text().startsWith("35.")) << panel->L_Abstand->text().toStdString();
  for (QLabel *l : {panel->L_DX, panel->L_DY, panel->L_Abstand, panel->L_Winkel})
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();

  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(view.K0_Shape->isVisible());
  EXPECT_TRUE(host->Machine.Rubber().empty());

  // With inches the values are in hundredths of an inch.
  view.SetInchUnit(true);
  const QPoint far = Px(*form, {1000 + 2540, -1000});
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(canvas, far);
  EXPECT_EQ(panel->L_DX->text(), "1 \"");
  EXPECT_EQ(panel->L_Winkel->text(), QString::fromUtf8("0°"));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, far);
  QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, from);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_FALSE(form->Document().Modified);
}

// Drags the origin marker to the board point `to`.
void DragMarker(TForm1 &form, TPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget *marker = form.BoardView()->K0_Shape;
  QWidget *vp = form.ScrollBoxEx1->viewport();
  const QPoint target = form.PaintBox1->mapTo(vp, Px(form, to)) - marker->pos();
  QTest::mousePress(marker, Qt::LeftButton, mods, QPoint(6, 6));
  // QTest's moves carry no modifiers: the move as the platform sends it with CTRL held.
  QMouseEvent move(QEvent::MouseMove, QPointF(target), QPointF(marker->mapToGlobal(target)),
                   Qt::NoButton, Qt::LeftButton, mods);
  QApplication::sendEvent(marker, &move);
  // The marker moved under the pointer: the release is where the pointer now is on it.
  const QPoint now = form.PaintBox1->mapTo(vp, Px(form, to)) - marker->pos();
  QTest::mouseRelease(marker, Qt::LeftButton, mods, now);
  QApplication::processEvents();
}

TEST(ViewToolsWindow, OriginMarkerDragsInTheEditModeOnTheGridUnlessCtrlIsHeld) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TBoardView &view = *form->BoardView();
  TDocument &doc = form->Document();
  view.SetZoom(0.2);
  QApplication::processEvents();
  ASSERT_EQ(doc.Cur.Grid, 254.0);
  ASSERT_TRUE(view.K0_Shape->isVisible());

  DragMarker(*form, {5100, -2600});
  EXPECT_EQ(doc.Cur.Origin, (TPoint{5080, -2540}));
  const TPoint centre = view.BoardToScreen(doc.Cur.Origin);
  EXPECT_EQ(view.K0_Shape->geometry().center(), QPoint(centre.X, centre.Y));

  DragMarker(*form, {3010, -1010}, Qt::ControlModifier);
  EXPECT_NEAR(doc.Cur.Origin.X, 3010, 5);
  EXPECT_NEAR(doc.Cur.Origin.Y, -1010, 5);

  // In another mode the marker stays where it is.
  const TPoint before = doc.Cur.Origin;
  form->SB_Zoom->trigger();
  DragMarker(*form, {8000, -4000});
  EXPECT_EQ(doc.Cur.Origin, before);
}

} // namespace

TEST(ViewToolsWindow, TheMeasuringPanelSpeaksTheInterfaceLanguage) {
  const struct {
    int Language;
    QStringList Captions;
  } cases[] = {{0, {"dX:", "dY:", "Abstand:", "Winkel:"}},
               {1, {"dX:", "dY:", "Distance:", "Angle:"}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Language);
    TAppFixture fx;
    fx.SetLanguage(c.Language);
    auto form = fx.MakeForm();
    form->SB_Messen->trigger();
    const QPoint from = Px(*form, {1000, -1000}), to = Px(*form, {1300, -1400});
    QTest::mousePress(form->PaintBox1, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(form->PaintBox1, to);
    TMeasurePanel *panel = HostOf(*form)->MeasurePanel();
    ASSERT_NE(panel, nullptr);
    QStringList captions;
    for (QLabel *l : panel->findChildren<QLabel *>())
      if (l->objectName().isEmpty())
        captions << l->text();
    EXPECT_EQ(captions, c.Captions);
    // Every caption is shown whole beside its value.
    for (QLabel *l : panel->findChildren<QLabel *>())
      EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    QTest::mouseRelease(form->PaintBox1, Qt::LeftButton, Qt::NoModifier, to);
  }
}
