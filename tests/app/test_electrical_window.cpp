// The connect, test and autoroute modes and "Luftlinien entfernen" in the window, driven with
// the mouse on the drawing area as a user would.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QUrl>

#include "AppTestSupport.h"
#include "app/AutoRouter.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "app/widgets/LaySpinEdit.h"
#include "model/Common.h"
#include "routing/Connections.h"

namespace {

TViewToolHost *HostOf(TForm1 &form) { return form.findChild<TViewToolHost *>("ToolHost"); }

// The drawing area's pixel of a board point.
QPoint Px(TForm1 &form, TPoint b) {
  return form.BoardView()->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint();
}

TObjekt *Add(TDocument &doc, std::unique_ptr<TObjekt> o) {
  o->Clearance = kDefaultClearance;
  doc.CurObjects->push_back(std::move(o));
  return doc.CurObjects->back().get();
}

TObjekt *AddTrack(TDocument &doc, uint8_t layer, std::initializer_list<TPoint> points) {
  TObjekt *t = Add(doc, NewTrack(40, layer));
  for (TPoint p : points)
    AddPoint(*t, p);
  return t;
}

void Connect(TObjekt *a, TObjekt *b) {
  a->Connections.push_back(b);
  b->Connections.push_back(a);
}

// The board's objects are shown and the menus follow them.
void Shown(TForm1 &form) {
  form.Document().NotifyView();
  form.Document().NotifyUi();
  QApplication::processEvents();
}

size_t Steps(TDocument &doc) { return doc.Current()->UndoStack.size(); }

void Click(QWidget *canvas, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseMove(canvas, at);
  QTest::mouseClick(canvas, button, Qt::NoModifier, at);
}

QColor Seen(TForm1 &form, TPoint b) {
  const QImage seen = form.ScrollBoxEx1->viewport()->grab().toImage();
  const TPoint p = form.BoardView()->BoardToScreen(b);
  return QColor(seen.pixel(p.X, p.Y));
}

// Does any pixel of the board rectangle show the highlight colour, as the window shows it now
// (its picture as painted, not painted anew)?
bool AnyHighlight(TForm1 &form, const TRect &r) {
  QTest::qWait(20);
  QWidget *canvas = form.PaintBox1;
  const QPoint origin = canvas->mapTo(&form, QPoint(0, 0));
  const QImage seen =
      form.screen()
          ->grabWindow(form.winId(), origin.x(), origin.y(), canvas->width(), canvas->height())
          .toImage();
  const QPoint a = Px(form, {r.Left, r.Bottom}), b = Px(form, {r.Right, r.Top});
  for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
    for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x)
      if (seen.valid(x, y) && QColor(seen.pixel(x, y)) == QColor(255, 0, 255))
        return true;
  return false;
}

} // namespace

