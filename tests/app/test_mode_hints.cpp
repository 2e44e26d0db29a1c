// The status hint of the drawing area on the real window, in both languages: the edit mode's
// hint from the start, the hint of each mode when its tool button is chosen (tooltips on or off),
// and the edit mode's hint over a node and while the selection rectangle is drawn.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "editing/ToolMode.h"
#include "files/LayoutFile.h"
#include "model/Common.h"

namespace {
struct THintCase {
  TToolMode Mode;
  const char *De;
  const char *En;
};

const THintCase kStandard{
    tmStandard,
    "Standard: Objekte markieren, verschieben, löschen, kopieren, einfügen.\r<Leertaste> = Zoomen",
    "Edit: Select, move, delete, copy or paste objects.\r<SPACE>=Zoom"};

QAction *ModeButton(TForm1 &form, TToolMode mode) {
  for (QAction *a : form.ModeGroup->actions())
    if (a->data().toInt() == int(mode))
      return a;
  return nullptr;
}
} // namespace

TEST(ModeHints, TheStatusBarShowsTheHintOfTheModeFromTheStartAndForEveryChosenMode) {
  const THintCase cases[] = {
      {tmZoom, "Zoom: Links = Zoom +, Rechts = Zoom -, ziehen = Bereich wählen",
       "Zoom: Left=Zoom + / Right=Zoom - / Select range"},
      {tmMeasure, "Mess-Modus: Startpunkt anklicken und mit gedrückter Maustaste Ziel anfahren",
       "Distance: Click to starting point, then move the mouse with pushed mousebutton"},
      {tmTest, "Testen: Testpunkt anklicken um verbundene Layoutelemente zu sehen",
       "Test: Click to find connected areas"},
      {tmConnect, "Luftlinie: Erstes Lötauge mit linker Maustaste anklicken",
       "Connection: Select first pad"},
      {tmAutoroute, "Autoroute: Luftlinie oder Autoroute anklicken",
       "Autoroute: Click on a connection to autoroute.\rClick on an existing autoroute to "
       "resolve it"},
      {tmTrack, "Leiterbahn: Startpunkt wählen mit linker Maustaste",
       "Track: Click to start point"},
      {tmArea, "Fläche: Startpunkt wählen", "Area: Click to start point"},
      {tmPad, "Lötauge: Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
       "Pad: Click to add a pad, abort with right mouse button"},
      {tmSMDPad, "SMD-Pad: Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
       "SMD-Pad: Click to add a SMD-pad, abort with right mouse button"},
      {tmRing, "Kreisring: Mittelpunkt anklicken und Grösse aufziehen",
       "Circle: Click center and draw radius"},
      kStandard,
  };
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    TAppFixture fx;
    fx.SetLanguage(language);
    const QString source = fx.File("example.lay");
    {
      TDocument example;
      BuildExampleDocument(example);
      WriteLayout(example, source.toStdString());
    }
    auto form = fx.MakeForm({source});
    TViewToolHost *host = form->findChild<TViewToolHost *>("ToolHost");
    ASSERT_NE(host, nullptr);
    auto expected = [language](const THintCase &c) {
      return QString::fromUtf8(language == 1 ? c.En : c.De);
    };
    EXPECT_EQ(form->L_Hilfetext->text(), expected(kStandard));
    for (const THintCase &c : cases) {
      SCOPED_TRACE(int(c.Mode));
      QAction *button = ModeButton(*form, c.Mode);
      ASSERT_NE(button, nullptr);
      form->L_Hilfetext->clear();
      // A mode whose button is not enabled yet is entered as the space bar enters the zoom.
      if (button->isEnabled())
        button->trigger();
      else
        host->Machine.SetMode(c.Mode);
      EXPECT_EQ(form->L_Hilfetext->text(), expected(c));
    }
    // "Show hints" off takes the tooltips away, not the status hints.
    form->Hinweistexte1->trigger();
    ASSERT_FALSE(form->Hinweistexte1->isChecked());
    const THintCase &track = cases[5];
    ASSERT_EQ(track.Mode, tmTrack);
    form->L_Hilfetext->clear();
    ModeButton(*form, tmTrack)->trigger();
    EXPECT_EQ(form->L_Hilfetext->text(), expected(track));
  }
}

TEST(ModeHints, TheEditModeHintFollowsTheNodeUnderThePointerAndTheSelectionRectangle) {
  TAppFixture fx;
  const QString source = fx.File("example.lay");
  {
    TDocument example;
    BuildExampleDocument(example);
    WriteLayout(example, source.toStdString());
  }
  auto form = fx.MakeForm({source});
  form->resize(1200, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QCoreApplication::processEvents();
  QWidget *canvas = form->PaintBox1;
  auto px = [&form](TPoint b) {
    return form->BoardView()->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint();
  };
  const QString idle = QString::fromUtf8(kStandard.De);
  const QString node = QString::fromUtf8("Knotenpunkte anklicken und verschieben.\rLöschen und "
                                         "Einfügen von Knotenpunkten mit rechter Maustaste");
  // The track through (20 mm, -10 mm), selected; its node there shows the node hint.
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, px({1500, -1000}));
  QTest::mouseMove(canvas, px({2000, -1000}));
  EXPECT_EQ(form->L_Hilfetext->text(), node);
  QTest::mouseMove(canvas, px({4700, -800}));
  EXPECT_EQ(form->L_Hilfetext->text(), idle);
  // A rectangle from the empty board over the tops of the SMD pads at y -12 mm.
  const QPoint from = px({4700, -800}), to = px({6300, -1150});
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(canvas, (from + to) / 2);
  EXPECT_EQ(form->L_Hilfetext->text(), "Standard: Markierungsrechteck wählen");
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(form->L_Hilfetext->text(), idle);
}

// Leaving a control with a hint of its own empties the status label; the next pointer move over
// the drawing area must bring the mode's hint back in every mode, the view tools included. The
// zoom tool's hint also tells while its frame is drawn.
TEST(ModeHints, APointerMoveOverTheDrawingAreaBringsTheViewToolsHintsBack) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->resize(1200, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QWidget *canvas = form->PaintBox1;
  QPoint a(150, 150);
  const QPoint b(300, 250);
  for (const THintCase &c :
       {THintCase{tmZoom, "Zoom: Links = Zoom +, Rechts = Zoom -, ziehen = Bereich wählen", ""},
        THintCase{tmMeasure,
                  "Mess-Modus: Startpunkt anklicken und mit gedrückter Maustaste Ziel anfahren",
                  ""},
        THintCase{tmTrack, "Leiterbahn: Startpunkt wählen mit linker Maustaste", ""}}) {
    SCOPED_TRACE(int(c.Mode));
    ModeButton(*form, c.Mode)->trigger();
    form->L_Hilfetext->clear(); // as the tool button's hint does when the pointer leaves it
    a += QPoint(10, 10);        // a move that goes somewhere
    QTest::mouseMove(canvas, a);
    EXPECT_EQ(form->L_Hilfetext->text(), QString::fromUtf8(c.De));
  }
  ModeButton(*form, tmZoom)->trigger();
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, a);
  QTest::mouseMove(canvas, b);
  EXPECT_EQ(form->L_Hilfetext->text(), "Zoom: Darzustellenden Bereich wählen");
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, b);
  EXPECT_EQ(form->L_Hilfetext->text(),
            QString::fromUtf8("Zoom: Links = Zoom +, Rechts = Zoom -, ziehen = Bereich wählen"));
}
