#pragma once
// Builders of sample documents, byte writers of the older file versions and a deep comparison
// of documents, shared by the file-layer tests.

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "files/ByteStream.h"
#include "model/Board.h"

inline std::string TestTmp(const std::string &name) {
  return std::string(PLATORIX_TEST_TMP) + "/" + name;
}

inline void WriteBytes(const std::string &path, const std::string &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline std::string ReadBytes(const std::string &path) {
  std::string s;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f)
    return s;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    s.append(buf, n);
  std::fclose(f);
  return s;
}

inline TObjekt &Add(TObjektList &list, std::unique_ptr<TObjekt> o) {
  o->Clearance = 40;
  list.push_back(std::move(o));
  return *list.back();
}

// One of every kind on board `list`, with references of every sort and a few group ids.
inline void FillSampleObjects(TObjektList &list, int32_t shift = 0) {
  TObjekt &pad = Add(list, NewPad({1000 + shift, -1000}, 90, 40, 1, 4));
  TObjekt &twin = Add(list, NewPad({1000 + shift, -1000}, 90, 40, 3, 4));
  pad.Partner = &twin;
  twin.Partner = &pad;
  TObjekt &smd = Add(list, NewSmdPad({3000 + shift, -1500}, 120, 60, 3));
  pad.Connections.push_back(&smd);
  smd.Connections.push_back(&pad);
  TObjekt &track = Add(list, NewTrack(80, 3));
  AddPoint(track, {1000 + shift, -1000});
  AddPoint(track, {2000 + shift, -1200});
  AddPoint(track, {3000 + shift, -1500});
  track.Routed = 1;
  track.RouteStart = &twin;
  track.RouteEnd = &smd;
  TObjekt &zone = Add(list, NewZone(20, 1));
  for (TPoint p : {TPoint{100, -100}, TPoint{900, -100}, TPoint{900, -900}})
    AddPoint(zone, {p.X + shift, p.Y});
  zone.Cutout = 1;
  TObjekt &ring = Add(list, NewCircle({5000 + shift, -5000}, 300, 250, 1, 2));
  ring.Angle = 45;
  ring.Dim3 = 270;
  ring.Filled = 1;
  TObjekt &text =
      Add(list, NewText({6000 + shift, -2000}, "R\xe4\x80", false, true, 4, 1, 2, 0, 150));
  for (int s = 0; s < 2; ++s) {
    auto stroke = NewTrack(15, 4);
    AddPoint(*stroke, {6000 + s * 50, -2000});
    AddPoint(*stroke, {6000 + s * 50, -1850});
    text.Strokes.push_back(std::move(stroke));
  }
  TObjekt &legacy = Add(list, std::make_unique<TObjekt>());
  legacy.Typ = okFontText;
  legacy.X = 7000 + shift;
  legacy.Y = -3000;
  legacy.Dim1 = 7500;
  legacy.Dim2 = -2800;
  legacy.Dim3 = -24;
  legacy.Angle = 90;
  legacy.Layer = 2;
  legacy.Text = "OLD";
  TObjekt &line = Add(list, std::make_unique<TObjekt>());
  line.Typ = okLine;
  line.X = 10;
  line.Y = -20;
  line.Dim1 = 300;
  line.Dim2 = -400;
  line.Dim3 = 25;
  line.Layer = 3;
  line.Reserved[17] = 0x5A;
  line.Spare39 = 7;
  line.Mark = 1;
  AddGroup(pad, 1);
  AddGroup(twin, 1);
  AddGroup(smd, 1);
  AddGroup(smd, 2);
  AddGroup(ring, 2);
}

// Two boards with changed header values and project info; board 1 is current.
inline void BuildSampleDocument(TDocument &doc) {
  InitDocument(doc);
  FillSampleObjects(doc.Objects());
  doc.Cur.Width = 20000;
  doc.Cur.GroundPlane2 = 1;
  doc.Cur.Grid = 127.0;
  doc.Cur.Zoom = 0.25;
  doc.Cur.ScrollX = 33;
  doc.Cur.CopyFile1 = "/scans/top side.bmp";
  doc.Cur.CopyDpi2 = 300;
  doc.Cur.CopyColor1 = 255;
  doc.Cur.Origin = {500, -600};
  NewBoard(doc, "Zweite \xfc");
  FillSampleObjects(doc.Objects(), 100);
  doc.Cur.ActiveLayer = 1;
  doc.Cur.LayerVisible = {1, 0, 1, 1};
  doc.ProjectTitle = "Netzteil";
  doc.ProjectAuthor = "A. Author";
  doc.ProjectCompany = "Werkstatt \x80";
  doc.ProjectComment = "line 1\r\nline 2";
}

