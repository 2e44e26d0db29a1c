// Reading an object list of any version and writing version 4.

#include <algorithm>
#include <unordered_map>

#include "files/LayoutCodec.h"
#include "files/LayoutFile.h"
#include "model/Common.h"

namespace {

constexpr size_t kMinRecord4 = kStoredObjektSize + 4 + 4; // prefix, text length, group count
constexpr size_t kMinRecord3 = 74 + 4;
constexpr size_t kMinRecordOld = 49;
constexpr size_t kMinStroke = kStoredObjektSize + 4;
constexpr int32_t kMaxTextLength = 255;

void ReadPrefix4(TByteReader &in, TObjekt &o) {
  const uint8_t *b = in.Take(kStoredObjektSize);
  o.Typ = b[0];
  o.X = TByteReader::I32At(b + 1);
  o.Y = TByteReader::I32At(b + 5);
  o.Dim1 = TByteReader::I32At(b + 9);
  o.Dim2 = TByteReader::I32At(b + 13);
  o.Dim3 = TByteReader::I32At(b + 17);
  // 21 Selected: cleared on reading; 24..27 Points slot
  o.Layer = b[22];
  o.PadForm = b[23];
  o.OldGroup = static_cast<int16_t>(static_cast<uint16_t>(b[28] | (b[29] << 8)));
  o.Mark = b[30];
  o.Angle = TByteReader::I32At(b + 31);
  // 35..38 Groups slot
  o.Spare39 = b[39];
  o.Filled = b[40];
  o.Clearance = TByteReader::I32At(b + 41);
  // 45..52 Partner and Connections slots
  o.Routed = b[53];
  o.MirrorH = b[54];
  o.MirrorV = b[55];
  o.Cutout = b[56];
  for (size_t i = 0; i < o.Reserved.size(); ++i)
    o.Reserved[i] = b[57 + i];
}

// Selected is written as 0: reading clears it anyway, and a saved file then does not depend on
// what happened to be marked. The record is assembled in place and appended at once.
void WritePrefix4(TByteWriter &w, const TObjekt &o) {
  char b[kStoredObjektSize] = {};
  auto put32 = [&b](int at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    b[at] = static_cast<char>(u);
    b[at + 1] = static_cast<char>(u >> 8);
    b[at + 2] = static_cast<char>(u >> 16);
    b[at + 3] = static_cast<char>(u >> 24);
  };
  b[0] = static_cast<char>(o.Typ);
  put32(1, o.X);
  put32(5, o.Y);
  put32(9, o.Dim1);
  put32(13, o.Dim2);
  put32(17, o.Dim3);
  b[22] = static_cast<char>(o.Layer); // 21 Selected, 24..27 Points slot: zero
  b[23] = static_cast<char>(o.PadForm);
  b[28] = static_cast<char>(static_cast<uint16_t>(o.OldGroup));
  b[29] = static_cast<char>(static_cast<uint16_t>(o.OldGroup) >> 8);
  b[30] = static_cast<char>(o.Mark);
  put32(31, o.Angle); // 35..38 Groups slot: zero
  b[39] = static_cast<char>(o.Spare39);
  b[40] = static_cast<char>(o.Filled);
  put32(41, o.Clearance); // 45..52 Partner and Connections slots: zero
  b[53] = static_cast<char>(o.Routed);
  b[54] = static_cast<char>(o.MirrorH);
  b[55] = static_cast<char>(o.MirrorV);
  b[56] = static_cast<char>(o.Cutout);
  for (size_t i = 0; i < o.Reserved.size(); ++i)
    b[57 + i] = static_cast<char>(o.Reserved[i]);
  w.Out.append(b, sizeof b);
}

void WritePoints(TByteWriter &w, const std::vector<TPoint> &points) {
  w.I32(static_cast<int32_t>(points.size()));
  for (const TPoint &p : points) {
    w.I32(p.X);
    w.I32(p.Y);
  }
}

// Bytes the object will take, to reserve the output once.
size_t StoredSize(const TObjekt &o) {
  size_t n = kStoredObjektSize + 16 + o.Text.size() + 4 * o.Groups.size() + 8 * o.Points.size() +
             4 * o.Connections.size();
  for (const auto &s : o.Strokes)
    n += kStoredObjektSize + 4 + 8 * s->Points.size();
  return n;
}

bool HasPoints(uint8_t typ) { return typ == okZone || typ == okTrack; }

// The short string [15] text field of version 0..3 records. It counts only for legacy texts;
// other kinds carry whatever happened to lie there, a length byte beyond the field included,
// so their field is passed over unread.
std::string ReadRecordText(TByteReader &in, uint8_t typ) {
  if (typ != okFontText) {
    in.Skip(16);
    return {};
  }
  return in.ShortString(15);
}

void ReadPoints32(TByteReader &in, TObjekt &o) {
  const int32_t n = in.I32();
  in.CheckCount(n, 8, "der Punkte", "points");
  if (n <= 0)
    return;
  const uint8_t *b = in.Take(8 * static_cast<size_t>(n));
  o.Points.resize(static_cast<size_t>(n));
  for (auto &p : o.Points) {
    p.X = TByteReader::I32At(b);
    p.Y = TByteReader::I32At(b + 4);
    b += 8;
  }
}

void ReadGroups32(TByteReader &in, TObjekt &o) {
  const int32_t n = in.I32();
  in.CheckCount(n, 4, "der Gruppen", "group ids");
  if (n <= 0)
    return;
  o.Groups.resize(static_cast<size_t>(n));
  for (auto &g : o.Groups)
    g = in.I32();
}

// An index read from the file: -1 (and other negative values) is none; values past the list are
// refused.
TObjekt *Resolve(TByteReader &in, TObjektList &list, int32_t index, const char *whatDe,
                 const char *whatEn) {
  if (index < 0)
    return nullptr;
  if (static_cast<size_t>(index) >= list.size())
    in.Fail(std::string(whatDe) + " verweist auf Objekt " + std::to_string(index) +
                ", die Liste hat nur " + std::to_string(list.size()),
            std::string(whatEn) + " refers to object " + std::to_string(index) + " of a list of " +
                std::to_string(list.size()));
  return list[static_cast<size_t>(index)].get();
}

// A pad's stored connection list. An index of -1 is none, as for every reference (a connection
// to an object that was not in the list when the file was written); it joins the pad to nothing.
void ReadConnections(TByteReader &in, TObjektList &list, TObjekt &o) {
  const int32_t c = in.I32();
  in.CheckCount(c, 4, "der Verbindungen", "connections");
  for (int32_t k = 0; k < c; ++k)
    if (TObjekt *peer = Resolve(in, list, in.I32(), "Verbindung", "connection"))
      o.Connections.push_back(peer);
}

// Pads name their partner by list index; the partner is found once every record is read.
void ResolvePartners(TByteReader &in, TObjektList &list) {
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (o.Typ == okPad)
      o.Partner = Resolve(in, list, o.PartnerIndex, "Partner", "partner");
  }
}

