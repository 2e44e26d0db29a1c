#include "model/Common.h"

#include <algorithm>
#include <optional>

#include "model/Geometry.h"

namespace {

TObjektList *CurrentList(TDocument &doc) {
  return doc.Current() && doc.CurObjects ? doc.CurObjects : nullptr;
}

// Source object -> position among the source objects whose CopyMark is set. The n-th marked
// source object was copied to copies[first + n]. Built on first use, as an open-addressing
// table: one allocation however long the list is.
class TCopyRanks {
public:
  explicit TCopyRanks(const TObjektList &source) : Source(source) {}

  // A list copy that copies every source object in order knows the ranks (= indices) while it
  // copies; it enters the pads, the usual targets of references, right away. Any other target
  // makes the table complete itself from the copy marks.
  void EnterWhileCopying(size_t capacity, const TObjekt *o, size_t rank) {
    if (Slots.empty())
      Allocate(capacity);
    Insert(o, rank);
  }

  // The copy of target, or null when target is not a copied object of the source list.
  TObjekt *CopyOf(const TObjekt *target, TObjektList &copies, size_t first) {
    if (Slots.empty())
      Build();
    for (;;) {
      for (size_t i = Slot(target);; i = (i + 1) & Mask) {
        const TEntry &e = Slots[i];
        if (e.Key == target) {
          const size_t c = first + e.Rank;
          return c < copies.size() ? copies[c].get() : nullptr;
        }
        if (!e.Key)
          break;
      }
      if (Complete)
        return nullptr;
      Build();
    }
  }

private:
  struct TEntry {
    const TObjekt *Key = nullptr;
    size_t Rank = 0;
  };

  size_t Slot(const TObjekt *p) const {
    const uint64_t h =
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> Shift);
  }

  void Allocate(size_t entries) {
    int bits = 4;
    while ((size_t{1} << bits) < 2 * entries)
      ++bits;
    Shift = 64 - bits;
    Mask = (size_t{1} << bits) - 1;
    Slots.assign(size_t{1} << bits, TEntry{});
  }

  void Insert(const TObjekt *o, size_t rank) {
    size_t i = Slot(o);
    while (Slots[i].Key && Slots[i].Key != o)
      i = (i + 1) & Mask;
    Slots[i] = TEntry{o, rank};
  }

  void Build() {
    size_t marked = 0;
    for (const auto &o : Source)
      marked += o->CopyMark ? 1 : 0;
    Allocate(marked);
    size_t n = 0;
    for (const auto &o : Source)
      if (o->CopyMark)
        Insert(o.get(), n++);
    Complete = true;
  }

  const TObjektList &Source;
  std::vector<TEntry> Slots;
  size_t Mask = 0;
  int Shift = 60;
  bool Complete = false;
};

bool HasReferences(const TObjekt &o) {
  return o.Partner || !o.Connections.empty() || o.RouteStart || o.RouteEnd;
}

void RemapConnectionsOf(TObjekt &o, TCopyRanks &ranks, TObjektList &copies, size_t first) {
  auto &conns = o.Connections;
  size_t kept = 0;
  for (TObjekt *t : conns)
    if (TObjekt *c = ranks.CopyOf(t, copies, first))
      conns[kept++] = c;
  conns.resize(kept);
}

void RemapRouteEndsOf(TObjekt &o, TCopyRanks &ranks, TObjektList &copies, size_t first) {
  if (o.RouteStart)
    o.RouteStart = ranks.CopyOf(o.RouteStart, copies, first);
  if (o.RouteEnd)
    o.RouteEnd = ranks.CopyOf(o.RouteEnd, copies, first);
}

// The references of one copy, remapped as RemapAll describes.
void RemapReferencesOf(TObjekt &o, TCopyRanks &ranks, TObjektList &copies, size_t first) {
  if (o.Partner)
    o.Partner = ranks.CopyOf(o.Partner, copies, first);
  if (!o.Connections.empty())
    RemapConnectionsOf(o, ranks, copies, first);
  if (o.RouteStart || o.RouteEnd)
    RemapRouteEndsOf(o, ranks, copies, first);
}

// Partners, connections and route ends of the copies from index first on lead to the copies of
// their source targets; a target that was not copied is dropped (none for a partner or route
// end, removed from a connection list).
void RemapAll(TObjektList &source, TObjektList &copies, size_t first) {
  TCopyRanks ranks(source);
  for (size_t i = first; i < copies.size(); ++i)
    if (HasReferences(*copies[i]))
      RemapReferencesOf(*copies[i], ranks, copies, first);
}

