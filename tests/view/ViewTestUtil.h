#pragma once
// Renders a board into an image at a known zoom and probes pixels at board points.

#include <QImage>
#include <ostream>

#include "model/Objekt.h"
#include "view/BoardPainter.h"
#include "view/ViewTransform.h"

struct TTestView {
  TViewTransform T;
  TBoardPainter Painter;
  TBoardPaintSettings S;
  QImage Img;

  explicit TTestView(double zoom = 0.1, int32_t w = 4000, int32_t h = 3000) {
    T.Zoom = zoom;
    T.BoardW = w;
    T.BoardH = h;
    S.BoardW = w;
    S.BoardH = h;
    S.Zoom = zoom;
    S.ActiveLayer = 1;
  }
  const QImage &Render(const TObjektList &list, int pw = 0, int ph = 0) {
    S.Mirrored = T.Mirrored;
    if (pw == 0) {
      pw = T.VirtualWidth() + 10;
      ph = T.VirtualHeight() + 10;
    }
    Img = QImage(pw, ph, QImage::Format_RGB32);
    Img.fill(QColor(128, 128, 128));
    Painter.Index.Invalidate(); // every call may bring a new list
    Painter.PaintImage(Img, T.Transform(), list, S, Img.rect());
    return Img;
  }
  QColor At(TPoint b) const {
    const TPoint p = T.BoardToScreen(b);
    return QColor(Img.pixel(p.X, p.Y));
  }
  QColor AtPixel(int x, int y) const { return QColor(Img.pixel(x, y)); }
};

inline TObjekt &Add(TObjektList &list, std::unique_ptr<TObjekt> o) {
  list.push_back(std::move(o));
  return *list.back();
}

inline std::unique_ptr<TObjekt> Track(std::vector<TPoint> pts, int32_t width, uint8_t layer,
                                      int32_t clearance = 0) {
  auto o = NewTrack(width, layer);
  o->Points = std::move(pts);
  o->Clearance = clearance;
  return o;
}

inline std::unique_ptr<TObjekt> Zone(std::vector<TPoint> pts, uint8_t layer, bool cutout) {
  auto o = NewZone(0, layer);
  o->Points = std::move(pts);
  o->Cutout = cutout ? 1 : 0;
  return o;
}

// Readable colours in failure messages.
inline void PrintTo(const QColor &c, std::ostream *os) {
  *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}
