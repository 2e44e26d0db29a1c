#pragma once
// The paste mode: the clipboard's objects follow the pointer as an outline, a left click puts a
// copy of them there as one undo step and returns to the edit mode; a right click or ESC returns
// without pasting. Paste and Duplicate enter it.
//
// The outline is held by the clipboard's centre, brought onto the grid; its offset from there is
// clamped so that the clipboard's bounding rectangle stays on the board, then rounded to the grid
// (unless CTRL is held), so the pasted objects keep their distances to the grid.

#include "editing/RubberFigures.h"
#include "editing/Tool.h"
#include "model/Board.h"

class TPasteTool : public TTool {
public:
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  bool Key(TToolMachine &m, const TToolEvent &e) override;

private:
  // The offset of the outline for a pointer at `board`.
  TPoint OffsetFor(TToolMachine &m, const TToolEvent &e) const;
  void ShowAt(TToolMachine &m, TPoint offset);

  TRect Bounds_{};         // the clipboard objects' outline boxes, united
  TPoint Reference_{};     // the centre of Bounds_ on the grid
  TRubberFigures Figures_; // the clipboard objects where they are
  bool Shown_ = false;     // an outline was drawn since the tool became current
  TPoint Offset_{};        // ... at this offset
};

// The outline of one object as rubber figures, in board units.
void AppendObjectFigures(TRubberFigures &figures, const TObjekt &o);

// Paste and Duplicate: the paste mode with the clipboard as it is now (entered anew when it is
// current already, so the outline follows a changed clipboard).
void StartPasting(TToolMachine &m);
