#pragma once
// Dragging the origin marker: in the edit mode the user drags the small blue circle of the
// drawing area to move the origin of the displayed coordinates. The new origin lies on the grid
// unless CTRL is held; the rulers and the coordinate display follow while dragging.

#include <QObject>
#include <functional>

#include "model/Types.h"

class TBoardView;

class TOriginMarkerDrag : public QObject {
  Q_OBJECT
public:
  // Watches the view's marker; `enabled` tells whether a drag may start (the edit mode).
  TOriginMarkerDrag(TBoardView &view, std::function<bool()> enabled, QObject *parent);

  bool Dragging() const { return Dragging_; }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  TBoardView &View_;
  std::function<bool()> Enabled_;
  bool Dragging_ = false;
  TPoint Candidate_;
};
