#include "view/EmfWriter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "model/Rounding.h"

namespace {
// Record types.
enum : uint32_t {
  emrHeader = 1,
  emrPolygon = 3,
  emrPolyline = 4,
  emrPolyPolyline = 7,
  emrPolyPolygon = 8,
  emrEof = 14,
  emrSetBkMode = 18,
  emrSetPolyFillMode = 19,
  emrSelectObject = 37,
  emrCreateBrushIndirect = 39,
  emrDeleteObject = 40,
  emrEllipse = 42,
  emrStretchDiBits = 81,
  emrExtCreatePen = 95,
};
constexpr uint32_t kStockNullBrush = 0x80000005u;
constexpr uint32_t kStockNullPen = 0x80000008u;
// Pen style bits.
constexpr uint32_t psGeometric = 0x00010000u, psEndcapSquare = 0x100u, psEndcapFlat = 0x200u,
                   psJoinBevel = 0x1000u, psJoinMiter = 0x2000u;
// Reference device: 100 units per millimetre, A4 sized.
constexpr int32_t kRefMmX = 210, kRefMmY = 297;

uint32_t ColorRef(const QColor &c) {
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

int32_t Dev(double v) { return int32_t(std::clamp<double>(rnd(v), -2.0e9, 2.0e9)); }

struct TBox {
  int32_t L = INT32_MAX, T = INT32_MAX, R = INT32_MIN, B = INT32_MIN;
  void Add(int32_t x, int32_t y) {
    L = std::min(L, x);
    T = std::min(T, y);
    R = std::max(R, x);
    B = std::max(B, y);
  }
  bool Empty() const { return L > R; }
};

// The mean colour of a pattern brush's texture.
QColor MeanColor(const QImage &texture) {
  const QImage img = texture.convertToFormat(QImage::Format_RGB32);
  if (img.isNull())
    return Qt::black;
  uint64_t r = 0, g = 0, b = 0;
  for (int y = 0; y < img.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      r += uint64_t(qRed(row[x]));
      g += uint64_t(qGreen(row[x]));
      b += uint64_t(qBlue(row[x]));
    }
  }
  const uint64_t n = uint64_t(img.width()) * uint64_t(img.height());
  return QColor(int(r / n), int(g / n), int(b / n));
}

double SignedArea(const QPolygonF &p) {
  double a = 0;
  for (qsizetype i = 0, n = p.size(); i < n; ++i)
    a += p[i].x() * p[(i + 1) % n].y() - p[(i + 1) % n].x() * p[i].y();
  return a / 2;
}

// Contours of an odd-even filled path turned so that each runs against the one it lies in: a
// reader that fills by winding number instead (some ignore the fill mode) then shows the same
// holes.
void AlternateOrientation(QList<QPolygonF> &polys) {
  if (polys.size() < 2 || polys.size() > 200)
    return;
  for (qsizetype i = 0; i < polys.size(); ++i) {
    if (polys[i].isEmpty())
      continue;
    int depth = 0;
    for (qsizetype j = 0; j < polys.size(); ++j)
      if (j != i && polys[j].containsPoint(polys[i].first(), Qt::OddEvenFill))
        ++depth;
    if ((SignedArea(polys[i]) < 0) != (depth % 2 == 1))
      std::reverse(polys[i].begin(), polys[i].end());
  }
}
} // namespace

class TEmfEngine : public QPaintEngine {
public:
  TEmfEngine(int32_t w, int32_t h) : QPaintEngine(AllFeatures), W_(w), H_(h) {}

  bool begin(QPaintDevice *) override {
    Words_.clear();
    Records_ = 0;
    Bounds_ = TBox{};
    SelectedPen_.reset();
    SelectedBrush_.reset();
    FillMode_ = 1;
    Header();
    Record(emrSetBkMode, {1});       // transparent
    Record(emrSetPolyFillMode, {1}); // alternate
    setActive(true);
    return true;
  }

