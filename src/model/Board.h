#pragma once
// Boards and the document that holds them.
//
// A document owns an ordered list of boards; each board has its header values (TBoardSettings,
// stored byte for byte in the 490-byte board header of a layout file), its object list, its undo
// and redo stacks and its view history. One board is current: its header values then live in
// the document's working copy `Cur` that every tool, the painter and the output read and change;
// StoreCurrentBoard writes them back (on a switch and before saving).

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/BiText.h"
#include "model/Objekt.h"

// Header values of one board (everything of the stored header except the object-list slot).
struct TBoardSettings {
  int32_t Width = 16000;   // 1/100 mm
  int32_t Height = 10000;  // 1/100 mm
  uint8_t GroundPlane1 = 0;
  uint8_t GroundPlane2 = 0;
  double Grid = 254.0;     // 1/100 mm
  double Zoom = 0.1;       // pixels per 1/100 mm
  int32_t ScrollX = 0;     // pixels
  int32_t ScrollY = 0;     // pixels
  int32_t ActiveLayer = 3; // 1..4
  std::array<uint8_t, 4> LayerVisible{1, 1, 1, 1};
  uint8_t CopyShown1 = 0;
  uint8_t CopyShown2 = 0;
  std::string CopyFile1;   // at most 200 characters when stored
  std::string CopyFile2;
  int32_t CopyDpi1 = 600;
  int32_t CopyDpi2 = 600;
  int32_t CopyOffsetX1 = 0; // 1/10 mm to the right
  int32_t CopyOffsetX2 = 0;
  int32_t CopyOffsetY1 = 0; // 1/10 mm downward
  int32_t CopyOffsetY2 = 0;
  int32_t CopyColor1 = 65280; // Windows colour value (0x00BBGGRR)
  int32_t CopyColor2 = 65280;
  TPoint Origin{0, 0};
  friend bool operator==(const TBoardSettings &, const TBoardSettings &) = default;
};

constexpr int kStoredBoardHeaderSize = 490;
constexpr size_t kMaxBoardName = 30;
constexpr size_t kMaxCopyFileName = 200;
constexpr int kMaxUndoSnapshots = 51;

struct TViewHistoryEntry {
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  double Zoom = 0.1;
};

using TSnapshot = TObjektList;

// What a board's last snapshot displaced: the redo stack it emptied, the oldest snapshot it
// pushed beyond the limit and the document's modified flag. Kept until the next snapshot, undo or
// redo, so that dropping the snapshot of an action that changed nothing restores all of it; the
// next snapshot reuses its storage.
struct TSnapshotDisplaced {
  bool Droppable = false; // the last snapshot is still on top of the undo stack
  bool Modified = false;
  std::deque<TSnapshot> Redo;
  std::optional<TSnapshot> Oldest;
};

struct TPlatine {
  std::string Name;          // tab caption, at most 30 characters (Windows-1252)
  TBoardSettings Settings;   // stored header values (stale while the board is current)
  TObjektList Objects;
  std::deque<TSnapshot> UndoStack; // oldest first
  std::deque<TSnapshot> RedoStack; // oldest first
  std::vector<TViewHistoryEntry> ViewHistory;
  TSnapshotDisplaced Displaced;
};

// Whoever shows the document (the window, the drawing area, tests) listens for what must be
// shown. A document has any number of listeners.
class TDocumentListener {
public:
  virtual ~TDocumentListener() = default;
  virtual void BoardListChanged() {}    // boards added, removed, renamed or reordered
  virtual void CurrentBoardChanged() {} // another board became current (state restored)
  virtual void AreaChanged(const TRect & /*boardRect*/) {} // repaint this board rectangle
  virtual void ViewChanged() {}         // repaint everything
  virtual void UiStateChanged() {}      // menus and buttons must refresh their enabled state
  virtual void LayersChanged() {}       // active layer or visibility changed
};

struct TDocument {
  std::vector<std::unique_ptr<TPlatine>> Boards;
  int32_t CurrentBoard = -1;
  std::string FileName; // at most 255 characters
  bool Modified = false;
  std::string ProjectTitle, ProjectAuthor, ProjectCompany; // at most 100 characters
  std::string ProjectComment;                              // at most 1900 characters
  std::string LayoutDir;

  // Working copies of the current board.
  TBoardSettings Cur;
  TObjektList *CurObjects = nullptr;

  bool PaintSuspended = false;
  bool SnapshotsSuspended = false;
  bool ClosingAll = false; // set while CloseDocument removes every board

  // Document-wide clipboard (survives board switches and opening another file).
  TObjektList Clipboard;
  int32_t ClipboardLayer = 3;
  TPoint PasteOffset{0, 0};

  int Language = 0; // 0 German, 1 English

  TPlatine *Current() { return CurrentBoard >= 0 ? Boards[CurrentBoard].get() : nullptr; }
  const TPlatine *Current() const {
    return CurrentBoard >= 0 ? Boards[CurrentBoard].get() : nullptr;
  }
  TObjektList &Objects() { return *CurObjects; }

  // Listeners are told in the order they were added. A listener may add or remove listeners
  // (itself included) while being told: one removed then hears nothing more of that notice.
  void AddListener(TDocumentListener *listener);
  void RemoveListener(TDocumentListener *listener);
  const std::vector<TDocumentListener *> &Listeners() const { return Listeners_; }

  void NotifyArea(const TRect &r); // nothing while painting is suspended
  void NotifyView();               // nothing while painting is suspended
  void NotifyUi();
  void NotifyBoardList();
  void NotifyCurrentBoard();
  void NotifyLayers();

private:
  template <class F> void NotifyAll(F &&tell);
  std::vector<TDocumentListener *> Listeners_;
};

// Board operations (the document's board list, switching, layers). Implemented in Document.cpp.
// Default board name for board number n (1-based) in the document's language: "Platine n" /
// "Board n".
std::string DefaultBoardName(int language, int number);
void NewBoard(TDocument &doc, const std::string &name);
void SwitchBoard(TDocument &doc, int index);
void StoreCurrentBoard(TDocument &doc);
// Refuses (returns false with the message) when only one board is left and closing is not under
// way.
bool DeleteBoard(TDocument &doc, int index, TBiText *refusal = nullptr);
TBiText DeleteBoardQuestion(const std::string &boardName); // confirmation text
void MoveBoardLast(TDocument &doc);                        // "ganz nach rechts"
void MoveBoardFirst(TDocument &doc);                       // "ganz nach links"
void MoveBoardRight(TDocument &doc);                       // "eins nach rechts"
void MoveBoardLeft(TDocument &doc);                        // "eins nach links"
void SetActiveLayer(TDocument &doc, int layer);
void SetViewLayer(TDocument &doc, int layer);
bool LayerVisible(const TDocument &doc, int layer); // 5 and 6 always visible
// Removes every board (the save question is the caller's); empties the project info.
void RemoveAllBoards(TDocument &doc);
// A fresh document state with one board "Platine 1" / "Board 1", current, not modified.
void InitDocument(TDocument &doc);
