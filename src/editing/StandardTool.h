#pragma once
// The edit mode, the resting mode of the tool panel: picking an object (the search order of the
// active side, pads before the copper above them, keep-out areas yielding), selecting with a
// click, with SHIFT and with the selection rectangle, moving the selection (kept on the board,
// on the grid unless CTRL), dragging the nodes of a selected track or area and the handles of a
// selected ring, the pop-up menus and the property dialog of a text on a double-click.

#include <memory>

#include "editing/MoveOutline.h"
#include "editing/Tool.h"
#include "editing/UndoStep.h"

class TStandardTool : public TTool {
public:
  enum TState : uint8_t {
    stIdle,
    stRectangle, // drawing the selection rectangle
    stMoving,    // dragging the selection
    stNode,      // dragging a node of a track or area
    stRingHandle // dragging a handle of a ring
  };
  TState State() const { return State_; }
  // The offset the move outline was last drawn at (applied at the release).
  TPoint MoveOffset() const { return MoveOffset_; }

  TPointerShape Pointer() const override { return psArrow; }
  void Activate(TToolMachine &) override { Shown_ = psArrow; }
  void Cancel(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  void Release(TToolMachine &m, const TToolEvent &e) override;
  void DoubleClick(TToolMachine &m, const TToolEvent &e) override;

private:
  void LeftPress(TToolMachine &m, const TToolEvent &e);
  void RightPress(TToolMachine &m, const TToolEvent &e);
  void Hover(TToolMachine &m, const TToolEvent &e);
  void MoveSelection(TToolMachine &m, const TToolEvent &e);
  void MoveNode(TToolMachine &m, const TToolEvent &e);
  void MoveRingHandle(TToolMachine &m, const TToolEvent &e);
  void FinishRectangle(TToolMachine &m);
  void FinishMove(TToolMachine &m);
  void FinishNode(TToolMachine &m);
  void FinishRingHandle(TToolMachine &m);
  void Reset(TToolMachine &m);

  TState State_ = stIdle;
  TPoint Anchor_{};  // press point of a move; position of the dragged node; corner of the rectangle
  TPoint Pointer_{}; // pointer position the figures were last drawn for
  TRect SelectionBounds_{}; // outline boxes of the selection at the press
  TPoint MoveOffset_{};
  bool OutlineShown_ = false;
  bool CtrlLatch_ = false; // CTRL when the outline was last drawn
  TMoveOutline Outline_;
  int Object_ = -1; // node drag: the object
  int Node_ = -1;   // its node, or the ring handle (0 start, 1 stop)
  TPointerShape Shown_ = psArrow;
  std::unique_ptr<TUndoStep> Step_; // the node drag's step, taken at its first change
};
