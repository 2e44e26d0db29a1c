#pragma once
// The area tool: an area is drawn like a track, corner by corner, and closed by a click on its
// first corner or by a right-click (which adds the first corner again). With the keep-out button
// down the areas become keep-out areas of the ground plane. An area that encloses nothing
// (fewer than three corners, or all on one line across or along) is deleted when closed, and its
// undo step goes with it.

#include "editing/TrackTool.h"

class TAreaTool : public TTrackTool {
public:
  // Whether the closed outline is kept: at least two different X and Y values and more than
  // three points with the closing one.
  static bool Encloses(const TObjekt &area);

protected:
  TObjekt &Create(TToolMachine &m) override;
  THint Hint() const override { return hiArea; }
  bool Closes(const TObjekt &o, TPoint c) const override;
  bool Keep(TObjekt &o) const override;
  bool ShownUnfinished() const override { return true; }
};
