#include "view/Printout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPen>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/ThreadPool.h"
#include "view/ColorScheme.h"
#include "view/Drawers.h"
#include "view/ScannedCopy.h"
#include "view/SpanFill.h"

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
  const double wmm = std::max(1.0, printableMm.width());
  // The paint box shows the printable area to scale: one factor for both directions (the box's
  // whole pixels would make them differ a little, and the image fill wants them alike).
  const double f = box.width() / (wmm * 100.0 * scale);
  m.Sx = s.Spiegeln ? -f : f;
  m.Sy = f;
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
  // The board at exactly 300 dpi in both directions (the bitmap's whole pixels end within a
  // pixel of the board's edge).
  TPrintMapping m;
  const double f = 300.0 / 2540.0;
  m.Sx = s.Spiegeln ? -f : f;
  m.Sy = f;
  m.X0 = s.Spiegeln ? BlockWidth(s, b) : 0;
  m.Y0 = 0;
  return m;
}

QImage ClipboardBitmap(const TPrintSettings &s, const TPrintBoard &b) {
  QImage img(ClipboardSize(b), QImage::Format_RGB32);
  img.fill(Qt::white);
  DrawPrintoutImage(img, s, b, ClipboardMapping(s, b), img.rect());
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
  // The objects to draw, in list order: all of them, or those that reach a band of an image.
  std::vector<uint32_t> Visible;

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
    const TObjektList &list = *B.Objects;
    if (plane)
      for (const uint32_t i : Visible)
        if (list[i]->Layer == n)
          DrawClearance(*list[i], Ctx, n);
    QColor c = S.Colors[size_t(swatch)];
    if (Invert && (n == 1 || n == 3))
      c = Qt::white;
    for (const uint32_t i : Visible) {
      const TObjekt &o = *list[i];
      if (o.Layer == n && !o.IsPadLike() && !(o.Typ == okZone && o.Cutout))
        DrawObjectMono(o, Ctx, c, false);
    }
    for (const uint32_t i : Visible)
      if (list[i]->Layer == n && list[i]->IsPadLike())
        DrawObjectMono(*list[i], Ctx, c, false);
  }

  void Mask(int side) {
    const int copper = side == 1 ? 1 : 3;
    const QColor c = Invert ? QColor(Qt::white) : S.Colors[side == 1 ? psLoetstop1 : psLoetstop2];
    const TObjektList &list = *B.Objects;
    for (const uint32_t i : Visible) {
      const TObjekt &o = *list[i];
      if (o.Layer == copper &&
          ((o.Typ == okPad && S.MaskPads) || (o.Typ == okSmdPad && S.MaskSmdPads)))
        DrawObjectMono(o, Ctx, c, true);
    }
  }

  void DrillPlan(int side) {
    const int copper = side == 1 ? 1 : 3;
    const QColor c = S.Colors[side == 1 ? psBohrplan1 : psBohrplan2];
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, S.DrillTextHeight));
    const QFontMetricsF fm(font);
    P.setFont(font);
    P.setBackgroundMode(Qt::TransparentMode);
    // A board has few drill sizes: each label is laid out once.
    struct TLabel {
      QStaticText Text;
      double HalfWidth;
    };
    std::map<int32_t, TLabel> labels;
    std::vector<QLineF> crosses;
    std::vector<std::pair<QPointF, const TLabel *>> placed;
    const TObjektList &list = *B.Objects;
    for (const uint32_t i : Visible) {
      const TObjekt *o = list[i].get();
      if (o->Typ != okPad || o->Layer != copper || o->Dim2 <= 0)
        continue;
      const double x = o->X, y = o->Y;
      crosses.emplace_back(QPointF(x - 30, y + 30), QPointF(x + 30, y - 30));
      crosses.emplace_back(QPointF(x + 30, y + 30), QPointF(x - 30, y - 30));
      auto it = labels.find(o->Dim2);
      if (it == labels.end()) {
        const QString text = DrillLabel(2.0 * o->Dim2 / 100.0);
        TLabel l{QStaticText(text), fm.horizontalAdvance(text) / 2.0};
        l.Text.setTextFormat(Qt::PlainText);
        l.Text.prepare(QTransform(), font);
        it = labels.emplace(o->Dim2, std::move(l)).first;
      }
      placed.emplace_back(QPointF(x, y + S.DrillTextHeight + 20), &it->second);
    }
    P.setPen(PixelPen(c));
    P.drawLines(crosses.data(), int(crosses.size()));
    // Upright and reading left to right under either mapping, centred on the pad, the top of
    // the text DrillTextHeight + 0.2 mm above the pad's centre.
    P.setPen(c);
    const QTransform board = P.worldTransform();
    const QTransform upright = QTransform::fromScale(S.Spiegeln ? -1.0 : 1.0, -1.0);
    for (const auto &[at, label] : placed) {
      P.setWorldTransform(upright * QTransform::fromTranslate(at.x(), at.y()) * board);
      P.drawStaticText(QPointF(-label->HalfWidth, 0), label->Text);
    }
    P.setWorldTransform(board);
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

