#include "view/BoardPainter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

#include "model/Rounding.h"
#include "model/ThreadPool.h"

namespace {
// Pixels of an area worth one more thread: below, starting a band costs more than it saves.
constexpr int64_t kPixelsPerThread = 60000;
// Rows of a band at least.
constexpr int kMinBandRows = 16;

bool Touches(const TRect &a, const TRect &b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}
} // namespace

std::array<int, 4> LayerOrder(int activeLayer) {
  if (IsSide2(activeLayer))
    return {1, 3, 2, 4};
  return {3, 1, 4, 2};
}

std::vector<int> PhotoLayerOrder(int side, bool silk, bool xray) {
  const int near = side == 2 ? 3 : 1;
  const int far = side == 2 ? 1 : 3;
  std::vector<int> order;
  if (xray) {
    order.push_back(far);
    if (silk)
      order.push_back(far + 1);
  }
  order.push_back(near);
  if (silk)
    order.push_back(near + 1);
  return order;
}

TBoardPaintSettings PaintSettingsOf(const TBoardSettings &board) {
  TBoardPaintSettings s;
  s.BoardW = board.Width;
  s.BoardH = board.Height;
  s.ActiveLayer = board.ActiveLayer;
  for (size_t i = 0; i < 4; ++i)
    s.Visible[i] = board.LayerVisible[i] != 0;
  s.GroundPlane1 = board.GroundPlane1 != 0;
  s.GroundPlane2 = board.GroundPlane2 != 0;
  s.Grid = board.Grid;
  return s;
}

TRect TBoardPainter::BoardClip(const QTransform &mapping, const QRect &area) {
  const QRectF b = mapping.inverted().mapRect(QRectF(area).adjusted(-1, -1, 1, 1)).normalized();
  auto c = [](double v) { return int32_t(std::clamp<double>(v, -2.0e9, 2.0e9)); };
  return TRect{c(std::floor(b.left())), c(std::floor(b.top())), c(std::ceil(b.right())),
               c(std::ceil(b.bottom()))};
}

void TBoardPainter::PrepareCopies(const TBoardPaintSettings &s) const {
  for (const TScannedCopy *c : {s.Copy1, s.Copy2})
    if (c && !c->Image.isNull())
      c->Picture(Colors.Color(csBackground));
}

TDrawContext TBoardPainter::Context(QPainter &p, const TBoardPaintSettings &s) const {
  TDrawContext ctx;
  ctx.P = &p;
  ctx.Colors = Colors;
  ctx.Hatches = &Hatches;
  ctx.Photoview = s.Photoview;
  ctx.Mirrored = s.Mirrored;
  ctx.UnfinishedZone = s.UnfinishedZone;
  ctx.PatternOrigin = p.worldTransform().map(QPointF(s.Mirrored ? s.BoardW : 0, 0));
  return ctx;
}

void TBoardPainter::Paint(QPainter &p, const TObjektList &list, const TBoardPaintSettings &s,
                          const QRect &area) {
  const TRect clip = BoardClip(p.worldTransform(), area);
  Index.Sync(list);
  Index.Query(clip, Candidates_);
  PrepareCopies(s);
  PaintArea(p, list, s, clip, Candidates_);
}

