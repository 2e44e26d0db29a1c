// One user action is one undo step: the step itself, and every edit command through it.

#include <gtest/gtest.h>

#include "editing/EditCommands.h"
#include "editing/GroupCommands.h"
#include "editing/UndoStep.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "routing/RoutingFixtures.h"

namespace {

size_t UndoCount(TDocument &doc) { return doc.Current()->UndoStack.size(); }
size_t RedoCount(TDocument &doc) { return doc.Current()->RedoStack.size(); }

// A board with two stored steps, one of them undone: a redo step is waiting.
struct TStepBoard : TTestBoard {
  TStepBoard() {
    Pad(3, {1000, -1000});
    for (int i = 0; i < 2; ++i) {
      TUndoStep step(Doc);
      step.Take();
      MoveObjekt(At(0), 10, 0);
    }
    Undo(Doc);
    Doc.Modified = false;
  }
};

} // namespace

TEST(UndoStep, KeptOnlyWhenTheActionChangedSomething) {
  struct Case {
    const char *name;
    std::vector<int> runs; // -1 Take, 0 a change that changed nothing, 1 one that did
    bool kept;
  } cases[] = {
      {"no change announced", {}, false},
      {"taken", {-1}, true},
      {"ran, unchanged", {0}, false},
      {"ran, changed", {1}, true},
      {"unchanged, then changed", {0, 1}, true},
      {"changed, then unchanged", {1, 0}, true},
      {"taken, then unchanged", {-1, 0}, true},
      {"unchanged twice", {0, 0}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TStepBoard b;
    const int32_t x = b.At(0).X;
    {
      TUndoStep step(b.Doc);
      for (int r : c.runs) {
        if (r < 0) {
          step.Take();
          MoveObjekt(b.At(0), 5, 0);
        } else {
          step.Run([&] {
            if (r)
              MoveObjekt(b.At(0), 5, 0);
            return r == 1;
          });
        }
      }
      EXPECT_EQ(step.Taken(), !c.runs.empty());
    }
    // One snapshot at most, however many changes the action made.
    EXPECT_EQ(UndoCount(b.Doc), c.kept ? 2u : 1u);
    EXPECT_EQ(RedoCount(b.Doc), c.kept ? 0u : 1u); // a dropped step gives the redo step back
    EXPECT_EQ(b.Doc.Modified, c.kept);
    if (c.kept) {
      Undo(b.Doc);
      EXPECT_EQ(b.At(0).X, x);
    }
  }
}

TEST(UndoStep, DroppedStepAtTheLimitGivesTheOldestStepBack) {
  TTestBoard b;
  b.Pad(3, {1000, -1000});
  for (int i = 0; i < kMaxUndoSnapshots; ++i) {
    TUndoStep step(b.Doc);
    step.Take();
    MoveObjekt(b.At(0), 1, 0);
  }
  ASSERT_EQ(UndoCount(b.Doc), size_t(kMaxUndoSnapshots));
  {
    TUndoStep step(b.Doc);
    step.Run([] { return false; });
  }
  ASSERT_EQ(UndoCount(b.Doc), size_t(kMaxUndoSnapshots));
  for (int i = 0; i < kMaxUndoSnapshots; ++i)
    Undo(b.Doc);
  EXPECT_EQ(b.At(0).X, 1000); // the oldest state is still the first one
}

TEST(UndoStep, NothingWithoutABoardOrWhileSnapshotsAreSuspended) {
  TDocument doc;
  {
    TUndoStep step(doc); // no board at all
    step.Take();
  }
  InitDocument(doc);
  doc.SnapshotsSuspended = true;
  {
    TUndoStep step(doc);
    step.Take();
  }
  {
    TUndoStep step(doc);
    step.Run([] { return false; });
  }
  doc.SnapshotsSuspended = false;
  EXPECT_FALSE(CanUndo(doc));
  EXPECT_FALSE(doc.Modified);
}

// Each command on the same board: how many steps it adds, and that undoing it gives back the
// board before it.
TEST(EditCommands, EachCommandIsOneUndoStepOrNone) {
  struct Case {
    const char *name;
    bool select;    // the pads and the track are selected first
    bool clipboard; // the selection is on the clipboard first
    std::function<bool(TDocument &)> command;
    bool step;
  } cases[] = {
      {"delete", true, false, EditDelete, true},
      {"delete, nothing selected", false, false, EditDelete, false},
      {"cut", true, false, EditCut, true},
      {"cut, nothing selected", false, false, EditCut, false},
      {"paste", false, true, EditPaste, true},
      {"paste, empty clipboard", false, false, EditPaste, false},
      {"group", true, false,
       [](TDocument &d) {
         RunEditCommand(d, GroupSelection);
         return true;
       },
       true},
      {"group, nothing selected", false, false,
       [](TDocument &d) {
         RunEditCommand(d, GroupSelection);
         return true;
       },
       true},
      {"ungroup", true, false,
       [](TDocument &d) {
         RunEditCommand(d, UngroupSelection);
         return true;
       },
       true},
      {"clear connections", false, false,
       [](TDocument &d) { return EditClearConnections(d).Removed > 0; }, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TTestBoard b;
    const int p = b.Pad(3, {1000, -1000}), q = b.Pad(3, {3000, -1000});
    b.Track(3, 40, {{1000, -1000}, {3000, -1000}});
    b.Connect(p, q);
    if (c.select || c.clipboard)
      for (auto &o : b.List())
        o->Selected = 1;
    if (c.clipboard) {
      CopyToClipboard(b.Doc);
      DeselectAll(b.Doc);
    }
    if (!c.select)
      DeselectAll(b.Doc);
    b.Doc.Modified = false;
    TObjektList before;
    CopyList(before, b.List());
    c.command(b.Doc);
    EXPECT_EQ(UndoCount(b.Doc), c.step ? 1u : 0u);
    EXPECT_EQ(b.Doc.Modified, c.step);
    if (c.step) {
      Undo(b.Doc);
      ASSERT_EQ(b.List().size(), before.size());
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(b.At(i).Typ, before[i]->Typ);
        EXPECT_EQ(b.At(i).Groups, before[i]->Groups);
        EXPECT_EQ(b.At(i).Connections.size(), before[i]->Connections.size());
      }
    }
  }
}

TEST(EditCommands, RoutingAndResolvingAreOneUndoStepEach) {
  TTestBoard b;
  const int pa = b.Pad(3, {1990, -2000}, 60, 25), pb = b.Pad(3, {4010, -2000}, 60, 25);
  b.Connect(pa, pb);
  b.At(0).Selected = b.At(1).Selected = 1;
  TRouteParams params;
  params.Width = 40;
  params.Distance = 20;
  ASSERT_FALSE(b.Doc.Modified);
  ASSERT_EQ(EditRoute(b.Doc, params).Outcome, roSuccessful);
  EXPECT_TRUE(b.Doc.Modified);
  ASSERT_EQ(b.List().size(), 3u);
  Undo(b.Doc);
  ASSERT_EQ(b.List().size(), 2u);
  EXPECT_EQ(b.At(0).Connections, std::vector<TObjekt *>{&b.At(1)});
  EXPECT_FALSE(CanUndo(b.Doc)); // the whole run was one step
  Redo(b.Doc);
  ASSERT_EQ(b.List().size(), 3u);
  b.Doc.Modified = false;

  // Resolving turns the selected routed track back into the connection.
  b.At(2).Selected = 1;
  std::string status;
  TRouteCallbacks cb;
  cb.ShowStatus = [&](const TBiText &t) { status = t.De; };
  ASSERT_TRUE(EditResolveAutoroute(b.Doc, cb));
  EXPECT_EQ(status, "Autoroute aufgelöst");
  ASSERT_EQ(b.List().size(), 2u);
  EXPECT_EQ(b.At(0).Connections, std::vector<TObjekt *>{&b.At(1)});
  EXPECT_EQ(b.At(1).Connections, std::vector<TObjekt *>{&b.At(0)});
  EXPECT_TRUE(b.Doc.Modified);
  Undo(b.Doc);
  ASSERT_EQ(b.List().size(), 3u);
  EXPECT_EQ(b.At(2).Routed, 1);
  EXPECT_TRUE(b.At(0).Connections.empty());
  EXPECT_TRUE(CanUndo(b.Doc)); // the routing step is still there, below the resolving one
  // Nothing selected after undo: no track to resolve, no step, nothing modified.
  b.Doc.Modified = false;
  EXPECT_FALSE(EditResolveAutoroute(b.Doc));
  EXPECT_EQ(UndoCount(b.Doc), 1u);
  EXPECT_EQ(RedoCount(b.Doc), 1u);
  EXPECT_FALSE(b.Doc.Modified);

  // A connection that cannot be routed leaves no step.
  TTestBoard n;
  const int na = n.Pad(3, {2000, -2000}, 60, 25), nb = n.Pad(3, {20, -2000}, 60, 25);
  n.Connect(na, nb);
  n.At(0).Selected = n.At(1).Selected = 1;
  EXPECT_EQ(EditRoute(n.Doc, params).Outcome, roNotFound);
  EXPECT_FALSE(CanUndo(n.Doc));
  EXPECT_FALSE(n.Doc.Modified);
}

TEST(EditCommands, ClearanceFieldChangesTheSelectionInOneUndoStep) {
  TTestBoard b;
  b.Track(1, 80, {{0, 0}, {1000, 0}});
  b.Pad(1, {500, -500}, 90, 40);
  b.Smd(1, {800, -800}, 100, 100);
  b.At(0).Selected = 1;
  b.At(2).Selected = 1;
  bool first = true;
  std::vector<size_t> invalidated;
  auto inv = [&](size_t i) { invalidated.push_back(i); };
  for (int32_t c : {50, 60, 70})
    EXPECT_TRUE(ApplyClearanceToSelection(b.Doc, c, first, inv));
  EXPECT_EQ(b.At(0).Clearance, 70);
  EXPECT_EQ(b.At(1).Clearance, 40); // not selected
  EXPECT_EQ(b.At(2).Clearance, 70);
  EXPECT_EQ(invalidated, (std::vector<size_t>{0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2}));
  ASSERT_EQ(UndoCount(b.Doc), 1u);
  Undo(b.Doc);
  EXPECT_EQ(b.At(0).Clearance, 40);
  EXPECT_EQ(b.At(2).Clearance, 40);
  // Nothing selected: no snapshot, nothing changes.
  DeselectAll(b.Doc);
  first = true;
  EXPECT_FALSE(ApplyClearanceToSelection(b.Doc, 90, first, inv));
  EXPECT_TRUE(first);
  EXPECT_FALSE(CanUndo(b.Doc));
}
