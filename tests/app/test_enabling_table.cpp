// Every command of the menus, the tool bar, the tool panel and the pop-up menus on the real
// window, walked through the states a user meets: nothing selected, one object of each kind, a
// group, a through-plated pair, several objects, a full clipboard, something to undo or to redo,
// rubberband connections, a previous view, several boards and an empty board. In every state
// each command is enabled exactly when the fact it acts on holds.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <map>
#include <string>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/CommandTable.h"
#include "app/Unit1.h"
#include "files/LayoutFile.h"
#include "model/Common.h"
#include "model/StrokeFont.h"

namespace {
// The facts a command can depend on.
enum TFact {
  fAlways,      // nothing: the command can always act
  fSelection,   // something is selected
  fClipboard,   // the clipboard holds objects
  fCanGroup,    // the selection is not one group yet and has more than one part
  fGrouped,     // a selected object is grouped
  fConnections, // a rubberband connection exists
  fUndo,
  fRedo,
  fObjects,       // the board has objects
  fViewHistory,   // a previous view exists
  fRing,          // a ring is selected
  fSeveralBoards, // the document has more than one board
};

// Which fact each command follows. Commands not named here can always act, but those decided by
// their own feature (listed in kOwnRule).
const std::map<std::string, TFact> kCommandFacts = {
    // An object is selected.
    {"TB_Copy", fSelection},
    {"TB_Cut", fSelection},
    {"TB_Delete", fSelection},
    {"TB_Duplizieren", fSelection},
    {"TB_Rotieren", fSelection},
    {"TB_HSpiegeln", fSelection},
    {"TB_VSpiegeln", fSelection},
    {"TB_AmRasterAusrichten", fSelection},
    {"Kopieren1", fSelection},
    {"Duplizieren1", fSelection},
    {"Ausschneiden1", fSelection},
    {"Loeschen1", fSelection},
    {"HSpiegeln1", fSelection},
    {"VSpiegeln1", fSelection},
    {"AndereSeite1", fSelection},
    {"SetzeAufLayer1", fSelection},
    {"SetzeLayer1", fSelection},
    {"SetzeLayer2", fSelection},
    {"SetzeLayer3", fSelection},
    {"SetzeLayer4", fSelection},
    {"AmRasterAusrichten1", fSelection},
    {"Rotieren1", fSelection},
    {"PM_Kopieren", fSelection},
    {"PM_Duplizieren", fSelection},
    {"PM_Ausschneiden", fSelection},
    {"PM_Loeschen", fSelection},
    {"PM_HSpiegeln", fSelection},
    {"PM_VSpiegeln", fSelection},
    {"PM_AndereSeite", fSelection},
    {"PM_SetzeAufLayer", fSelection},
    {"PM_SetzeLayer1", fSelection},
    {"PM_SetzeLayer2", fSelection},
    {"PM_SetzeLayer3", fSelection},
    {"PM_SetzeLayer4", fSelection},
    {"PM_Rotieren", fSelection},
    {"ZoomMarkierung1", fSelection},
    {"TB_ZoomMarkierung", fSelection},
    // The clipboard is not empty.
    {"TB_Paste", fClipboard},
    {"Einfuegen1", fClipboard},
    {"PM_Einfuegen", fClipboard},
    // Grouping and aligning need several parts that are not one group yet.
    {"TB_Gruppieren", fCanGroup},
    {"TB_Ausrichten", fCanGroup},
    {"Gruppieren1", fCanGroup},
    {"PM_Gruppieren", fCanGroup},
    {"Ausrichten1", fCanGroup},
    {"Ausrichten2", fCanGroup},
    {"Ausrichten3", fCanGroup},
    {"Ausrichten4", fCanGroup},
    {"Ausrichten5", fCanGroup},
    {"Ausrichten6", fCanGroup},
    // A selected object is grouped.
    {"TB_GruppeAufloesen", fGrouped},
    {"GruppeAufheben1", fGrouped},
    {"PM_GruppeAufheben", fGrouped},
    // A rubberband connection exists.
    {"TB_ClearConnections", fConnections},
    {"LuftlinienEntfernen1", fConnections},
    // Undo and redo lists.
    {"TB_Undo", fUndo},
    {"Rueckgaengig1", fUndo},
    {"TB_Redo", fRedo},
    {"Wiederherstellen1", fRedo},
    // The board has objects.
    {"ZoomObjekte1", fObjects},
    {"TB_ZoomAlle", fObjects},
    {"Allesmarkieren1", fObjects},
    // The view history.
    {"ZoomVorher1", fViewHistory},
    {"TB_ZoomVorher", fViewHistory},
    // A ring is selected.
    {"Kreisbogen1", fRing},
    {"PM_Kreisbogen", fRing},
    // More than one board (the Board menu and the tabs' menu share these entries).
    {"Platineloeschen1", fSeveralBoards},
    {"PlatineGanzRechts1", fSeveralBoards},
    {"PlatineGanzLinks1", fSeveralBoards},
    {"PlatineEinsRechts1", fSeveralBoards},
    {"PlatineEinsLinks1", fSeveralBoards},
};

// Commands whose state their own feature decides, not the selection: the help index (a help
// file), the node menu (the node under the pointer), removing a grid value or a preset (decided
// as their menu opens).
const QSet<QString> kOwnRule = {
    "Hilfethemen1",          "KnotenEntfernen1", "NeuerKnoten1",    "KnotenAmRaster1",
    "LeiterbahnAuftrennen1", "RasterEntfernen1", "L_Hinzufuegen",   "L_Entfernen",
    "LA_Hinzufuegen",        "LA_Entfernen",     "SMD_Hinzufuegen", "SMD_Entfernen",
};

using TFacts = QSet<TFact>;

// The board: a track, a lone pad, a through-plated pair, a group of two SMD pads, a text and a
// ring, all on side 2 but the pair's twin; no connections.
struct TBoardObjects {
  size_t Track = 0, Pad = 1, Plated = 2, Twin = 3, Group1 = 4, Group2 = 5, Text = 6, Ring = 7;
};

void BuildBoard(TDocument &doc) {
  InitDocument(doc);
  doc.Cur.Width = 8000;
  doc.Cur.Height = 5000;
  doc.Cur.Zoom = 0.11;
  TObjektList &list = *doc.CurObjects;
  auto add = [&list](std::unique_ptr<TObjekt> o) -> TObjekt * {
    o->Clearance = kDefaultClearance;
    list.push_back(std::move(o));
    return list.back().get();
  };
  TObjekt *t = add(NewTrack(80, 3));
  AddPoint(*t, {1000, -1000});
  AddPoint(*t, {2000, -1000});
  add(NewPad({3000, -1000}, 90, 40, 3, 1));
  TObjekt *a = add(NewPad({4000, -1000}, 90, 40, 3, 1));
  TObjekt *b = add(NewPad({4000, -1000}, 90, 40, 1, 1));
  a->Partner = b;
  b->Partner = a;
  for (int x : {5000, 5500})
    AddGroup(*add(NewSmdPad({x, -1000}, 90, 180, 3)), 1);
  TObjekt *text = add(NewText({1000, -3000}, "AB", false, false, 4, 0, tsNormal, twNormal, 250));
  GenerateTextStrokes(*text, kDefaultClearance);
  add(NewCircle({3000, -3000}, 300, 260, 0, 3));
}

struct TWindow {
  TAppFixture Fx;
  std::unique_ptr<TForm1> Form;
  TBoardObjects Ix;
  TWindow() {
    const QString path = Fx.File("enabling.lay");
    TDocument doc;
    BuildBoard(doc);
    WriteLayout(doc, path.toStdString());
    Form = Fx.MakeForm({path});
    Form->resize(1200, 800);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QCoreApplication::processEvents();
  }
  TDocument &Doc() { return Form->Document(); }
  TObjekt &Object(size_t i) { return *(*Doc().CurObjects)[i]; }
  QPoint Px(TPoint b) const {
    return Form->BoardView()->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint();
  }
  // A click of the edit mode on a board point; SHIFT adds to the selection.
  void Click(TPoint at, bool shift = false) {
    QTest::mouseClick(Form->PaintBox1, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                      Px(at));
    QCoreApplication::processEvents();
  }
  void Run(QAction *a) {
    ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    a->trigger();
    QCoreApplication::processEvents();
  }
  void Press(QAbstractButton *b) {
    b->click();
    QCoreApplication::processEvents();
  }
  std::vector<size_t> Selected() {
    std::vector<size_t> s;
    for (size_t i = 0; i < Doc().CurObjects->size(); ++i)
      if (Object(i).Selected)
        s.push_back(i);
    return s;
  }
};

// Every command of the table (and every menu with a rule) against the facts of the state.
void ExpectEnabling(TForm1 &form, const TFacts &facts) {
  auto expected = [&facts](const std::string &name) {
    auto it = kCommandFacts.find(name);
    return it == kCommandFacts.end() || facts.contains(it->second);
  };
  for (const TCommand &c : CommandTable()) {
    if (kOwnRule.contains(c.Name))
      continue;
    QAction *a = c.Slot(form);
    if (!a->isVisible()) // an entry not shown (a free place of the recent files) is out of reach
      continue;
    EXPECT_EQ(a->isEnabled(), expected(c.Name)) << c.Name;
    // The tool bar's and the tool panel's buttons show their action's state.
    if (QWidget *w = form.ToolBar1->widgetForAction(a))
      EXPECT_EQ(w->isEnabled(), a->isEnabled()) << c.Name;
  }
  for (const TMenuDef &m : MenuTable())
    if (m.Slot && kCommandFacts.count(m.Name))
      EXPECT_EQ(m.Slot(form)->menuAction()->isEnabled(), expected(m.Name)) << m.Name;
}
} // namespace

