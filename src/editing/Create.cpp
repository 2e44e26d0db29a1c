#include "editing/Create.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"

namespace {
uint8_t ActiveLayer(const TDocument &doc) {
  return uint8_t(std::clamp<int32_t>(doc.Cur.ActiveLayer, lyCopper1, lySilk2));
}

TObjekt &Append(TDocument &doc, std::unique_ptr<TObjekt> o, const TToolState &tools) {
  o->Clearance = tools.CurrentClearance;
  TObjektList &list = doc.Objects();
  list.push_back(std::move(o));
  return *list.back();
}

// Every object of the list that refers to `from` refers to `to` instead: the rubberband peers
// (each appears once in the other's list), route ends.
void HandOver(TObjektList &list, TObjekt &from, TObjekt &to) {
  for (TObjekt *peer : from.Connections) {
    if (peer == &to || peer == &from)
      continue;
    std::erase(peer->Connections, &from);
    if (std::find(peer->Connections.begin(), peer->Connections.end(), &to) ==
        peer->Connections.end())
      peer->Connections.push_back(&to);
    if (std::find(to.Connections.begin(), to.Connections.end(), peer) == to.Connections.end())
      to.Connections.push_back(peer);
  }
  from.Connections.clear();
  for (auto &o : list) {
    if (o->RouteStart == &from)
      o->RouteStart = &to;
    if (o->RouteEnd == &from)
      o->RouteEnd = &to;
  }
}

size_t IndexOf(const TObjektList &list, const TObjekt *o) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == o)
      return i;
  return list.size();
}
} // namespace

int32_t PadRadius(int32_t diameter) { return rnd(diameter / 2.0); }

TObjekt &CreateTrack(TDocument &doc, const TToolState &tools) {
  return Append(doc, NewTrack(tools.Tool.TrackWidth, ActiveLayer(doc)), tools);
}

TObjekt &CreateZone(TDocument &doc, const TToolState &tools) {
  uint8_t layer = ActiveLayer(doc);
  if (tools.KeepOut && !IsCopper(layer))
    layer = layer == lySilk1 ? lyCopper1 : lyCopper2;
  TObjekt &zone = Append(doc, NewZone(tools.Tool.TrackWidth, layer), tools);
  if (tools.KeepOut)
    zone.Cutout = 1;
  return zone;
}

TObjekt &CreatePad(TDocument &doc, const TToolState &tools, TPoint centre) {
  TObjekt &pad = Append(doc,
                        NewPad(centre, PadRadius(tools.Tool.OuterDiameter),
                               PadRadius(tools.Tool.DrillDiameter), ActiveLayer(doc),
                               std::clamp<uint8_t>(tools.PadShape, 1, 9)),
                        tools);
  if (tools.ThroughPlating)
    ThroughPlatePad(doc.Objects(), doc.Objects().size() - 1);
  return pad;
}

TObjekt &CreateSmdPad(TDocument &doc, const TToolState &tools, TPoint centre) {
  return Append(doc, NewSmdPad(centre, tools.Tool.SmdWidth, tools.Tool.SmdHeight, ActiveLayer(doc)),
                tools);
}

TObjekt &CreateRing(TDocument &doc, const TToolState &tools, TPoint centre, int32_t outerRadius,
                    int32_t innerRadius) {
  TObjekt &ring = Append(
      doc, NewCircle(centre, outerRadius, innerRadius, tools.PadShape, ActiveLayer(doc)), tools);
  ring.Angle = 0;
  ring.Dim3 = 0;
  ring.Filled = 0;
  return ring;
}

std::optional<TRingSize> RingSizeForOffset(int32_t dx, int32_t dy, int32_t trackWidth) {
  const int64_t d = std::max(std::abs(int64_t(dx)), std::abs(int64_t(dy)));
  if (d <= 5)
    return std::nullopt;
  const int64_t outer = d + trackWidth / 2;
  return TRingSize{int32_t(std::min<int64_t>(outer, INT32_MAX)),
                   int32_t(std::clamp<int64_t>(outer - trackWidth, INT32_MIN, INT32_MAX))};
}

