// The drawing area inside the real main window: its virtual size, the zoom commands and their
// limits, the mouse wheel, the board overview, the clearance field and what the user sees.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/ColorDlg.h"
#include "app/Unit1.h"
#include "app/VorlageDlg.h"
#include "app/widgets/LaySpinEdit.h"
#include "files/LayoutFile.h"
#include "model/Common.h"

namespace {
// One wheel notch over the drawing area at a viewport position (positive: away from the user).
void WheelAt(TForm1 &f, QPoint viewportPos, int delta) {
  QWidget *vp = f.ScrollBoxEx1->viewport();
  QWheelEvent e(QPointF(viewportPos), QPointF(vp->mapToGlobal(viewportPos)), QPoint(),
                QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(vp, &e);
}

// Board point at the centre of the visible area.
TPoint ViewCentre(const TBoardView &v) {
  return v.V.T.ScreenToBoard(TPoint{v.V.ClientW / 2, v.V.ClientH / 2});
}

// The overview frame's centre in overview widget pixels.
QPoint OverviewFrameCentre(const TBoardView &v) {
  const TOverview o = OverviewGeometry(v.V);
  const int left = (93 - o.BoardW) / 2;
  return QPoint(left + o.FrameLeft + o.FrameW / 2, 2 + o.FrameTop + o.FrameH / 2);
}

std::unique_ptr<TForm1> WideForm(TAppFixture &fx, const QStringList &args = {}) {
  auto form = fx.MakeForm(args);
  form->resize(1000, 760);
  QTest::qWait(20);
  return form;
}
} // namespace

TEST(ViewWindow, DrawingAreaIsTheBoardAtTheZoomPlusOnePixel) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->V.T.Zoom, 0.1);
  EXPECT_EQ(form->PaintBox1->size(), QSize(1601, 1001));
  // Scroll ranges follow the virtual size.
  QScrollArea *s = form->ScrollBoxEx1;
  EXPECT_EQ(s->horizontalScrollBar()->maximum(), 1601 - s->viewport()->width());
  EXPECT_EQ(s->verticalScrollBar()->maximum(), 1001 - s->viewport()->height());
  view->SetZoom(0.5);
  EXPECT_EQ(form->PaintBox1->size(), QSize(8001, 5001));
}

TEST(ViewWindow, ZoomCommandsStayWithinTheLimitsAndGoBack) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  TDocument &doc = form->Document();
  const int32_t outerW = form->ScrollBoxEx1->width(), outerH = form->ScrollBoxEx1->height();

  form->ZoomPlatine1->trigger();
  QApplication::processEvents(); // "previous zoom" is enabled from the event loop
  const double fit = std::min(double(outerW - 10) / 16000, double(outerH - 10) / 10000);
  EXPECT_NEAR(view->V.T.Zoom, fit, 1e-12);
  EXPECT_EQ(doc.Current()->ViewHistory.size(), 1u);
  EXPECT_EQ(form->PaintBox1->width(), int(std::nearbyint(16000 * fit + 1)));
  form->ZoomVorher1->trigger();
  EXPECT_DOUBLE_EQ(view->V.T.Zoom, 0.1);
  EXPECT_TRUE(doc.Current()->ViewHistory.empty());

  // Requests beyond the limits are clamped.
  struct Case {
    double asked, zoom;
  } cases[] = {{5.0, 1.0}, {1.0, 1.0}, {0.001, 0.01}, {0.0, 0.01}, {0.25, 0.25}};
  for (const Case &c : cases) {
    view->SetZoom(c.asked);
    EXPECT_DOUBLE_EQ(view->V.T.Zoom, c.zoom) << c.asked;
    EXPECT_DOUBLE_EQ(doc.Cur.Zoom, c.zoom) << c.asked;
  }
}

