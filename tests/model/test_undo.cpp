#include <gtest/gtest.h>

#include <random>

#include "model/Board.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {

// Index of a referenced object within its list; -1 for none, -2 when it points outside.
int IndexIn(const TObjektList &list, const TObjekt *t) {
  if (!t)
    return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == t)
      return static_cast<int>(i);
  return -2;
}

// Two records hold the same stored fields and text (Selected aside: undo and redo clear it).
void ExpectSameFields(const TObjekt &x, const TObjekt &y) {
  EXPECT_EQ(x.Typ, y.Typ);
  EXPECT_EQ(x.X, y.X);
  EXPECT_EQ(x.Y, y.Y);
  EXPECT_EQ(x.Dim1, y.Dim1);
  EXPECT_EQ(x.Dim2, y.Dim2);
  EXPECT_EQ(x.Dim3, y.Dim3);
  EXPECT_EQ(x.Layer, y.Layer);
  EXPECT_EQ(x.PadForm, y.PadForm);
  EXPECT_EQ(x.Points, y.Points);
  EXPECT_EQ(x.OldGroup, y.OldGroup);
  EXPECT_EQ(x.Mark, y.Mark);
  EXPECT_EQ(x.Angle, y.Angle);
  EXPECT_EQ(x.Groups, y.Groups);
  EXPECT_EQ(x.Spare39, y.Spare39);
  EXPECT_EQ(x.Filled, y.Filled);
  EXPECT_EQ(x.Clearance, y.Clearance);
  EXPECT_EQ(x.Routed, y.Routed);
  EXPECT_EQ(x.MirrorH, y.MirrorH);
  EXPECT_EQ(x.MirrorV, y.MirrorV);
  EXPECT_EQ(x.Cutout, y.Cutout);
  EXPECT_EQ(x.Reserved, y.Reserved);
  EXPECT_EQ(x.Text, y.Text);
}

// Two lists are the same board content: every stored field, text, points, groups, strokes, and
// references to the same list positions (each list's references point into itself).
void ExpectSameList(const TObjektList &a, const TObjektList &b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i);
    const TObjekt &x = *a[i], &y = *b[i];
    ExpectSameFields(x, y);
    EXPECT_EQ(IndexIn(a, x.Partner), IndexIn(b, y.Partner));
    EXPECT_EQ(IndexIn(a, x.RouteStart), IndexIn(b, y.RouteStart));
    EXPECT_EQ(IndexIn(a, x.RouteEnd), IndexIn(b, y.RouteEnd));
    ASSERT_EQ(x.Connections.size(), y.Connections.size());
    for (size_t k = 0; k < x.Connections.size(); ++k) {
      EXPECT_GE(IndexIn(a, x.Connections[k]), 0);
      EXPECT_EQ(IndexIn(a, x.Connections[k]), IndexIn(b, y.Connections[k]));
    }
    ASSERT_EQ(x.Strokes.size(), y.Strokes.size());
    for (size_t k = 0; k < x.Strokes.size(); ++k) {
      EXPECT_NE(x.Strokes[k].get(), y.Strokes[k].get());
      ExpectSameFields(*x.Strokes[k], *y.Strokes[k]);
    }
  }
}

struct UndoTest : ::testing::Test {
  TDocument Doc;
  void SetUp() override {
    InitDocument(Doc);
    auto &list = Doc.Objects();
    auto a = NewPad({1000, -1000}, 60, 25, 1, 2);
    auto b = NewPad({1000, -1000}, 60, 25, 3, 2);
    auto q = NewSmdPad({3000, -1000}, 120, 60, 1);
    a->Partner = b.get();
    b->Partner = a.get();
    a->Connections.push_back(q.get());
    q->Connections.push_back(a.get());
    auto track = NewTrack(25, 1);
    AddPoint(*track, {1000, -1000});
    AddPoint(*track, {3000, -1000});
    track->Routed = 1;
    track->RouteStart = a.get();
    track->RouteEnd = q.get();
    // Bytes without a meaning of their own travel through undo like every other.
    q->Mark = 1;
    q->Spare39 = 0x39;
    q->Reserved[17] = 0xA5;
    track->Cutout = 1;
    auto text = NewText({0, -2000}, "Hi", true, false, 2, 2, 1, 0, 150);
    auto stroke = NewTrack(15, 2);
    AddPoint(*stroke, {0, -2000});
    AddPoint(*stroke, {0, -1850});
    text->Strokes.push_back(std::move(stroke));
    AddGroup(*text, 1);
    AddGroup(*track, 1);
    list.push_back(std::move(a));
    list.push_back(std::move(b));
    list.push_back(std::move(q));
    list.push_back(std::move(track));
    list.push_back(std::move(text));
    Doc.Modified = false;
  }
  // A modifying command in the usual protocol: snapshot, then change.
  void Command(int i) {
    TakeSnapshot(Doc);
    MoveObjekt(*Doc.Objects()[i % Doc.Objects().size()], 10, -10);
  }
  TObjektList CopyOfCurrent() {
    TObjektList copy;
    CopyList(copy, Doc.Objects());
    return copy;
  }
};

} // namespace