  bool end() override {
    // Free the objects still selected: select the stock ones first.
    if (SelectedPen_ && SelectedPen_->Handle) {
      Record(emrSelectObject, {kStockNullPen});
      Record(emrDeleteObject, {SelectedPen_->Handle});
    }
    if (SelectedBrush_ && SelectedBrush_->Handle) {
      Record(emrSelectObject, {kStockNullBrush});
      Record(emrDeleteObject, {SelectedBrush_->Handle});
    }
    Record(emrEof, {0, 16, 20});
    // Complete the header: the bounds of what was drawn, within the picture (its right and
    // bottom edge included, as the frame).
    Bounds_.L = std::max(Bounds_.L, 0);
    Bounds_.T = std::max(Bounds_.T, 0);
    Bounds_.R = std::min(Bounds_.R, W_);
    Bounds_.B = std::min(Bounds_.B, H_);
    if (Bounds_.Empty())
      Bounds_ = TBox{0, 0, -1, -1};
    Words_[2] = uint32_t(Bounds_.L);
    Words_[3] = uint32_t(Bounds_.T);
    Words_[4] = uint32_t(Bounds_.R);
    Words_[5] = uint32_t(Bounds_.B);
    Words_[12] = uint32_t(Words_.size() * 4);
    Words_[13] = Records_;
    Words_[14] = 5; // handles 1..4 and the reserved 0
    setActive(false);
    return true;
  }

  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState &st) override {
    const DirtyFlags f = st.state();
    if (f & DirtyPen)
      Pen_ = st.pen();
    if (f & DirtyBrush)
      Brush_ = st.brush();
    if (f & DirtyTransform)
      Xf_ = st.transform();
  }

  void drawPath(const QPainterPath &path) override {
    QList<QPolygonF> polys = path.toSubpathPolygons(Xf_);
    if (polys.isEmpty())
      return;
    const bool fill = BrushVisible(), stroke = PenVisible();
    bool allClosed = true;
    for (const QPolygonF &p : polys)
      allClosed = allClosed && p.size() > 2 && p.isClosed();
    if (fill) {
      if (path.fillRule() == Qt::OddEvenFill)
        AlternateOrientation(polys);
      SetFillMode(path.fillRule());
      SelectBrush();
      SelectPen(stroke && allClosed);
      PolyRecord(emrPolyPolygon, polys, true);
    }
    if (stroke && !(fill && allClosed)) {
      SelectPen(true);
      PolyRecord(emrPolyPolyline, polys, false);
    }
  }

  void drawPolygon(const QPointF *points, int n, PolygonDrawMode mode) override {
    if (n <= 0)
      return;
    QPolygonF poly;
    poly.reserve(n);
    for (int i = 0; i < n; ++i)
      poly.append(Xf_.map(points[i]));
    if (mode == PolylineMode) {
      if (!PenVisible())
        return;
      SelectPen(true);
      PolyRecord(emrPolyline, {poly}, false);
      return;
    }
    if (!BrushVisible() && !PenVisible())
      return;
    SetFillMode(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    SelectBrush();
    SelectPen(PenVisible());
    PolyRecord(emrPolygon, {poly}, true);
  }
  void drawPolygon(const QPoint *points, int n, PolygonDrawMode mode) override {
    std::vector<QPointF> f(points, points + n);
    drawPolygon(f.data(), n, mode);
  }

  void drawRects(const QRectF *rects, int n) override {
    for (int i = 0; i < n; ++i) {
      const QRectF &r = rects[i];
      const QPointF pts[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
      drawPolygon(pts, 4, OddEvenMode);
    }
  }
  void drawRects(const QRect *rects, int n) override {
    for (int i = 0; i < n; ++i) {
      const QRectF r(rects[i]);
      drawRects(&r, 1);
    }
  }

  void drawLines(const QLineF *lines, int n) override {
    if (!PenVisible() || n <= 0)
      return;
    QList<QPolygonF> polys;
    polys.reserve(n);
    for (int i = 0; i < n; ++i)
      polys.append(QPolygonF{Xf_.map(lines[i].p1()), Xf_.map(lines[i].p2())});
    SelectPen(true);
    PolyRecord(emrPolyPolyline, polys, false);
  }
  void drawLines(const QLine *lines, int n) override {
    for (int i = 0; i < n; ++i) {
      const QLineF l(lines[i]);
      drawLines(&l, 1);
    }
  }

  void drawEllipse(const QRectF &r) override {
    if (Xf_.type() > QTransform::TxScale) {
      QPainterPath path;
      path.addEllipse(r);
      drawPath(path);
      return;
    }
    if (!BrushVisible() && !PenVisible())
      return;
    const QRectF d = Xf_.mapRect(r).normalized();
    SelectBrush();
    SelectPen(PenVisible());
    const int32_t l = Dev(d.left()), t = Dev(d.top()), rr = Dev(d.right()), b = Dev(d.bottom());
    AddBounds(l, t, rr, b);
    Record(emrEllipse, {uint32_t(l), uint32_t(t), uint32_t(rr), uint32_t(b)});
  }
  void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }

  void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                 Qt::ImageConversionFlags) override {
    const QImage img = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
    if (img.isNull())
      return;
    const QRectF d = Xf_.mapRect(r).normalized();
    const int w = img.width(), h = img.height();
    const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    const uint32_t bitsBytes = stride * uint32_t(h);
    const int32_t l = Dev(d.left()), t = Dev(d.top()), rr = Dev(d.right()), b = Dev(d.bottom());
    AddBounds(l, t, rr, b);
    std::vector<uint32_t> rec = {
        uint32_t(l),      uint32_t(t),    uint32_t(rr), uint32_t(b), uint32_t(l), uint32_t(t), 0, 0,
        uint32_t(w),      uint32_t(h),    80,           40,          120,         bitsBytes,   0,
        0x00CC0020u, // DIB_RGB_COLORS, SRCCOPY
        uint32_t(rr - l), uint32_t(b - t)};
    // BITMAPINFOHEADER: 24 bits, rows bottom-up.
    const uint32_t bmi[10] = {40, uint32_t(w), uint32_t(h), 1u | (24u << 16), 0, bitsBytes, 0, 0, 0,
                              0};
    rec.insert(rec.end(), bmi, bmi + 10);
    const size_t at = rec.size();
    rec.resize(at + bitsBytes / 4, 0);
    auto *bytes = reinterpret_cast<unsigned char *>(rec.data() + at);
    for (int y = 0; y < h; ++y) {
      const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
      unsigned char *dst = bytes + size_t(h - 1 - y) * stride;
      for (int x = 0; x < w; ++x) {
        dst[3 * x] = uchar(qBlue(row[x]));
        dst[3 * x + 1] = uchar(qGreen(row[x]));
        dst[3 * x + 2] = uchar(qRed(row[x]));
      }
    }
    Record(emrStretchDiBits, rec);
  }

  std::string Bytes() const {
    return std::string(reinterpret_cast<const char *>(Words_.data()), Words_.size() * 4);
  }