TEST(ViewWindow, WheelZoomsInOnThePointerAndOutAboutTheCentre) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  form->ScrollBoxEx1->horizontalScrollBar()->setValue(300);
  form->ScrollBoxEx1->verticalScrollBar()->setValue(200);
  const QPoint pointer(400, 300);
  const TPoint under = view->V.T.ScreenToBoard(TPoint{pointer.x(), pointer.y()});
  EXPECT_EQ(under, (TPoint{7000, -5000}));

  WheelAt(*form, pointer, 120);
  EXPECT_NEAR(view->V.T.Zoom, 0.14, 1e-12);
  // The board point under the pointer is now in the middle of the view.
  const TPoint px = view->V.T.BoardToScreen(under);
  EXPECT_NEAR(px.X, view->V.ClientW / 2, 1);
  EXPECT_NEAR(px.Y, view->V.ClientH / 2, 1);
  EXPECT_EQ(form->ScrollBoxEx1->horizontalScrollBar()->value(), view->V.T.ScrollX);
  EXPECT_TRUE(form->Document().Current()->ViewHistory.empty());

  const TPoint centre = ViewCentre(*view);
  WheelAt(*form, QPoint(10, 10), -120);
  EXPECT_NEAR(view->V.T.Zoom, 0.1, 1e-12);
  const TPoint after = ViewCentre(*view);
  EXPECT_NEAR(after.X, centre.X, 20);
  EXPECT_NEAR(after.Y, centre.Y, 20);

  // Many notches stop at the limits.
  for (int i = 0; i < 20; ++i)
    WheelAt(*form, pointer, 120);
  EXPECT_DOUBLE_EQ(view->V.T.Zoom, 1.0);
  for (int i = 0; i < 30; ++i)
    WheelAt(*form, pointer, -120);
  EXPECT_DOUBLE_EQ(view->V.T.Zoom, 0.01);
}

TEST(ViewWindow, OverviewClickZoomsAboutTheViewCentre) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  ASSERT_TRUE(view->Overview->isVisible());
  view->SetZoom(0.3);
  view->CenterViewOn(8000, 5000);
  const TPoint centre = ViewCentre(*view);
  EXPECT_NEAR(centre.X, 8000, 5);
  EXPECT_NEAR(centre.Y, -5000, 5);

  QTest::mouseClick(view->Overview, Qt::LeftButton, {}, OverviewFrameCentre(*view));
  EXPECT_NEAR(view->V.T.Zoom, 0.42, 1e-12);
  EXPECT_EQ(form->Document().Current()->ViewHistory.size(), 1u);
  TPoint now = ViewCentre(*view);
  EXPECT_NEAR(now.X, centre.X, 5);
  EXPECT_NEAR(now.Y, centre.Y, 5);

  QTest::mouseClick(view->Overview, Qt::RightButton, {}, OverviewFrameCentre(*view));
  EXPECT_NEAR(view->V.T.Zoom, 0.3, 1e-12);
  EXPECT_EQ(form->Document().Current()->ViewHistory.size(), 2u);
  now = ViewCentre(*view);
  EXPECT_NEAR(now.X, centre.X, 5);
  EXPECT_NEAR(now.Y, centre.Y, 5);

  // Dragging the frame pans without zooming.
  const QPoint from = OverviewFrameCentre(*view);
  QTest::mousePress(view->Overview, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(10, 5)),
                   view->Overview->mapToGlobal(QPointF(from - QPoint(10, 5))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->Overview, &move);
  QTest::mouseRelease(view->Overview, Qt::LeftButton, {}, from - QPoint(10, 5));
  EXPECT_NEAR(view->V.T.Zoom, 0.3, 1e-12);
  EXPECT_LT(ViewCentre(*view).X, centre.X - 500);
  EXPECT_EQ(form->Document().Current()->ViewHistory.size(), 2u);
}

TEST(ViewWindow, DrawingAreaShowsTheExampleBoardsCopper) {
  TAppFixture fx;
  const QString path = fx.File("example.lay");
  {
    TDocument doc;
    BuildExampleDocument(doc);
    WriteLayout(doc, path.toStdString());
  }
  auto form = WideForm(fx, {path});
  TBoardView *view = form->BoardView();
  ASSERT_EQ(form->Document().Cur.Width, 8000);
  QApplication::processEvents();
  const QImage seen = form->ScrollBoxEx1->viewport()->grab().toImage();
  auto at = [&](TPoint b) {
    const TPoint p = view->BoardToScreen(b);
    return QColor(seen.pixel(p.X, p.Y));
  };
  const TColorScheme &c = view->Colors();
  struct Probe {
    const char *what;
    TPoint at;
    QColor colour;
  } probes[] = {
      {"track on copper 1", {1000, -3000}, c.Color(csCopper1)},
      {"track on copper 2", {1500, -1000}, c.Color(csCopper2)},
      {"SMD pad on copper 1", {6000, -1150}, c.Color(csCopper1)},
      {"drill hole", {1000, -1000}, QColor(255, 255, 255)},
      {"empty board", {7500, -4500}, c.Color(csBackground)},
  };
  for (const Probe &p : probes)
    EXPECT_EQ(at(p.at), p.colour) << p.what;
}

