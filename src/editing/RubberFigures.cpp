#include "editing/RubberFigures.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <climits>

std::optional<TRect> RubberBounds(const TRubberFigures &figures) {
  auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  std::optional<TRect> box;
  for (const TRubberFigure &f : figures) {
    const int64_t half = (int64_t(std::max(f.Width, 0)) + 1) / 2;
    for (const TPoint &p : f.Points) {
      const TRect r{clamp(p.X - half), clamp(p.Y - half), clamp(p.X + half), clamp(p.Y + half)};
      if (!box) {
        box = r;
        continue;
      }
      box->Left = std::min(box->Left, r.Left);
      box->Top = std::min(box->Top, r.Top);
      box->Right = std::max(box->Right, r.Right);
      box->Bottom = std::max(box->Bottom, r.Bottom);
    }
  }
  return box;
}

void PaintRubberFigures(QPainter &p, const QTransform &boardToDevice,
                        const TRubberFigures &figures) {
  if (figures.empty())
    return;
  p.save();
  p.setWorldTransform(boardToDevice);
  p.setRenderHint(QPainter::Antialiasing, false);
  // NOT (pen XOR pixel): a black pen inverts every pixel it covers, whatever its colour.
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  for (const TRubberFigure &f : figures) {
    if (f.Points.empty())
      continue;
    const QColor colour = QColor::fromRgb(f.Color & 0xffffffu);
    if (f.Filled && f.Kind != rkPolyline) {
      // The inside only: an edge drawn over the fill would invert the border twice.
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
    } else {
      QPen pen(colour);
      pen.setWidthF(std::max(f.Width, 0));
      pen.setCosmetic(f.Width <= 0);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      if (f.Dotted)
        pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
    }
    QPolygonF poly;
    for (const TPoint &pt : f.Points)
      poly << QPointF(pt.X, pt.Y);
    switch (f.Kind) {
    case rkPolyline:
      if (poly.size() == 1)
        p.drawPoint(poly[0]);
      else
        p.drawPolyline(poly);
      break;
    case rkPolygon:
      p.drawPolygon(poly);
      break;
    case rkRect:
    case rkEllipse: {
      if (poly.size() < 2)
        break;
      const QRectF r = QRectF(poly[0], poly[1]).normalized();
      if (f.Kind == rkRect)
        p.drawRect(r);
      else
        p.drawEllipse(r);
      break;
    }
    }
  }
  p.restore();
}
