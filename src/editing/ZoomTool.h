#pragma once
// The zoom tool: a left click zooms in by 1.4 about the clicked point, a frame drawn with the
// left button held zooms so the frame fills the view, a right click zooms out by 1.4 keeping
// the view's centre. A frame of 8 pixels or less on a side counts as a click. Every zoom puts
// the previous view into the view history; the document is never changed.

#include "editing/Tool.h"

class TZoomTool : public TTool {
public:
  // Zoom factor of one click.
  static constexpr double kStep = 1.4;
  // A frame must exceed this many pixels on both sides to be zoomed to.
  static constexpr double kMinFramePixels = 8.0;

  TPointerShape Pointer() const override { return psZoom; }
  void Activate(TToolMachine &m) override;
  void Cancel(TToolMachine &) override { Busy_ = false; }
  void Press(TToolMachine &m, const TToolEvent &e) override;
  void Move(TToolMachine &m, const TToolEvent &e) override;
  void Release(TToolMachine &m, const TToolEvent &e) override;
  void DoubleClick(TToolMachine &m, const TToolEvent &e) override { Press(m, e); }

private:
  void ShowFrame(TToolMachine &m);
  bool Busy_ = false;
  bool Framed_ = false; // the pointer moved since the press: a frame is shown
  TPoint Anchor_, Pointer_;
};

// The board point moved into the board: x into 0..width, y into -height..0.
TPoint ClampToBoard(TPoint p, int32_t width, int32_t height);