TEST(ElectricalWindow, ConnectModeTogglesConnectionsBetweenPadsButNeverChoosesSilkscreen) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  TObjekt *a = Add(doc, NewPad({2000, -2000}, 80, 30, 3, 1));
  TObjekt *b = Add(doc, NewPad({4000, -2000}, 80, 30, 3, 1));
  TObjekt *silk = Add(doc, NewPad({6000, -2000}, 80, 30, 4, 1));
  Shown(*form);
  TViewToolHost *host = HostOf(*form);
  QWidget *canvas = form->PaintBox1;
  ASSERT_TRUE(form->SB_Connect->isEnabled());
  EXPECT_FALSE(form->LuftlinienEntfernen1->isEnabled());
  form->SB_Connect->trigger();
  ASSERT_EQ(host->Machine.Mode(), tmConnect);

  QTest::mouseMove(canvas, Px(*form, {2000, -2000}));
  EXPECT_TRUE(a->Selected);
  EXPECT_EQ(form->L_Hilfetext->text(), "Luftlinie: Erstes Lötauge mit linker Maustaste anklicken");
  QTest::mouseMove(canvas, Px(*form, {6000, -2000}));
  EXPECT_FALSE(silk->Selected);
  EXPECT_FALSE(a->Selected);

  // Two pads: connected, one step; the same again: disconnected, one more step.
  for (bool connected : {true, false}) {
    const size_t steps = Steps(doc);
    Click(canvas, Px(*form, {2000, -2000}));
    QTest::mouseMove(canvas, Px(*form, {3000, -2500}));
    EXPECT_EQ(host->Machine.Rubber().size(), 1u);
    // The first pad, left by the pointer, is shown plain again also where the rubber line's
    // rectangle covers it (a stale highlight stayed there).
    QApplication::processEvents();
    EXPECT_FALSE(a->Selected);
    EXPECT_FALSE(AnyHighlight(*form, {1880, -2120, 2120, -1880}));
    EXPECT_EQ(form->L_Hilfetext->text(),
              "Luftlinie: Nächstes Lötauge auswählen, oder beenden mit rechter Maustaste");
    Click(canvas, Px(*form, {4000, -2000}));
    EXPECT_EQ(Connected(*a, *b), connected);
    EXPECT_EQ(Connected(*b, *a), connected);
    EXPECT_EQ(Steps(doc), steps + 1);
    EXPECT_TRUE(host->Machine.Rubber().empty());
    QApplication::processEvents();
    EXPECT_EQ(form->LuftlinienEntfernen1->isEnabled(), connected);
    EXPECT_EQ(form->TB_ClearConnections->isEnabled(), connected);
  }

  // A pad to itself, and a silkscreen pad as the second: nothing.
  const size_t steps = Steps(doc);
  Click(canvas, Px(*form, {2000, -2000}));
  Click(canvas, Px(*form, {2000, -2000}));
  Click(canvas, Px(*form, {6000, -2000}));
  EXPECT_TRUE(a->Connections.empty());
  EXPECT_TRUE(silk->Connections.empty());
  EXPECT_EQ(Steps(doc), steps);

  // Right click: the rubber line goes and the mode stays; the next one ends the mode.
  ASSERT_FALSE(host->Machine.Rubber().empty());
  Click(canvas, Px(*form, {3000, -3000}), Qt::RightButton);
  EXPECT_TRUE(host->Machine.Rubber().empty());
  EXPECT_EQ(host->Machine.Mode(), tmConnect);
  Click(canvas, Px(*form, {3000, -3000}), Qt::RightButton);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_TRUE(form->SB_Standard->isChecked());
}

TEST(ElectricalWindow, ATestClickOnAThroughPlatedNetMarksBothSides) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  TObjekt *pad = Add(doc, NewPad({2000, -2000}, 80, 30, 1, 1));
  TObjekt *twin = ThroughPlate(*pad, *doc.CurObjects);
  ASSERT_NE(twin, nullptr);
  TObjekt *side1 = AddTrack(doc, 1, {{2000, -2000}, {2000, -4000}});
  TObjekt *side2 = AddTrack(doc, 3, {{2000, -2000}, {5000, -2000}});
  TObjekt *other = AddTrack(doc, 3, {{1000, -3000}, {4000, -3000}}); // crosses side 1 only
  Shown(*form);
  form->SB_Test->trigger();
  QWidget *canvas = form->PaintBox1;
  TViewToolHost *host = HostOf(*form);
  ASSERT_EQ(host->Machine.Mode(), tmTest);

  Click(canvas, Px(*form, {2000, -3500})); // the track of side 1
  for (const TObjekt *o : {pad, twin, side1, side2})
    EXPECT_TRUE(o->Selected);
  EXPECT_FALSE(other->Selected);
  QApplication::processEvents();
  EXPECT_TRUE(form->Loeschen1->isEnabled()); // marks are a selection
  Click(canvas, Px(*form, {4000, -3000}));
  EXPECT_TRUE(other->Selected);
  EXPECT_FALSE(side1->Selected);
  Click(canvas, Px(*form, {7000, -4500})); // empty space
  EXPECT_FALSE(other->Selected);
  EXPECT_EQ(Steps(doc), 0u);

  Click(canvas, Px(*form, {7000, -4500}), Qt::RightButton);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
}