TEST(EnablingTable, EveryCommandIsEnabledExactlyWhenItsFactHolds) {
  TWindow w;
  TForm1 &f = *w.Form;
  const TBoardObjects &ix = w.Ix;
  ASSERT_EQ(w.Doc().CurObjects->size(), 8u);
  const TPoint track{1500, -1000}, pad{3000, -1000}, plated{4000, -1000}, group{5000, -1000},
      ring{3280, -3000}, empty{7000, -4500};

  struct TStep {
    const char *What;
    std::function<void()> Act;
    std::vector<size_t> Selection; // what the step selected (checked first)
    TFacts Facts;
  };
  const std::vector<TStep> steps = {
      {"nothing selected", [] {}, {}, {fObjects}},
      {"one track", [&] { w.Click(track); }, {ix.Track}, {fObjects, fSelection}},
      {"one pad", [&] { w.Click(pad); }, {ix.Pad}, {fObjects, fSelection}},
      // Both pads of a pair are marked: two parts, so they may be grouped.
      {"a through-plated pair",
       [&] { w.Click(plated); },
       {ix.Plated, ix.Twin},
       {fObjects, fSelection, fCanGroup}},
      {"a group",
       [&] { w.Click(group); },
       {ix.Group1, ix.Group2},
       {fObjects, fSelection, fGrouped}},
      {"a text",
       [&] {
         DeselectAll(w.Doc());
         SelectObjekt(w.Doc(), ix.Text, 1);
         w.Doc().NotifyUi();
         QCoreApplication::processEvents();
       },
       {ix.Text},
       {fObjects, fSelection}},
      {"a ring", [&] { w.Click(ring); }, {ix.Ring}, {fObjects, fSelection, fRing}},
      {"a track and a pad",
       [&] {
         w.Click(track);
         w.Click(pad, true);
       },
       {ix.Track, ix.Pad},
       {fObjects, fSelection, fCanGroup}},
      {"a group and a track",
       [&] {
         w.Click(group);
         w.Click(track, true);
       },
       {ix.Track, ix.Group1, ix.Group2},
       {fObjects, fSelection, fCanGroup, fGrouped}},
      {"nothing selected again", [&] { w.Click(empty); }, {}, {fObjects}},
      // Copying fills the clipboard; it stays full after the selection is gone.
      {"a copied pad",
       [&] {
         w.Click(pad);
         w.Run(f.Kopieren1);
         w.Click(empty);
       },
       {},
       {fObjects, fClipboard}},
      {"a rotated track",
       [&] {
         w.Click(track);
         w.Run(f.Rotieren1);
       },
       {ix.Track},
       {fObjects, fClipboard, fSelection, fUndo}},
      // The lists hold copies without the marks: after undo and redo nothing is selected.
      {"the rotation undone", [&] { w.Run(f.Rueckgaengig1); }, {}, {fObjects, fClipboard, fRedo}},
      {"the rotation redone",
       [&] { w.Run(f.Wiederherstellen1); },
       {},
       {fObjects, fClipboard, fUndo}},
      {"a zoom to the board",
       [&] {
         w.Click(track);
         w.Run(f.ZoomPlatine1);
       },
       {ix.Track},
       {fObjects, fClipboard, fSelection, fUndo, fViewHistory}},
      {"the previous view",
       [&] { w.Run(f.ZoomVorher1); },
       {ix.Track},
       {fObjects, fClipboard, fSelection, fUndo}},
      // Grouping makes one group of the two: nothing left to group, something to split.
      {"a group built of a track and a pad",
       [&] {
         w.Click(track);
         w.Click(pad, true);
         w.Run(f.Gruppieren1);
       },
       {ix.Track, ix.Pad},
       {fObjects, fClipboard, fSelection, fUndo, fGrouped}},
      {"that group split",
       [&] { w.Run(f.TB_GruppeAufloesen); },
       {ix.Track, ix.Pad},
       {fObjects, fClipboard, fSelection, fUndo, fCanGroup}},
      {"everything selected",
       [&] { w.Run(f.Allesmarkieren1); },
       {ix.Track, ix.Pad, ix.Plated, ix.Twin, ix.Group1, ix.Group2, ix.Text, ix.Ring},
       {fObjects, fClipboard, fSelection, fUndo, fCanGroup, fGrouped, fRing}},
      // Hiding a layer deselects the board.
      {"a layer hidden", [&] { w.Press(w.Form->SB_Layer[1]); }, {}, {fObjects, fClipboard, fUndo}},
      {"the layer shown again",
       [&] { w.Press(w.Form->SB_Layer[1]); },
       {},
       {fObjects, fClipboard, fUndo}},
      // The test marks what is connected as an ordinary selection; a tool button drops it.
      {"a test mark",
       [&] {
         w.Run(f.SB_Test);
         w.Click(track);
       },
       {ix.Track},
       {fObjects, fClipboard, fUndo, fSelection}},
      {"the edit mode again", [&] { w.Run(f.SB_Standard); }, {}, {fObjects, fClipboard, fUndo}},
      {"a rubberband connection",
       [&] {
         TObjekt &a = w.Object(ix.Pad), &b = w.Object(ix.Plated);
         a.Connections.push_back(&b);
         b.Connections.push_back(&a);
         w.Doc().NotifyUi();
         QCoreApplication::processEvents();
       },
       {},
       {fObjects, fClipboard, fUndo, fConnections}},
      // Deleting a pad takes its connections along.
      {"the connected pad deleted",
       [&] {
         w.Click(pad);
         w.Run(f.Loeschen1);
       },
       {},
       {fObjects, fClipboard, fUndo}},
      // A new board: empty, with lists of its own; the clipboard belongs to the document.
      {"a second, empty board",
       [&] {
         w.Fx.OnDialog = [](QDialog &) { return int(QDialog::Rejected); };
         w.Run(f.NeuePlatine1);
       },
       {},
       {fClipboard, fSeveralBoards}},
      {"the first board again",
       [&] {
         w.Form->TabControl1->setCurrentIndex(0);
         QCoreApplication::processEvents();
       },
       {},
       {fObjects, fClipboard, fUndo, fSeveralBoards}},
      {"the second board deleted",
       [&] {
         w.Form->TabControl1->setCurrentIndex(1);
         QCoreApplication::processEvents();
         w.Run(f.Platineloeschen1);
       },
       {},
       {fObjects, fClipboard, fUndo}},
  };
  for (const TStep &s : steps) {
    SCOPED_TRACE(s.What);
    s.Act();
    ASSERT_EQ(w.Selected(), s.Selection);
    ExpectEnabling(f, s.Facts);
  }
}