void TBoardPainter::PaintImage(QImage &img, const QTransform &mapping, const TObjektList &list,
                               const TBoardPaintSettings &s, const QRect &area0) {
  const QRect area = area0 & img.rect();
  if (area.isEmpty())
    return;
  const TRect clip = BoardClip(mapping, area);
  Index.Sync(list);
  Index.Query(clip, Candidates_);
  PrepareCopies(s);
  uchar *const bits = img.bits(); // detached once, before any thread paints
  const qsizetype bpl = img.bytesPerLine();
  const bool fastFill = TSpanFill::Usable(img, mapping);

  // Large areas are painted in horizontal bands by the program's threads, which take the next
  // band when done (so a busy core holds up little). The number of threads follows the area's
  // size: a small area (a single object, a scrolled strip) is painted on this thread alone. Each
  // band is painted with the area's own mapping, clipped to its rows, so the picture does not
  // depend on how it was split: a band's own origin would round some figure edges the other way.
  const int64_t byArea = int64_t(area.width()) * area.height() / kPixelsPerThread;
  // No more threads than CPUs this process may use now (its affinity may have shrunk since the
  // pool started).
  TThreadPool &pool = TThreadPool::Shared();
  const int threads =
      byArea <= 1 ? 1 : int(std::min<int64_t>({byArea, pool.Threads(), UsableCpuCount()}));
  // Two bands per thread, so that a thread slowed by other work leaves some of its share to the
  // others; not more, since every object crossing a band edge is set up once per band (on a
  // dense board each further band costs a few per cent of the whole).
  int bandRows = area.height();
  if (threads > 1)
    bandRows = std::max(kMinBandRows, (area.height() + threads * 2 - 1) / (threads * 2));
  const int bands = (area.height() + bandRows - 1) / bandRows;

  std::atomic<int> next{0};
  auto paintBands = [&](size_t) {
    int b = next++;
    if (b >= bands)
      return;
    // One painter per thread for all its bands: starting one costs more than a band of a
    // sparse board.
    QImage view(bits, img.width(), img.height(), bpl, img.format());
    QPainter p(&view);
    std::vector<uint32_t> mine;
    for (; b < bands; b = next++) {
      const QRect band = BandRect(area, bandRows, b);
      const TRect bandClip = BoardClip(mapping, band);
      const std::vector<uint32_t> *cand = &Candidates_;
      if (bands > 1) {
        // Every index is written and kept when its object touches the band: whether it does
        // changes from object to object, and a branch on it would mostly be guessed wrong.
        mine.resize(Candidates_.size());
        size_t kept = 0;
        for (uint32_t i : Candidates_) {
          const TRect &r = Index.Bounds(i);
          mine[kept] = i;
          kept += size_t((r.Left <= bandClip.Right) & (bandClip.Left <= r.Right) &
                         (r.Top <= bandClip.Bottom) & (bandClip.Top <= r.Bottom));
        }
        mine.resize(kept);
        cand = &mine;
      }
      p.save();
      p.setClipRect(band); // device pixels: the world transform is still the identity
      p.setWorldTransform(mapping);
      std::optional<TSpanFill> fast;
      if (fastFill)
        fast.emplace(view, mapping, band);
      PaintArea(p, list, s, bandClip, *cand, fast ? &*fast : nullptr);
      p.restore();
    }
  };
  if (threads <= 1 || bands <= 1)
    paintBands(0);
  else
    pool.ForEach(size_t(threads), paintBands, threads);
}

QRect TBoardPainter::BandRect(const QRect &area, int bandRows, int b) {
  const int top = area.top() + b * bandRows;
  return QRect(area.left(), top, area.width(), std::min(bandRows, area.bottom() + 1 - top));
}

void TBoardPainter::PaintArea(QPainter &p, const TObjektList &list, const TBoardPaintSettings &s,
                              const TRect &clip, const std::vector<uint32_t> &cand,
                              TSpanFill *fast) {
  p.setRenderHint(QPainter::Antialiasing, false);
  TDrawContext ctx = Context(p, s);
  ctx.Fast = fast;
  const int active = s.ActiveLayer;
  const int activeCopper = IsSide2(active) ? 3 : 1;
  const int shownCopper = s.PhotoSide == 2 ? 3 : 1;
  const bool planeOn = s.Photoview ? s.GroundPlaneOn(shownCopper) : s.GroundPlaneOn(active);
  const int planeLayer = s.Photoview ? shownCopper : activeCopper;

  // 1. Board area.
  QColor area;
  if (s.Photoview)
    area = planeOn ? TPhotoColors::Copper() : TPhotoColors::Board();
  else
    area = planeOn ? Colors.Color(activeCopper == 3 ? csCopper2 : csCopper1)
                   : Colors.Color(csBackground);
  const int32_t a = s.ScreenView ? rnd(2 / s.Zoom) : 1;
  p.fillRect(QRectF(0, -double(s.BoardH) - a, double(s.BoardW) + a, double(s.BoardH) + a), area);

  // 2. Keep-out areas and the clearances cut into the ground plane.
  if (!s.Photoview) {
    for (uint32_t i : cand) {
      const TObjekt &o = *list[i];
      if (o.Typ == okZone && o.Cutout && s.LayerVisible(o.Layer) &&
          !(planeOn && o.Layer == activeCopper))
        DrawObject(o, ctx, active);
    }
  }
  if (planeOn && (s.Photoview || s.LayerVisible(planeLayer))) {
    for (uint32_t i : cand) {
      const TObjekt &o = *list[i];
      if (o.Layer == planeLayer)
        DrawClearance(o, ctx, active);
    }
  }

  if (!s.Photoview) {
    // 3. Scanned copy of the active side.
    const TScannedCopy *copy = IsSide2(active) ? s.Copy2 : s.Copy1;
    if (copy && copy->Shown && !copy->Image.isNull())
      PaintScannedCopy(p, *copy, Colors.Color(csBackground));
    // 4. Grid.
    if (s.GridVisible)
      PaintGrid(p, s, clip);
  }

  // 5./6. Layers and drill holes.
  if (s.Photoview) {
    const bool side2 = s.PhotoSide == 2;
    const QColor farSide = TPhotoColors::FarSide(planeOn);
    ctx.Colors.Slots[csBackground] = ToWinColor(TPhotoColors::Board());
    ctx.Colors.Slots[side2 ? csCopper2 : csCopper1] = ToWinColor(TPhotoColors::Copper());
    ctx.Colors.Slots[side2 ? csSilk2 : csSilk1] = ToWinColor(TPhotoColors::Silk());
    ctx.Colors.Slots[side2 ? csCopper1 : csCopper2] = ToWinColor(farSide);
    ctx.Colors.Slots[side2 ? csSilk1 : csSilk2] = ToWinColor(farSide);
  }
  PaintLayerPass(p, ctx, list, s, cand, false);

  // 7. Rubberband connections.
  if (!s.Photoview && s.ShowConnections)
    PaintConnections(p, list, clip);
}

