#pragma once
// LayoutPreview: the sheet of the current printer drawn to scale with its rulers, the printable
// area and the printout in it at the print scale. A left drag moves the board on the sheet.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <vector>

#include "view/Printout.h"

// The sheet of a printer in millimetres: paper size and the printable area in it.
struct TPaperGeometry {
  QSizeF Paper{210, 297};
  QRectF Printable{0, 0, 210, 297};
};

class TLayoutPreview : public QWidget {
  Q_OBJECT
public:
  TLayoutPreview(TPrintSettings &settings, const TPrintBoard &board, QWidget *parent);
  void SetPaper(const TPaperGeometry &g);
  const TPaperGeometry &Paper() const { return Paper_; }
  // Sheet and printable area (the paint box) in widget pixels for the current size.
  QRectF SheetRect() const;
  QRectF PaintBox() const;
  // The printout as the preview maps it.
  TPrintMapping Mapping() const;
  // The printout must be drawn again (settings, board or paper changed); pointer moves only
  // repaint the rulers over the kept picture.
  void Invalidate();
  // The board's object list changed: its bounds are measured again at the next redraw.
  void BoardChanged();
  // Time of the last redraw of the printout, ms.
  double LastDrawMs() const { return LastDrawMs_; }

signals:
  void OffsetsChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  void DrawRulers(QPainter &p, const QRectF &sheet);

  TPrintSettings &S;
  const TPrintBoard &B;
  TPaperGeometry Paper_;
  bool Dragging = false;
  QPoint DragFrom;
  QPoint Pointer{-1, -1}; // for the marker lines on the rulers; -1 when outside
  double LastDrawMs_ = 0;
  QImage Picture; // the paint box with the printout, at the screen's pixel ratio
  bool PictureValid = false;
  QPointF DragShift; // how far the kept picture is moved while the board is dragged
  std::vector<TRect> Bounds;
  bool BoundsValid = false;
};