// One board holding one object of the sample (index `which`) with one field set to an extreme
// value the reader accepts: field 0..5 = X, Y, Dim1, Dim2, Dim3, Angle, 6 = clearance, 7 = every
// point; low picks INT32_MIN, else INT32_MAX. False when `which` is past the sample.
inline bool BuildExtremeDocument(TDocument &doc, size_t which, int field, bool low) {
  InitDocument(doc);
  TObjektList sample;
  FillSampleObjects(sample);
  if (which >= sample.size())
    return false;
  auto o = std::move(sample[which]);
  o->Partner = nullptr;
  o->Connections.clear();
  o->RouteStart = o->RouteEnd = nullptr;
  const int32_t v = low ? INT32_MIN : INT32_MAX;
  int32_t *fields[] = {&o->X, &o->Y, &o->Dim1, &o->Dim2, &o->Dim3, &o->Angle, &o->Clearance};
  if (field < 7)
    *fields[field] = v;
  else
    for (auto &p : o->Points)
      p = TPoint{v, v};
  doc.Objects().push_back(std::move(o));
  return true;
}

// Index of each object of the list.
inline std::unordered_map<const TObjekt *, int> IndexMap(const TObjektList &list) {
  std::unordered_map<const TObjekt *, int> m;
  for (size_t i = 0; i < list.size(); ++i)
    m[list[i].get()] = static_cast<int>(i);
  return m;
}

inline void ExpectSamePrefix(const TObjekt &a, const TObjekt &b, const std::string &where) {
  EXPECT_EQ(a.Typ, b.Typ) << where;
  EXPECT_EQ(a.X, b.X) << where;
  EXPECT_EQ(a.Y, b.Y) << where;
  EXPECT_EQ(a.Dim1, b.Dim1) << where;
  EXPECT_EQ(a.Dim2, b.Dim2) << where;
  EXPECT_EQ(a.Dim3, b.Dim3) << where;
  EXPECT_EQ(a.Layer, b.Layer) << where;
  EXPECT_EQ(a.PadForm, b.PadForm) << where;
  EXPECT_EQ(a.OldGroup, b.OldGroup) << where;
  EXPECT_EQ(a.Mark, b.Mark) << where;
  EXPECT_EQ(a.Angle, b.Angle) << where;
  EXPECT_EQ(a.Spare39, b.Spare39) << where;
  EXPECT_EQ(a.Filled, b.Filled) << where;
  EXPECT_EQ(a.Clearance, b.Clearance) << where;
  EXPECT_EQ(a.Routed, b.Routed) << where;
  EXPECT_EQ(a.MirrorH, b.MirrorH) << where;
  EXPECT_EQ(a.MirrorV, b.MirrorV) << where;
  EXPECT_EQ(a.Cutout, b.Cutout) << where;
  EXPECT_EQ(a.Reserved, b.Reserved) << where;
  EXPECT_EQ(a.Points, b.Points) << where;
}