void TBoardPainter::PaintLayerPass(QPainter &p, TDrawContext &ctx, const TObjektList &list,
                                   const TBoardPaintSettings &s, const std::vector<uint32_t> &cand,
                                   bool selectionOnly) {
  std::vector<int> order;
  if (s.Photoview) {
    order = PhotoLayerOrder(s.PhotoSide, s.PhotoSilk, s.PhotoXRay);
  } else {
    for (int l : LayerOrder(s.ActiveLayer))
      if (s.LayerVisible(l))
        order.push_back(l);
  }
  const int active = s.ActiveLayer;
  // The objects sorted once into their layer's pads and other objects, each in list order: the
  // passes below then visit only their own.
  std::array<std::vector<uint32_t>, 10> groups; // [layer 0..4][pads]
  for (uint32_t i : cand) {
    const TObjekt &o = *list[i];
    if (o.Layer > 4 || (o.Typ == okZone && o.Cutout) || (selectionOnly && !o.Mark))
      continue;
    groups[size_t(o.Layer) * 2 + (o.Typ == okPad ? 1 : 0)].push_back(i);
  }
  for (int layer : order) {
    if (layer < 0 || layer > 4)
      continue;
    for (int pads = 0; pads < 2; ++pads)
      for (uint32_t i : groups[size_t(layer) * 2 + size_t(pads)])
        DrawObject(*list[i], ctx, active);
  }
  // Drill holes through every visible layer.
  QPen pen(s.Photoview ? Qt::black : Qt::white, 0);
  pen.setCosmetic(true);
  for (uint32_t i : cand) {
    const TObjekt &o = *list[i];
    if (o.Typ != okPad || !s.LayerVisible(o.Layer) || (selectionOnly && !o.Mark))
      continue;
    const QPointF c(o.X, o.Y);
    const QColor rim = s.Photoview ? QColor(Qt::black)
                       : o.Partner ? QColor(Qt::red)
                                   : QColor(Qt::white);
    const bool cross = o.Dim2 == o.Dim1 && !s.Photoview;
    const QColor crossColor = o.Selected ? SelectedColor() : QColor(Qt::black);
    const double d = rnd(o.Dim1 * 0.5);
    if (TSpanFill *f = ctx.Fast) {
      const double half = 0.5 / f->Scale();
      f->Disc(c, o.Dim2 + half, rim.rgb());
      f->Disc(c, o.Dim2 - half, qRgb(255, 255, 255));
      if (cross) {
        f->Capsule(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d), 0,
                   crossColor.rgb());
        f->Capsule(QPointF(c.x() + d, c.y() + d), QPointF(c.x() - d, c.y() - d), 0,
                   crossColor.rgb());
      }
      continue;
    }
    pen.setColor(rim);
    p.setPen(pen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, double(o.Dim2), double(o.Dim2));
    if (cross) {
      pen.setColor(crossColor);
      p.setPen(pen);
      p.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
      p.drawLine(QPointF(c.x() + d, c.y() + d), QPointF(c.x() - d, c.y() - d));
    }
  }
}

void TBoardPainter::PaintLayers(QPainter &p, const TObjektList &list, const TBoardPaintSettings &s,
                                const TRect &clip, bool selectionOnly) {
  Index.Sync(list);
  Index.Query(clip, Candidates_);
  TDrawContext ctx = Context(p, s);
  PaintLayerPass(p, ctx, list, s, Candidates_, selectionOnly);
}