private:
  struct TObj {
    uint32_t Handle = 0; // 0: a stock object
    std::vector<uint32_t> Key;
  };

  void Record(uint32_t type, const std::vector<uint32_t> &body) {
    Words_.push_back(type);
    Words_.push_back(uint32_t(8 + body.size() * 4));
    Words_.insert(Words_.end(), body.begin(), body.end());
    ++Records_;
  }

  void Header() {
    const int32_t devX = kRefMmX * 100, devY = kRefMmY * 100;
    Record(emrHeader, {0,
                       0,
                       0,
                       0, // bounds (set at the end)
                       0,
                       0,
                       uint32_t(W_),
                       uint32_t(H_), // frame in 1/100 mm
                       0x464D4520u,
                       0x00010000u,
                       0,
                       0,
                       0, // signature, version, ...
                       0,
                       0, // no description
                       0, // no palette
                       uint32_t(devX),
                       uint32_t(devY),
                       kRefMmX,
                       kRefMmY, // reference device
                       0,
                       0,
                       0, // no pixel format, no OpenGL
                       uint32_t(kRefMmX * 1000),
                       uint32_t(kRefMmY * 1000)}); // micrometres
  }

  void AddBounds(int32_t l, int32_t t, int32_t r, int32_t b) {
    Bounds_.Add(l, t);
    Bounds_.Add(r, b);
  }

  bool PenVisible() const { return Pen_.style() != Qt::NoPen && Pen_.color().alpha() > 0; }
  bool BrushVisible() const {
    return Brush_.style() != Qt::NoBrush &&
           (Brush_.style() == Qt::TexturePattern || Brush_.color().alpha() > 0);
  }

  // Selects `key` for a kind of object (pen or brush) in its alternating pair of handles.
  void SelectObject(std::optional<TObj> &selected, uint32_t firstHandle, uint32_t stock,
                    uint32_t createType, std::vector<uint32_t> key) {
    if (selected && selected->Key == key)
      return;
    TObj next;
    next.Key = key;
    if (key.empty()) {
      Record(emrSelectObject, {stock});
    } else {
      next.Handle = selected && selected->Handle == firstHandle ? firstHandle + 1 : firstHandle;
      std::vector<uint32_t> body{next.Handle};
      body.insert(body.end(), key.begin(), key.end());
      Record(createType, body);
      Record(emrSelectObject, {next.Handle});
    }
    if (selected && selected->Handle)
      Record(emrDeleteObject, {selected->Handle});
    selected = std::move(next);
  }

  void SelectPen(bool visible) {
    std::vector<uint32_t> key;
    if (visible && PenVisible()) {
      const bool cosmetic = Pen_.isCosmetic() || Pen_.widthF() <= 0;
      uint32_t style = 0; // solid
      uint32_t width = 1;
      if (!cosmetic) {
        style |= psGeometric;
        if (Pen_.capStyle() == Qt::FlatCap)
          style |= psEndcapFlat;
        else if (Pen_.capStyle() == Qt::SquareCap)
          style |= psEndcapSquare;
        if (Pen_.joinStyle() == Qt::BevelJoin)
          style |= psJoinBevel;
        else if (Pen_.joinStyle() == Qt::MiterJoin || Pen_.joinStyle() == Qt::SvgMiterJoin)
          style |= psJoinMiter;
        const double scale = std::sqrt(std::abs(Xf_.determinant()));
        width = uint32_t(std::max<int32_t>(1, Dev(Pen_.widthF() * scale)));
      }
      // LogPenEx after the handle: no bitmap (offsets and sizes 0), style, width, solid brush,
      // colour, no hatch, no style entries.
      key = {0, 0, 0, 0, style, width, 0, ColorRef(Pen_.color()), 0, 0};
    }
    SelectObject(SelectedPen_, 1, kStockNullPen, emrExtCreatePen, key);
  }

  void SelectBrush() {
    std::vector<uint32_t> key;
    if (BrushVisible()) {
      const QColor c =
          Brush_.style() == Qt::TexturePattern ? MeanColor(Brush_.textureImage()) : Brush_.color();
      key = {0, ColorRef(c), 0}; // BS_SOLID
    }
    SelectObject(SelectedBrush_, 3, kStockNullBrush, emrCreateBrushIndirect, key);
  }

  void SetFillMode(Qt::FillRule rule) {
    const uint32_t mode = rule == Qt::WindingFill ? 2 : 1;
    if (mode != FillMode_) {
      Record(emrSetPolyFillMode, {mode});
      FillMode_ = mode;
    }
  }

  // POLYGON / POLYLINE (one polygon) or POLYPOLYGON / POLYPOLYLINE, 32-bit points.
  void PolyRecord(uint32_t type, const QList<QPolygonF> &polys, bool closed) {
    std::vector<uint32_t> counts, pts;
    TBox box;
    for (const QPolygonF &poly : polys) {
      qsizetype n = poly.size();
      if (closed && n > 1 && poly.isClosed())
        --n; // the closing point is implied
      if (n == 0)
        continue;
      counts.push_back(uint32_t(n));
      for (qsizetype i = 0; i < n; ++i) {
        const int32_t x = Dev(poly[i].x()), y = Dev(poly[i].y());
        box.Add(x, y);
        pts.push_back(uint32_t(x));
        pts.push_back(uint32_t(y));
      }
    }
    if (counts.empty())
      return;
    AddBounds(box.L, box.T, box.R, box.B);
    std::vector<uint32_t> body{uint32_t(box.L), uint32_t(box.T), uint32_t(box.R), uint32_t(box.B)};
    const bool multi = type == emrPolyPolygon || type == emrPolyPolyline;
    if (multi) {
      body.push_back(uint32_t(counts.size()));
      body.push_back(uint32_t(pts.size() / 2));
      body.insert(body.end(), counts.begin(), counts.end());
    } else {
      body.push_back(uint32_t(pts.size() / 2));
    }
    body.insert(body.end(), pts.begin(), pts.end());
    Record(type, body);
  }

  int32_t W_, H_;
  std::vector<uint32_t> Words_;
  uint32_t Records_ = 0;
  TBox Bounds_;
  QPen Pen_;
  QBrush Brush_;
  QTransform Xf_;
  std::optional<TObj> SelectedPen_, SelectedBrush_;
  uint32_t FillMode_ = 1;
};

TEmfDevice::TEmfDevice(int32_t width, int32_t height)
    : Width_(std::max<int32_t>(1, width)), Height_(std::max<int32_t>(1, height)),
      Engine_(std::make_unique<TEmfEngine>(Width_, Height_)) {}

TEmfDevice::~TEmfDevice() = default;

QPaintEngine *TEmfDevice::paintEngine() const { return Engine_.get(); }

std::string TEmfDevice::Bytes() const { return Engine_->Bytes(); }

int TEmfDevice::metric(PaintDeviceMetric m) const {
  switch (m) {
  case PdmWidth:
    return Width_;
  case PdmHeight:
    return Height_;
  case PdmWidthMM:
    return std::max(1, Width_ / 100);
  case PdmHeightMM:
    return std::max(1, Height_ / 100);
  case PdmNumColors:
    return 0x7FFFFFFF;
  case PdmDepth:
    return 24;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY:
    return 2540; // 1/100 mm per unit
  case PdmDevicePixelRatio:
    return 1;
  case PdmDevicePixelRatioScaled:
    return int(devicePixelRatioFScale());
  default:
    return 0;
  }
}
