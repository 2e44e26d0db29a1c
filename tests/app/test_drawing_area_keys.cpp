// The keys of the drawing area on the real window, typed with the focus in it: the arrows nudge
// the selection, DELETE deletes it or takes back a corner of the track being drawn, the space bar
// switches the bend mode while drawing, F1..F4 choose the active layer, F5..F8 show and hide the
// layers, F12 switches through-plating. With ALT held, or with the focus in a field of the tool
// panel, the drawing area's keys do nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/ToolIcons.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "editing/PadCommands.h"
#include "files/LayoutFile.h"
#include "model/Common.h"

namespace {
// A board with a lone pad on copper 2 (index 0), a through-plated pair (1 on copper 2, 2 its
// twin on copper 1) and an SMD pad on copper 1 (3).
struct TKeyWindow {
  TAppFixture Fx;
  std::unique_ptr<TForm1> Form;
  TKeyWindow() {
    const QString path = Fx.File("keys.lay");
    TDocument doc;
    InitDocument(doc);
    doc.Cur.Width = 8000;
    doc.Cur.Height = 5000;
    doc.Cur.Zoom = 0.11;
    TObjektList &list = *doc.CurObjects;
    list.push_back(NewPad({2000, -2000}, 90, 40, 3, 1));
    list.push_back(NewPad({4000, -2000}, 90, 40, 3, 3));
    list.push_back(NewPad({4000, -2000}, 90, 40, 1, 3));
    list[1]->Partner = list[2].get();
    list[2]->Partner = list[1].get();
    list.push_back(NewSmdPad({6000, -2000}, 90, 180, 1));
    for (auto &o : list)
      o->Clearance = kDefaultClearance;
    WriteLayout(doc, path.toStdString());
    Form = Fx.MakeForm({path});
    Form->resize(1200, 800);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    Form->PaintBox1->setFocus();
    QCoreApplication::processEvents();
  }
  TDocument &Doc() { return Form->Document(); }
  TObjektList &List() { return *Doc().CurObjects; }
  TPoint Snapped(QPoint px) { return Form->BoardView()->ScreenToBoard(px, true); }
  void Select(size_t i) {
    SelectObjekt(Doc(), i, 1);
    Doc().NotifyUi();
    QCoreApplication::processEvents();
  }
  void Click(QPoint px, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseMove(Form->PaintBox1, px);
    QTest::mouseClick(Form->PaintBox1, b, Qt::NoModifier, px);
  }
  // Three corners of a track drawn in a row, still under construction.
  void StartTrack() {
    Form->SB_Line->trigger();
    for (int x : {100, 200, 300})
      Click(QPoint(x, 100));
    QTest::mouseMove(Form->PaintBox1, QPoint(400, 100));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods, QWidget *to = nullptr) {
    QTest::keyClick(to ? to : Form->PaintBox1, key, mods);
    QCoreApplication::processEvents();
  }
};

bool SameIcon(const QIcon &a, const QIcon &b) {
  return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}
} // namespace

