#include "view/Picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "model/Common.h"
#include "model/Rounding.h"
#include "view/EmfWriter.h"

namespace {
// Board units of the extent -> picture pixels (y down), at `scale` pixels per unit.
QTransform PictureMapping(const TRect &e, double scale) {
  return QTransform(scale, 0, 0, -scale, -e.Left * scale, e.Bottom * scale);
}

void Draw(QPainter &p, TBoardPainter &painter, TObjektList &list, const TBoardPaintSettings &s,
          const TRect &e, bool selectionOnly) {
  painter.Index.Invalidate();
  if (selectionOnly) {
    // Only the marked objects and their holes.
    painter.PaintLayers(p, list, s, TRect{e.Left - 1, e.Top - 1, e.Right + 1, e.Bottom + 1}, true);
    return;
  }
  // Board area, clearances, scanned copy and layers; no grid, no connections.
  TBoardPaintSettings all = s;
  all.GridVisible = false;
  all.ShowConnections = false;
  painter.Paint(
      p, list, all,
      p.worldTransform().mapRect(QRectF(e.Left, e.Top, e.Width(), e.Height())).toAlignedRect());
}
} // namespace

TPicture BuildPicture(TObjektList &list, const TRect &extent0, const TBoardPaintSettings &s0,
                      const TColorScheme &colors, bool selectionOnly, double pngDpi) {
  TPicture pic;
  TRect e = extent0;
  NormalizeRect(e);
  e.Right = std::max(e.Right, e.Left + 1);
  e.Bottom = std::max(e.Bottom, e.Top + 1);
  pic.Extent = e;
  // Selected objects are drawn in their layer colours.
  for (auto &o : list) {
    o->Mark = o->Selected;
    o->Selected = 0;
  }
  TBoardPaintSettings s = s0;
  s.ScreenView = false;
  s.Photoview = false;
  s.Mirrored = false;
  TBoardPainter painter;
  painter.SetColors(colors);

  // SVG: one unit per 1/100 mm.
  {
    QBuffer buf(&pic.Svg);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    gen.setSize(QSize(e.Width(), e.Height()));
    gen.setViewBox(QRect(0, 0, e.Width(), e.Height()));
    gen.setResolution(2540); // 2540 units per inch: 1/100 mm
    QPainter p(&gen);
    s.Zoom = 1.0;
    p.setWorldTransform(PictureMapping(e, 1.0));
    Draw(p, painter, list, s, e, selectionOnly);
  }
  // EMF: one device unit per 1/100 mm, as the SVG.
  {
    TEmfDevice dev(e.Width(), e.Height());
    QPainter p(&dev);
    s.Zoom = 1.0;
    p.setWorldTransform(PictureMapping(e, 1.0));
    Draw(p, painter, list, s, e, selectionOnly);
    p.end();
    const std::string bytes = dev.Bytes();
    pic.Emf = QByteArray(bytes.data(), qsizetype(bytes.size()));
  }
  // PNG at the given resolution, at most 8000 pixels a side.
  {
    double scale = pngDpi / 2540.0;
    scale = std::min(scale, 8000.0 / std::max(e.Width(), e.Height()));
    const int w = std::max(1, rnd(e.Width() * scale)), h = std::max(1, rnd(e.Height() * scale));
    pic.Png = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    pic.Png.fill(selectionOnly ? Qt::transparent : Qt::white);
    QPainter p(&pic.Png);
    s.Zoom = scale;
    p.setWorldTransform(PictureMapping(e, scale));
    Draw(p, painter, list, s, e, selectionOnly);
  }
  for (auto &o : list) {
    o->Selected = o->Mark;
    o->Mark = 0;
  }
  return pic;
}

QMimeData *PictureMimeData(TDocument &doc, const TBoardPaintSettings &s, const TColorScheme &colors,
                           bool selectionOnly) {
  if (!doc.CurObjects)
    return nullptr;
  const TRect e =
      selectionOnly ? SelectionExtent(doc) : TRect{0, -doc.Cur.Height, doc.Cur.Width, 0};
  const TPicture pic = BuildPicture(*doc.CurObjects, e, s, colors, selectionOnly);
  auto *mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), pic.Svg);
  mime->setData(QStringLiteral("image/emf"), pic.Emf);
  mime->setImageData(pic.Png);
  return mime;
}

void CopyPicture(TDocument &doc, const TBoardPaintSettings &s, const TColorScheme &colors,
                 bool selectionOnly) {
  if (QMimeData *mime = PictureMimeData(doc, s, colors, selectionOnly))
    QGuiApplication::clipboard()->setMimeData(mime);
}
