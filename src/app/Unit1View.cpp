// The drawing area and the view commands of the main window.

#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "app/Unit1.h"

void TForm1::CreateDrawingArea() {
  // Placeholder canvas: black, as large as the board at the current zoom.
  PaintBox1 = new QWidget;
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setBackgroundRole(QPalette::Window);
  PaintBox1->setAutoFillBackground(true);
  QPalette pal = PaintBox1->palette();
  pal.setColor(QPalette::Window, Qt::black);
  PaintBox1->setPalette(pal);
  PaintBox1->setFocusPolicy(Qt::StrongFocus);
  ScrollBoxEx1->setWidget(PaintBox1);
  ScrollBoxEx1->setWidgetResizable(false);

  auto resizeCanvas = [this] {
    const TBoardSettings &c = Document().Cur;
    PaintBox1->resize(int(std::lround(c.Width * c.Zoom)) + 1,
                      int(std::lround(c.Height * c.Zoom)) + 1);
  };
  resizeCanvas();
  connect(this, &TForm1::BoardGeometryChanged, PaintBox1, resizeCanvas);
  connect(this, &TForm1::BoardViewRestored, PaintBox1, [this, resizeCanvas] {
    // Resizing clamps the scroll bars, which writes back into Cur: keep the restored values.
    const int sx = Document().Cur.ScrollX, sy = Document().Cur.ScrollY;
    resizeCanvas();
    ScrollBoxEx1->horizontalScrollBar()->setValue(sx);
    ScrollBoxEx1->verticalScrollBar()->setValue(sy);
    Document().Cur.ScrollX = sx;
    Document().Cur.ScrollY = sy;
  });
  // The scroll positions are part of the current board's state.
  connect(ScrollBoxEx1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { Document().Cur.ScrollX = v; });
  connect(ScrollBoxEx1->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { Document().Cur.ScrollY = v; });
}

void TForm1::ConnectViewCommands() {}
