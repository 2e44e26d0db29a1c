// Board operations of a document: new, switch, store, delete, reorder, active and visible
// layers, removing every board. The tabs and dialogs belong to the shell, which learns of every
// change through the document's listeners.

#include <algorithm>
#include <utility>

#include "model/Board.h"
#include "model/CodePage.h"
#include "model/Common.h"

namespace {

std::string Truncated(const std::string &s, size_t max) {
  return s.size() > max ? s.substr(0, max) : s;
}

bool ValidLayer(int layer) { return layer >= 1 && layer <= 4; }

// Makes the layer active. With force the controls are brought up to date even when the layer
// already is the active one (after a switch restored it directly); a hidden layer is shown
// first in either case, so the active layer is always visible.
void ApplyActiveLayer(TDocument &doc, int layer, bool force) {
  if (!ValidLayer(layer))
    return;
  if (!force && doc.Cur.ActiveLayer == layer)
    return;
  if (!doc.Cur.LayerVisible[layer - 1]) {
    if (doc.Cur.ActiveLayer != layer)
      SetViewLayer(doc, layer);
    else
      doc.Cur.LayerVisible[layer - 1] = 1;
  }
  doc.Cur.ActiveLayer = layer;
  doc.NotifyLayers();
  doc.NotifyView();
  doc.NotifyUi();
}

// The current board moves to position `to`; the following switch stores and restores it.
void MoveCurrentBoard(TDocument &doc, int to) {
  const int from = doc.CurrentBoard;
  if (from < 0 || from >= static_cast<int>(doc.Boards.size()) || from == to)
    return;
  auto board = std::move(doc.Boards[from]);
  doc.Boards.erase(doc.Boards.begin() + from);
  doc.Boards.insert(doc.Boards.begin() + to, std::move(board));
  doc.CurrentBoard = to;
  doc.Modified = true;
  doc.NotifyBoardList();
  SwitchBoard(doc, to);
}

} // namespace

// --- listeners ---

void TDocument::AddListener(TDocumentListener *listener) {
  if (listener && std::find(Listeners_.begin(), Listeners_.end(), listener) == Listeners_.end())
    Listeners_.push_back(listener);
}

void TDocument::RemoveListener(TDocumentListener *listener) { std::erase(Listeners_, listener); }

// Tells the listeners registered when the notice began; one removed meanwhile is skipped (it
// may be gone already).
template <class F> void TDocument::NotifyAll(F &&tell) {
  if (Listeners_.empty())
    return;
  const std::vector<TDocumentListener *> listeners = Listeners_;
  for (TDocumentListener *l : listeners)
    if (std::find(Listeners_.begin(), Listeners_.end(), l) != Listeners_.end())
      tell(*l);
}

void TDocument::NotifyArea(const TRect &r) {
  if (!PaintSuspended)
    NotifyAll([&r](TDocumentListener &l) { l.AreaChanged(r); });
}

void TDocument::NotifyView() {
  if (!PaintSuspended)
    NotifyAll([](TDocumentListener &l) { l.ViewChanged(); });
}

void TDocument::NotifyUi() {
  NotifyAll([](TDocumentListener &l) { l.UiStateChanged(); });
}

void TDocument::NotifyBoardList() {
  NotifyAll([](TDocumentListener &l) { l.BoardListChanged(); });
}

void TDocument::NotifyCurrentBoard() {
  NotifyAll([](TDocumentListener &l) { l.CurrentBoardChanged(); });
}

void TDocument::NotifyLayers() {
  NotifyAll([](TDocumentListener &l) { l.LayersChanged(); });
}

// --- boards ---

std::string DefaultBoardName(int language, int number) {
  return (language == 1 ? "Board " : "Platine ") + std::to_string(number);
}

void NewBoard(TDocument &doc, const std::string &name) {
  auto board = std::make_unique<TPlatine>();
  board->Name = Truncated(name, kMaxBoardName);
  doc.Boards.push_back(std::move(board));
  doc.NotifyBoardList();
  SwitchBoard(doc, static_cast<int>(doc.Boards.size()) - 1);
}

void StoreCurrentBoard(TDocument &doc) {
  TPlatine *board = doc.Current();
  if (!board)
    return;
  TBoardSettings &h = board->Settings;
  h = doc.Cur;
  h.CopyFile1 = Truncated(doc.Cur.CopyFile1, kMaxCopyFileName);
  h.CopyFile2 = Truncated(doc.Cur.CopyFile2, kMaxCopyFileName);
}