TEST(ViewWindow, ClearanceFieldRangeAndOneUndoStepPerVisit) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TLaySpinEdit *f = form->SE_FreistanzOffset;
  EXPECT_DOUBLE_EQ(f->Min, 0.0);
  EXPECT_DOUBLE_EQ(f->Max, 5.0);
  EXPECT_DOUBLE_EQ(f->Step, 0.1);
  f->Edit()->setText("7.5");
  EXPECT_DOUBLE_EQ(f->Value(), 5.0);

  TDocument &doc = form->Document();
  TObjektList &list = *doc.CurObjects;
  for (int i = 0; i < 3; ++i) {
    auto t = NewTrack(80, 1);
    t->Points = {TPoint{1000, -1000 - 500 * i}, TPoint{3000, -1000 - 500 * i}};
    t->Clearance = 40;
    t->Selected = i < 2 ? 1 : 0;
    list.push_back(std::move(t));
  }
  const size_t undoBefore = doc.Current()->UndoStack.size();
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(f->Edit(), &in);
  f->Edit()->setText("1.2");
  f->Edit()->setText("1.5");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(f->Edit(), &out);
  EXPECT_EQ(list[0]->Clearance, 150);
  EXPECT_EQ(list[1]->Clearance, 150);
  EXPECT_EQ(list[2]->Clearance, 40); // not selected
  EXPECT_EQ(doc.Current()->UndoStack.size(), undoBefore + 1);

  Undo(doc);
  ASSERT_EQ(doc.CurObjects->size(), 3u);
  for (const auto &o : *doc.CurObjects)
    EXPECT_EQ(o->Clearance, 40);
}

namespace {
// A one-colour bitmap file of the given size and resolution.
QString WriteBitmap(const TAppFixture &fx, const QString &name, QSize size, int dotsPerMetre,
                    QColor colour) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  img.setDotsPerMeterX(dotsPerMetre);
  img.setDotsPerMeterY(dotsPerMetre);
  const QString path = fx.File(name);
  EXPECT_TRUE(img.save(path, "BMP"));
  return path;
}
} // namespace

TEST(ViewWindow, ScannedCopyOfTheActiveSideUnderTheLayoutAndAFailedLoadKeepsTheSidesFile) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  auto *dlg = form->findChild<TVorlageDlg *>();
  ASSERT_NE(dlg, nullptr);
  TDocument &doc = form->Document();
  // Both pictures cover 50.8 x 25.4 mm from the board's top-left corner.
  const QColor red(200, 30, 30), brown(200, 100, 0);
  const QString a = WriteBitmap(fx, "side1.bmp", QSize(1200, 600), 23622, red);  // 600 dpi
  const QString b = WriteBitmap(fx, "side2.bmp", QSize(600, 300), 11811, brown); // 300 dpi
  const QString bad = fx.File("broken.bmp");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM this is no bitmap at all, just some text long enough to have a header");
  }
  ASSERT_TRUE(dlg->LoadFile(2, b));
  ASSERT_TRUE(dlg->LoadFile(1, a)); // the last file that loaded is side 1's
  EXPECT_EQ(doc.Cur.CopyDpi1, 600);
  EXPECT_EQ(doc.Cur.CopyDpi2, 300);
  EXPECT_EQ(doc.Cur.CopyShown1, 1);
  EXPECT_EQ(doc.Cur.CopyShown2, 1);

  EXPECT_FALSE(dlg->LoadFile(2, bad));
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text, "Vorlagen-Datei " + bad + " kann nicht geladen werden.");
  EXPECT_EQ(QString::fromStdString(doc.Cur.CopyFile2), b); // not side 1's file
  EXPECT_EQ(dlg->L_Datei[1]->text(), "side2.bmp");
  EXPECT_EQ(QString::fromStdString(doc.Cur.CopyFile1), a);
  EXPECT_TRUE(dlg->CB_Vorlage[1]->isEnabled());

  auto seenAt = [&](TPoint p) {
    view->RedrawView();
    QApplication::processEvents();
    const QImage seen = form->ScrollBoxEx1->viewport()->grab().toImage();
    const TPoint px = view->BoardToScreen(p);
    return QColor(seen.pixel(px.X, px.Y));
  };
  const QColor background = view->Colors().Color(csBackground);
  // Probes between grid lines: inside both pictures, and right of them.
  const TPoint inside{2150, -1130}, outside{6150, -1130};
  form->SetActiveLayer(3);
  EXPECT_EQ(seenAt(inside), brown);
  EXPECT_EQ(seenAt(outside), background);
  form->SetActiveLayer(1);
  EXPECT_EQ(seenAt(inside), red);
  // An X offset of 100 (10 mm) moves the picture right.
  doc.Cur.CopyOffsetX1 = 100;
  EXPECT_EQ(seenAt(TPoint{5900, -1130}), red);
  EXPECT_EQ(seenAt(TPoint{650, -1130}), background);

  // Closing the dialog opened from the menu marks the document modified.
  doc.Modified = false;
  form->Vorlage1->trigger();
  EXPECT_TRUE(doc.Modified);
}

