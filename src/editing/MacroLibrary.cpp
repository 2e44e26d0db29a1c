#include "editing/MacroLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <set>

#include "editing/Create.h"
#include "editing/EditResult.h"
#include "editing/UndoStep.h"
#include "files/MacroFile.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "view/ViewTransform.h"

namespace {

QString Local(const std::string &path) { return QString::fromLocal8Bit(path.c_str()); }
std::string Local(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A root chosen high up in the file system must not keep the window busy for minutes, and a
// folder link pointing back up must not recurse for ever: the tree is read to a bounded depth
// and size, and a folder already on the way down is not entered again.
constexpr int kMaxFolderDepth = 12;
constexpr int kMaxFolders = 4000;

struct TFolderScan {
  int Folders = 0;
  std::vector<QString> Chain; // canonical paths of the folders being read, outermost first
};

TMacroFolderMenu FolderLevel(const QString &folder, TFolderScan &scan) {
  TMacroFolderMenu level;
  if (int(scan.Chain.size()) >= kMaxFolderDepth)
    return level;
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty() ||
      std::find(scan.Chain.begin(), scan.Chain.end(), canonical) != scan.Chain.end())
    return level;
  scan.Chain.push_back(canonical);
  const QStringList names =
      QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
  for (const QString &name : names) {
    if (name.startsWith('.') || scan.Folders >= kMaxFolders)
      continue;
    ++scan.Folders;
    if (level.empty()) {
      level.push_back({"..", {}});
      level.push_back({"-", {}});
    }
    TMacroFolderEntry entry{Local(name), {}};
    entry.Children = FolderLevel(QDir(folder).filePath(name), scan);
    level.push_back(std::move(entry));
  }
  scan.Chain.pop_back();
  // From the third entry on, in plain character-code order; equal captions keep their order.
  if (level.size() > 3)
    std::stable_sort(level.begin() + 2, level.end(),
                     [](const TMacroFolderEntry &a, const TMacroFolderEntry &b) {
                       return std::lexicographical_compare(
                           a.Caption.begin(), a.Caption.end(), b.Caption.begin(), b.Caption.end(),
                           [](char x, char y) { return uint8_t(x) < uint8_t(y); });
                     });
  return level;
}

bool IsRootCaption(const std::string &s) { return s.empty() || s == ".." || s == "..."; }

void ToOtherSide(TObjekt &o) {
  o.Layer = OtherSideLayer(o.Layer);
  for (auto &s : o.Strokes)
    s->Layer = OtherSideLayer(s->Layer);
}

void FromMacroLayer(TObjekt &o) {
  auto map = [](uint8_t &layer) {
    if (layer == 5)
      layer = lyCopper2;
    else if (layer == 6)
      layer = lySilk1;
  };
  map(o.Layer);
  for (auto &s : o.Strokes)
    map(s->Layer);
}

// A pad marked for through-plating: it names itself as partner until the drop makes its twin.
constexpr int32_t kThroughPlatingMark = -3;
bool IsThroughPlatingMark(const TObjekt &o) { return o.Typ == okPad && o.PartnerIndex < -2; }

} // namespace

TMacroFolderMenu BuildMacroFolderMenu(const std::string &folder) {
  TFolderScan scan;
  return FolderLevel(Local(folder), scan);
}

std::string MacroFolderPath(const std::vector<std::string> &captions) {
  std::string path;
  for (const std::string &c : captions) {
    if (!path.empty())
      path += '/';
    path += c;
  }
  if (path == "..")
    return {};
  if (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0)
    path.resize(path.size() - 3);
  return path;
}

std::string MacroFolderDir(const std::string &root, const std::string &subFolder) {
  if (IsRootCaption(subFolder))
    return root;
  return Local(QDir(Local(root)).filePath(Local(subFolder)));
}

