// Extended Gerber writer: commands go to an in-memory body; FinishFile prepends the header and
// the aperture table, which is only complete once the layer has been drawn.

#include "output/Gerber.h"

#include <algorithm>
#include <charconv>

#include "model/Rounding.h"

namespace {
constexpr const char *kEol = "\r\n";

void AppendInt(std::string &s, int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}
} // namespace

std::string FormatHundredths(int64_t v) {
  std::string s;
  uint64_t a = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  if (v < 0)
    s += '-';
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, a / 100);
  s.append(buf, r.ptr);
  s += '.';
  s += char('0' + (a % 100) / 10);
  s += char('0' + a % 10);
  return s;
}

void TGerberFile::StartFile(const std::string &layerName) {
  NextDCode_ = 10;
  Blenden_.clear();
  Body_.clear();
  Penwidth_ = 0;
  InRegion_ = false;
  ContourOpen_ = false;
  HeaderLines_.clear();
  HeaderLines_.push_back("%FSLAX32Y32*%");
  HeaderLines_.push_back("%MOMM*%");
  HeaderLines_.push_back("%LN" + layerName + "*%");
  Line("%LPD*%");
  HeaderLines_.push_back("G71*");
  HeaderLines_.push_back("G1*");
}

int32_t TGerberFile::MirrorX(int32_t x) const {
  if (!Mirror)
    return x;
  return int32_t(int64_t(MirrorWidth) - x);
}

void TGerberFile::Line(const std::string &s) {
  Body_ += s;
  Body_ += kEol;
}

void TGerberFile::Coord(int32_t x, int32_t y, const char *dcode) {
  Body_ += 'X';
  AppendInt(Body_, MirrorX(x));
  Body_ += 'Y';
  AppendInt(Body_, y);
  Body_ += dcode;
  Body_ += kEol;
}

void TGerberFile::MoveTo(int32_t x, int32_t y) {
  if (InRegion_) {
    CloseContour();
    ContourOpen_ = true;
    ContourStart_ = TPoint{x, y};
  }
  Coord(x, y, "D02*");
  Current_ = TPoint{x, y};
}

void TGerberFile::DrawTo(int32_t x, int32_t y) {
  Coord(x, y, "D01*");
  Current_ = TPoint{x, y};
}

void TGerberFile::Flash() { Line("D03*"); }

const TBlende &TGerberFile::FindBlende(uint8_t kind, int32_t hole, int32_t size, int32_t halfX,
                                       int32_t halfY) {
  // Layers have few distinct sizes: a linear search is enough.
  for (const TBlende &b : Blenden_)
    if (b.Kind == kind && b.Hole == hole && b.Size == size && b.HalfX == halfX && b.HalfY == halfY)
      return b;
  Blenden_.push_back(TBlende{kind, NextDCode_++, hole, size, halfX, halfY});
  return Blenden_.back();
}

void TGerberFile::Select(const TBlende &b) {
  Body_ += "G54D";
  AppendInt(Body_, b.DCode);
  Body_ += '*';
  Body_ += kEol;
}

void TGerberFile::SelectPen(int32_t d) {
  Select(FindBlende(bkPen, 0, d, 0, 0));
  Penwidth_ = d;
}

void TGerberFile::FlashCircle(int32_t holeRadius, int32_t radius) {
  Select(FindBlende(bkRoundFlash, holeRadius, radius, 0, 0));
  Flash();
}

void TGerberFile::FlashRect(int32_t halfX, int32_t halfY) {
  Select(FindBlende(bkRectFlash, 0, 0, halfX, halfY));
  Flash();
}

