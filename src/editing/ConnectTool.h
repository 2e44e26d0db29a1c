#pragma once
// The connect mode: rubberband connections between pads. The copper pad or SMD pad under the
// pointer is shown highlighted (selected); a left click on a pad chooses it as the first pad,
// a dotted blue rubber line then runs from its centre to the pointer, and a click on a second
// pad adds the connection of the two or, when they are connected already, removes it (one undo
// step). A click on the first pad again or beside any pad does nothing. A right click drops the
// rubber line and the first pad; without a rubber line it returns to the edit mode.

#include <vector>

#include "editing/Tool.h"
#include "model/Board.h"

class TConnectTool : public TTool {
public:
  TPointerShape Pointer() const override { return psConnect; }
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  // The second click of a quick pair is a click like the first.
  void DoubleClick(TToolMachine &m, const TToolEvent &e) override { Press(m, e); }

  // List indices of the current board; -1: none.
  int FirstPad() const { return First_.Index; }
  int HoverPad() const { return Hover_.Index; }
  bool RubberShown() const { return RubberShown_; }

private:
  // A pad of the current board's list, found again only where it still is: an undo or a board
  // switch in between makes it none.
  struct TPadRef {
    int Index = -1;
    const TObjekt *Object = nullptr;
    TObjekt *Get(TDocument &doc) const;
    void Set(TDocument &doc, int index);
    void Clear() { *this = TPadRef{}; }
  };
  // The hovered pad is no longer lit; its rectangle is repainted now or added to dirty.
  void Unhover(TToolMachine &m, std::vector<TRect> *dirty = nullptr);
  void ShowHint(TToolMachine &m);
  void EraseRubber(TToolMachine &m);

  TPadRef First_, Hover_;
  bool RubberShown_ = false;
};
