#include "view/ViewTransform.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/Rounding.h"

double TViewTransform::Scale() const { return rnd(Zoom * 10000.0) / 10000.0; }

TPoint TViewTransform::BoardToScreen(TPoint b) const {
  const double s = Scale();
  const double x = Mirrored ? double(BoardW) - b.X : double(b.X);
  return TPoint{rnd(x * s - ScrollX), rnd(-double(b.Y) * s - ScrollY)};
}

TPoint TViewTransform::ScreenToBoard(TPoint px) const {
  const double s = Scale();
  const double x = (double(px.X) + ScrollX) / s;
  const double y = -(double(px.Y) + ScrollY) / s;
  return TPoint{rnd(Mirrored ? BoardW - x : x), rnd(y)};
}

QTransform TViewTransform::Transform() const {
  const double s = Scale();
  if (Mirrored)
    return QTransform(-s, 0, 0, -s, BoardW * s - ScrollX, -double(ScrollY));
  return QTransform(s, 0, 0, -s, -double(ScrollX), -double(ScrollY));
}

int32_t TViewTransform::PixelsToUnits(double n) const { return rnd(n / Zoom); }
int32_t TViewTransform::VirtualWidth() const { return rnd(BoardW * Zoom + 1); }
int32_t TViewTransform::VirtualHeight() const { return rnd(BoardH * Zoom + 1); }

void ApplyViewTransform(QPainter &painter, const TViewTransform &t) {
  painter.setWorldTransform(t.Transform());
}

TPoint SnapToGrid(TPoint p, double grid) {
  if (!(grid > 0))
    return p;
  return TPoint{rnd(grid * rnd(p.X / grid)), rnd(grid * rnd(p.Y / grid))};
}

namespace {
// General floating-point format with the given significant digits, exponent as "E" + digits.
QString General(double v, int digits) {
  QString s = QString::number(v, 'g', digits);
  const int e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mant = s.left(e);
    int exp = s.mid(e + 1).toInt();
    s = mant + QLatin1Char('E') + QString::number(exp);
  }
  return s;
}
} // namespace

QString GridCaption(double grid) {
  QString s = General(grid / 100.0, 8) + QStringLiteral(" mm");
  while (s.size() < 9)
    s.prepend(QLatin1Char(' '));
  return s;
}

double GridFromTag(int64_t tag) { return tag > 10000 ? double(tag) / 10000.0 : double(tag); }

TPointerTexts PointerPositionTexts(TPoint p, TPoint origin, bool inch) {
  const double dx = (double(p.X) - origin.X) / 100.0;
  const double dy = (double(origin.Y) - p.Y) / 100.0;
  if (inch)
    return {QStringLiteral("X: ") + General(dx / 25.4, 4) + QStringLiteral(" \""),
            QStringLiteral("Y: ") + General(dy / 25.4, 4) + QStringLiteral(" \"")};
  return {QStringLiteral("X: ") + General(dx, 4) + QStringLiteral(" mm"),
          QStringLiteral("Y: ") + General(dy, 4) + QStringLiteral(" mm")};
}

// ---------------------------------------------------------------------------------------------

int32_t TViewController::MaxScrollX() const { return std::max(0, T.VirtualWidth() - ClientW); }
int32_t TViewController::MaxScrollY() const { return std::max(0, T.VirtualHeight() - ClientH); }

void TViewController::SetScroll(int32_t x, int32_t y) {
  T.ScrollX = std::clamp(x, 0, MaxScrollX());
  T.ScrollY = std::clamp(y, 0, MaxScrollY());
}

void TViewController::SetClientSize(int32_t w, int32_t h) {
  ClientW = std::max(1, w);
  ClientH = std::max(1, h);
  SetScroll(T.ScrollX, T.ScrollY);
}

void TViewController::SetBoardSize(int32_t w, int32_t h) {
  T.BoardW = w;
  T.BoardH = h;
  SetScroll(T.ScrollX, T.ScrollY);
}

void TViewController::SetZoom(double v) {
  const double old = T.Zoom > 0 ? T.Zoom : 0.1;
  const int32_t cx = std::min(rnd((T.ScrollX + ClientW / 2) / old), kCentreCap);
  const int32_t cd = std::min(rnd((T.ScrollY + ClientH / 2) / old), kCentreCap);
  T.Zoom = std::clamp(v, kMinZoom, kMaxZoom);
  CenterViewOn(cx, cd);
}

void TViewController::CenterViewOn(int32_t x, int32_t d) {
  const double z = T.Zoom;
  SetScroll(rnd(z * (x - rnd((ClientW / 2) / z))), rnd(z * (d - rnd((ClientH / 2) / z))));
}

void TViewController::ZoomBoard(int32_t outerW, int32_t outerH) {
  if (T.BoardW <= 0 || T.BoardH <= 0)
    return;
  SetZoom(std::min(double(outerW - 10) / T.BoardW, double(outerH - 10) / T.BoardH));
}