// Objects that stay in the list must not keep references to the ones being removed.
template <class IsRemoved> void DropReferences(TObjektList &list, IsRemoved isRemoved) {
  for (auto &o : list) {
    if (isRemoved(o.get()))
      continue;
    if (o->Partner && isRemoved(o->Partner))
      o->Partner = nullptr;
    if (o->RouteStart && isRemoved(o->RouteStart))
      o->RouteStart = nullptr;
    if (o->RouteEnd && isRemoved(o->RouteEnd))
      o->RouteEnd = nullptr;
    if (!o->Connections.empty())
      std::erase_if(o->Connections, [&](TObjekt *t) { return isRemoved(t); });
  }
}

// Area of the selected pads and the pads they are connected to.
TRect SelectedPadsArea(const TObjektList &list) {
  TRect r{};
  for (const auto &o : list) {
    if (!o->Selected || !o->IsPadLike())
      continue;
    r = UnionRect(r, ObjektBounds(*o));
    for (const TObjekt *t : o->Connections)
      r = UnionRect(r, ObjektBounds(*t));
  }
  return r;
}

void SetSelected(TDocument &doc, TObjekt &o, uint8_t value) {
  if (o.Selected == value)
    return;
  o.Selected = value;
  doc.NotifyArea(ObjektBounds(o));
}

void MoveStack(std::deque<TSnapshot> &from, std::deque<TSnapshot> &to, TObjektList &current) {
  // The current objects become the newest snapshot of the other stack and the newest snapshot
  // becomes the current contents. Snapshot objects reference only each other, so moving them is
  // the same as copying them and disposing the originals; the list object itself stays.
  for (auto &o : current) {
    o->Selected = 0;
    o->MonoDraw = 0;
  }
  to.push_back(std::move(current));
  current = std::move(from.back());
  from.pop_back();
  for (auto &o : current) {
    o->Selected = 0;
    o->MonoDraw = 0;
  }
}

// The storage of one displaced snapshot (the oldest first, else the last redo snapshot) for the
// next snapshot to overwrite in place; the rest of what was displaced is released.
TSnapshot ReuseDisplaced(TSnapshotDisplaced &d) {
  TSnapshot reused;
  if (d.Oldest) {
    reused = std::move(*d.Oldest);
  } else if (!d.Redo.empty()) {
    reused = std::move(d.Redo.back());
  }
  d = TSnapshotDisplaced{};
  return reused;
}

// After an undo or redo the last snapshot is no longer the action's: it cannot be dropped. One
// displaced snapshot stays for reuse.
void EndDroppable(TPlatine &board) {
  if (!board.Displaced.Droppable)
    return;
  TSnapshot keep = ReuseDisplaced(board.Displaced);
  board.Displaced.Oldest = std::move(keep);
}

void ExchangeWithSnapshot(TDocument &doc, bool undo) {
  TPlatine *board = doc.Current();
  TObjektList *list = CurrentList(doc);
  // While snapshots are suspended no list copy may happen, so the stacks stay as they are.
  if (!board || !list || doc.SnapshotsSuspended)
    return;
  auto &from = undo ? board->UndoStack : board->RedoStack;
  auto &to = undo ? board->RedoStack : board->UndoStack;
  if (from.empty())
    return;
  EndDroppable(*board);
  MoveStack(from, to, *list);
  doc.NotifyView();
  doc.NotifyUi();
}

} // namespace

void SelectObjekt(TDocument &doc, size_t index, uint8_t value) {
  TObjektList *list = CurrentList(doc);
  if (!list || index >= list->size())
    return;
  TObjekt &o = *(*list)[index];
  if (o.Selected == value)
    return;
  o.Selected = value;
  if (o.Typ == okPad && o.Partner)
    SetSelected(doc, *o.Partner, value);
  doc.NotifyArea(ObjektBounds(o));
  if (o.Groups.empty())
    return;
  const int32_t g = o.OuterGroup();
  for (auto &m : *list) {
    if (m->OuterGroup() != g)
      continue;
    SetSelected(doc, *m, value);
    if (m->Typ == okPad && m->Partner)
      SetSelected(doc, *m->Partner, value);
  }
}

void DeselectAll(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list)
    return;
  for (size_t i = 0; i < list->size(); ++i)
    SelectObjekt(doc, i, 0);
}

void SelectAll(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list)
    return;
  for (size_t i = 0; i < list->size(); ++i)
    if (LayerVisible(doc, (*list)[i]->Layer))
      SelectObjekt(doc, i, 1);
  doc.NotifyView();
  doc.NotifyUi();
}