TEST(ElectricalWindow, RemovingConnectionsReportsTheRemovedAndTheRemainingOnes) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    TAppFixture fx;
    fx.SetLanguage(language);
    auto form = fx.MakeForm();
    TDocument &doc = form->Document();
    // Three connections; the first two are joined by tracks, the third is not.
    std::vector<TObjekt *> pads;
    for (int k = 0; k < 6; ++k)
      pads.push_back(
          Add(doc, NewPad({1000 + 1000 * (k % 2) * 3, -1000 - 1000 * (k / 2)}, 80, 30, 3, 1)));
    for (int k = 0; k < 3; ++k)
      Connect(pads[size_t(2 * k)], pads[size_t(2 * k + 1)]);
    AddTrack(doc, 3, {{1000, -1000}, {4000, -1000}});
    AddTrack(doc, 3, {{1000, -2000}, {4000, -2000}});
    Shown(*form);
    ASSERT_TRUE(form->TB_ClearConnections->isEnabled());
    bool paintingWhileAsked = true;
    Dialogs::MessageHook = [&](const TMessage &m) {
      fx.Messages.push_back(m);
      paintingWhileAsked = !doc.PaintSuspended;
      return QMessageBox::Ok;
    };
    form->TB_ClearConnections->trigger();
    ASSERT_EQ(fx.Messages.size(), 1u);
    const TMessage &m = fx.Messages[0];
    EXPECT_EQ(m.Title, "Platorix");
    EXPECT_EQ(m.Icon, QMessageBox::Information);
    EXPECT_EQ(m.Buttons, QMessageBox::Ok);
    EXPECT_EQ(m.Text, language == 0 ? "Es konnten 2 Luftlinien entfernt werden.\n"
                                      "Es verbleiben noch 1 Luftlinien"
                                    : "2 connections (rubberbands) removed.\n"
                                      "1 connections (rubberbands) remaining.");
    EXPECT_TRUE(paintingWhileAsked);
    EXPECT_TRUE(pads[0]->Connections.empty());
    EXPECT_TRUE(Connected(*pads[4], *pads[5]));
    EXPECT_EQ(Steps(doc), 1u);
    QApplication::processEvents();
    EXPECT_TRUE(form->LuftlinienEntfernen1->isEnabled()); // one is left

    // Once more through the menu: nothing more is realised.
    form->LuftlinienEntfernen1->trigger();
    ASSERT_EQ(fx.Messages.size(), 2u);
    EXPECT_EQ(fx.Messages[1].Text, language == 0 ? "Es konnten 0 Luftlinien entfernt werden.\n"
                                                   "Es verbleiben noch 1 Luftlinien"
                                                 : "0 connections (rubberbands) removed.\n"
                                                   "1 connections (rubberbands) remaining.");
    EXPECT_EQ(Steps(doc), 2u);
    form->Rueckgaengig1->trigger();
    form->Rueckgaengig1->trigger();
    size_t entries = 0;
    for (const auto &o : *doc.CurObjects)
      entries += o->Connections.size();
    EXPECT_EQ(entries, 6u);

    // A board without connections: the command is off; run all the same it reports 0 and 0.
    auto empty = fx.MakeForm();
    QApplication::processEvents();
    EXPECT_FALSE(empty->TB_ClearConnections->isEnabled());
    fx.Messages.clear();
    empty->TB_ClearConnectionsClick();
    ASSERT_EQ(fx.Messages.size(), 1u);
    EXPECT_EQ(fx.Messages[0].Text, language == 0 ? "Es konnten 0 Luftlinien entfernt werden.\n"
                                                   "Es verbleiben noch 0 Luftlinien"
                                                 : "0 connections (rubberbands) removed.\n"
                                                   "0 connections (rubberbands) remaining.");
  }
}