TEST(ViewWindow, ColourDialogPreviewsAndSavesTheUserScheme) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  const QColor picked(10, 20, 30);
  bool panelsEnabledForStandard = true;
  fx.OnDialog = [&](QDialog &d) {
    auto *c = qobject_cast<TColor_Dlg *>(&d);
    if (!c)
      return int(QDialog::Rejected);
    EXPECT_EQ(c->windowTitle(), "Farben definieren");
    panelsEnabledForStandard = c->Panels[0]->isEnabled();
    c->CB_Farben->setCurrentIndex(1);
    c->ChooseScheme(1);
    c->PickColor = [&](QColor &col) {
      col = picked;
      return true;
    };
    c->ClickPanel(0);                                      // background
    EXPECT_EQ(view->Colors().Color(csBackground), picked); // previewed at once
    return int(QDialog::Accepted);
  };
  form->Farbendefinieren1->trigger();
  EXPECT_FALSE(panelsEnabledForStandard);
  EXPECT_EQ(view->SchemeIndex, 1);
  EXPECT_EQ(view->Colors().Color(csBackground), picked);
  QFile f(fx.File("C_USER1.DAT"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_EQ(bytes.size(), 36);
  EXPECT_EQ(QByteArray(bytes.constData(), 4), QByteArray("\x0a\x14\x1e\x00", 4));

  // Cancel restores the colours and the scheme of before.
  fx.OnDialog = [&](QDialog &d) {
    auto *c = qobject_cast<TColor_Dlg *>(&d);
    if (c)
      c->ChooseScheme(0);
    return int(QDialog::Rejected);
  };
  form->Farbendefinieren1->trigger();
  EXPECT_EQ(view->SchemeIndex, 1);
  EXPECT_EQ(view->Colors().Color(csBackground), picked);
}

TEST(ViewWindow, GroundPlaneOfTheActiveSideFillsTheBoardAndKeepsGaps) {
  TAppFixture fx;
  auto form = WideForm(fx);
  TBoardView *view = form->BoardView();
  TDocument &doc = form->Document();
  const TColorScheme &c = view->Colors();
  auto seenAt = [&](TPoint p) {
    QApplication::processEvents();
    const QImage seen = form->ScrollBoxEx1->viewport()->grab().toImage();
    const TPoint px = view->BoardToScreen(p);
    return QColor(seen.pixel(px.X, px.Y));
  };
  const int32_t mid = 20 * 254 + 127; // half-way between grid lines
  const TPoint probe{mid, -mid};
  ASSERT_EQ(doc.Cur.ActiveLayer, 3);

  // The button marks the document modified, the menu item does not.
  doc.Modified = false;
  form->SB_AutoMasse->trigger();
  EXPECT_EQ(doc.Cur.GroundPlane2, 1);
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(form->SE_FreistanzOffset->isVisible());
  EXPECT_EQ(seenAt(probe), c.Color(csCopper2));
  form->SetActiveLayer(1); // side 1 has no plane: only the active side's plane is shown
  EXPECT_EQ(seenAt(probe), c.Color(csBackground));
  EXPECT_FALSE(form->SE_FreistanzOffset->isVisible());
  doc.Modified = false;
  form->AutoMasse1->trigger();
  EXPECT_EQ(doc.Cur.GroundPlane1, 1);
  EXPECT_FALSE(doc.Modified);
  EXPECT_TRUE(form->SB_AutoMasse->isChecked());

  // A track with clearance 0.4 mm keeps a background band around it in the plane.
  auto t = NewTrack(80, 1);
  t->Points = {TPoint{mid - 2000, -mid}, TPoint{mid + 2000, -mid}};
  t->Clearance = 40;
  doc.CurObjects->push_back(std::move(t));
  view->RedrawView();
  EXPECT_EQ(seenAt(probe), c.Color(csCopper1));
  EXPECT_EQ(seenAt(TPoint{mid, -mid - 60}), c.Color(csBackground)); // in the gap
  EXPECT_EQ(seenAt(TPoint{mid, -mid - 110}), c.Color(csCopper1));   // the plane again
}