bool TViewController::ZoomExtent(TRect e, const TScrollRoom &room) {
  const int64_t w = std::abs(int64_t(e.Right) - e.Left);
  const int64_t h = std::abs(int64_t(e.Bottom) - e.Top);
  if (w < 50 || h < 50)
    return false;
  // 10 pixels of margin on each side of the visible part of the view.
  auto fit = [&](int32_t cw, int32_t ch) {
    return std::clamp(std::min(std::abs(double(cw - 20) / w), std::abs(double(ch - 20) / h)),
                      kMinZoom, kMaxZoom);
  };
  // The scroll bars a board of this zoom needs, as the scroll area shows them.
  auto bars = [&](double z, bool &vertical, bool &horizontal) {
    TViewTransform t = T;
    t.Zoom = z;
    horizontal = t.VirtualWidth() > room.W;
    vertical = t.VirtualHeight() > room.H;
    if (horizontal && !vertical)
      vertical = t.VirtualHeight() > room.H - room.HorizontalBarH;
    if (vertical && !horizontal)
      horizontal = t.VirtualWidth() > room.W - room.VerticalBarW;
  };
  // Fitted without bars first; when that board needs bars, fitted again into what they leave.
  // The second board is no larger, so it needs no bar the first did not.
  bool vertical = false, horizontal = false;
  double z = fit(room.W, room.H);
  bars(z, vertical, horizontal);
  if (vertical || horizontal) {
    z = fit(room.W - (vertical ? room.VerticalBarW : 0),
            room.H - (horizontal ? room.HorizontalBarH : 0));
    bars(z, vertical, horizontal);
  }
  SetZoom(z);
  SetClientSize(room.W - (vertical ? room.VerticalBarW : 0),
                room.H - (horizontal ? room.HorizontalBarH : 0));
  // The extent's centre in the middle of the visible part. Board y is negative below the top
  // edge: the centre's distance below the edge is -y.
  int32_t cx = int32_t(std::min<int64_t>(std::abs(int64_t(e.Left) + e.Right) / 2, kCentreCap));
  int32_t cd = int32_t(std::min<int64_t>(std::abs(int64_t(e.Top) + e.Bottom) / 2, kCentreCap));
  if (T.Mirrored)
    cx = T.BoardW - cx;
  CenterViewOn(cx, cd);
  return true;
}

void TViewController::Wheel(int delta, TPoint clientPos) {
  if (delta < 0) {
    SetZoom(T.Zoom / kZoomStep);
    return;
  }
  TPoint b = T.ScreenToBoard(clientPos);
  b.X = std::clamp(b.X, 0, T.BoardW);
  b.Y = std::clamp(b.Y, -T.BoardH, 0);
  SetZoom(T.Zoom * kZoomStep);
  // CenterViewOn works in the view's own left-to-right frame.
  CenterViewOn(T.Mirrored ? T.BoardW - b.X : b.X, -b.Y);
}

void TViewController::PushViewHistory(std::vector<TViewHistoryEntry> &history) const {
  history.push_back(TViewHistoryEntry{T.ScrollX, T.ScrollY, T.Zoom});
}

bool TViewController::ZoomPrevious(std::vector<TViewHistoryEntry> &history) {
  if (history.empty())
    return false;
  const TViewHistoryEntry e = history.back();
  history.pop_back();
  SetZoom(e.Zoom);
  SetScroll(e.ScrollX, e.ScrollY);
  return true;
}

void TViewController::MirrorScrollX() {
  SetScroll(T.VirtualWidth() - T.ScrollX - ClientW, T.ScrollY);
}

void TViewController::SetMirrored(bool m) {
  if (m == T.Mirrored)
    return;
  T.Mirrored = m;
  MirrorScrollX();
}

TOverview OverviewGeometry(const TViewController &v) {
  TOverview o;
  o.C = std::max(v.T.BoardW, v.T.BoardH) / 80.0;
  if (o.C <= 0 || v.T.Zoom <= 0)
    return o;
  o.BoardW = rnd(v.T.BoardW / o.C);
  o.BoardH = rnd(v.T.BoardH / o.C);
  o.FrameW = rnd(v.ClientW / v.T.Zoom / o.C);
  o.FrameH = rnd(v.ClientH / v.T.Zoom / o.C);
  o.FrameLeft = rnd(v.T.ScrollX / v.T.Zoom / o.C);
  o.FrameTop = rnd(v.T.ScrollY / v.T.Zoom / o.C);
  return o;
}

void OverviewDragTo(TViewController &v, int32_t left, int32_t top) {
  const TOverview o = OverviewGeometry(v);
  left = std::clamp(left, 0, std::max(0, o.BoardW - o.FrameW));
  top = std::clamp(top, 0, std::max(0, o.BoardH - o.FrameH));
  v.SetScroll(rnd(v.T.Zoom * left * o.C), rnd(v.T.Zoom * top * o.C));
}
