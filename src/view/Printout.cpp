#include "view/Printout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "model/Rounding.h"
#include "view/ColorScheme.h"
#include "view/Drawers.h"
#include "view/ScannedCopy.h"

QColor PrintColour(const TPrintSettings &s) {
  if (s.K1)
    return s.Colors[psK1];
  if (s.K2)
    return s.Colors[psK2];
  if (s.Loetstop1)
    return s.Colors[psLoetstop1];
  if (s.Loetstop2)
    return s.Colors[psLoetstop2];
  if (s.Bohrplan1)
    return s.Colors[psBohrplan1];
  if (s.Bohrplan2)
    return s.Colors[psBohrplan2];
  return Qt::black;
}

int32_t BlockWidth(const TPrintSettings &s, const TPrintBoard &b) {
  return b.W * s.TilesX + (s.TilesX - 1) * s.TileGap;
}

int32_t BlockHeight(const TPrintSettings &s, const TPrintBoard &b) {
  return b.H * s.TilesY + (s.TilesY - 1) * s.TileGap;
}

QPointF TargetOrigin(const TPrintSettings &s, const TPrintBoard &b) {
  if (s.Spiegeln)
    return QPointF(BlockWidth(s, b) - s.PrintOffsetX, s.PrintOffsetY);
  return QPointF(s.PrintOffsetX, s.PrintOffsetY);
}

TPrintMapping PrinterMapping(const TPrintSettings &s, const TPrintBoard &b, double dpiX,
                             double dpiY, QPointF printable) {
  // Device pixels per board unit. The extents stay exact doubles: rounding them to whole pixels
  // per centimetre would miss true scale by up to 0.1 % (0.1 mm over a 100 mm board).
  TPrintMapping m;
  const double scale = s.Scale();
  m.Sx = dpiX / 2540.0 * s.CorrX / scale * (s.Spiegeln ? -1.0 : 1.0);
  m.Sy = dpiY / 2540.0 * s.CorrY / scale;
  const QPointF o = TargetOrigin(s, b);
  m.X0 = o.x();
  m.Y0 = o.y();
  m.Device = printable;
  return m;
}

TPrintMapping PreviewMapping(const TPrintSettings &s, const TPrintBoard &b, const QRectF &box,
                             QSizeF printableMm) {
  TPrintMapping m;
  const double scale = s.Scale();
  const double wmm = std::max(1.0, printableMm.width()), hmm = std::max(1.0, printableMm.height());
  m.Sx = box.width() / (wmm * 100.0 * scale) * (s.Spiegeln ? -1.0 : 1.0);
  m.Sy = box.height() / (hmm * 100.0 * scale);
  const QPointF o = TargetOrigin(s, b);
  m.X0 = o.x();
  m.Y0 = o.y();
  m.Device = box.topLeft();
  return m;
}

QSize ClipboardSize(const TPrintBoard &b) {
  return QSize(std::max(1, rnd(b.W / 100.0 / 25.4 * 300.0)),
               std::max(1, rnd(b.H / 100.0 / 25.4 * 300.0)));
}

TPrintMapping ClipboardMapping(const TPrintSettings &s, const TPrintBoard &b) {
  const QSize size = ClipboardSize(b);
  TPrintMapping m;
  m.Sx = double(size.width()) / std::max(1, b.W) * (s.Spiegeln ? -1.0 : 1.0);
  m.Sy = double(size.height()) / std::max(1, b.H);
  m.X0 = s.Spiegeln ? BlockWidth(s, b) : 0;
  m.Y0 = 0;
  return m;
}