TEST_F(UndoTest, UndoAfterEditsRestoresIdenticalListsAndRedoReplays) {
  TObjektList *listObject = &Doc.Objects();
  std::vector<TObjektList> states;
  states.push_back(CopyOfCurrent());
  for (int i = 0; i < 5; ++i) {
    Command(i);
    states.push_back(CopyOfCurrent());
  }
  // A deletion and a paste in between are undone just as well (each after the snapshot of the
  // action that runs it).
  Doc.Objects()[2]->Selected = 1;
  TakeSnapshot(Doc);
  EXPECT_TRUE(DeleteSelected(Doc));
  states.push_back(CopyOfCurrent());
  SelectObjekt(Doc, 0, 1);
  CopyToClipboard(Doc);
  Doc.PasteOffset = {500, 0};
  TakeSnapshot(Doc);
  EXPECT_TRUE(PasteFromClipboard(Doc));
  states.push_back(CopyOfCurrent());

  Doc.Modified = false;
  for (int s = static_cast<int>(states.size()) - 2; s >= 0; --s) {
    Doc.Objects()[0]->Selected = 1;
    Undo(Doc);
    ExpectSameList(Doc.Objects(), states[s]);
    for (auto &o : Doc.Objects())
      EXPECT_EQ(o->Selected, 0);
  }
  EXPECT_FALSE(CanUndo(Doc));
  Undo(Doc); // nothing left: no change
  ExpectSameList(Doc.Objects(), states[0]);
  for (size_t s = 1; s < states.size(); ++s) {
    Redo(Doc);
    ExpectSameList(Doc.Objects(), states[s]);
  }
  EXPECT_FALSE(CanRedo(Doc));
  EXPECT_EQ(&Doc.Objects(), listObject);
  EXPECT_EQ(Doc.CurObjects, &Doc.Boards[0]->Objects);
  EXPECT_FALSE(Doc.Modified);
}

TEST_F(UndoTest, UndoKeepsTheFiftyOneMostRecentStates) {
  std::vector<TObjektList> states;
  for (int i = 0; i < 60; ++i) {
    states.push_back(CopyOfCurrent());
    Command(i);
  }
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 51u);
  EXPECT_TRUE(Doc.Modified);
  for (int s = 59; s >= 9; --s) {
    ASSERT_TRUE(CanUndo(Doc)) << s;
    Undo(Doc);
    ExpectSameList(Doc.Objects(), states[s]);
  }
  EXPECT_FALSE(CanUndo(Doc));
}

TEST_F(UndoTest, NewCommandAfterUndoClearsRedo) {
  Command(0);
  Command(1);
  Undo(Doc);
  EXPECT_TRUE(CanRedo(Doc));
  Command(2);
  EXPECT_FALSE(CanRedo(Doc));
  Redo(Doc);
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 2u);
}

TEST_F(UndoTest, SnapshotsCopyDeeplyAndRedirectReferences) {
  TakeSnapshot(Doc);
  const TObjektList &snap = Doc.Boards[0]->UndoStack.back();
  ExpectSameList(snap, Doc.Objects());
  for (size_t i = 0; i < snap.size(); ++i)
    EXPECT_NE(snap[i].get(), Doc.Objects()[i].get());
  EXPECT_EQ(snap[0]->Partner, snap[1].get());
  EXPECT_EQ(snap[3]->RouteEnd, snap[2].get());

  // Damaged references: to an object of another kind (still in the list) and to one outside.
  auto outsider = NewSmdPad({0, 0}, 10, 10, 1);
  Doc.Objects()[3]->RouteStart = Doc.Objects()[4].get();
  Doc.Objects()[3]->RouteEnd = outsider.get();
  TakeSnapshot(Doc);
  const TObjektList &next = Doc.Boards[0]->UndoStack.back();
  EXPECT_EQ(next[3]->RouteStart, next[4].get());
  EXPECT_EQ(next[3]->RouteEnd, nullptr);
}