std::vector<std::string> MacroFileNames(const std::string &folder) {
  std::vector<std::string> names;
  const QDir dir(Local(folder));
  if (folder.empty() || !dir.exists())
    return names;
  // The name filter matches regardless of letter case: "*.lmk" finds "X.LMK" too.
  for (const QString &n :
       dir.entryList({"*.lmk"}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
    names.push_back(Local(n));
  return names;
}

// --- the macro list ---

void TMacroLibrary::SetDescriptions(const std::string &line1, const std::string &line2) {
  Description1_ = line1.substr(0, std::min(line1.size(), kMaxMacroDescription));
  Description2_ = line2.substr(0, std::min(line2.size(), kMaxMacroDescription));
  DescriptionsChanged_ = true;
}

void TMacroLibrary::Clear() {
  Objects_.clear();
  FileName_.clear();
  DescriptionsChanged_ = false;
}

void TMacroLibrary::ApplyMirror() {
  for (auto &o : Objects_)
    MirrorObjektH(*o, TPoint{0, 0});
}

void TMacroLibrary::ApplySideChange() {
  for (auto &o : Objects_)
    ToOtherSide(*o);
}

void TMacroLibrary::MarkThroughPlating(bool on) {
  for (auto &o : Objects_) {
    if (o->Typ != okPad)
      continue;
    if (on && !o->Partner) {
      o->Partner = o.get();
      o->PartnerIndex = kThroughPlatingMark;
    } else if (!on && IsThroughPlatingMark(*o)) {
      o->Partner = nullptr;
      o->PartnerIndex = -1;
    }
  }
}

void TMacroLibrary::SetMirrored(bool on) {
  if (on == Options_.Mirrored)
    return;
  Options_.Mirrored = on;
  ApplyMirror();
}

void TMacroLibrary::SetSideChanged(bool on) {
  if (on == Options_.SideChanged)
    return;
  Options_.SideChanged = on;
  ApplySideChange();
}

void TMacroLibrary::SetThroughPlated(bool on) {
  if (on == Options_.ThroughPlated)
    return;
  Options_.ThroughPlated = on;
  MarkThroughPlating(on);
}

bool TMacroLibrary::SideMismatch(int activeLayer) const {
  // The last copper and the last silkscreen layer among the objects, in list order.
  int copper = 0, silk = 0;
  for (const auto &o : Objects_) {
    if (IsCopper(o->Layer))
      copper = o->Layer;
    else if (o->Layer == lySilk1 || o->Layer == lySilk2)
      silk = o->Layer;
  }
  // The macro's side is told by its objects of the active layer's kind. A macro without any of
  // that kind (a silkscreen-only logo while copper is active) is told by the other kind instead:
  // an absent kind is no evidence of the wrong side, and taking it as such would turn such a
  // macro over at every check.
  int told = IsCopper(activeLayer) ? (copper ? copper : silk) : (silk ? silk : copper);
  if (told == 0 || activeLayer < lyCopper1 || activeLayer > lySilk2)
    return false;
  return IsSide1(activeLayer) != IsSide1(told);
}

bool TMacroLibrary::SideCheck(int activeLayer) {
  if (!SideMismatch(activeLayer))
    return false;
  SetMirrored(!Options_.Mirrored);
  SetSideChanged(!Options_.SideChanged);
  return true;
}

void TMacroLibrary::RewritePrevious(TLoadResult &result) {
  if (!DescriptionsChanged_ || FileName_.empty() || !QFileInfo(Local(FileName_)).isFile())
    return;
  // Back to the orientation of the file before it is written.
  if (Options_.ThroughPlated)
    MarkThroughPlating(false);
  if (Options_.SideChanged)
    ApplySideChange();
  if (Options_.Mirrored)
    ApplyMirror();
  try {
    WriteMacro(FileName_, Objects_, Description1_, Description2_);
  } catch (const TPlatorixError &e) {
    result.RewriteFailed = true;
    result.RewriteError = MacroTexts::RewriteFailed(e.Text);
  }
}

TMacroLibrary::TLoadResult TMacroLibrary::Load(const std::string &path, int activeLayer,
                                               double pixelsPerInch) {
  TLoadResult result;
  if (path.empty() || !QFileInfo(Local(path)).isFile())
    return result;
  RewritePrevious(result);
  FileName_ = path;
  Objects_.clear();
  DescriptionsChanged_ = false;
  TMacro macro;
  try {
    ReadMacro(macro, path, pixelsPerInch);
  } catch (...) {
    // Nothing of a damaged file is kept, nor is it ever written back.
    FileName_.clear();
    Description1_.clear();
    Description2_.clear();
    throw;
  }
  Objects_ = std::move(macro.Objects);
  for (auto &o : Objects_)
    FromMacroLayer(*o);
  Description1_ = macro.Version >= 4 ? macro.Description1 : std::string();
  Description2_ = macro.Version >= 4 ? macro.Description2 : std::string();
  if (Options_.Mirrored)
    ApplyMirror();
  if (Options_.SideChanged)
    ApplySideChange();
  result.SidesSwapped = SideCheck(activeLayer);
  if (Options_.ThroughPlated)
    MarkThroughPlating(true);
  result.Loaded = true;
  return result;
}

// --- the drop ---

TPoint TMacroLibrary::DropOffset(TPoint board, const TBoardSettings &settings) {
  const double grid = settings.Grid;
  auto snap = [grid](int64_t v) { return int64_t(SnapToGrid(TPoint{Clamp32(v), 0}, grid).X); };
  const int64_t step = grid > 0 ? int64_t(std::llround(grid)) : 0;
  // Onto the board, then onto the grid; where the grid point lies off the board, the one a step
  // inside, and the point on the edge where the board leaves no room for one.
  auto axis = [&](int64_t v, int64_t lo, int64_t hi) {
    const int64_t c = std::clamp(v, lo, std::max(lo, hi));
    int64_t r = snap(c);
    if (r > hi)
      r = snap(r - step);
    else if (r < lo)
      r = snap(r + step);
    return Clamp32(r >= lo && r <= hi ? r : c);
  };
  return TPoint{axis(board.X, 0, settings.Width), axis(board.Y, -int64_t(settings.Height), 0)};
}

TRect TMacroLibrary::Drop(TDocument &doc, TPoint offset) {
  TObjektList *list = CurrentObjects(doc);
  if (!list || Objects_.empty())
    return TRect{};
  TUndoStep step(doc);
  step.Take();
  const int32_t g = NextGroupId(*list);
  DeselectAll(doc);
  const size_t first = list->size();
  for (auto &o : Objects_)
    o->CopyMark = 0;
  for (auto &source : Objects_) {
    std::unique_ptr<TObjekt> copy = CopyObjekt(*source); // keeps PartnerIndex
    MoveObjekt(*copy, offset.X, offset.Y);
    copy->Selected = 1;
    FromMacroLayer(*copy);
    for (int32_t &id : copy->Groups)
      id += g;
    list->push_back(std::move(copy));
  }
  // Partners: a stored partner is the copy at its index; a through-plating mark becomes a real
  // twin on the other copper side. Connections and route ends lead to the copies.
  std::vector<size_t> twins;
  for (size_t i = first; i < list->size(); ++i) {
    TObjekt &o = *(*list)[i];
    if (o.Typ != okPad || !o.Partner) {
      o.Partner = nullptr;
      continue;
    }
    if (o.PartnerIndex < 0) {
      o.Partner = nullptr;
      twins.push_back(i);
    } else {
      const size_t at = first + size_t(o.PartnerIndex);
      o.Partner = at < list->size() && at != i ? (*list)[at].get() : nullptr;
    }
  }
  RemapConnections(Objects_, *list, first);
  RemapRouteEnds(Objects_, *list, first);
  // From the back: each twin goes right after its pad and moves only the objects behind it.
  for (auto it = twins.rbegin(); it != twins.rend(); ++it)
    ThroughPlatePad(*list, *it);
  for (size_t i = first; i < list->size(); ++i)
    (*list)[i]->PartnerIndex = -1; // a reading aid only; board objects carry none
  BuildGroup(doc);
  TRect area{};
  for (size_t i = first; i < list->size(); ++i)
    area = UnionRect(area, ObjektBounds(*(*list)[i]));
  area = UnionRect(area, SelectionArea(*list));
  doc.NotifyArea(area);
  doc.NotifyUi();
  return area;
}

// --- saving ---

TMacroSaveChoice MacroSaveChoice(const TDocument &doc) {
  const TObjektList *list = CurrentObjects(doc);
  if (!list || list->empty())
    return msNothing;
  for (const auto &o : *list)
    if (o->Selected)
      return msSelection;
  return msAsk;
}

std::vector<const TObjekt *> MacroSaveObjects(const TDocument &doc, bool whole) {
  std::vector<const TObjekt *> objects;
  if (const TObjektList *list = CurrentObjects(doc))
    for (const auto &o : *list)
      if (whole || o->Selected)
        objects.push_back(o.get());
  return objects;
}

void SaveObjectsAsMacro(const std::string &path, const std::vector<const TObjekt *> &objects,
                        const std::string &description1, const std::string &description2) {
  // The objects pass through the macro encoding once: that gives copies whose references lead
  // to each other only, exactly as the file will hold them, and the copies are what is shifted.
  TMacro macro;
  ReadMacroBytes(macro, MacroBytes(objects, "", ""), path, 0);
  const TPoint ref = MacroReferencePoint(macro.Objects);
  for (auto &o : macro.Objects) {
    o->Selected = 0;
    MoveObjekt(*o, -ref.X, -ref.Y);
  }
  WriteMacro(path, macro.Objects, description1, description2);
}

namespace MacroTexts {
TBiText EmptyBoard() {
  return {"Es befinden sich keine Elemente auf der aktuellen Platine.",
          "There are no elements on the board."};
}
TBiText EmptyBoardTitle() { return {"Makro speichern", "Savce macro"}; }
TBiText AskWholeBoard() {
  return {"Sie haben keine Elemente markiert.\nSoll die gesamte Platine als Makro gespeichert "
          "werden ?",
          "No objects selected.\nSave whole layout as macro?"};
}
TBiText AskWholeBoardTitle() { return {"Makro speichern", "Save as macro"}; }
TBiText DeleteQuestion(const std::string &fileName) {
  return {"Möchten Sie die Datei \"" + fileName + "\" wirklich löschen?",
          "Delete file \"" + fileName + "\" ?"};
}
TBiText DeleteFailed(const std::string &fileName, const std::string &reason) {
  return {"Die Datei \"" + fileName + "\" konnte nicht gelöscht werden: " + reason,
          "The file \"" + fileName + "\" could not be deleted: " + reason};
}
TBiText RewriteFailed(const TBiText &reason) {
  return {"Die geänderten Beschreibungszeilen konnten nicht gespeichert werden. " + reason.De,
          "The changed description lines could not be saved. " + reason.En};
}
} // namespace MacroTexts
