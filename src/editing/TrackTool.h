#pragma once
// The track tool: the first click starts a track, every further click commits a corner (with
// the bend point of the rubber band before it), the space bar changes how the rubber band
// bends, DELETE takes the last corner back and a right-click finishes the track. The area tool
// is the same construction with a closed outline.

#include "editing/CreateParams.h"
#include "editing/CreationTool.h"

// The corner between the last corner and the pointer for the bend mode.
TPoint BendPoint(TPoint anchor, TPoint pointer, uint8_t bendMode);

class TTrackTool : public TCreationTool {
public:
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  bool Key(TToolMachine &m, const TToolEvent &e) override;

  bool Constructing() const { return Constructing_; }
  const TObjekt *Unfinished(TToolMachine &m) const override;

protected:
  // The new, still empty object of the tool.
  virtual TObjekt &Create(TToolMachine &m);
  // The hint while idle; the one after it while constructing.
  virtual THint Hint() const { return hiTrack; }
  // A commit at `c` has been made: true when it ends the construction (an area closed on its
  // first corner).
  virtual bool Closes(const TObjekt &, TPoint) const { return false; }
  // The construction ends (right-click, another mode): whether the object stays. One that does
  // not is deleted and its undo step taken back.
  virtual bool Keep(TObjekt &o) const { return o.Points.size() >= 2; }
  // Whether the board shows the object unfinished while it is built (areas: as an outline).
  virtual bool ShownUnfinished() const { return false; }

private:
  void Start(TToolMachine &m, TPoint c);
  void Commit(TToolMachine &m, TObjekt &o, TPoint c);
  void Finish(TToolMachine &m);
  void ShowBand(TToolMachine &m);
  TObjektHandle Object_;
  bool Constructing_ = false;
  TPoint Anchor_;  // the last committed corner
  TPoint Pointer_; // where the rubber band ends
};