// The part of a version 0..3 record from Selected to Mark, the same in all of them: Selected
// (cleared on reading), Layer, PadForm, the text field, the Points slot, OldGroup and Mark.
void ReadOldRecordMiddle(TByteReader &in, TObjekt &o) {
  in.U8(); // Selected
  o.Layer = in.U8();
  o.PadForm = in.U8();
  o.Text = ReadRecordText(in, o.Typ);
  in.Skip(4); // Points slot
  o.OldGroup = in.I16();
  o.Mark = in.U8();
}

void ReadVersion4(TByteReader &in, TObjektList &list) {
  const int32_t n = in.I32();
  in.CheckCount(n, kMinRecord4, "der Objekte", "objects");
  for (int32_t i = 0; i < n; ++i) {
    in.Object = i;
    auto o = std::make_unique<TObjekt>();
    ReadPrefix4(in, *o);
    const int32_t textLength = in.I32();
    if (textLength > kMaxTextLength)
      in.Fail("Textlänge " + std::to_string(textLength) + " größer als 255",
              "text length " + std::to_string(textLength) + " exceeds 255");
    if (textLength > 0) {
      std::string text = in.Bytes(static_cast<size_t>(textLength));
      if (o->Typ == okText || o->Typ == okFontText)
        o->Text = std::move(text);
    }
    ReadGroups32(in, *o);
    if (HasPoints(o->Typ))
      ReadPoints32(in, *o);
    if (o->Typ == okText) {
      const int32_t strokes = in.I32();
      in.CheckCount(strokes, kMinStroke, "der Striche", "strokes");
      for (int32_t s = 0; s < strokes; ++s) {
        auto stroke = std::make_unique<TObjekt>();
        ReadPrefix4(in, *stroke);
        ReadPoints32(in, *stroke);
        o->Strokes.push_back(std::move(stroke));
      }
    }
    if (o->Typ == okPad)
      o->PartnerIndex = in.I32();
    list.push_back(std::move(o));
  }
  ResolvePartners(in, list);
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (!o.IsPadLike())
      continue;
    ReadConnections(in, list, o);
  }
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (o.Typ != okTrack || !o.Routed)
      continue;
    const int32_t a = in.I32();
    const int32_t b = in.I32();
    o.RouteStart = Resolve(in, list, a, "Leiterbahnanfang", "route start");
    o.RouteEnd = Resolve(in, list, b, "Leiterbahnende", "route end");
  }
}

