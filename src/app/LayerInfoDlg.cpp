#include "app/LayerInfoDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/Texts.h"

namespace {
// One viewing case: pads (round outlines or filled SMD rectangles), frame and a symbol.
class TCasePicture : public QWidget {
public:
  TCasePicture(const TColorScheme &c, int kase) : Colors_(c), Case_(kase) { setFixedSize(120, 70); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const bool side2 = Case_ == 2 || Case_ == 4;
    const QColor back = Colors_.Color(csBackground);
    const QColor silk = Colors_.Color(side2 ? csSilk2 : csSilk1);
    p.fillRect(rect(), back);
    p.setPen(QPen(silk, 2));
    p.drawRect(10, 10, 100, 50);
    if (Case_ <= 2) {
      p.setPen(QPen(Colors_.Color(Case_ == 1 ? csCopper2 : csCopper1), 4));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPoint(25, 35), 8, 8);
      p.drawEllipse(QPoint(95, 35), 8, 8);
    } else {
      const QColor cu = Colors_.Color(Case_ == 3 ? csCopper1 : csCopper2);
      p.fillRect(18, 28, 14, 14, cu);
      p.fillRect(88, 28, 14, 14, cu);
    }
    // The symbol: a resistor body with its value mark, mirrored for side 2.
    p.save();
    if (side2) {
      p.translate(width(), 0);
      p.scale(-1, 1);
    }
    p.setPen(QPen(silk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(45, 28, 30, 14);
    p.drawLine(45, 20, 55, 20);
    p.drawLine(50, 16, 50, 24);
    p.restore();
  }

private:
  TColorScheme Colors_; // the colours when the dialog was created
  int Case_;
};

// Cross-section: the four layers, those of this case in bold.
QLabel *Section(int kase) {
  const bool en = Texts::Language == 1;
  const char *k1 = en ? "C1" : "K1", *k2 = en ? "C2" : "K2", *b1 = en ? "S1" : "B1",
             *b2 = en ? "S2" : "B2";
  auto item = [](const char *name, bool bold) {
    return bold ? QStringLiteral("<b>%1</b>").arg(name) : QString::fromLatin1(name);
  };
  // Through-hole parts sit on one side and are soldered on the other; SMD parts are soldered on
  // their own side.
  const bool side2 = kase == 2 || kase == 4;
  const bool smd = kase >= 3;
  const bool c1 = smd ? !side2 : side2;
  const QString text = item(b1, !side2) + "<br>" + item(k1, c1) + "<br>&mdash;&mdash;<br>" +
                       item(k2, !c1) + "<br>" + item(b2, side2);
  auto *l = new QLabel(text);
  l->setTextFormat(Qt::RichText);
  return l;
}
} // namespace

TLayerInfo::TLayerInfo(const TColorScheme &colors, QWidget *parent) : QDialog(parent) {
  setObjectName("LayerInfo");
  setWindowTitle("LayerInfo");
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto *g = new QGridLayout(this);
  for (int k = 1; k <= 4; ++k) {
    g->addWidget(new TCasePicture(colors, k), (k - 1) / 2, ((k - 1) % 2) * 2);
    g->addWidget(Section(k), (k - 1) / 2, ((k - 1) % 2) * 2 + 1);
  }
  auto *ok = new QPushButton("&OK");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  g->addWidget(ok, 2, 0, 1, 4, Qt::AlignRight);
}