std::vector<TPoint> PolygonCorners(const TPolygonParams &params, TPoint centre) {
  const int n = std::clamp(params.Corners, 3, 99);
  std::vector<TPoint> corners;
  corners.reserve(size_t(n) + 1);
  const double r = params.Radius * 100.0;
  for (int i = 0; i <= n; ++i) {
    const double theta = (360.0 / n * i + params.AngleOffset) * std::numbers::pi / 180.0;
    corners.push_back({rnd(centre.X + std::cos(theta) * r), rnd(centre.Y + std::sin(theta) * r)});
  }
  // The outline is closed exactly, whatever the rounding of the last angle.
  corners.back() = corners.front();
  return corners;
}

TObjekt &CreatePolygon(TDocument &doc, const TToolState &tools, TPoint centre) {
  TToolState plain = tools;
  plain.KeepOut = false; // a generated polygon is never a keep-out area
  TObjekt &o = tools.Polygon.Filled ? CreateZone(doc, plain) : CreateTrack(doc, plain);
  const int32_t width = rnd(tools.Polygon.LineWidth * 100.0);
  o.Dim3 = width;
  o.Points = PolygonCorners(tools.Polygon, centre);
  return o;
}

std::string TextWithNumber(const TTextParams &params, int32_t counter) {
  return params.Numbering ? params.Text + std::to_string(counter) : params.Text;
}

std::unique_ptr<TObjekt> MakeText(const TTextParams &params, uint8_t layer, int32_t clearance,
                                  TPoint anchor, int32_t *counter,
                                  const std::function<TPoint(TPoint)> &snap) {
  const int32_t number = counter ? *counter : params.Start;
  auto text =
      NewText(anchor, TextWithNumber(params, number), params.MirrorV, params.MirrorH, layer,
              params.Rotation & 3, params.Spacing, params.Weight, rnd(params.Height * 100.0));
  text->Clearance = clearance;
  if (!GenerateTextStrokes(*text, clearance, snap))
    return nullptr;
  if (params.Numbering && counter)
    ++*counter;
  return text;
}

TPoint TextExtent(const TTextParams &params, const std::string &text) {
  const double h = params.Height * 100.0 / 90.0;
  int64_t w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    w += rnd(h * AdvanceWidth(static_cast<unsigned char>(text[i])));
    if (i + 1 < text.size())
      w += rnd(h * 1.7);
  }
  const int32_t width = int32_t(std::min<int64_t>(w, INT32_MAX));
  const int32_t height = rnd(h * 8.0);
  switch (params.Rotation & 3) {
  case 1:
    return {height, -width};
  case 2:
    return {-width, -height};
  case 3:
    return {-height, width};
  default:
    return {width, height};
  }
}

bool ThroughPlatePad(TObjektList &list, size_t index) {
  if (index >= list.size())
    return false;
  TObjekt &pad = *list[index];
  if (pad.Typ != okPad || pad.Partner)
    return false;
  std::unique_ptr<TObjekt> twin = CopyObjekt(pad);
  pad.CopyMark = 0;
  twin->Layer = OtherSideLayer(pad.Layer);
  twin->Connections.clear();
  twin->Selected = pad.Selected;
  twin->Partner = &pad;
  pad.Partner = twin.get();
  list.insert(list.begin() + std::ptrdiff_t(index) + 1, std::move(twin));
  return true;
}

bool RemoveThroughPlating(TObjektList &list, size_t index, int activeLayer) {
  if (index >= list.size())
    return false;
  TObjekt &pad = *list[index];
  if (pad.Typ != okPad || !pad.Partner)
    return false;
  TObjekt &twin = *pad.Partner;
  const bool padStays = IsSide1(activeLayer) == IsSide1(pad.Layer);
  TObjekt &keep = padStays ? pad : twin;
  TObjekt &drop = padStays ? twin : pad;
  HandOver(list, drop, keep);
  keep.Partner = nullptr;
  drop.Partner = nullptr;
  DeleteObjektAt(IndexOf(list, &drop), list);
  return true;
}
