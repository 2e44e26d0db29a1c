#pragma once
// What the creation tools share: the pointer snapped to the grid unless CTRL is held, the pen
// colour of their rubber figures, the pointer dot, the repaint of a created object and the way
// back to the standard mode.

#include <optional>

#include "editing/RubberFigures.h"
#include "editing/Tool.h"
#include "model/Board.h"

class TCreationTool : public TTool {
protected:
  // The board point of the event: on the grid unless CTRL is held.
  static TPoint Snapped(TToolMachine &m, const TToolEvent &e);
  // Black on a copper layer, red on a silkscreen layer: the active layer's.
  static uint32_t PenColour(TToolMachine &m);
  // The dot that shows where the next track, area or ring begins: a point of the track width,
  // at least 20 units.
  static TRubberFigure PointerDot(TToolMachine &m, TPoint at);
  // The object's rectangle on the board is repainted.
  static void Repaint(TToolMachine &m, const TObjekt &o);
  // A right-click outside a construction: back to the standard mode.
  static void ToStandard(TToolMachine &m);
  // The status hint of the creation modes, shown after every pointer move.
  enum THint : uint8_t {
    hiTrack,
    hiTrackConstructing,
    hiArea,
    hiAreaConstructing,
    hiPad,
    hiSmdPad,
    hiRing,
    hiPolygon,
    hiText,
  };
  static void ShowHint(TToolMachine &m, THint hint);
  static bool IsSpace(const TToolEvent &e);
  static bool IsDelete(const TToolEvent &e);
};

// The object a tool builds over several events (a track, an area), found again by its place in
// the current board's list: an undo, a board switch or a deletion in between makes it gone.
class TObjektHandle {
public:
  void Set(TDocument &doc, size_t index);
  void Clear() { Object_ = nullptr; }
  // The object when it is still where it was; nullptr otherwise.
  TObjekt *Get(TDocument &doc) const;
  size_t Index() const { return Index_; }

private:
  const TObjektList *List_ = nullptr;
  TObjekt *Object_ = nullptr;
  size_t Index_ = 0;
};