TEST(DrawingAreaKeys, EachKeyDoesItsWorkWithTheFocusInTheDrawingArea) {
  constexpr int32_t kGrid = 254; // 2.54 mm in board units
  struct TCase {
    const char *What;
    std::function<void(TKeyWindow &)> Before;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    std::function<void(TKeyWindow &)> Check;
  };
  auto selectPad = [](TKeyWindow &w) { w.Select(0); };
  auto padAt = [](int32_t x, int32_t y) {
    return [x, y](TKeyWindow &w) {
      EXPECT_EQ(w.List()[0]->X, x);
      EXPECT_EQ(w.List()[0]->Y, y);
    };
  };
  const TCase cases[] = {
      {"left arrow", selectPad, Qt::Key_Left, {}, padAt(2000 - kGrid, -2000)},
      {"right arrow", selectPad, Qt::Key_Right, {}, padAt(2000 + kGrid, -2000)},
      {"up arrow", selectPad, Qt::Key_Up, {}, padAt(2000, -2000 + kGrid)},
      {"down arrow", selectPad, Qt::Key_Down, {}, padAt(2000, -2000 - kGrid)},
      {"CTRL+right arrow", selectPad, Qt::Key_Right, Qt::ControlModifier, padAt(2001, -2000)},
      {"ALT+right arrow", selectPad, Qt::Key_Right, Qt::AltModifier, padAt(2000, -2000)},
      {"DELETE",
       selectPad,
       Qt::Key_Delete,
       {},
       [](TKeyWindow &w) {
         ASSERT_EQ(w.List().size(), 3u);
         EXPECT_EQ(w.List()[0]->Partner, w.List()[1].get()); // the pair is left
       }},
      {"DELETE while drawing a track",
       [](TKeyWindow &w) { w.StartTrack(); },
       Qt::Key_Delete,
       {},
       [](TKeyWindow &w) {
         ASSERT_EQ(w.List().size(), 5u);
         const TObjekt &track = *w.List().back();
         EXPECT_EQ(track.Points,
                   (std::vector<TPoint>{w.Snapped({100, 100}), w.Snapped({200, 100})}));
         // The construction goes on from the corner before.
         EXPECT_TRUE(w.Form->SB_Line->isChecked());
         w.Click(QPoint(200, 300));
         EXPECT_EQ(track.Points.back(), w.Snapped({200, 300}));
       }},
      {"space while drawing a track",
       [](TKeyWindow &w) { w.StartTrack(); },
       Qt::Key_Space,
       {},
       [](TKeyWindow &w) {
         EXPECT_EQ(w.Form->Session().Tools.BendMode, 1);
         EXPECT_TRUE(w.Form->SB_Line->isChecked()); // no temporary zoom
       }},
      {"F2",
       selectPad,
       Qt::Key_F2,
       {},
       [](TKeyWindow &w) {
         EXPECT_EQ(w.Doc().Cur.ActiveLayer, 2);
         EXPECT_TRUE(w.Form->RB_Layer[1]->isChecked());
         EXPECT_TRUE(w.Form->AktivLayer[1]->isChecked());
       }},
      {"F4", nullptr, Qt::Key_F4, {}, [](TKeyWindow &w) { EXPECT_EQ(w.Doc().Cur.ActiveLayer, 4); }},
      // F7 on the active layer (K2) does nothing; F5 hides K1 and deselects the whole board.
      {"F7 on the active layer",
       selectPad,
       Qt::Key_F7,
       {},
       [](TKeyWindow &w) {
         EXPECT_EQ(w.Doc().Cur.LayerVisible[2], 1);
         EXPECT_EQ(w.List()[0]->Selected, 1);
       }},
      {"F5",
       selectPad,
       Qt::Key_F5,
       {},
       [](TKeyWindow &w) {
         EXPECT_EQ(w.Doc().Cur.LayerVisible[0], 0);
         EXPECT_FALSE(w.Form->SB_Layer[0]->font().bold());
         EXPECT_EQ(w.List()[0]->Selected, 0);
         EXPECT_FALSE(w.Form->Kopieren1->isEnabled());
       }},
      // F1 on a hidden K1 shows it and makes it active.
      {"F1 on a hidden layer",
       [](TKeyWindow &w) { w.Key(Qt::Key_F5, {}); },
       Qt::Key_F1,
       {},
       [](TKeyWindow &w) {
         EXPECT_EQ(w.Doc().Cur.ActiveLayer, 1);
         EXPECT_EQ(w.Doc().Cur.LayerVisible[0], 1);
         EXPECT_TRUE(w.Form->SB_Layer[0]->font().bold());
       }},
      // The selected pair's shape and plating are taken over first.
      {"F12 on a through-plated pad",
       [](TKeyWindow &w) {
         w.Select(1);
         ASSERT_TRUE(w.Form->Durchkontaktierung1->isChecked());
       },
       Qt::Key_F12,
       {},
       [](TKeyWindow &w) {
         ASSERT_EQ(w.List().size(), 3u); // the twin on copper 1 is gone
         EXPECT_EQ(w.List()[1]->Partner, nullptr);
         EXPECT_FALSE(w.Form->Durchkontaktierung1->isChecked());
         EXPECT_TRUE(SameIcon(w.Form->SB_Circle->icon(), PadShapeIcon(PadShapeImage(3, false))));
       }},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TKeyWindow w;
    if (c.Before)
      c.Before(w);
    w.Key(c.Key, c.Mods);
    c.Check(w);
  }
}

TEST(DrawingAreaKeys, KeysTypedInAToolPanelFieldStayThere) {
  TKeyWindow w;
  w.Select(0);
  QLineEdit *field = w.Form->SE_Breite->Edit();
  field->setFocus();
  for (Qt::Key k : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_F2, Qt::Key_F5})
    w.Key(k, {}, field);
  EXPECT_EQ(w.List().size(), 4u);
  EXPECT_EQ(w.List()[0]->X, 2000);
  EXPECT_EQ(w.List()[0]->Selected, 1);
  EXPECT_EQ(w.Doc().Cur.ActiveLayer, 3);
  EXPECT_EQ(w.Doc().Cur.LayerVisible[0], 1);
}
