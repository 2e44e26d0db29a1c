// Reading an object list of any version and writing version 4.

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
  o.Typ = in.U8();
  o.X = in.I32();
  o.Y = in.I32();
  o.Dim1 = in.I32();
  o.Dim2 = in.I32();
  o.Dim3 = in.I32();
  in.U8(); // Selected: cleared on reading
  o.Layer = in.U8();
  o.PadForm = in.U8();
  in.Skip(4); // Points slot
  o.OldGroup = in.I16();
  o.Mark = in.U8();
  o.Angle = in.I32();
  in.Skip(4); // Groups slot
  o.Spare39 = in.U8();
  o.Filled = in.U8();
  o.Clearance = in.I32();
  in.Skip(8); // Partner and Connections slots
  o.Routed = in.U8();
  o.MirrorH = in.U8();
  o.MirrorV = in.U8();
  o.Cutout = in.U8();
  for (auto &b : o.Reserved)
    b = in.U8();
}

// Selected is written as 0: reading clears it anyway, and a saved file then does not depend on
// what happened to be marked.
void WritePrefix4(TByteWriter &w, const TObjekt &o) {
  w.U8(o.Typ);
  w.I32(o.X);
  w.I32(o.Y);
  w.I32(o.Dim1);
  w.I32(o.Dim2);
  w.I32(o.Dim3);
  w.U8(0);
  w.U8(o.Layer);
  w.U8(o.PadForm);
  w.Zeros(4);
  w.I16(o.OldGroup);
  w.U8(o.Mark);
  w.I32(o.Angle);
  w.Zeros(4);
  w.U8(o.Spare39);
  w.U8(o.Filled);
  w.I32(o.Clearance);
  w.Zeros(8);
  w.U8(o.Routed);
  w.U8(o.MirrorH);
  w.U8(o.MirrorV);
  w.U8(o.Cutout);
  for (uint8_t b : o.Reserved)
    w.U8(b);
}

bool HasPoints(uint8_t typ) { return typ == okZone || typ == okTrack; }

void ReadPoints32(TByteReader &in, TObjekt &o) {
  const int32_t n = in.I32();
  in.CheckCount(n, 8, "der Punkte", "points");
  if (n <= 0)
    return;
  o.Points.resize(static_cast<size_t>(n));
  for (auto &p : o.Points) {
    p.X = in.I32();
    p.Y = in.I32();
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
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (o.Typ == okPad)
      o.Partner = Resolve(in, list, o.PartnerIndex, "Partner", "partner");
  }
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (!o.IsPadLike())
      continue;
    const int32_t c = in.I32();
    in.CheckCount(c, 4, "der Verbindungen", "connections");
    for (int32_t k = 0; k < c; ++k) {
      const int32_t index = in.I32();
      if (index < 0)
        in.Fail("Verbindung zu Objekt " + std::to_string(index),
                "connection to object " + std::to_string(index));
      o.Connections.push_back(Resolve(in, list, index, "Verbindung", "connection"));
    }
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
    in.U8(); // Selected
    o->Layer = in.U8();
    o->PadForm = in.U8();
    std::string text = in.ShortString(15);
    if (o->Typ == okFontText)
      o->Text = std::move(text);
    in.Skip(4); // Points slot
    o->OldGroup = in.I16();
    o->Mark = in.U8();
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
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (o.Typ == okPad)
      o.Partner = Resolve(in, list, o.PartnerIndex, "Partner", "partner");
  }
  for (size_t i = 0; i < list.size(); ++i) {
    in.Object = static_cast<int>(i);
    TObjekt &o = *list[i];
    if (o.Typ != okPad)
      continue;
    const int32_t c = in.I32();
    in.CheckCount(c, 4, "der Verbindungen", "connections");
    for (int32_t k = 0; k < c; ++k) {
      const int32_t index = in.I32();
      if (index < 0)
        in.Fail("Verbindung zu Objekt " + std::to_string(index),
                "connection to object " + std::to_string(index));
      o.Connections.push_back(Resolve(in, list, index, "Verbindung", "connection"));
    }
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
    in.U8(); // Selected
    o->Layer = in.U8();
    o->PadForm = in.U8();
    std::string text = in.ShortString(15);
    if (o->Typ == okFontText)
      o->Text = std::move(text);
    in.Skip(4); // Points slot
    o->OldGroup = in.I16();
    o->Mark = in.U8();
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
  for (auto &o : list)
    o->Mark = 0;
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
  // The last object has no later partner to group with; its number has no meaning any more.
  for (auto &o : list)
    o->OldGroup = 0;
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

  w.I32(static_cast<int32_t>(objects.size()));
  for (const TObjekt *o : objects) {
    WritePrefix4(w, *o);
    if (o->Typ == okText || o->Typ == okFontText) {
      const std::string text = o->Text.substr(0, kMaxTextLength);
      w.I32(static_cast<int32_t>(text.size()));
      w.Bytes(text);
    } else {
      w.I32(0);
    }
    w.I32(static_cast<int32_t>(o->Groups.size()));
    for (int32_t g : o->Groups)
      w.I32(g);
    if (HasPoints(o->Typ)) {
      w.I32(static_cast<int32_t>(o->Points.size()));
      for (const TPoint &p : o->Points) {
        w.I32(p.X);
        w.I32(p.Y);
      }
    }
    if (o->Typ == okText) {
      w.I32(static_cast<int32_t>(o->Strokes.size()));
      for (const auto &s : o->Strokes) {
        WritePrefix4(w, *s);
        w.I32(static_cast<int32_t>(s->Points.size()));
        for (const TPoint &p : s->Points) {
          w.I32(p.X);
          w.I32(p.Y);
        }
      }
    }
    if (o->Typ == okPad)
      w.I32(indexOf(o->Partner));
  }
  for (const TObjekt *o : objects) {
    if (!o->IsPadLike())
      continue;
    std::vector<int32_t> peers;
    peers.reserve(o->Connections.size());
    for (const TObjekt *t : o->Connections)
      if (int32_t k = indexOf(t); k >= 0)
        peers.push_back(k);
    w.I32(static_cast<int32_t>(peers.size()));
    for (int32_t k : peers)
      w.I32(k);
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