void ReadVersion3(TByteReader &in, TObjektList &list) {
  const int32_t n = in.I32();
  in.CheckCount(n, kMinRecord3, "der Objekte", "objects");
  for (int32_t i = 0; i < n; ++i) {
    in.Object = i;
    auto o = std::make_unique<TObjekt>();
    o->Typ = in.U8();
    o->X = in.I32();
    o->Y = in.I32();
    o->Dim1 = in.I32();
    o->Dim2 = in.I32();
    o->Dim3 = in.I32();
    ReadOldRecordMiddle(in, *o);
    o->Angle = in.I32();
    in.Skip(4); // Groups slot
    o->Spare39 = in.U8();
    o->Filled = in.U8();
    o->Clearance = in.I32();
    in.Skip(8 + 5); // Partner and Connections slots, reserved
    ReadGroups32(in, *o);
    if (HasPoints(o->Typ))
      ReadPoints32(in, *o);
    if (o->Typ == okPad)
      o->PartnerIndex = in.I32();
    list.push_back(std::move(o));
  }
  ResolvePartners(in, list);
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (o.Typ != okPad)
      continue;
    ReadConnections(in, list, o);
  }
}

void ReadVersionOld(TByteReader &in, int version, TObjektList &list) {
  const int16_t n = in.I16();
  in.CheckCount(n, kMinRecordOld, "der Objekte", "objects");
  for (int i = 0; i < n; ++i) {
    in.Object = i;
    auto o = std::make_unique<TObjekt>();
    o->Typ = in.U8();
    o->X = in.I16();
    o->Y = in.I16();
    o->Dim1 = in.I16();
    o->Dim2 = in.I16();
    o->Dim3 = in.I16();
    ReadOldRecordMiddle(in, *o);
    o->Angle = in.I16();
    in.Skip(4); // Groups slot
    o->Spare39 = in.U8();
    in.Skip(5); // reserved
    o->Clearance = kDefaultClearance;
    if (o->Typ == okCircle) {
      o->Dim3 = 0; // old rings are full rings
      o->Angle = 0;
      o->Filled = 0;
    }
    if (version == 2) {
      const int16_t g = in.I16();
      in.CheckCount(g, 2, "der Gruppen", "group ids");
      for (int k = 0; k < g; ++k)
        o->Groups.push_back(in.I16());
    }
    if (HasPoints(o->Typ)) {
      const int16_t p = in.I16();
      in.CheckCount(p, 4, "der Punkte", "points");
      for (int k = 0; k < p; ++k) {
        const int32_t x = in.I16();
        const int32_t y = in.I16();
        o->Points.push_back(TPoint{x, y});
      }
    }
    list.push_back(std::move(o));
  }
}

} // namespace

