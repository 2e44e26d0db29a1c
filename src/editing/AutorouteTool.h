#pragma once
// The autoroute mode. On every pointer move the connection under the pointer is highlighted
// (its two pads selected, the line drawn in fuchsia), or else the autorouted track under it
// (selected). A left click then routes that connection on the active copper layer, or turns
// that track back into its connection, each as one undo step. While the router searches, its
// search window is shown over the view, growing stage by stage, and the tool window's status
// line tells what it does. A right click returns to the edit mode.

#include <cstdint>
#include <vector>

#include "editing/RubberFigures.h"
#include "editing/Tool.h"
#include "model/BiText.h"
#include "model/Objekt.h"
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
  TPointerShape Pointer() const override { return psAutoroute; }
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
  // ObjektBounds of the current list for the pick near an autorouted track. A ring's bounds
  // come from its outline region, the costly part on a large board: they are kept while the
  // ring at that place of the list has the same fields.
  const std::vector<TRect> &Bounds(const TObjektList &list);

  struct TRingKey {
    int32_t X = 0, Y = 0, Dim1 = 0, Dim2 = 0, Dim3 = 0, Angle = 0, Clearance = 0;
    uint8_t Layer = 0, PadForm = 0, Filled = 0, MirrorH = 0, MirrorV = 0;
    friend bool operator==(const TRingKey &, const TRingKey &) = default;
  };
  int HoverState_ = 0;
  std::vector<TRect> Bounds_;
  std::vector<TRingKey> Rings_;
};
