#include "routing/Connections.h"

#include <algorithm>
#include <string>

#include "model/Common.h"
#include "model/Geometry.h"
#include "routing/Connectivity.h"

namespace {

size_t RemoveAll(std::vector<TObjekt *> &v, const TObjekt *x) {
  const size_t before = v.size();
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
  return before - v.size();
}

bool Contains(const std::vector<TObjekt *> &v, const TObjekt *x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The pad with all pads it is connected to (the area its connection lines can cover).
TRect PadWithPeers(const TObjekt &pad) {
  TRect r = ObjektBounds(pad);
  for (const TObjekt *q : pad.Connections)
    r = UnionRect(r, ObjektBounds(*q));
  return r;
}

} // namespace

bool Connected(const TObjekt &a, const TObjekt &b) { return Contains(a.Connections, &b); }

TToggleResult ToggleConnection(TDocument &doc, TObjekt &a, TObjekt &b) {
  if (&a == &b || !a.IsPadLike() || !b.IsPadLike())
    return trNothing;
  TRect area = UnionRect(PadWithPeers(a), PadWithPeers(b));
  if (doc.CurObjects)
    for (const auto &o : *doc.CurObjects)
      if (o->Selected && o->IsPadLike())
        area = UnionRect(area, PadWithPeers(*o));
  const size_t removed = RemoveAll(a.Connections, &b) + RemoveAll(b.Connections, &a);
  if (removed > 0) {
    doc.NotifyArea(area);
    return trRemoved;
  }
  a.Connections.push_back(&b);
  b.Connections.push_back(&a);
  doc.NotifyArea(UnionRect(ObjektBounds(a), ObjektBounds(b)));
  return trAdded;
}

TObjekt *ThroughPlate(TObjekt &pad, TObjektList &list) {
  if (pad.Typ != okPad || pad.Partner || pad.Layer < 1 || pad.Layer > 4)
    return nullptr;
  const uint8_t copyMark = pad.CopyMark;
  auto twin = CopyObjekt(pad);
  pad.CopyMark = copyMark;
  twin->Layer = OtherSideLayer(pad.Layer);
  twin->Connections.clear();
  twin->Partner = &pad;
  pad.Partner = twin.get();
  list.push_back(std::move(twin));
  return list.back().get();
}

bool RemoveThroughPlating(TObjekt &pad, TObjektList &list, int activeLayer) {
  if (pad.Typ != okPad || !pad.Partner)
    return false;
  TObjekt *partner = pad.Partner;
  auto otherIt =
      std::find_if(list.begin(), list.end(), [&](const auto &o) { return o.get() == partner; });
  if (otherIt == list.end())
    return false;
  const bool padStays =
      (activeLayer <= 2 && pad.Layer <= 2) || (activeLayer >= 3 && pad.Layer >= 3);
  TObjekt &stay = padStays ? pad : *partner;
  TObjekt &other = padStays ? *partner : pad;

  // Connections of the leaving pad move over; a peer already connected to the staying pad keeps
  // its one connection, and a connection between the twins themselves ends.
  for (TObjekt *q : other.Connections) {
    if (q == &stay) {
      RemoveAll(stay.Connections, &other);
      continue;
    }
    if (Contains(stay.Connections, q)) {
      RemoveAll(q->Connections, &other);
      continue;
    }
    stay.Connections.push_back(q);
    std::replace(q->Connections.begin(), q->Connections.end(), &other, &stay);
  }
  other.Connections.clear();
  // Autorouted tracks that ended on the leaving pad now end on the staying one.
  for (auto &o : list) {
    if (o->RouteStart == &other)
      o->RouteStart = &stay;
    if (o->RouteEnd == &other)
      o->RouteEnd = &stay;
  }
  stay.Partner = nullptr;
  other.Partner = nullptr;
  const size_t index = size_t(
      std::find_if(list.begin(), list.end(), [&](const auto &o) { return o.get() == &other; }) -
      list.begin());
  RemoveConnectionsTo(other);
  DeleteObjektAt(index, list);
  return true;
}

TBiText ClearConnectionsMessage(int removed, int kept) {
  const std::string r = std::to_string(removed / 2), k = std::to_string(kept / 2);
  // The two lines are separated by a single carriage return, the line break of message texts.
  return TBiText{
      "Es konnten " + r + " Luftlinien entfernt werden.\rEs verbleiben noch " + k + " Luftlinien",
      r + " connections (rubberbands) removed.\r" + k + " connections (rubberbands) remaining."};
}

TClearConnectionsResult ClearRealisedConnections(TDocument &doc) {
  TClearConnectionsResult result;
  if (!doc.CurObjects) {
    result.Message = ClearConnectionsMessage(0, 0);
    return result;
  }
  DeselectAll(doc);
  doc.NotifyView();
  const bool paintWas = doc.PaintSuspended, snapshotsWere = doc.SnapshotsSuspended;
  doc.PaintSuspended = true;
  doc.SnapshotsSuspended = true;

  TObjektList &list = *doc.CurObjects;
  TNetTracer tracer(list, doc.Cur.GroundPlane1 != 0, doc.Cur.GroundPlane2 != 0);
  // The board does not change during the command, so with a symmetric relation each net is
  // flooded once and every pad of it shares its number.
  const bool shareNets = tracer.PartnersMutual();
  std::vector<int> net(list.size(), -1);
  std::vector<uint8_t> marks(list.size(), 0);
  std::vector<int> order;
  int nets = 0;
  for (size_t p = 0; p < list.size(); ++p) {
    TObjekt &pad = *list[p];
    if (!pad.IsPadLike() || pad.Connections.empty())
      continue;
    if (!shareNets || net[p] < 0) {
      if (!shareNets)
        std::fill(marks.begin(), marks.end(), 0);
      order.clear();
      tracer.Flood(static_cast<int>(p), marks, &order);
      for (int i : order)
        net[size_t(i)] = nets;
      ++nets;
    }
    const int own = net[p];
    for (size_t k = 0; k < pad.Connections.size();) {
      const int q = tracer.IndexOf(pad.Connections[k]);
      if (q >= 0 && net[size_t(q)] == own && (shareNets || marks[size_t(q)])) {
        pad.Connections.erase(pad.Connections.begin() + long(k));
        ++result.Removed;
      } else {
        ++result.Kept;
        ++k;
      }
    }
  }

  DeselectAll(doc);
  doc.PaintSuspended = paintWas;
  doc.SnapshotsSuspended = snapshotsWere;
  if (result.Removed > 0)
    doc.NotifyView();
  doc.NotifyUi();
  result.Message = ClearConnectionsMessage(result.Removed, result.Kept);
  return result;
}