// Same objects in the same order with references to the same positions.
inline void ExpectSameObjects(const TObjektList &a, const TObjektList &b) {
  ASSERT_EQ(a.size(), b.size());
  auto ia = IndexMap(a), ib = IndexMap(b);
  auto idx = [](const std::unordered_map<const TObjekt *, int> &m, const TObjekt *t) {
    if (!t)
      return -1;
    auto it = m.find(t);
    return it == m.end() ? -2 : it->second;
  };
  for (size_t i = 0; i < a.size(); ++i) {
    const TObjekt &x = *a[i], &y = *b[i];
    const std::string where = "object " + std::to_string(i);
    ExpectSamePrefix(x, y, where);
    EXPECT_EQ(x.Text, y.Text) << where;
    EXPECT_EQ(x.Groups, y.Groups) << where;
    EXPECT_EQ(idx(ia, x.Partner), idx(ib, y.Partner)) << where;
    EXPECT_EQ(idx(ia, x.RouteStart), idx(ib, y.RouteStart)) << where;
    EXPECT_EQ(idx(ia, x.RouteEnd), idx(ib, y.RouteEnd)) << where;
    ASSERT_EQ(x.Connections.size(), y.Connections.size()) << where;
    for (size_t k = 0; k < x.Connections.size(); ++k)
      EXPECT_EQ(idx(ia, x.Connections[k]), idx(ib, y.Connections[k])) << where;
    ASSERT_EQ(x.Strokes.size(), y.Strokes.size()) << where;
    for (size_t k = 0; k < x.Strokes.size(); ++k)
      ExpectSamePrefix(*x.Strokes[k], *y.Strokes[k], where + " stroke " + std::to_string(k));
  }
}

// The header values a board has in a saved file: the working copy for the current board.
inline TBoardSettings StoredSettings(const TDocument &doc, size_t board) {
  return static_cast<int>(board) == doc.CurrentBoard ? doc.Cur : doc.Boards[board]->Settings;
}

inline void ExpectSameDocument(const TDocument &a, const TDocument &b) {
  ASSERT_EQ(a.Boards.size(), b.Boards.size());
  EXPECT_EQ(a.CurrentBoard, b.CurrentBoard);
  EXPECT_EQ(a.ProjectTitle, b.ProjectTitle);
  EXPECT_EQ(a.ProjectAuthor, b.ProjectAuthor);
  EXPECT_EQ(a.ProjectCompany, b.ProjectCompany);
  EXPECT_EQ(a.ProjectComment, b.ProjectComment);
  for (size_t i = 0; i < a.Boards.size(); ++i) {
    SCOPED_TRACE("board " + std::to_string(i));
    EXPECT_EQ(a.Boards[i]->Name, b.Boards[i]->Name);
    EXPECT_EQ(StoredSettings(a, i), StoredSettings(b, i));
    ExpectSameObjects(a.Boards[i]->Objects, b.Boards[i]->Objects);
  }
}

// --- byte writers of the older versions ---

// A record of versions 0..2 (49 bytes) or 3 (74 bytes) with the fields the tests vary.
struct TOldRecord {
  uint8_t Typ = okPad;
  int32_t X = 0, Y = 0, Dim1 = 0, Dim2 = 0, Dim3 = 0;
  uint8_t Selected = 0, Layer = 1, PadForm = 1;
  std::string Text;
  int TextLengthByte = -1; // 0..255: stored instead of the text's length
  int16_t OldGroup = 0;
  uint8_t Mark = 0;
  int32_t Angle = 0;
  uint8_t Filled = 0;
  int32_t Clearance = 40;
  std::vector<int32_t> Groups;
  std::vector<TPoint> Points;
  int32_t Partner = -1;             // version 3, pads
  std::vector<int32_t> Connections; // version 3, pads
};

// The short string [15] text field, with the length byte overridden when the test asks.
inline void WriteRecordText(TByteWriter &w, const TOldRecord &r) {
  w.ShortString(r.Text, 15);
  if (r.TextLengthByte >= 0)
    w.Out[w.Out.size() - 16] = static_cast<char>(r.TextLengthByte);
}

inline void WriteRecordOld(TByteWriter &w, const TOldRecord &r, int version) {
  w.U8(r.Typ);
  for (int32_t v : {r.X, r.Y, r.Dim1, r.Dim2, r.Dim3})
    w.I16(static_cast<int16_t>(v));
  w.U8(r.Selected);
  w.U8(r.Layer);
  w.U8(r.PadForm);
  WriteRecordText(w, r);
  w.U32(0xDEADBEEF); // pointer slot with garbage
  w.I16(r.OldGroup);
  w.U8(r.Mark);
  w.I16(static_cast<int16_t>(r.Angle));
  w.U32(0xDEADBEEF);
  w.U8(0);
  w.Zeros(5);
  if (version == 2) {
    w.I16(static_cast<int16_t>(r.Groups.size()));
    for (int32_t g : r.Groups)
      w.I16(static_cast<int16_t>(g));
  }
  if (r.Typ == okTrack || r.Typ == okZone) {
    w.I16(static_cast<int16_t>(r.Points.size()));
    for (TPoint p : r.Points) {
      w.I16(static_cast<int16_t>(p.X));
      w.I16(static_cast<int16_t>(p.Y));
    }
  }
}

