// The creation tools in the real window: tool buttons, clicks on the drawing area, the tool
// dialogs, the pad-shape menu, the through-plating switch and the arc command, each change one
// undo step.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/CreateDialogs.h"
#include "app/ToolIcons.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "app/widgets/MySpinEdit.h"
#include "model/Common.h"

namespace {
struct TWindow {
  TAppFixture Fx;
  std::unique_ptr<TForm1> Form = Fx.MakeForm();
  TObjektList &List() { return Form->Document().Objects(); }
  QWidget *Canvas() { return Form->PaintBox1; }
  TPoint Snapped(QPoint px) { return Form->BoardView()->ScreenToBoard(px, true); }
  void Click(QPoint px, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseMove(Canvas(), px);
    QTest::mouseClick(Canvas(), b, Qt::NoModifier, px);
  }
  // The colour the window shows at a pixel of the drawing area, after the pending paints.
  QRgb Shown(QPoint px) {
    QTest::qWait(30);
    const QPoint at = Canvas()->mapTo(Form.get(), px);
    return Form->screen()->grabWindow(Form->winId(), at.x(), at.y(), 1, 1).toImage().pixel(0, 0);
  }
  bool Enabled(QAction *a) {
    QCoreApplication::processEvents();
    return a->isEnabled();
  }
};
} // namespace

TEST(CreationWindow, DrawATrackOfThreeCornersPlaceAPadAndUndo) {
  TWindow w;
  for (QAction *a : {w.Form->SB_Line, w.Form->SB_Circle, w.Form->SB_SMDPad, w.Form->SB_Ring,
                     w.Form->SB_Polygon, w.Form->SB_Vieleck, w.Form->SB_LineText})
    EXPECT_TRUE(w.Enabled(a)) << a->objectName().toStdString();
  w.Form->SB_Line->trigger();
  const QPoint a(100, 100), b(300, 100), c(300, 250);
  w.Click(a);
  w.Click(b);
  w.Click(c);
  w.Click(c, Qt::RightButton);
  ASSERT_EQ(w.List().size(), 1u);
  EXPECT_EQ(w.List()[0]->Typ, okTrack);
  EXPECT_EQ(w.List()[0]->Points, (std::vector<TPoint>{w.Snapped(a), w.Snapped(b), w.Snapped(c)}));
  // Still the track tool; the second right-click ends it.
  EXPECT_TRUE(w.Form->SB_Line->isChecked());
  w.Click(c, Qt::RightButton);
  EXPECT_TRUE(w.Form->SB_Standard->isChecked());

  w.Form->SB_Circle->trigger();
  w.Click(QPoint(200, 200));
  ASSERT_EQ(w.List().size(), 2u);
  EXPECT_EQ(w.List()[1]->Typ, okPad);
  EXPECT_EQ((TPoint{w.List()[1]->X, w.List()[1]->Y}), w.Snapped(QPoint(200, 200)));
  EXPECT_TRUE(w.Enabled(w.Form->Rueckgaengig1));
  w.Form->Rueckgaengig1->trigger();
  EXPECT_EQ(w.List().size(), 1u);
  w.Form->Rueckgaengig1->trigger();
  EXPECT_TRUE(w.List().empty());
}

TEST(CreationWindow, PadShapesAndThroughPlatingFromTheMenu) {
  TWindow w;
  const qint64 roundIcon = w.Form->SB_Circle->icon().cacheKey();
  w.Form->PadForm[5]->trigger(); // rectangle across
  EXPECT_EQ(w.Form->Session().Tools.PadShape, 6);
  EXPECT_NE(w.Form->SB_Circle->icon().cacheKey(), roundIcon);
  // F12 in the drawing area: the tool does not use it, the window switches through-plating.
  w.Form->activateWindow();
  w.Canvas()->setFocus();
  QTest::keyClick(w.Canvas(), Qt::Key_F12);
  EXPECT_TRUE(w.Form->Durchkontaktierung1->isChecked());
  EXPECT_TRUE(w.Form->Session().Tools.ThroughPlating);

  w.Form->SB_Circle->trigger();
  w.Click(QPoint(150, 150));
  ASSERT_EQ(w.List().size(), 2u);
  EXPECT_EQ(w.List()[0]->PadForm, 6);
  EXPECT_EQ(w.List()[0]->Partner, w.List()[1].get());
  const size_t steps = w.Form->Document().Current()->UndoStack.size();

  // Switched off with the pair selected: the pad of the active side (K2) stays.
  SelectObjekt(w.Form->Document(), 0, 1);
  w.Form->Durchkontaktierung1->trigger();
  ASSERT_EQ(w.List().size(), 1u);
  EXPECT_EQ(w.List()[0]->Layer, lyCopper2);
  EXPECT_EQ(w.List()[0]->Partner, nullptr);
  EXPECT_EQ(w.Form->Document().Current()->UndoStack.size(), steps + 1);
}