TEST_F(UndoTest, SuspendedSnapshotsChangeNothing) {
  Command(0);
  Doc.SnapshotsSuspended = true;
  Doc.Modified = false;
  TakeSnapshot(Doc);
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 1u);
  EXPECT_FALSE(Doc.Modified);
  TObjektList dest;
  CopyList(Doc, dest, Doc.Objects());
  EXPECT_TRUE(dest.empty());
  // Undo while list copies are suspended would lose the snapshot: it waits.
  TObjektList before = CopyOfCurrent();
  Undo(Doc);
  ExpectSameList(Doc.Objects(), before);
  // Nor may an unchanged suspended operation drop the earlier step.
  TakeSnapshot(Doc);
  DropLastSnapshot(Doc);
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 1u);
  Doc.SnapshotsSuspended = false;
  Undo(Doc);
  EXPECT_FALSE(CanUndo(Doc));
}

TEST_F(UndoTest, DroppingTheLastSnapshotForgetsAnUnchangedStep) {
  Command(0);
  Command(1);
  Undo(Doc);
  Doc.Modified = false;
  TakeSnapshot(Doc); // an operation that then changed nothing
  EXPECT_FALSE(CanRedo(Doc));
  EXPECT_TRUE(Doc.Modified);
  DropLastSnapshot(Doc);
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 1u);
  EXPECT_EQ(Doc.Boards[0]->RedoStack.size(), 1u); // the redo step is back
  EXPECT_FALSE(Doc.Modified);
  DropLastSnapshot(Doc); // only the last snapshot, once
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 1u);
  Redo(Doc);
  Undo(Doc);
  Undo(Doc);
  EXPECT_FALSE(CanUndo(Doc));
  // Once undone, a snapshot is no longer the last action's: nothing to drop.
  Redo(Doc);
  DropLastSnapshot(Doc);
  EXPECT_EQ(Doc.Boards[0]->UndoStack.size(), 1u);
}

TEST_F(UndoTest, RemappingDropsReferencesToObjectsNotCopied) {
  TObjektList &source = Doc.Objects();
  source[0]->Connections.push_back(source[1].get()); // a - b, and b stays behind
  source[1]->Connections.push_back(source[0].get());
  for (auto &o : source)
    o->CopyMark = 0;
  TObjektList copies;
  copies.push_back(NewSmdPad({0, 0}, 10, 10, 1)); // already in the destination
  copies.push_back(CopyObjekt(*source[0]));       // a
  copies.push_back(CopyObjekt(*source[2]));       // q
  copies.push_back(CopyObjekt(*source[3]));       // track from a to q
  RemapConnections(source, copies, 1);
  RemapRouteEnds(source, copies, 1);
  EXPECT_EQ(copies[1]->Connections, std::vector<TObjekt *>{copies[2].get()});
  EXPECT_EQ(copies[2]->Connections, std::vector<TObjekt *>{copies[1].get()});
  EXPECT_EQ(copies[3]->RouteStart, copies[1].get());
  EXPECT_EQ(copies[3]->RouteEnd, copies[2].get());
  EXPECT_EQ(source[0]->Connections.size(), 2u); // the sources are untouched
}