QImage ClipboardBitmap(const TPrintSettings &s, const TPrintBoard &b) {
  QImage img(ClipboardSize(b), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  DrawPrintout(p, s, b, ClipboardMapping(s, b));
  p.end();
  return img;
}

void CentrePrintout(TPrintSettings &s, const TPrintBoard &b, QSizeF printableMm) {
  const double scale = s.Scale();
  s.PrintOffsetX = BlockWidth(s, b) / 2 - rnd(printableMm.width() * 50.0 * scale);
  s.PrintOffsetY = rnd(printableMm.height() * 50.0 * scale) - BlockHeight(s, b) / 2;
}

void SetFreeScalePosition(TPrintSettings &s, int position) {
  position = std::max(1, position);
  const double old = s.ScaleDivisor;
  s.ScaleDivisor = 10.0 / position;
  const double f = old != 0 ? s.ScaleDivisor / old : 1.0;
  s.PrintOffsetX = rnd(s.PrintOffsetX * f);
  s.PrintOffsetY = rnd(s.PrintOffsetY * f);
}

QString DrillLabel(double mm) { return QLocale::system().toString(mm, 'g', 8).left(10); }

namespace {
QPen PixelPen(const QColor &c) {
  QPen pen(c, 0);
  pen.setCosmetic(true);
  return pen;
}

struct TPrinter {
  QPainter &P;
  const TPrintSettings &S;
  const TPrintBoard &B;
  QColor Colour; // PrintColour
  bool Invert;
  TDrawContext Ctx;

  TPrinter(QPainter &p, const TPrintSettings &s, const TPrintBoard &b)
      : P(p), S(s), B(b), Colour(PrintColour(s)), Invert(s.Negativ) {
    Ctx.P = &p;
    // One-colour clearances are white on paper; inverted they take the print colour, as do the
    // holes of the pads.
    Ctx.Colors.Slots[csBackground] = 0x00FFFFFF;
    Ctx.NegativePrint = Invert;
    Ctx.NegativeColor = Colour;
    Ctx.Mirrored = s.Spiegeln;
    Ctx.PadMaskMargin = s.PadMaskOffset;
    Ctx.SmdMaskMargin = s.SmdMaskOffset;
  }

  bool Filled() const {
    const bool g = (S.K1 && B.GroundPlane1) || (S.K2 && B.GroundPlane2);
    return g != Invert;
  }

  void Fill() {
    P.setPen(Qt::NoPen);
    P.setBrush(Colour);
    P.drawRect(QRectF(0, -B.H, B.W, B.H));
  }

  void ScannedCopy(const TScannedCopy &c, const QColor &layerColour) {
    if (c.Image.isNull() || c.Dpi <= 0)
      return;
    QImage mono = c.Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    const QRgb fg = (Invert ? QColor(Qt::white) : layerColour).rgb();
    const QRgb bg = (Invert ? layerColour : QColor(Qt::white)).rgb();
    QList<QRgb> table = mono.colorTable();
    for (QRgb &e : table)
      e = qGray(e) < 128 ? fg : bg;
    mono.setColorTable(table);
    const double w = c.Image.width() / double(c.Dpi) * 2540.0;
    const double h = c.Image.height() / double(c.Dpi) * 2540.0;
    const double x = c.OffsetX * 10.0, y = -c.OffsetY * 10.0;
    // The bitmap's rows run downward: drawn upright under the board's upward y.
    P.save();
    P.translate(x, y);
    P.scale(1, -1);
    P.drawImage(QRectF(0, 0, w, h), mono);
    P.restore();
  }

  void Targets() {
    P.setPen(PixelPen(Qt::black));
    for (const QPointF c : {QPointF(0, 0), QPointF(0, -B.H), QPointF(B.W, 0), QPointF(B.W, -B.H)}) {
      P.drawLine(c + QPointF(-1000, 0), c + QPointF(1000, 0));
      P.drawLine(c + QPointF(0, -1000), c + QPointF(0, 1000));
    }
  }

  void Outline() {
    P.setPen(PixelPen(Qt::black));
    P.setBrush(Qt::NoBrush);
    const QPointF pts[] = {
        {0, 0}, {double(B.W), 0}, {double(B.W), double(-B.H)}, {0, double(-B.H)}, {0, 0}};
    P.drawPolyline(pts, 5);
  }

  void Layer(int n, int swatch) {
    const bool plane = (n == 1 && B.GroundPlane1) || (n == 3 && B.GroundPlane2);
    if (plane)
      for (const auto &o : *B.Objects)
        if (o->Layer == n)
          DrawClearance(*o, Ctx, n);
    QColor c = S.Colors[size_t(swatch)];
    if (Invert && (n == 1 || n == 3))
      c = Qt::white;
    for (const auto &o : *B.Objects)
      if (o->Layer == n && !o->IsPadLike() && !(o->Typ == okZone && o->Cutout))
        DrawObjectMono(*o, Ctx, c, false);
    for (const auto &o : *B.Objects)
      if (o->Layer == n && o->IsPadLike())
        DrawObjectMono(*o, Ctx, c, false);
  }

  void Mask(int side) {
    const int copper = side == 1 ? 1 : 3;
    const QColor c = Invert ? QColor(Qt::white) : S.Colors[side == 1 ? psLoetstop1 : psLoetstop2];
    for (const auto &o : *B.Objects)
      if (o->Layer == copper &&
          ((o->Typ == okPad && S.MaskPads) || (o->Typ == okSmdPad && S.MaskSmdPads)))
        DrawObjectMono(*o, Ctx, c, true);
  }

  void DrillPlan(int side) {
    const int copper = side == 1 ? 1 : 3;
    const QColor c = S.Colors[side == 1 ? psBohrplan1 : psBohrplan2];
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, S.DrillTextHeight));
    const QFontMetricsF fm(font);
    P.setFont(font);
    P.setBackgroundMode(Qt::TransparentMode);
    for (const auto &o : *B.Objects) {
      if (o->Typ != okPad || o->Layer != copper || o->Dim2 <= 0)
        continue;
      const double x = o->X, y = o->Y;
      P.setPen(PixelPen(c));
      P.drawLine(QPointF(x - 30, y + 30), QPointF(x + 30, y - 30));
      P.drawLine(QPointF(x + 30, y + 30), QPointF(x - 30, y - 30));
      const QString label = DrillLabel(2.0 * o->Dim2 / 100.0);
      // Upright and reading left to right under either mapping, centred on the pad, its top
      // DrillTextHeight + 0.2 mm above the pad's centre.
      P.save();
      P.translate(x, y + S.DrillTextHeight + 20);
      P.scale(S.Spiegeln ? -1.0 : 1.0, -1.0);
      P.setPen(c);
      P.drawText(QPointF(-fm.horizontalAdvance(label) / 2.0, fm.ascent()), label);
      P.restore();
    }
  }

  void Copy() {
    if (Filled())
      Fill();
    if (S.Vorlage) {
      if (S.K1 && B.Copy1)
        ScannedCopy(*B.Copy1, S.Colors[psK1]);
      if (S.K2 && B.Copy2)
        ScannedCopy(*B.Copy2, S.Colors[psK2]);
    }
    if (S.Passkreuze)
      Targets();
    if (S.Rahmen)
      Outline();
    if (S.K1)
      Layer(1, psK1);
    if (S.Loetstop1)
      Mask(1);
    if (S.K2)
      Layer(3, psK2);
    if (S.Loetstop2)
      Mask(2);
    if (S.B1)
      Layer(2, psB1);
    if (S.B2)
      Layer(4, psB2);
    if (S.Bohrplan1)
      DrillPlan(1);
    if (S.Bohrplan2)
      DrillPlan(2);
  }
};
} // namespace

void DrawPrintout(QPainter &p, const TPrintSettings &s, const TPrintBoard &b,
                  const TPrintMapping &m) {
  if (!b.Objects)
    return;
  p.save();
  const QTransform base = p.worldTransform();
  TPrinter printer(p, s, b);
  for (int j = 1; j <= s.TilesY; ++j)
    for (int i = 0; i < s.TilesX; ++i) {
      const double ox = m.X0 - double(b.W + s.TileGap) * i;
      const double oy = double(b.H + s.TileGap) * (j - 1) + m.Y0;
      p.setWorldTransform(
          QTransform(m.Sx, 0, 0, -m.Sy, m.Device.x() - m.Sx * ox, m.Device.y() + m.Sy * oy) * base);
      printer.Copy();
    }
  p.restore();
}