TEST(ElectricalWindow, AutorouteModeRoutesTheFuchsiaConnectionAndResolvesARoutedTrack) {
  TAppFixture fx;
  {
    QFile help(fx.File("PLATRX40.CHM"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  }
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  TObjekt *a = Add(doc, NewPad({2000, -2000}, 80, 30, 3, 1));
  TObjekt *b = Add(doc, NewPad({6000, -2000}, 80, 30, 3, 1));
  TObjekt *c = Add(doc, NewPad({2000, -4500}, 80, 30, 3, 1));
  Connect(a, b);
  Connect(a, c);
  Shown(*form);
  TViewToolHost *host = HostOf(*form);
  QWidget *canvas = form->PaintBox1;
  TAutoRouter *window = form->AutoRouter;
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());

  form->SB_AutoRoute->trigger();
  ASSERT_EQ(host->Machine.Mode(), tmAutoroute);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Autorouter");
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window->P_AutoInfo->text(), " Bereit");
  EXPECT_DOUBLE_EQ(window->SE_AutoWidth->Value(), 0.4);
  EXPECT_DOUBLE_EQ(window->SE_AutoAbstand->Value(), 0.2);

  // The connection under the pointer: its pads selected, its line in fuchsia.
  const TPoint middle{4000, -2000};
  const QColor plain = Seen(*form, middle);
  QTest::mouseMove(canvas, Px(*form, middle));
  EXPECT_TRUE(a->Selected && b->Selected);
  EXPECT_FALSE(c->Selected);
  QApplication::processEvents();
  EXPECT_EQ(Seen(*form, middle), QColor(255, 0, 255));
  EXPECT_NE(plain, QColor(255, 0, 255));
  EXPECT_EQ(form->L_Hilfetext->text(), "Autoroute: Luftlinie oder Autoroute anklicken");

  // The click routes exactly that one; the search window is on the screen while it searches.
  struct TPaintWatch : QObject {
    TViewToolHost *Host;
    int WithWindow = 0;
    explicit TPaintWatch(TViewToolHost *h) : Host(h) {}
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::Paint && !Host->Machine.Rubber().empty())
        ++WithWindow;
      return false;
    }
  } watch(host);
  canvas->installEventFilter(&watch);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, Px(*form, middle));
  canvas->removeEventFilter(&watch);
  EXPECT_GT(watch.WithWindow, 0);
  const TObjekt *track = doc.CurObjects->back().get();
  ASSERT_EQ(track->Typ, okTrack);
  EXPECT_TRUE(track->Routed);
  EXPECT_FALSE(Connected(*a, *b));
  EXPECT_TRUE(Connected(*a, *c));
  EXPECT_EQ(window->P_AutoInfo->text(), " Erfolgreich");
  EXPECT_EQ(Steps(doc), 1u);
  EXPECT_TRUE(host->Machine.Rubber().empty());

  // The routed track under the pointer is resolved by a click.
  const TPoint onTrack{4000, track->Points[1].Y};
  QTest::mouseMove(canvas, Px(*form, onTrack));
  EXPECT_TRUE(track->Selected);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, Px(*form, onTrack));
  EXPECT_TRUE(Connected(*a, *b));
  EXPECT_EQ(doc.CurObjects->size(), 3u);
  EXPECT_EQ(window->P_AutoInfo->text(), " Autoroute aufgelöst");
  EXPECT_EQ(Steps(doc), 2u);

  // F1 in the window opens its help page.
  fx.HelpPages.clear();
  QTest::keyClick(window->SE_AutoWidth->Edit(), Qt::Key_F1);
  ASSERT_EQ(fx.HelpPages.size(), 1u);
  EXPECT_TRUE(fx.HelpPages[0].endsWith("#19100"));

  // A right click ends the mode and hides the window; closing the window ends the mode too.
  Click(canvas, Px(*form, {7000, -4500}), Qt::RightButton);
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_FALSE(window->isVisible());
  form->SB_AutoRoute->trigger();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->P_AutoInfo->text(), " Autoroute aufgelöst"); // the last message stays
  window->close();
  EXPECT_EQ(host->Machine.Mode(), tmStandard);
  EXPECT_TRUE(form->SB_Standard->isChecked());
  EXPECT_FALSE(window->isVisible());
}