void TBoardPainter::PaintGrid(QPainter &p, const TBoardPaintSettings &s, const TRect &clip) {
  const double g = s.Grid;
  if (!(g > 0) || s.Zoom <= 0)
    return;
  const int32_t px = rnd(1 / s.Zoom);
  if (4.0 * px >= g)
    return;
  const int n = s.GridSubdivision;
  QPen thin(Colors.Color(csGrid), 0);
  thin.setCosmetic(true);
  const QPen normal(Colors.Color(csGrid), double(px), Qt::SolidLine, Qt::FlatCap);
  const QPen heavy(Colors.Color(csGrid), double(rnd(2 / s.Zoom)), Qt::SolidLine, Qt::FlatCap);
  auto penFor = [&](int64_t k) -> const QPen & {
    if (n <= 0)
      return normal;
    return k % n == 0 ? heavy : thin;
  };
  const double x0 = std::max<double>(0, clip.Left), x1 = std::min<double>(s.BoardW, clip.Right);
  const double y0 = std::max<double>(-s.BoardH, clip.Top), y1 = std::min<double>(0, clip.Bottom);
  // Horizontal lines at y = -k * g.
  const int64_t ky = int64_t(std::trunc((s.BoardH - 1) / g));
  int64_t kmin = std::max<int64_t>(1, int64_t(std::floor((-double(clip.Bottom) - px) / g)));
  int64_t kmax = std::min<int64_t>(ky, int64_t(std::ceil((-double(clip.Top) + px) / g)));
  for (int64_t k = kmin; k <= kmax; ++k) {
    const double y = -rnd(k * g);
    if (y < clip.Top - px || y > clip.Bottom + px)
      continue;
    p.setPen(penFor(k));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
  }
  // Vertical lines at x = k * g.
  const int64_t kx = int64_t(std::trunc((s.BoardW - 1) / g));
  kmin = std::max<int64_t>(1, int64_t(std::floor((double(clip.Left) - px) / g)));
  kmax = std::min<int64_t>(kx, int64_t(std::ceil((double(clip.Right) + px) / g)));
  for (int64_t k = kmin; k <= kmax; ++k) {
    const double x = rnd(k * g);
    if (x < clip.Left - px || x > clip.Right + px)
      continue;
    p.setPen(penFor(k));
    p.drawLine(QPointF(x, y0), QPointF(x, y1));
  }
}

void TBoardPainter::PaintConnections(QPainter &p, const TObjektList &list, const TRect &clip) {
  QPen pen(Colors.Color(csConnection), 0);
  pen.setCosmetic(true);
  QPen highlight(QColor(255, 0, 255), 0);
  highlight.setCosmetic(true);
  for (uint32_t i : Index.Connected()) {
    if (i >= list.size())
      continue;
    const TObjekt &o = *list[i];
    for (const TObjekt *peer : o.Connections) {
      if (!peer || peer < &o)
        continue; // each pair once
      TRect r{o.X, o.Y, peer->X, peer->Y};
      NormalizeRect(r);
      if (!Touches(r, clip))
        continue;
      const bool lit = HighlightSelectedConnections && o.Selected && peer->Selected;
      p.setPen(lit ? highlight : pen);
      p.drawLine(QPointF(o.X, o.Y), QPointF(peer->X, peer->Y));
    }
  }
}

void PaintMacroPreview(QPainter &p, const TObjektList &list, const TColorScheme &colors,
                       const THatches &hatches, int activeLayer, bool sideChanged) {
  TDrawContext ctx;
  ctx.P = &p;
  ctx.Colors = colors;
  ctx.Hatches = &hatches;
  ctx.PatternOrigin = p.worldTransform().map(QPointF(0, 0));
  const std::array<int, 4> order =
      sideChanged ? std::array<int, 4>{1, 3, 2, 4} : std::array<int, 4>{3, 1, 4, 2};
  for (int layer : order)
    for (int pads = 0; pads < 2; ++pads)
      for (const auto &o : list)
        if (o->Layer == layer && (o->Typ == okPad) == (pads == 1))
          DrawObject(*o, ctx, activeLayer);
  for (const auto &o : list) {
    if (o->Typ != okPad)
      continue;
    QPen pen(Qt::red, 0);
    pen.setCosmetic(true);
    p.setPen(o->Partner ? pen : QPen(Qt::NoPen));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(o->X, o->Y), double(o->Dim2), double(o->Dim2));
  }
}

QImage RenderBoardImage(const TObjektList &list, const TBoardPaintSettings &s0,
                        const TColorScheme &colors, double dpi, int photoSide) {
  TBoardPaintSettings s = s0;
  const double sc = dpi / 2540.0;
  const int w = std::max(1, rnd(s.BoardW * sc));
  const int h = std::max(1, rnd(s.BoardH * sc));
  s.Zoom = sc;
  s.ScreenView = false;
  s.GridVisible = false;
  s.Photoview = photoSide == 1 || photoSide == 2;
  s.PhotoSide = photoSide == 2 ? 2 : 1;
  s.Mirrored = photoSide == 2;
  const QTransform mapping =
      s.Mirrored ? QTransform(-sc, 0, 0, -sc, s.BoardW * sc, 0) : QTransform(sc, 0, 0, -sc, 0, 0);
  // No fill first: the board-area pass covers every pixel.
  QImage img(w, h, QImage::Format_RGB32);
  if (img.isNull())
    return img;
  TBoardPainter painter;
  painter.SetColors(colors);
  painter.PaintImage(img, mapping, list, s, img.rect());
  return img;
}