TEST(CreationWindow, PolygonAndTextThroughTheirDialogs) {
  TWindow w;
  // Cancelled: the edit mode's button is pressed again.
  w.Fx.OnDialog = [](QDialog &) { return int(QDialog::Rejected); };
  w.Form->SB_Vieleck->trigger();
  EXPECT_TRUE(w.Form->SB_Standard->isChecked());

  w.Fx.OnDialog = [](QDialog &d) {
    auto *dlg = qobject_cast<TVielEckDlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    EXPECT_EQ(dlg->SE_Ecken->text(), "6"); // the design values
    dlg->SE_Ecken->SetValue(4);
    return int(QDialog::Accepted);
  };
  w.Form->SB_Vieleck->trigger();
  EXPECT_TRUE(w.Form->SB_Vieleck->isChecked());
  w.Click(QPoint(300, 300));
  ASSERT_EQ(w.List().size(), 1u);
  EXPECT_EQ(w.List()[0]->Points.size(), 5u);

  int asked = 0;
  w.Fx.OnDialog = [&asked](QDialog &d) {
    auto *dlg = qobject_cast<TLinienText_Dlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    ++asked;
    EXPECT_TRUE(dlg->CB_Horz->isChecked()); // K2: mirrored
    dlg->E_Text->setText("R");
    dlg->CB_WillsteZahl->setChecked(true);
    dlg->SE_Start->setValue(1);
    return int(QDialog::Accepted);
  };
  w.Form->SB_LineText->trigger();
  EXPECT_TRUE(w.Form->SB_LineText->isChecked());
  w.Click(QPoint(200, 300));
  w.Click(QPoint(400, 300));
  w.Click(QPoint(400, 300), Qt::RightButton);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(w.Form->SB_Standard->isChecked());
  ASSERT_EQ(w.List().size(), 3u);
  EXPECT_EQ(w.List()[1]->Text, "R1");
  EXPECT_EQ(w.List()[2]->Text, "R2");
  EXPECT_EQ(w.Form->Document().Current()->UndoStack.size(), 3u);

  // A click on the polygon button while its mode is current asks again.
  w.Fx.OnDialog = [](QDialog &) { return int(QDialog::Accepted); };
  w.Form->SB_Vieleck->trigger();
  ASSERT_TRUE(w.Form->SB_Vieleck->isChecked());
  int polygonDialogs = 0;
  w.Fx.OnDialog = [&polygonDialogs](QDialog &d) {
    polygonDialogs += qobject_cast<TVielEckDlg *>(&d) != nullptr;
    return int(QDialog::Rejected);
  };
  QTest::mouseClick(w.Form->P_Tools->findChild<QToolButton *>("SB_VieleckButton"), Qt::LeftButton);
  EXPECT_EQ(polygonDialogs, 1);
  EXPECT_TRUE(w.Form->SB_Standard->isChecked());
}

TEST(CreationWindow, TheArcDialogSetsTheSelectedRings) {
  TWindow w;
  EXPECT_FALSE(w.Enabled(w.Form->Kreisbogen1));
  w.Form->SB_Ring->trigger();
  QTest::mousePress(w.Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseMove(w.Canvas(), QPoint(260, 210));
  QTest::mouseRelease(w.Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(260, 210));
  ASSERT_EQ(w.List().size(), 1u);
  EXPECT_EQ(w.List()[0]->Typ, okCircle);
  SelectObjekt(w.Form->Document(), 0, 1);
  ASSERT_TRUE(w.Enabled(w.Form->Kreisbogen1));
  ASSERT_TRUE(w.Enabled(w.Form->PM_Kreisbogen));
  w.Fx.OnDialog = [](QDialog &d) {
    auto *dlg = qobject_cast<TBogenDlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    EXPECT_FALSE(dlg->L_Fuellung->isEnabled());
    dlg->SE_StartWinkel->setValue(90);
    dlg->SE_StopWinkel->setValue(270);
    dlg->CB_Fuellung->setChecked(true);
    EXPECT_TRUE(dlg->L_Fuellung->isEnabled()); // the warning comes with the filling
    return int(QDialog::Accepted);
  };
  w.Form->Kreisbogen1->trigger();
  EXPECT_EQ(w.List()[0]->Angle, 90);
  EXPECT_EQ(w.List()[0]->Dim3, 270);
  EXPECT_EQ(w.List()[0]->Filled, 1);
  EXPECT_EQ(w.Form->Document().Current()->UndoStack.size(), 2u);
}

TEST(CreationWindow, AnObjectAskedForTogetherWithRubberFiguresIsPainted) {
  TWindow w;
  w.Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Form.get()));
  TBoardView *view = w.Form->BoardView();
  auto *host = w.Form->findChild<TViewToolHost *>("ToolHost");
  ASSERT_NE(host, nullptr);
  auto shown = [&](QPoint px) { return w.Shown(px); };
  const QPoint px(200, 150);
  const TPoint centre = view->ScreenToBoard(px, false);
  const QRgb background = shown(px);
  // A placed object and, in the same turn of the event loop, new rubber figures over it (the
  // next text's preview where the last one was placed).
  w.List().push_back(NewSmdPad(centre, 600, 600, lyCopper2));
  view->InvalidateObject(w.List().size() - 1);
  host->Machine.ShowRubber(
      {{rkRect, {{centre.X - 400, centre.Y - 400}, {centre.X + 400, centre.Y + 400}}, 0}});
  EXPECT_NE(shown(px), background);
  EXPECT_EQ(shown(px) & 0xffffffu, view->Colors().LayerColor(lyCopper2).rgb() & 0xffffffu);
}