void TGerberFile::ArcTo(TPoint c, TPoint s, TPoint e) {
  // Mirroring reverses the turning sense; exchanging start and end keeps the arc
  // counter-clockwise over the same copper.
  int32_t cx = MirrorX(c.X);
  TPoint from{MirrorX(s.X), s.Y}, to{MirrorX(e.X), e.Y};
  if (Mirror)
    std::swap(from, to);
  Line("G75*");
  std::string l = "G01X";
  AppendInt(l, from.X);
  l += 'Y';
  AppendInt(l, from.Y);
  l += "D02*";
  Line(l);
  l = "G03X";
  AppendInt(l, to.X);
  l += 'Y';
  AppendInt(l, to.Y);
  l += 'I';
  AppendInt(l, int64_t(cx) - from.X);
  l += 'J';
  AppendInt(l, int64_t(c.Y) - from.Y);
  l += "D01*";
  Line(l);
  Line("G01*");
  // The current point is now the arc's end in board terms.
  Current_ = Mirror ? s : e;
}

void TGerberFile::FillOctagon(TPoint c, int32_t a, int32_t b) {
  const int32_t e = rnd(0.585 * std::min(a, b));
  const int32_t x = c.X, y = c.Y;
  StartRegion();
  MoveTo(x - a, y + b - e);
  DrawTo(x - a + e, y + b);
  DrawTo(x + a - e, y + b);
  DrawTo(x + a, y + b - e);
  DrawTo(x + a, y - b + e);
  DrawTo(x + a - e, y - b);
  DrawTo(x - a + e, y - b);
  DrawTo(x - a, y - b + e);
  EndRegion();
  SelectPen(Penwidth_);
}

void TGerberFile::FillRoundRect(TPoint c, int32_t a, int32_t b) {
  const int32_t previous = Penwidth_;
  const int32_t p = rnd(1.5 * std::min(a, b));
  const int32_t e = idiv(p, 2);
  const int32_t x = c.X, y = c.Y;
  // The inner rectangle as a region, then its outline stroked with a pen whose radius is the
  // corner radius: together they cover 2a x 2b with rounded corners.
  StartRegion();
  MoveTo(x - a + e, y - b + e);
  DrawTo(x + a - e, y - b + e);
  DrawTo(x + a - e, y + b - e);
  DrawTo(x - a + e, y + b - e);
  EndRegion();
  SelectPen(p);
  MoveTo(x - a + e, y - b + e);
  DrawTo(x + a - e, y - b + e);
  DrawTo(x + a - e, y + b - e);
  DrawTo(x - a + e, y + b - e);
  DrawTo(x - a + e, y - b + e);
  SelectPen(previous);
}

void TGerberFile::CloseContour() {
  if (ContourOpen_ && !(Current_ == ContourStart_))
    DrawTo(ContourStart_);
  ContourOpen_ = false;
}

void TGerberFile::StartRegion() {
  Line("G36*");
  InRegion_ = true;
  ContourOpen_ = false;
}

void TGerberFile::EndRegion() {
  CloseContour();
  InRegion_ = false;
  Line("G37*");
}

void TGerberFile::ClearPolarity() { Line("%LPC*%"); }
void TGerberFile::DarkPolarity() { Line("%LPD*%"); }

void TGerberFile::StartHoleLayer() {
  Line("%LNAUGENFREISTANZEN*%");
  Line("%LPC*%");
}

std::string TGerberFile::FinishFile() {
  Line("M02*");
  for (const TBlende &b : Blenden_) {
    std::string l = "%ADD";
    AppendInt(l, b.DCode);
    switch (b.Kind) {
    case bkPen:
      l += "C," + FormatHundredths(b.Size);
      break;
    case bkRoundFlash:
      l += "C," + FormatHundredths(2 * int64_t(b.Size));
      break;
    default:
      l += "R," + FormatHundredths(2 * int64_t(b.HalfX)) + "X" +
           FormatHundredths(2 * int64_t(b.HalfY));
      break;
    }
    l += "*%";
    HeaderLines_.push_back(std::move(l));
  }
  std::string out;
  size_t n = Body_.size();
  for (const auto &h : HeaderLines_)
    n += h.size() + 2;
  out.reserve(n);
  for (const auto &h : HeaderLines_) {
    out += h;
    out += kEol;
  }
  out += Body_;
  Body_.clear();
  return out;
}
