#include "view/Rulers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "model/Rounding.h"

int RulerLabelStep(double h) {
  if (h > 40)
    return 1;
  if (h >= 3)
    return 10;
  return 25;
}

namespace {
QString Label(int i, bool inch) { return QString::number(inch ? i / 10.0 : double(i), 'g', 3); }

std::vector<TRulerTick> Ticks(const TRulerParams &p, bool horizontal) {
  const int u = p.Inch ? 254 : 100;
  const double h = p.Zoom * u;
  const int m = RulerLabelStep(h);
  const int n = horizontal ? rnd(30000.0 / u) : rnd(double(p.BoardH) / u);
  std::vector<TRulerTick> out;
  for (int i = -n; i <= n; ++i) {
    const double bx = double(p.Origin.X) + double(i) * u;
    const double pos = horizontal
                           ? (p.MirrorW >= 0 ? p.MirrorW - bx : bx) * p.Zoom - p.Scroll + p.Offset
                           : (double(i) * u - p.Origin.Y) * p.Zoom - p.Scroll + p.Offset;
    const int x = rnd(pos);
    if (p.Length > 0 && (x < -100 || x > p.Length + 100))
      continue;
    TRulerTick t;
    t.Pos = x;
    if (i % m == 0) {
      t.Length = 14;
      t.Label = Label(i, p.Inch);
    } else if ((2 * i) % m != 0) {
      if (!(h > 4))
        continue;
      t.Length = 4;
    } else {
      if (horizontal && !(h > 4))
        continue;
      t.Length = 8;
    }
    out.push_back(t);
  }
  return out;
}

QFont RulerFont() {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  return f;
}
} // namespace

std::vector<TRulerTick> HorizontalRulerTicks(const TRulerParams &p) { return Ticks(p, true); }
std::vector<TRulerTick> VerticalRulerTicks(const TRulerParams &p) { return Ticks(p, false); }

void PaintHorizontalRuler(QPainter &painter, int width, int height, const TRulerParams &p0) {
  TRulerParams p = p0;
  p.Length = width;
  painter.save();
  painter.setClipRect(QRect(25, 0, width - 25, height));
  painter.setPen(Qt::black);
  painter.setFont(RulerFont());
  const QFontMetrics fm(painter.font());
  for (const TRulerTick &t : HorizontalRulerTicks(p)) {
    painter.drawLine(t.Pos, height - 1, t.Pos, height - t.Length);
    if (!t.Label.isEmpty()) {
      const int w = fm.horizontalAdvance(t.Label);
      painter.drawText(t.Pos - 2 - w, height - 3 - fm.descent(), t.Label);
    }
  }
  painter.restore();
}

void PaintVerticalRuler(QPainter &painter, int width, int height, const TRulerParams &p0) {
  TRulerParams p = p0;
  p.Length = height;
  painter.save();
  painter.setPen(Qt::black);
  painter.setFont(RulerFont());
  const QFontMetrics fm(painter.font());
  for (const TRulerTick &t : VerticalRulerTicks(p)) {
    painter.drawLine(width - 1, t.Pos, width - t.Length, t.Pos);
    if (!t.Label.isEmpty()) {
      const int w = fm.horizontalAdvance(t.Label);
      painter.drawText(width - 3 - w, t.Pos - fm.descent(), t.Label);
    }
  }
  painter.restore();
}