namespace {
// Every copy with the painter's transform as the device's base. Into an image the simple figures
// are filled directly within `clip` (device pixels); with bounds, objects outside the clip are
// left out.
void DrawCopies(QPainter &p, const TPrintSettings &s, const TPrintBoard &b, const TPrintMapping &m,
                QImage *image, const QRect &clip, const std::vector<TRect> *bounds) {
  p.save();
  const QTransform base = p.worldTransform();
  TPrinter printer(p, s, b);
  // Mask openings and drill-plan labels reach beyond an object's bounds.
  int32_t reach = std::max({s.PadMaskOffset, s.SmdMaskOffset, 0}) + 2;
  if (s.Bohrplan1 || s.Bohrplan2)
    reach = std::max(reach, 4 * std::max(0, s.DrillTextHeight) + 60);
  if (!bounds) {
    printer.Visible.resize(b.Objects->size());
    for (size_t i = 0; i < printer.Visible.size(); ++i)
      printer.Visible[i] = uint32_t(i);
  }
  for (int j = 1; j <= s.TilesY; ++j)
    for (int i = 0; i < s.TilesX; ++i) {
      const double ox = m.X0 - double(b.W + s.TileGap) * i;
      const double oy = double(b.H + s.TileGap) * (j - 1) + m.Y0;
      const QTransform t =
          QTransform(m.Sx, 0, 0, -m.Sy, m.Device.x() - m.Sx * ox, m.Device.y() + m.Sy * oy) * base;
      p.setWorldTransform(t);
      std::unique_ptr<TSpanFill> fast;
      if (image && TSpanFill::Usable(*image, t))
        fast = std::make_unique<TSpanFill>(*image, t, clip);
      printer.Ctx.Fast = fast.get();
      if (bounds) {
        const QRectF r = t.inverted().mapRect(QRectF(clip).adjusted(-2, -2, 2, 2)).normalized();
        auto c = [](double v) { return int32_t(std::clamp<double>(v, -2.0e9, 2.0e9)); };
        const TRect clipBox{c(std::floor(r.left())) - reach, c(std::floor(r.top())) - reach,
                            c(std::ceil(r.right())) + reach, c(std::ceil(r.bottom())) + reach};
        printer.Visible.clear();
        for (size_t k = 0; k < bounds->size(); ++k) {
          const TRect &o = (*bounds)[k];
          if (o.Right >= clipBox.Left && o.Left <= clipBox.Right && o.Bottom >= clipBox.Top &&
              o.Top <= clipBox.Bottom)
            printer.Visible.push_back(uint32_t(k));
        }
      }
      printer.Copy();
      printer.Ctx.Fast = nullptr;
    }
  p.restore();
}
} // namespace

void DrawPrintout(QPainter &p, const TPrintSettings &s, const TPrintBoard &b,
                  const TPrintMapping &m) {
  if (!b.Objects)
    return;
  QImage *image = p.device() && p.device()->devType() == QInternal::Image
                      ? static_cast<QImage *>(p.device())
                      : nullptr;
  QRect clip = image ? image->rect() : QRect();
  if (image && p.hasClipping())
    clip &= p.worldTransform().mapRect(p.clipBoundingRect()).toAlignedRect();
  DrawCopies(p, s, b, m, image, clip, nullptr);
}

std::vector<TRect> PrintBounds(const TObjektList &objects) {
  std::vector<TRect> bounds(objects.size());
  for (size_t i = 0; i < bounds.size(); ++i) {
    bounds[i] = ObjektBounds(*objects[i]);
    NormalizeRect(bounds[i]);
  }
  return bounds;
}

void DrawPrintoutImage(QImage &img, const TPrintSettings &s, const TPrintBoard &b,
                       const TPrintMapping &m, QRect area, const std::vector<TRect> *bounds) {
  area &= img.rect();
  if (!b.Objects || area.isEmpty())
    return;
  std::vector<TRect> own;
  if (!bounds || bounds->size() != b.Objects->size()) {
    own = PrintBounds(*b.Objects);
    bounds = &own;
  }
  // The bands share out only what the copies cover (with the targets 10 mm beyond them and the
  // drill-plan labels above), not the empty paper round them. A copy's point (x, y) lies at
  // u = x + (W + gap) i, v = y - (H + gap) j in the frame of the first copy's window origin.
  const double reach = 1000 + 4 * std::max(0, s.DrillTextHeight) + 100;
  const double u[2] = {-reach, BlockWidth(s, b) + reach};
  const double v[2] = {-BlockHeight(s, b) - reach, reach};
  const QPointF c0(m.Device.x() + (u[0] - m.X0) * m.Sx, m.Device.y() - (v[0] - m.Y0) * m.Sy);
  const QPointF c1(m.Device.x() + (u[1] - m.X0) * m.Sx, m.Device.y() - (v[1] - m.Y0) * m.Sy);
  area &= QRectF(c0, c1).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
  if (area.isEmpty())
    return;
  uchar *const bits = img.bits(); // detached once, before any thread paints
  const qsizetype bpl = img.bytesPerLine();
  const int depth = img.depth() / 8;
  // Horizontal bands, each into its own rows of the image, taken in turn by a few of the
  // program's threads, no more than the CPUs this process may use now.
  TThreadPool &pool = TThreadPool::Shared();
  const int hw = std::min(UsableCpuCount(), pool.Threads());
  const int64_t work = int64_t(area.width()) * area.height();
  const int workers = int(std::min<int64_t>(hw, std::max<int64_t>(1, work / 100000)));
  const int bands = std::min(workers * 2, std::max(1, area.height() / 24));
  auto paintBand = [&](QRect band) {
    QImage view(bits + qsizetype(band.top()) * bpl + qsizetype(band.left()) * depth, band.width(),
                band.height(), bpl, img.format());
    QPainter p(&view);
    p.setClipRect(QRect(0, 0, band.width(), band.height()));
    TPrintMapping bm = m;
    bm.Device -= QPointF(band.topLeft());
    DrawCopies(p, s, b, bm, &view, view.rect(), bounds);
  };
  if (workers <= 1 || bands <= 1) {
    paintBand(area);
    return;
  }
  pool.ForEach(
      size_t(bands),
      [&](size_t i) {
        const int top = area.top() + int(area.height() * int64_t(i) / bands);
        const int bottom = area.top() + int(area.height() * int64_t(i + 1) / bands);
        paintBand(QRect(area.left(), top, area.width(), bottom - top));
      },
      workers);
}
