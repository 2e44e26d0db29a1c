#include "model/Objekt.h"

namespace {
std::unique_ptr<TObjekt> Blank(uint8_t typ, uint8_t layer) {
  auto o = std::make_unique<TObjekt>();
  o->Typ = typ;
  o->Layer = layer;
  return o;
}
} // namespace

std::unique_ptr<TObjekt> NewTrack(int32_t width, uint8_t layer) {
  auto o = Blank(okTrack, layer);
  o->Dim3 = width;
  return o;
}

std::unique_ptr<TObjekt> NewZone(int32_t width, uint8_t layer) {
  auto o = Blank(okZone, layer);
  o->Dim3 = width;
  return o;
}

std::unique_ptr<TObjekt> NewPad(TPoint centre, int32_t outerRadius, int32_t drillRadius,
                                uint8_t layer, uint8_t shape) {
  auto o = Blank(okPad, layer);
  o->X = centre.X;
  o->Y = centre.Y;
  o->Dim1 = outerRadius;
  o->Dim2 = drillRadius;
  o->PadForm = shape;
  return o;
}

std::unique_ptr<TObjekt> NewSmdPad(TPoint centre, int32_t width, int32_t height, uint8_t layer) {
  auto o = Blank(okSmdPad, layer);
  o->X = centre.X;
  o->Y = centre.Y;
  o->Dim1 = width;
  o->Dim2 = height;
  return o;
}

std::unique_ptr<TObjekt> NewCircle(TPoint centre, int32_t outerRadius, int32_t innerRadius,
                                   uint8_t shape, uint8_t layer) {
  auto o = Blank(okCircle, layer);
  o->X = centre.X;
  o->Y = centre.Y;
  o->Dim1 = outerRadius;
  o->Dim2 = innerRadius;
  o->PadForm = shape;
  return o;
}

std::unique_ptr<TObjekt> NewText(TPoint anchor, const std::string &text, bool mirrorV, bool mirrorH,
                                 uint8_t layer, int32_t rotation, int32_t spacing, int32_t weight,
                                 int32_t height) {
  auto o = Blank(okText, layer);
  o->X = anchor.X;
  o->Y = anchor.Y;
  o->Dim1 = height;
  o->Dim2 = weight;
  o->Dim3 = spacing;
  o->Angle = rotation;
  o->MirrorH = mirrorH ? 1 : 0;
  o->MirrorV = mirrorV ? 1 : 0;
  o->Text = text;
  return o;
}

void AddPoint(TObjekt &o, TPoint p) { o.Points.push_back(p); }

void AddGroup(TObjekt &o, int32_t groupId) { o.Groups.push_back(groupId); }

namespace {

// List storage far larger than the source needs (a recycled record that held a long list
// before) is given back before the assignment; otherwise the assignment keeps the storage.
template <class T> void GiveBackExcess(std::vector<T> &destination, const std::vector<T> &source) {
  if (destination.capacity() > 2 * source.size() + 16)
    std::vector<T>().swap(destination);
}

} // namespace

void CopyObjektInto(TObjekt &c, TObjekt &source) {
  if (&c == &source)
    return;
  GiveBackExcess(c.Points, source.Points);
  GiveBackExcess(c.Groups, source.Groups);
  GiveBackExcess(c.Connections, source.Connections);
  static_cast<TObjektStored &>(c) = source;
  static_cast<TObjektRunTime &>(c) = source;
  c.MonoDraw = 0;
  c.Scratch = 0;
  c.CopyMark = 0;
  // Strokes the destination already has are overwritten in place; missing ones are added.
  const size_t strokes = source.Strokes.size();
  if (c.Strokes.size() > strokes)
    c.Strokes.resize(strokes);
  c.Strokes.reserve(strokes);
  for (size_t i = 0; i < strokes; ++i) {
    if (i < c.Strokes.size() && c.Strokes[i])
      CopyObjektInto(*c.Strokes[i], *source.Strokes[i]);
    else if (i < c.Strokes.size())
      c.Strokes[i] = CopyObjekt(*source.Strokes[i]);
    else
      c.Strokes.push_back(CopyObjekt(*source.Strokes[i]));
  }
  source.CopyMark = 1;
}

std::unique_ptr<TObjekt> CopyObjekt(TObjekt &source) {
  auto c = std::make_unique<TObjekt>();
  CopyObjektInto(*c, source);
  return c;
}
