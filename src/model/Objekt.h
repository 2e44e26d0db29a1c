#pragma once
// The single record type of every layout element and its constructors.
//
// The first 75 bytes of the record are its stored form in layout and macro files (written field
// by field by the file layer, never by memcpy). References between objects (Partner,
// Connections, RouteStart, RouteEnd) are non-owning pointers into the same board's list.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Types.h"

enum TObjektKind : uint8_t {
  okLine = 1,
  okPad = 2,
  okFontText = 3,
  okZone = 4,
  okCircle = 5,
  okTrack = 6,
  okText = 7,
  okSmdPad = 8,
};

// Layer numbers: 1 copper side 1, 2 silkscreen side 1, 3 copper side 2, 4 silkscreen side 2.
enum TLayer : uint8_t { lyCopper1 = 1, lySilk1 = 2, lyCopper2 = 3, lySilk2 = 4 };

// The other side's counterpart of a layer: 1 <-> 3, 2 <-> 4 (other values unchanged).
inline uint8_t OtherSideLayer(uint8_t layer) {
  switch (layer) {
  case lyCopper1:
    return lyCopper2;
  case lySilk1:
    return lySilk2;
  case lyCopper2:
    return lyCopper1;
  case lySilk2:
    return lySilk1;
  default:
    return layer;
  }
}
inline bool IsSide1(int layer) { return layer == lyCopper1 || layer == lySilk1; }
inline bool IsSide2(int layer) { return layer == lyCopper2 || layer == lySilk2; }
inline bool IsCopper(int layer) { return layer == lyCopper1 || layer == lyCopper2; }
// Active layer and object layer lie on different sides.
inline bool OnOtherSide(int activeLayer, int objectLayer) {
  return (IsSide1(activeLayer) && IsSide2(objectLayer)) ||
         (IsSide2(activeLayer) && IsSide1(objectLayer));
}

struct TObjekt;
using TObjektList = std::vector<std::unique_ptr<TObjekt>>;

// The stored prefix: the 75 bytes an object has in layout and macro files (offsets in comments;
// the list and reference fields are slots whose content follows the record). Copies assign it
// as a whole, so a field added here is copied without further code.
struct TObjektStored {
  uint8_t Typ = 0;                    // 0
  int32_t X = 0;                      // 1
  int32_t Y = 0;                      // 5
  int32_t Dim1 = 0;                   // 9
  int32_t Dim2 = 0;                   // 13
  int32_t Dim3 = 0;                   // 17
  uint8_t Selected = 0;               // 21
  uint8_t Layer = 0;                  // 22
  uint8_t PadForm = 0;                // 23
  std::vector<TPoint> Points;         // 24 (slot): okTrack and okZone
  int16_t OldGroup = 0;               // 28
  uint8_t Mark = 0;                   // 30
  int32_t Angle = 0;                  // 31
  std::vector<int32_t> Groups;        // 35 (slot): innermost first, outermost last
  uint8_t Spare39 = 0;                // 39
  uint8_t Filled = 0;                 // 40
  int32_t Clearance = 0;              // 41
  TObjekt *Partner = nullptr;         // 45 (slot): okPad twin on the other copper side
  std::vector<TObjekt *> Connections; // 49 (slot): okPad / okSmdPad rubberband peers
  uint8_t Routed = 0;                 // 53
  uint8_t MirrorH = 0;                // 54
  uint8_t MirrorV = 0;                // 55
  uint8_t Cutout = 0;                 // 56
  std::array<uint8_t, 18> Reserved{}; // 57..74
};

// The run-time fields, never stored in the prefix (the text follows the record in files).
// Copies assign them as a whole too and then clear the per-pass marks.
struct TObjektRunTime {
  uint8_t DrawLayer = 0;
  int32_t PartnerIndex = -1;
  uint8_t MonoDraw = 0;
  uint32_t Scratch = 0;
  TObjekt *RouteStart = nullptr;
  TObjekt *RouteEnd = nullptr;
  uint8_t CopyMark = 0;
  std::string Text; // okText / okFontText, Windows-1252 bytes
};

struct TObjekt : TObjektStored, TObjektRunTime {
  TObjektList Strokes; // okText: generated strokes, each an okTrack (owned, copied deeply)

  bool IsPadLike() const { return Typ == okPad || Typ == okSmdPad; }
  // Outermost group id, or -1 when ungrouped.
  int32_t OuterGroup() const { return Groups.empty() ? -1 : Groups.back(); }
};

constexpr int kStoredObjektSize = 75;
constexpr int32_t kDefaultClearance = 40;

// Constructors. The caller sets Clearance and appends the object to a list.
std::unique_ptr<TObjekt> NewTrack(int32_t width, uint8_t layer);
std::unique_ptr<TObjekt> NewZone(int32_t width, uint8_t layer);
std::unique_ptr<TObjekt> NewPad(TPoint centre, int32_t outerRadius, int32_t drillRadius,
                                uint8_t layer, uint8_t shape);
std::unique_ptr<TObjekt> NewSmdPad(TPoint centre, int32_t width, int32_t height, uint8_t layer);
std::unique_ptr<TObjekt> NewCircle(TPoint centre, int32_t outerRadius, int32_t innerRadius,
                                   uint8_t shape, uint8_t layer);
std::unique_ptr<TObjekt> NewText(TPoint anchor, const std::string &text, bool mirrorV, bool mirrorH,
                                 uint8_t layer, int32_t rotation, int32_t spacing, int32_t weight,
                                 int32_t height);
void AddPoint(TObjekt &o, TPoint p);
void AddGroup(TObjekt &o, int32_t groupId);

// Deep copy of one object: prefix, text, points, strokes (deep), groups, connections (same
// targets), Partner/RouteStart/RouteEnd (same targets). Sets the source's CopyMark to 1; the
// copy's MonoDraw is 0. References are redirected by the list operations.
std::unique_ptr<TObjekt> CopyObjekt(TObjekt &source);
// The destination becomes such a copy of the source, in place: its lists and strokes are
// overwritten and keep their storage where it suffices (recycled snapshots allocate nothing).
// Every field is set as on a fresh copy (MonoDraw, Scratch and CopyMark 0).
void CopyObjektInto(TObjekt &destination, TObjekt &source);
