#pragma once
// The autoroute mode. On every pointer move the connection under the pointer is highlighted
// (its two pads selected, the line drawn in fuchsia), or else the autorouted track under it
// (selected). A left click then routes that connection on the active copper layer, or turns
// that track back into its connection, each as one undo step. While the router searches, its
// search window is shown over the view, growing stage by stage, and the tool window's status
// line tells what it does. A right click returns to the edit mode.

#include <cstdint>

#include "editing/RubberFigures.h"
#include "editing/Tool.h"
#include "model/BiText.h"
#include "model/Types.h"

// The autorouter's tool window as the tool sees it: the two parameters and the status line.
class TAutorouteWindow {
public:
  virtual ~TAutorouteWindow() = default;
  // Width of the track to lay and clearance to keep from foreign copper, mm.
  virtual double WidthMm() const = 0;
  virtual double DistanceMm() const = 0;
  // Shows the message after a leading blank, painted at once.
  virtual void ShowStatus(const TBiText &text) = 0;
};

// What a router's search window looks like over the view: a filled rectangle without outline,
// blue combined with the picture by XOR (the rubber pen's NOT XOR with the complement of blue).
TRubberFigure SearchWindowFigure(const TRect &board);

class TAutorouteTool : public TTool {
public:
  TPointerShape Pointer() const override { return psCross; }
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &m) override;
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  void DoubleClick(TToolMachine &m, const TToolEvent &e) override { Press(m, e); }

  // 0 nothing under the pointer, 1 a connection highlighted, 2 an autorouted track.
  int HoverState() const { return HoverState_; }

private:
  void Route(TToolMachine &m);
  void Resolve(TToolMachine &m);
  int HoverState_ = 0;
};
