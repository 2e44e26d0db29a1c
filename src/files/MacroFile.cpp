#include "files/MacroFile.h"

#include <unordered_map>

#include "files/ByteStream.h"
#include "files/LayoutCodec.h"
#include "files/LayoutFile.h"
#include "files/LegacyText.h"
#include "files/PathNames.h"
#include "files/SafeFile.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {
std::vector<const TObjekt *> Pointers(const TObjektList &list) {
  std::vector<const TObjekt *> v;
  v.reserve(list.size());
  for (const auto &o : list)
    v.push_back(o.get());
  return v;
}
} // namespace

void ReadMacroBytes(TMacro &macro, const std::string &bytes, const std::string &name,
                    double pixelsPerInch) {
  TMacro m;
  try {
    TByteReader in(bytes);
    m.Version = LayoutVersionOf(in.U32());
    if (m.Version < 0)
      in.Fail("kein Makro-Dateikopf", "no macro file header");
    ReadObjectList(in, m.Version, m.Objects);
    if (m.Version >= 4) {
      m.Description1 = in.ShortString(kMaxMacroDescription);
      m.Description2 = in.ShortString(kMaxMacroDescription);
    }
    // A macro file is its objects (and descriptions) and nothing else: bytes left over mean the
    // file is something else, a layout file, say, whose start happens to read as objects.
    in.Object = -1;
    if (!in.AtEnd())
      in.Fail(std::to_string(in.Remaining()) + " Byte nach dem Ende der Makrodaten bei Byte " +
                  std::to_string(in.Pos()),
              std::to_string(in.Remaining()) + " bytes left after the end of the macro data at " +
                  "byte " + std::to_string(in.Pos()));
  } catch (const TPlatorixError &e) {
    const std::string file = PathFileName(name);
    throw TPlatorixError(TBiText{"Die Datei \"" + file + "\" ist beschädigt: " + e.Text.De,
                                 "The file \"" + file + "\" is damaged: " + e.Text.En});
  }
  ConvertLegacyTexts(m.Objects, pixelsPerInch);
  auto fromMacroLayer = [](TObjekt &o) {
    if (o.Layer == 5)
      o.Layer = 3;
    else if (o.Layer == 6)
      o.Layer = 2;
  };
  for (auto &o : m.Objects) {
    fromMacroLayer(*o);
    for (auto &s : o->Strokes)
      fromMacroLayer(*s);
  }
  for (size_t i = m.Objects.size(); i-- > 0;) {
    const TObjekt &o = *m.Objects[i];
    if ((o.Typ == okTrack || o.Typ == okZone) && o.Points.size() < 2)
      DeleteObjektAt(i, m.Objects);
  }
  // Removed figures and converted texts move the later objects: the partner indices the drop
  // uses must name the partners' new positions.
  std::unordered_map<const TObjekt *, int32_t> position;
  for (size_t i = 0; i < m.Objects.size(); ++i)
    position.emplace(m.Objects[i].get(), static_cast<int32_t>(i));
  for (auto &o : m.Objects) {
    if (o->Typ != okPad)
      continue;
    auto it = o->Partner ? position.find(o->Partner) : position.end();
    o->PartnerIndex = it == position.end() ? -1 : it->second;
  }
  macro = std::move(m);
}

void ReadMacro(TMacro &macro, const std::string &path, double pixelsPerInch) {
  ReadMacroBytes(macro, ReadWholeFile(path), path, pixelsPerInch);
}

std::string MacroBytes(const std::vector<const TObjekt *> &objects, const std::string &description1,
                       const std::string &description2) {
  TByteWriter w;
  w.U32(kLayoutMagic + kLayoutVersion);
  WriteObjectList4(w, objects);
  w.ShortString(description1, kMaxMacroDescription);
  w.ShortString(description2, kMaxMacroDescription);
  return std::move(w.Out);
}

std::string MacroBytes(const TObjektList &objects, const std::string &description1,
                       const std::string &description2) {
  return MacroBytes(Pointers(objects), description1, description2);
}

TPoint MacroReferencePoint(const std::vector<const TObjekt *> &objects) {
  TRect box{};
  for (const TObjekt *o : objects) {
    if (o->IsPadLike())
      return TPoint{o->X, o->Y};
    box = UnionRect(box, ObjektBounds(*o));
  }
  // The sum of two 32-bit coordinates may leave their range; the middle does not.
  return TPoint{static_cast<int32_t>((int64_t(box.Left) + box.Right) / 2),
                static_cast<int32_t>((int64_t(box.Top) + box.Bottom) / 2)};
}

TPoint MacroReferencePoint(const TObjektList &objects) {
  return MacroReferencePoint(Pointers(objects));
}

void WriteMacro(const std::string &path, const std::vector<const TObjekt *> &objects,
                const std::string &description1, const std::string &description2) {
  WriteFileAtomic(path, MacroBytes(objects, description1, description2));
}

void WriteMacro(const std::string &path, const TObjektList &objects,
                const std::string &description1, const std::string &description2) {
  WriteFileAtomic(path, MacroBytes(objects, description1, description2));
}