void SwitchBoard(TDocument &doc, int index) {
  if (index < 0 || index >= static_cast<int>(doc.Boards.size()))
    return;
  const bool hadCurrent = doc.CurrentBoard >= 0;
  const bool paintWas = doc.PaintSuspended;
  doc.SnapshotsSuspended = true;
  doc.PaintSuspended = true;

  if (hadCurrent)
    StoreCurrentBoard(doc);

  doc.CurrentBoard = index;
  TPlatine &board = *doc.Boards[index];
  const TBoardSettings &h = board.Settings;
  doc.CurObjects = &board.Objects;
  // The header becomes the working copy as a whole; then the rules of a switch apply.
  const std::array<uint8_t, 4> visibleBefore = doc.Cur.LayerVisible;
  doc.Cur = h;
  // A header from a file may name no valid layer; the board then works on the default layer.
  if (!ValidLayer(doc.Cur.ActiveLayer))
    doc.Cur.ActiveLayer = TBoardSettings{}.ActiveLayer;
  // Layers whose visibility differs are toggled; the active layer refuses the toggle and so
  // stays visible.
  doc.Cur.LayerVisible = visibleBefore;
  for (int layer = 1; layer <= 4; ++layer)
    if ((doc.Cur.LayerVisible[layer - 1] != 0) != (h.LayerVisible[layer - 1] != 0))
      SetViewLayer(doc, layer);
  // The shell loads the scanned copies when it hears of the switch and may clear the shown
  // flags of copies that fail to load.
  doc.NotifyCurrentBoard();
  ApplyActiveLayer(doc, doc.Cur.ActiveLayer, true);
  doc.NotifyUi();

  doc.PaintSuspended = paintWas;
  doc.NotifyView();
  doc.SnapshotsSuspended = false;
  if (hadCurrent)
    doc.NotifyUi();
}

bool DeleteBoard(TDocument &doc, int index, TBiText *refusal) {
  if (index < 0 || index >= static_cast<int>(doc.Boards.size()))
    return false;
  if (doc.Boards.size() <= 1 && !doc.ClosingAll) {
    if (refusal)
      *refusal = TBiText{"Die letzte Platine kann nicht gelöscht werden.",
                         "A project must at least contains one board."};
    return false;
  }
  const bool wasCurrent = index == doc.CurrentBoard;
  if (!wasCurrent && doc.CurrentBoard >= 0) {
    // Another board stays current with its working state; only its position may shift.
    doc.Boards.erase(doc.Boards.begin() + index);
    if (index < doc.CurrentBoard)
      --doc.CurrentBoard;
    doc.Modified = true;
    doc.NotifyBoardList();
    return true;
  }
  doc.CurObjects = nullptr;
  doc.CurrentBoard = -1;
  doc.Boards.erase(doc.Boards.begin() + index); // objects, snapshots and view history with it
  doc.Modified = true;
  doc.NotifyBoardList();
  if (!doc.ClosingAll && !doc.Boards.empty())
    SwitchBoard(doc, std::min(index, static_cast<int>(doc.Boards.size()) - 1));
  return true;
}

TBiText DeleteBoardQuestion(const std::string &boardName) {
  // Board names are Windows-1252 bytes; message texts are UTF-8.
  const std::string name = Cp1252ToUtf8(boardName);
  return TBiText{"Möchten Sie die Platine \"" + name + "\" wirklich löschen?",
                 "Delete board \"" + name + "\" ?"};
}

void MoveBoardLast(TDocument &doc) {
  MoveCurrentBoard(doc, static_cast<int>(doc.Boards.size()) - 1);
}

void MoveBoardFirst(TDocument &doc) { MoveCurrentBoard(doc, 0); }

void MoveBoardRight(TDocument &doc) {
  if (doc.CurrentBoard >= 0 && doc.CurrentBoard + 1 < static_cast<int>(doc.Boards.size()))
    MoveCurrentBoard(doc, doc.CurrentBoard + 1);
}

void MoveBoardLeft(TDocument &doc) {
  if (doc.CurrentBoard > 0)
    MoveCurrentBoard(doc, doc.CurrentBoard - 1);
}

void SetActiveLayer(TDocument &doc, int layer) { ApplyActiveLayer(doc, layer, false); }

void SetViewLayer(TDocument &doc, int layer) {
  if (!ValidLayer(layer) || layer == doc.Cur.ActiveLayer)
    return;
  if (doc.Current() && doc.CurObjects) {
    TObjektList &list = *doc.CurObjects;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->Layer == layer)
        SelectObjekt(doc, i, 0);
  }
  uint8_t &visible = doc.Cur.LayerVisible[layer - 1];
  visible = visible ? 0 : 1;
  doc.NotifyLayers();
  doc.NotifyView();
  doc.NotifyUi(); // the selection may have shrunk
}

bool LayerVisible(const TDocument &doc, int layer) {
  if (layer == 5 || layer == 6)
    return true;
  if (!ValidLayer(layer))
    return false;
  return doc.Cur.LayerVisible[layer - 1] != 0;
}

void RemoveAllBoards(TDocument &doc) {
  const bool paintWas = doc.PaintSuspended;
  doc.PaintSuspended = true;
  doc.ClosingAll = true;
  while (!doc.Boards.empty())
    DeleteBoard(doc, 0);
  doc.ClosingAll = false;
  doc.PaintSuspended = paintWas;
  doc.CurrentBoard = -1;
  doc.CurObjects = nullptr;
  doc.ProjectTitle.clear();
  doc.ProjectAuthor.clear();
  doc.ProjectCompany.clear();
  doc.ProjectComment.clear();
}

void InitDocument(TDocument &doc) {
  RemoveAllBoards(doc);
  doc.FileName.clear();
  doc.Cur = TBoardSettings{};
  NewBoard(doc, DefaultBoardName(doc.Language, 1));
  doc.Modified = false;
}