TEST(CreationWindow, TheGroundPlaneGivesWayAroundANewPad) {
  TWindow w;
  w.Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Form.get()));
  w.Form->BoardView()->SetZoom(0.5);
  auto shown = [&](QPoint px) { return w.Shown(px); };
  // The SMD pad is 0.9 mm wide (22 pixels half), its clearance 0.4 mm (20 pixels).
  const QPoint px = w.Canvas()->visibleRegion().boundingRect().topLeft() + QPoint(300, 250);
  const QPoint gap(px.x() + 32, px.y()), beyond(px.x() + 70, px.y());
  const QRgb bare = shown(gap);
  w.Form->SB_AutoMasse->trigger(); // the ground plane of side 2, the active side
  const QRgb plane = shown(gap);
  ASSERT_NE(plane, bare);
  ASSERT_EQ(shown(beyond), plane);
  w.Form->SB_SMDPad->trigger();
  w.Click(px);
  w.Form->SB_Standard->trigger(); // the preview goes away
  ASSERT_EQ(w.List().size(), 1u);
  // The pad lies on the grid point next to the click: probe around where it is.
  const TObjekt &pad = *w.List()[0];
  const QPoint c = w.Form->BoardView()->CanvasTransform().map(QPointF(pad.X, pad.Y)).toPoint();
  EXPECT_NE(shown(c + QPoint(32, 10)), plane); // off the grid line through the pad
  EXPECT_EQ(shown(c + QPoint(70, 10)), plane);
}

TEST(CreationWindow, EighteenPadShapePictures) {
  // Nine shapes, then the same nine through-plated: all different.
  std::vector<QImage> pictures;
  for (int i = 0; i < 18; ++i) {
    const QIcon icon = PadShapeIcon(i);
    ASSERT_FALSE(icon.isNull()) << i;
    pictures.push_back(icon.pixmap(32, 32).toImage());
    for (int j = 0; j < i; ++j)
      EXPECT_NE(pictures[size_t(i)], pictures[size_t(j)]) << i << " " << j;
  }
  EXPECT_TRUE(PadShapeIcon(18).isNull());
  EXPECT_TRUE(PadShapeIcon(-1).isNull());
}

TEST(CreationWindow, AnAreaIsAnOutlineWhileDrawnAndFilledOnceClosed) {
  TWindow w;
  w.Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Form.get()));
  w.Form->BoardView()->SetZoom(0.5);
  auto shown = [&](QPoint px) { return w.Shown(px); };
  const QPoint o = w.Canvas()->visibleRegion().boundingRect().topLeft();
  // Corners on grid points (127 pixels apart at this zoom), the probe inside the triangle and
  // off every grid line.
  auto corner = [&](int i, int j) {
    const TPoint b = w.Snapped(o + QPoint(200 + 127 * i, 200 + 127 * j));
    return w.Form->BoardView()->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint();
  };
  const QPoint a = corner(0, 0), b = corner(3, 0), c = corner(0, 3);
  const QPoint inside = a + QPoint(60, 50);
  const QRgb bare = shown(inside);
  w.Form->SB_Polygon->trigger(); // the area tool
  w.Click(a);
  w.Click(b);
  w.Click(c);
  w.Form->PaintBox1->update();
  ASSERT_EQ(w.List().size(), 1u);
  EXPECT_EQ(w.List()[0]->Typ, okZone);
  EXPECT_EQ(shown(inside), bare); // not filled yet
  w.Click(c, Qt::RightButton);    // closes it
  w.Form->SB_Standard->trigger();
  EXPECT_NE(shown(inside), bare);
}