// Undo and redo over edits that change the list's shape (kinds, lengths, strokes, references),
// beyond the stack limit, with undo, redo, new edits and dropped unchanged steps mixed, so
// snapshots reuse the storage of displaced ones of a different shape: every state comes back
// exactly.
TEST_F(UndoTest, RandomEditsUndoAndRedoRestoreEveryState) {
  std::mt19937 gen(4711);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  auto &list = Doc.Objects();
  auto randomPad = [&]() -> TObjekt * {
    std::vector<TObjekt *> pads;
    for (auto &o : list)
      if (o->IsPadLike())
        pads.push_back(o.get());
    return pads.empty() ? nullptr : pads[static_cast<size_t>(pick(0, int(pads.size()) - 1))];
  };
  auto randomTrack = [&](int maxPoints) {
    auto t = NewTrack(pick(0, 60), static_cast<uint8_t>(pick(1, 4)));
    for (int n = pick(0, maxPoints); n > 0; --n)
      AddPoint(*t, {pick(0, 16000), -pick(0, 10000)});
    return t;
  };
  auto edit = [&]() {
    switch (pick(0, 8)) {
    case 0:
      list.push_back(randomTrack(40));
      break;
    case 1: {
      auto a = NewPad({pick(0, 16000), -pick(0, 10000)}, 60, 25, 1, uint8_t(pick(1, 9)));
      if (pick(0, 1)) {
        auto b = CopyObjekt(*a);
        b->Layer = 3;
        a->Partner = b.get();
        b->Partner = a.get();
        list.push_back(std::move(a));
        list.push_back(std::move(b));
      } else {
        list.push_back(std::move(a));
      }
      break;
    }
    case 2: {
      auto t = NewText({pick(0, 16000), -pick(0, 10000)}, std::string(size_t(pick(1, 30)), 'W'),
                       false, true, 2, pick(0, 3), 1, 1, 200);
      for (int n = pick(0, 12); n > 0; --n)
        t->Strokes.push_back(randomTrack(5));
      list.push_back(std::move(t));
      break;
    }
    case 3:
      if (list.size() > 1)
        DeleteObjektAt(static_cast<size_t>(pick(0, int(list.size()) - 1)), list);
      break;
    case 4: {
      TObjekt *p = randomPad(), *q = randomPad();
      if (p && q && p != q) {
        p->Connections.push_back(q);
        q->Connections.push_back(p);
      }
      break;
    }
    case 5: {
      auto t = randomTrack(3);
      t->Routed = 1;
      t->RouteStart = randomPad();
      t->RouteEnd = randomPad();
      list.push_back(std::move(t));
      break;
    }
    case 6: {
      TObjekt &o = *list[static_cast<size_t>(pick(0, int(list.size()) - 1))];
      if (pick(0, 1) || o.Groups.empty())
        AddGroup(o, pick(1, 9));
      else
        o.Groups.pop_back();
      break;
    }
    case 7: {
      TObjekt &o = *list[static_cast<size_t>(pick(0, int(list.size()) - 1))];
      if (!o.Strokes.empty())
        o.Strokes.pop_back();
      else if (!o.Points.empty())
        o.Points.resize(static_cast<size_t>(pick(0, int(o.Points.size()))));
      else
        MoveObjekt(o, pick(-50, 50), pick(-50, 50));
      break;
    }
    default: // swaps two objects: each position then holds another kind
      if (list.size() > 1)
        std::swap(list[static_cast<size_t>(pick(0, int(list.size()) - 1))], list.back());
      break;
    }
  };

  std::deque<TObjektList> undoModel, redoModel;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const int action = pick(0, 10);
    if (action == 10) {
      // An action that changed nothing: its snapshot is dropped again and the stacks, reused
      // storage and all, are as before.
      TakeSnapshot(Doc);
      DropLastSnapshot(Doc);
    } else if (action < 6) {
      undoModel.push_back(CopyOfCurrent());
      if (undoModel.size() > static_cast<size_t>(kMaxUndoSnapshots))
        undoModel.pop_front();
      redoModel.clear();
      TakeSnapshot(Doc);
      edit();
    } else if (action < 8) {
      if (undoModel.empty())
        continue;
      redoModel.push_back(CopyOfCurrent());
      Undo(Doc);
      ExpectSameList(list, undoModel.back());
      undoModel.pop_back();
    } else {
      if (redoModel.empty())
        continue;
      undoModel.push_back(CopyOfCurrent());
      Redo(Doc);
      ExpectSameList(list, redoModel.back());
      redoModel.pop_back();
    }
    ASSERT_EQ(Doc.Boards[0]->UndoStack.size(), undoModel.size());
    ASSERT_EQ(Doc.Boards[0]->RedoStack.size(), redoModel.size());
    if (testing::Test::HasFailure())
      return;
  }
  // The snapshots themselves are what undo brings back: each is the stored state.
  for (size_t i = 0; i < undoModel.size(); ++i)
    ExpectSameList(Doc.Boards[0]->UndoStack[i], undoModel[i]);
}
