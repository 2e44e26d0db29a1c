#pragma once
// LayoutPreview: the sheet of the current printer drawn to scale with its rulers, the printable
// area and the printout in it at the print scale. A left drag moves the board on the sheet.

#include <QRectF>
#include <QSizeF>
#include <QWidget>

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
  // Time of the last redraw of the printout, ms (shown to nobody; the benchmark reads it).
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
};
