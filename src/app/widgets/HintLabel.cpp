#include "app/widgets/HintLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

THintLabel::THintLabel(QWidget *parent) : QLabel(parent) { setMargin(2); }

QSize THintLabel::sizeHint() const {
  const int frame = 2 * frameWidth() + 2 * margin();
  return {100, kLines * fontMetrics().lineSpacing() + frame};
}

QSize THintLabel::minimumSizeHint() const { return sizeHint(); }

QStringList THintLabel::ShownLines() const {
  const int width = std::max(1, contentsRect().width() - 2 * margin());
  const QFontMetrics fm(font());
  // Every piece wrapped at the width; each wrapped line keeps its place in the whole text, so
  // that the last shown line can carry on with everything that follows it.
  QString whole = text();
  whole.replace("\r\n", "\n").replace('\r', '\n');
  struct TLine {
    int Start, Length;
  };
  std::vector<TLine> lines;
  int pieceStart = 0;
  for (const QString &piece : whole.split('\n')) {
    QTextLayout layout(piece, font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines.push_back({pieceStart + line.textStart(), line.textLength()});
    }
    layout.endLayout();
    if (piece.isEmpty())
      lines.push_back({pieceStart, 0});
    pieceStart += int(piece.size()) + 1;
  }
  QStringList shown;
  for (size_t i = 0; i < lines.size() && i < size_t(kLines); ++i) {
    const bool last = i + 1 == size_t(kLines) && lines.size() > size_t(kLines);
    if (last) {
      // The rest of the hint on one line, cut with an ellipsis.
      QString rest = whole.mid(lines[i].Start).replace('\n', ' ').simplified();
      shown << fm.elidedText(rest, Qt::ElideRight, width);
    } else {
      shown << whole.mid(lines[i].Start, lines[i].Length).trimmed();
    }
  }
  return shown;
}

void THintLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  drawFrame(&p);
  const QStringList lines = ShownLines();
  const QString whole = text();
  const bool cut = lines.size() == kLines && lines.back().endsWith(QChar(0x2026));
  setToolTip(cut ? QString(whole).replace('\r', '\n') : QString());
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int spacing = fontMetrics().lineSpacing();
  const int top = r.top() + (r.height() - int(lines.size()) * spacing) / 2;
  p.setPen(palette().color(foregroundRole()));
  for (int i = 0; i < lines.size(); ++i)
    p.drawText(QRect(r.left(), top + i * spacing, r.width(), spacing),
               Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}
