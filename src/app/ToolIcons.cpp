#include "app/ToolIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>

namespace {
const QColor kInk(40, 40, 40);
const QColor kCopper(200, 120, 30);
const QColor kGreen(0, 150, 0);
const QColor kPaper(255, 255, 255);

void Sheet(QPainter &p, const QRectF &r) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (double y = r.top() + 5; y < r.bottom() - 2; y += 4)
    p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Draw(QPainter &p, const QString &name) {
  p.setRenderHint(QPainter::Antialiasing);
  if (name == "print") {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
  } else if (name == "cut") {
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 20, 7, 7));
    p.drawEllipse(QRectF(20, 20, 7, 7));
    p.drawLine(QPointF(10, 20), QPointF(22, 4));
    p.drawLine(QPointF(22, 20), QPointF(10, 4));
  } else if (name == "copy") {
    Sheet(p, QRectF(4, 3, 14, 18));
    Sheet(p, QRectF(13, 11, 14, 18));
  } else if (name == "paste") {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(190, 150, 90));
    p.drawRoundedRect(QRectF(5, 5, 18, 23), 2, 2);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(10, 3, 8, 5));
    Sheet(p, QRectF(14, 12, 14, 17));
  } else if (name == "duplicate") {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kCopper);
    p.drawRect(QRectF(4, 4, 13, 13));
    p.drawRect(QRectF(15, 15, 13, 13));
  } else if (name == "rotate") {
    p.setPen(QPen(kInk, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(16, 1), QPointF(22, 6), QPointF(16, 11)}));
  } else if (name == "mirrorh" || name == "mirrorv") {
    p.save();
    if (name == "mirrorv") {
      p.translate(16, 16);
      p.rotate(90);
      p.translate(-16, -16);
    }
    p.setPen(QPen(kInk, 1.2, Qt::DashLine));
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kCopper);
    p.drawPolygon(QPolygonF({QPointF(13, 6), QPointF(13, 26), QPointF(3, 26)}));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({QPointF(19, 6), QPointF(19, 26), QPointF(29, 26)}));
    p.restore();
  } else if (name == "align") {
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(4, 4), QPointF(28, 4));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kCopper);
    p.drawRect(QRectF(6, 6, 8, 20));
    p.drawRect(QRectF(18, 6, 8, 12));
  } else if (name == "grid") {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    for (int x = 6; x <= 26; x += 10)
      for (int y = 6; y <= 26; y += 10)
        p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    p.setBrush(kCopper);
    p.setPen(QPen(kInk, 1.2));
    p.drawEllipse(QPointF(16, 16), 5, 5);
  } else if (name == "rubberband") {
    p.setPen(QPen(kGreen, 1.2));
    p.drawLine(QPointF(7, 24), QPointF(25, 8));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kCopper);
    p.drawEllipse(QPointF(7, 24), 5, 5);
    p.drawEllipse(QPointF(25, 8), 5, 5);
    p.setPen(QPen(QColor(200, 0, 0), 2.2));
    p.drawLine(QPointF(12, 10), QPointF(20, 18));
    p.drawLine(QPointF(20, 10), QPointF(12, 18));
  } else if (name == "group" || name == "ungroup") {
    const bool apart = name == "ungroup";
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kCopper);
    p.drawRect(apart ? QRectF(3, 3, 10, 10) : QRectF(7, 7, 9, 9));
    p.drawEllipse(apart ? QRectF(19, 19, 10, 10) : QRectF(15, 15, 10, 10));
    if (!apart) {
      p.setPen(QPen(kInk, 1.2, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(3, 3, 26, 26));
    }
  } else if (name == "zoom") {
    p.setPen(QPen(kInk, 2.2));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
  } else if (name == "template") {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.setPen(QPen(QColor(0, 160, 0), 2));
    p.drawLine(QPointF(7, 22), QPointF(14, 12));
    p.drawLine(QPointF(14, 12), QPointF(25, 12));
  } else if (name == "macro") {
    p.setPen(QPen(kInk, 1.5));
    for (int i = 0; i < 4; ++i) {
      p.drawLine(QPointF(7 + 6 * i, 3), QPointF(7 + 6 * i, 8));
      p.drawLine(QPointF(7 + 6 * i, 24), QPointF(7 + 6 * i, 29));
    }
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(4, 8, 24, 16), 2, 2);
  }
}
} // namespace

QIcon ToolIcon(const QString &name) {
  static const QStringList known = {
      "print", "cut",  "copy",       "paste", "duplicate", "rotate", "mirrorh",  "mirrorv",
      "align", "grid", "rubberband", "group", "ungroup",   "zoom",   "template", "macro"};
  if (!known.contains(name))
    return {};
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.scale(size / 32.0, size / 32.0);
    Draw(p, name);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

namespace {
// An octagon in the rectangle, its corners cut by a third of the shorter side.
QPolygonF OctagonIn(const QRectF &r) {
  const double c = std::min(r.width(), r.height()) * 0.3;
  return QPolygonF({QPointF(r.left() + c, r.top()), QPointF(r.right() - c, r.top()),
                    QPointF(r.right(), r.top() + c), QPointF(r.right(), r.bottom() - c),
                    QPointF(r.right() - c, r.bottom()), QPointF(r.left() + c, r.bottom()),
                    QPointF(r.left(), r.bottom() - c), QPointF(r.left(), r.top() + c)});
}

void DrawPadShape(QPainter &p, int shape, bool plated) {
  p.setRenderHint(QPainter::Antialiasing);
  // Across: twice as wide as high; upright: twice as high as wide.
  const bool across = shape >= 4 && shape <= 6, upright = shape >= 7;
  const QRectF r = across    ? QRectF(2, 9, 28, 14)
                   : upright ? QRectF(9, 2, 14, 28)
                             : QRectF(4, 4, 24, 24);
  const int kind = (shape - 1) % 3; // 0 round, 1 octagon, 2 square
  const int round = shape <= 3 ? kind : (shape - 4) % 3;
  auto outline = [&](const QRectF &box) {
    if (shape <= 3 && kind == 0)
      p.drawEllipse(box);
    else if (round == 0)
      p.drawRoundedRect(box, std::min(box.width(), box.height()) / 2,
                        std::min(box.width(), box.height()) / 2);
    else if (round == 1)
      p.drawPolygon(OctagonIn(box));
    else
      p.drawRect(box);
  };
  if (plated) {
    // The twin on the other side shows as a second, offset outline behind the pad.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(60, 110, 200));
    outline(r.translated(2, 2).adjusted(0, 0, -1, -1));
  }
  p.setPen(QPen(kInk, 1));
  p.setBrush(kCopper);
  outline(r.adjusted(0, 0, plated ? -2 : 0, plated ? -2 : 0));
  p.setBrush(kPaper);
  const QPointF c = r.adjusted(0, 0, plated ? -2 : 0, plated ? -2 : 0).center();
  p.drawEllipse(c, 3.5, 3.5);
}
} // namespace

QIcon PadShapeIcon(int image) {
  if (image < 0 || image > 17)
    return {};
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.scale(size / 32.0, size / 32.0);
    DrawPadShape(p, image % 9 + 1, image >= 9);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}
