#include "app/OriginMarkerDrag.h"

#include <QMouseEvent>
#include <QScrollArea>

#include "app/BoardView.h"

TOriginMarkerDrag::TOriginMarkerDrag(TBoardView &view, std::function<bool()> enabled,
                                     QObject *parent)
    : QObject(parent), View_(view), Enabled_(std::move(enabled)) {
  view.K0_Shape->setToolTip("Nullpunkt");
  view.K0_Shape->setStatusTip("Der Nullpunkt des Koordinatensystems für das Layout");
  view.K0_Shape->installEventFilter(this);
}

bool TOriginMarkerDrag::eventFilter(QObject *watched, QEvent *e) {
  if (watched != View_.K0_Shape)
    return false;
  QWidget *marker = View_.K0_Shape;
  switch (e->type()) {
  case QEvent::MouseButtonPress: {
    auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() != Qt::LeftButton || (Enabled_ && !Enabled_()))
      return true;
    Dragging_ = true;
    Candidate_ = View_.Doc.Cur.Origin;
    return true;
  }
  case QEvent::MouseMove: {
    if (!Dragging_)
      return false;
    auto *m = static_cast<QMouseEvent *>(e);
    // The pointer in pixels of the drawing area: the marker's place plus the pointer's offset.
    const QPoint inViewport = marker->pos() + m->position().toPoint();
    const QPoint onCanvas = View_.Canvas->mapFrom(View_.Scroll->viewport(), inViewport);
    const bool raw = m->modifiers() & Qt::ControlModifier;
    Candidate_ = View_.ScreenToBoard(onCanvas, !raw);
    View_.ShowPointerPosition(Candidate_);
    if (Candidate_ != View_.Doc.Cur.Origin) {
      View_.Doc.Cur.Origin = Candidate_;
      View_.RepaintRulers();
    }
    View_.PlaceOriginMarker();
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *m = static_cast<QMouseEvent *>(e);
    if (!Dragging_ || m->button() != Qt::LeftButton)
      return Dragging_;
    Dragging_ = false;
    View_.Doc.Cur.Origin = Candidate_;
    View_.PlaceOriginMarker();
    View_.ShowPointerPosition(Candidate_);
    View_.RepaintRulers();
    return true;
  }
  default:
    return false;
  }
}