void ReadObjectList(TByteReader &in, int version, TObjektList &list) {
  list.clear();
  if (version >= 4)
    ReadVersion4(in, list);
  else if (version == 3)
    ReadVersion3(in, list);
  else
    ReadVersionOld(in, version, list);
  in.Object = -1;
  if (version < 4) {
    // Older versions numbered the copper sides the other way round.
    for (auto &o : list) {
      if (o->Layer == 1)
        o->Layer = 3;
      else if (o->Layer == 3)
        o->Layer = 1;
    }
  }
}

void ConvertOldGroups(TObjektList &list) {
  // Objects are read unselected, so the grouping needs no marks of its own; the stored Mark
  // byte stays as the file has it.
  // Every object but the last, in list order.
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    const int16_t old = list[i]->OldGroup;
    if (old == 0)
      continue;
    std::vector<TObjekt *> members;
    for (size_t k = i; k < list.size(); ++k)
      if (list[k]->OldGroup == old)
        members.push_back(list[k].get());
    // The grouping rule: a new outermost id unless they already share one.
    bool needed = false;
    for (TObjekt *m : members)
      if (m->OuterGroup() == -1 || m->OuterGroup() != members.front()->OuterGroup())
        needed = true;
    if (members.size() > 1 && needed) {
      const int32_t id = NextGroupId(list);
      for (TObjekt *m : members)
        AddGroup(*m, id);
    }
    list[i]->OldGroup = 0;
  }
  // The last object is not visited (it has no later object to group with): it keeps its number
  // as stored.
}

void WriteObjectList4(TByteWriter &w, const std::vector<const TObjekt *> &objects) {
  std::unordered_map<const TObjekt *, int32_t> index;
  index.reserve(objects.size() * 2);
  for (size_t i = 0; i < objects.size(); ++i)
    index.emplace(objects[i], static_cast<int32_t>(i));
  auto indexOf = [&](const TObjekt *t) -> int32_t {
    if (!t)
      return -1;
    auto it = index.find(t);
    return it == index.end() ? -1 : it->second;
  };

  size_t total = 4;
  for (const TObjekt *o : objects)
    total += StoredSize(*o);
  w.Out.reserve(w.Out.size() + total);

  w.I32(static_cast<int32_t>(objects.size()));
  for (const TObjekt *o : objects) {
    WritePrefix4(w, *o);
    if (o->Typ == okText || o->Typ == okFontText) {
      const size_t length = std::min(o->Text.size(), static_cast<size_t>(kMaxTextLength));
      w.I32(static_cast<int32_t>(length));
      w.Out.append(o->Text, 0, length);
    } else {
      w.I32(0);
    }
    w.I32(static_cast<int32_t>(o->Groups.size()));
    for (int32_t g : o->Groups)
      w.I32(g);
    if (HasPoints(o->Typ))
      WritePoints(w, o->Points);
    if (o->Typ == okText) {
      w.I32(static_cast<int32_t>(o->Strokes.size()));
      for (const auto &s : o->Strokes) {
        WritePrefix4(w, *s);
        WritePoints(w, s->Points);
      }
    }
    if (o->Typ == okPad)
      w.I32(indexOf(o->Partner));
  }
  for (const TObjekt *o : objects) {
    if (!o->IsPadLike())
      continue;
    // The count is patched once the peers inside the written objects are known.
    const size_t countAt = w.Out.size();
    w.I32(0);
    int32_t peers = 0;
    for (const TObjekt *t : o->Connections)
      if (int32_t k = indexOf(t); k >= 0) {
        w.I32(k);
        ++peers;
      }
    for (int i = 0; i < 4; ++i)
      w.Out[countAt + i] = static_cast<char>(static_cast<uint32_t>(peers) >> (8 * i));
  }
  for (const TObjekt *o : objects) {
    if (o->Typ != okTrack || !o->Routed)
      continue;
    w.I32(indexOf(o->RouteStart));
    w.I32(indexOf(o->RouteEnd));
  }
}

void WriteObjectList4(TByteWriter &w, const TObjektList &objects) {
  std::vector<const TObjekt *> v;
  v.reserve(objects.size());
  for (const auto &o : objects)
    v.push_back(o.get());
  WriteObjectList4(w, v);
}