TRect SelectionExtent(const TDocument &doc) {
  TRect r{};
  if (!doc.Current() || !doc.CurObjects)
    return r;
  for (const auto &o : *doc.CurObjects)
    if (o->Selected)
      UniteOutlineBox(r, *o);
  return r;
}

int32_t NextGroupId(const TObjektList &list) {
  int32_t maxId = 0;
  for (const auto &o : list)
    maxId = std::max(maxId, o->OuterGroup());
  return maxId + 1;
}

void BuildGroup(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list)
    return;
  std::optional<int32_t> first;
  bool needed = false;
  for (const auto &o : *list) {
    if (!o->Selected)
      continue;
    const int32_t g = o->OuterGroup();
    if (!first)
      first = g;
    else if (g != *first || g == -1)
      needed = true;
  }
  if (!needed)
    return;
  const int32_t id = NextGroupId(*list);
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    AddGroup(*o, id);
    doc.NotifyArea(ObjektBounds(*o));
  }
}

void SplitGroup(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list)
    return;
  for (auto &o : *list) {
    if (!o->Selected || o->Groups.empty())
      continue;
    o->Groups.pop_back();
    doc.NotifyArea(ObjektBounds(*o));
  }
}

void RenumberGroups(TObjektList &list) {
  std::vector<int32_t> ids;
  for (const auto &o : list)
    ids.insert(ids.end(), o->Groups.begin(), o->Groups.end());
  if (ids.empty())
    return;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (ids.front() == 1 && ids.back() == static_cast<int32_t>(ids.size()))
    return; // already 1..n without gaps
  for (auto &o : list)
    for (int32_t &g : o->Groups)
      g = static_cast<int32_t>(std::lower_bound(ids.begin(), ids.end(), g) - ids.begin()) + 1;
}

void CopyList(TObjektList &destination, TObjektList &source) {
  if (&destination == &source)
    return;
  // Records the destination already holds are overwritten in place; the rest are disposed or
  // added.
  if (destination.size() > source.size())
    destination.resize(source.size());
  destination.reserve(source.size());
  // Every object is copied, so the n-th marked source object is source[n]; the references are
  // redirected in the copies that have any.
  TCopyRanks ranks(source);
  std::vector<size_t> referring;
  for (size_t i = 0; i < source.size(); ++i) {
    TObjekt &o = *source[i];
    if (o.IsPadLike())
      ranks.EnterWhileCopying(source.size(), &o, i);
    if (i < destination.size() && destination[i])
      CopyObjektInto(*destination[i], o);
    else if (i < destination.size())
      destination[i] = CopyObjekt(o);
    else
      destination.push_back(CopyObjekt(o));
    TObjekt &c = *destination[i];
    c.Selected = 0;
    if (HasReferences(c))
      referring.push_back(i);
  }
  for (size_t i : referring)
    RemapReferencesOf(*destination[i], ranks, destination, 0);
}

void CopyList(TDocument &doc, TObjektList &destination, TObjektList &source) {
  if (doc.SnapshotsSuspended)
    return;
  CopyList(destination, source);
}

void RemapConnections(TObjektList &source, TObjektList &copies, size_t first) {
  TCopyRanks ranks(source);
  for (size_t i = first; i < copies.size(); ++i)
    if (!copies[i]->Connections.empty())
      RemapConnectionsOf(*copies[i], ranks, copies, first);
}

void RemapRouteEnds(TObjektList &source, TObjektList &copies, size_t first) {
  TCopyRanks ranks(source);
  for (size_t i = first; i < copies.size(); ++i)
    RemapRouteEndsOf(*copies[i], ranks, copies, first);
}

void TakeSnapshot(TDocument &doc) {
  TPlatine *board = doc.Current();
  TObjektList *list = CurrentList(doc);
  if (doc.SnapshotsSuspended || !board || !list)
    return;
  // The snapshot overwrites one the previous snapshot displaced instead of allocating its
  // records anew; what this one displaces is kept for DropLastSnapshot.
  TSnapshot recycled = ReuseDisplaced(board->Displaced);
  TSnapshotDisplaced &d = board->Displaced;
  d.Droppable = true;
  d.Modified = doc.Modified;
  if (board->UndoStack.size() > static_cast<size_t>(kMaxUndoSnapshots - 1)) {
    d.Oldest = std::move(board->UndoStack.front());
    board->UndoStack.pop_front();
  }
  d.Redo = std::move(board->RedoStack);
  board->RedoStack.clear();
  board->UndoStack.push_back(std::move(recycled));
  CopyList(doc, board->UndoStack.back(), *list);
  doc.Modified = true; // before the refresh, so the shell shows the document as changed
  doc.NotifyUi();
}