inline std::string OldLayoutBytes(int version, int32_t width, int32_t height,
                                  const std::vector<TOldRecord> &records) {
  TByteWriter w;
  w.U32(0xFFAA3300u + version);
  w.I32(width);
  w.I32(height);
  w.I16(static_cast<int16_t>(records.size()));
  for (const auto &r : records)
    WriteRecordOld(w, r, version);
  return w.Out;
}

inline void WriteRecord3(TByteWriter &w, const TOldRecord &r) {
  w.U8(r.Typ);
  for (int32_t v : {r.X, r.Y, r.Dim1, r.Dim2, r.Dim3})
    w.I32(v);
  w.U8(r.Selected);
  w.U8(r.Layer);
  w.U8(r.PadForm);
  WriteRecordText(w, r);
  w.U32(0xDEADBEEF);
  w.I16(r.OldGroup);
  w.U8(r.Mark);
  w.I32(r.Angle);
  w.U32(0xDEADBEEF);
  w.U8(0);
  w.U8(r.Filled);
  w.I32(r.Clearance);
  w.U32(0xDEADBEEF);
  w.U32(0xDEADBEEF);
  w.Zeros(5);
  w.I32(static_cast<int32_t>(r.Groups.size()));
  for (int32_t g : r.Groups)
    w.I32(g);
  if (r.Typ == okTrack || r.Typ == okZone) {
    w.I32(static_cast<int32_t>(r.Points.size()));
    for (TPoint p : r.Points) {
      w.I32(p.X);
      w.I32(p.Y);
    }
  }
  if (r.Typ == okPad)
    w.I32(r.Partner);
}

inline void WriteObjectList3(TByteWriter &w, const std::vector<TOldRecord> &records) {
  w.I32(static_cast<int32_t>(records.size()));
  for (const auto &r : records)
    WriteRecord3(w, r);
  for (const auto &r : records) {
    if (r.Typ != okPad)
      continue;
    w.I32(static_cast<int32_t>(r.Connections.size()));
    for (int32_t c : r.Connections)
      w.I32(c);
  }
}

// A 482-byte version-3 board header: bytes 0..481 of the 490-byte form.
inline void WriteHeader3(TByteWriter &w, const TBoardSettings &h, uint8_t copyNameLength = 0xFF) {
  w.Zeros(4);
  w.I32(h.Width);
  w.I32(h.Height);
  w.U8(h.GroundPlane1);
  w.U8(h.GroundPlane2);
  w.F64(h.Grid);
  w.F64(h.Zoom);
  w.I32(h.ScrollX);
  w.I32(h.ScrollY);
  w.I32(h.ActiveLayer);
  w.U8(0); // no meaning in version 3
  w.U8(0);
  w.U8(0);
  w.U8(0);
  w.U8(h.CopyShown1);
  w.U8(h.CopyShown2);
  w.ShortString(h.CopyFile1, 200);
  if (copyNameLength != 0xFF)
    w.Out[w.Out.size() - 201] = static_cast<char>(copyNameLength);
  w.ShortString(h.CopyFile2, 200);
  for (int32_t v : {h.CopyDpi1, h.CopyDpi2, h.CopyOffsetX1, h.CopyOffsetX2, h.CopyOffsetY1,
                    h.CopyOffsetY2, h.CopyColor1, h.CopyColor2})
    w.I32(v);
}

struct TBoard3 {
  std::string Name;
  TBoardSettings Header;
  std::vector<TOldRecord> Records;
};

inline std::string Layout3Bytes(const std::vector<TBoard3> &boards, int32_t current,
                                TPoint origin) {
  TByteWriter w;
  w.U32(0xFFAA3303u);
  w.I32(static_cast<int32_t>(boards.size()));
  for (const auto &b : boards) {
    w.ShortString(b.Name, 30);
    WriteHeader3(w, b.Header);
    WriteObjectList3(w, b.Records);
  }
  w.I32(current);
  w.I32(origin.X);
  w.I32(origin.Y);
  return w.Out;
}