void DropLastSnapshot(TDocument &doc) {
  TPlatine *board = doc.Current();
  // While suspended the matching TakeSnapshot added nothing, so there is nothing of it to drop.
  if (!board || !board->Displaced.Droppable || board->UndoStack.empty() ||
      doc.SnapshotsSuspended)
    return;
  TSnapshotDisplaced &d = board->Displaced;
  TSnapshot dropped = std::move(board->UndoStack.back());
  board->UndoStack.pop_back();
  if (d.Oldest)
    board->UndoStack.push_front(std::move(*d.Oldest));
  board->RedoStack = std::move(d.Redo);
  doc.Modified = d.Modified;
  d = TSnapshotDisplaced{};
  d.Oldest = std::move(dropped); // for reuse by the next snapshot
  doc.NotifyUi();
}

void Undo(TDocument &doc) { ExchangeWithSnapshot(doc, true); }

void Redo(TDocument &doc) { ExchangeWithSnapshot(doc, false); }

bool CanUndo(const TDocument &doc) {
  const TPlatine *board = doc.Current();
  return board && !board->UndoStack.empty();
}

bool CanRedo(const TDocument &doc) {
  const TPlatine *board = doc.Current();
  return board && !board->RedoStack.empty();
}

void CopyToClipboard(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list)
    return;
  doc.ClipboardLayer = doc.Cur.ActiveLayer;
  doc.Clipboard.clear();
  for (auto &o : *list)
    o->CopyMark = 0;
  for (auto &o : *list)
    if (o->Selected)
      doc.Clipboard.push_back(CopyObjekt(*o));
  // Partners, connections and route ends that lead to objects not copied are dropped.
  RemapAll(*list, doc.Clipboard, 0);
  doc.NotifyUi();
}

bool PasteFromClipboard(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list || doc.Clipboard.empty())
    return false;
  const int32_t a = NextGroupId(*list);
  const size_t k = list->size();
  DeselectAll(doc);
  const bool otherSide = OnOtherSide(doc.Cur.ActiveLayer, doc.ClipboardLayer);
  for (auto &c : doc.Clipboard) {
    // The clipboard object keeps the moved position, so the next paste lands one offset further.
    MoveObjekt(*c, doc.PasteOffset.X, doc.PasteOffset.Y);
    auto copy = CopyObjekt(*c);
    copy->Selected = 1;
    copy->OldGroup = 0;
    for (int32_t &g : copy->Groups)
      g += a;
    // A through-plated pad exists on both sides already; everything else changes side with the
    // active layer (a text's strokes with it, as they are what is exported).
    if (otherSide && !(copy->Typ == okPad && copy->Partner)) {
      copy->Layer = OtherSideLayer(copy->Layer);
      for (auto &s : copy->Strokes)
        s->Layer = OtherSideLayer(s->Layer);
    }
    doc.NotifyArea(ObjektBounds(*copy));
    list->push_back(std::move(copy));
  }
  RemapAll(doc.Clipboard, *list, k);
  RenumberGroups(*list);
  BuildGroup(doc);
  doc.NotifyArea(SelectedPadsArea(*list));
  doc.NotifyUi();
  return true;
}

bool DeleteSelected(TDocument &doc) {
  TObjektList *list = CurrentList(doc);
  if (!list)
    return false;
  if (std::none_of(list->begin(), list->end(), [](const auto &o) { return o->Selected != 0; }))
    return false; // nothing to delete
  const TRect padsArea = SelectedPadsArea(*list);
  for (auto &o : *list) {
    if (!o->Selected)
      continue;
    if (o->IsPadLike())
      RemoveConnectionsTo(*o);
    doc.NotifyArea(ObjektBounds(*o));
  }
  // A partner, route end or one-sided connection must not dangle in what stays.
  DropReferences(*list, [](const TObjekt *t) { return t->Selected != 0; });
  std::erase_if(*list, [](const auto &o) { return o->Selected != 0; });
  doc.NotifyArea(padsArea);
  doc.NotifyUi();
  return true;
}

void DeleteObjektAt(size_t index, TObjektList &list) {
  if (index >= list.size())
    return;
  TObjekt *victim = list[index].get();
  if (victim->IsPadLike())
    RemoveConnectionsTo(*victim);
  DropReferences(list, [victim](const TObjekt *t) { return t == victim; });
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void RemoveConnectionsTo(TObjekt &pad) {
  for (TObjekt *q : pad.Connections)
    if (q != &pad)
      std::erase(q->Connections, &pad);
}
