// Layout files: versions 0..4 read, version 4 written. Everything goes through the bounded
// byte reader and writer field by field. A file is parsed completely into boards of its own
// before the document is touched, so a damaged file leaves the document as it was.

#include "files/LayoutFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unordered_map>

#include <unistd.h>

#include "files/ByteStream.h"
#include "files/LayoutCodec.h"
#include "files/PathNames.h"
#include "files/SafeFile.h"
#include "model/Common.h"

namespace {

constexpr size_t kMinBoardBlock4 = 31 + kStoredBoardHeaderSize + 4;
constexpr size_t kMinBoardBlock3 = 31 + 482 + 4;
constexpr size_t kMaxComment = 2000;
constexpr int32_t kMaxBoardSize = 30000; // 300 mm

std::string FileNameOnly(const std::string &path) { return PathFileName(path); }

// Header values a board cannot be shown with are refused; view values out of range are brought
// back into it (they are view state, not data).
void CheckSettings(TByteReader &in, TBoardSettings &h) {
  if (h.Width < 1 || h.Width > kMaxBoardSize || h.Height < 1 || h.Height > kMaxBoardSize)
    in.Fail("Platinengröße " + std::to_string(h.Width) + " x " + std::to_string(h.Height) +
                " außerhalb von 0,01..300 mm",
            "board size " + std::to_string(h.Width) + " x " + std::to_string(h.Height) +
                " outside 0.01..300 mm");
  if (!std::isfinite(h.Zoom))
    h.Zoom = TBoardSettings{}.Zoom;
  h.Zoom = std::clamp(h.Zoom, 0.01, 1.0);
  if (!std::isfinite(h.Grid) || h.Grid <= 0.0 || h.Grid > kMaxBoardSize)
    h.Grid = TBoardSettings{}.Grid;
}

// Bytes 4..489 of the stored header (the object-list slot 0..3 is skipped by the caller).
void ReadSettingsBody(TByteReader &in, TBoardSettings &h, bool version3) {
  h.Width = in.I32();
  h.Height = in.I32();
  h.GroundPlane1 = in.U8();
  h.GroundPlane2 = in.U8();
  h.Grid = in.F64();
  h.Zoom = in.F64();
  h.ScrollX = in.I32();
  h.ScrollY = in.I32();
  h.ActiveLayer = in.I32();
  for (auto &v : h.LayerVisible)
    v = in.U8();
  if (version3)
    h.LayerVisible = {1, 1, 1, 1}; // no meaning in version 3: every layer is shown
  h.CopyShown1 = in.U8();
  h.CopyShown2 = in.U8();
  // Version 3 names may claim more than the field holds; they are cut to the 200 characters.
  h.CopyFile1 = in.ShortString(kMaxCopyFileName, version3);
  h.CopyFile2 = in.ShortString(kMaxCopyFileName, version3);
  h.CopyDpi1 = in.I32();
  h.CopyDpi2 = in.I32();
  h.CopyOffsetX1 = in.I32();
  h.CopyOffsetX2 = in.I32();
  h.CopyOffsetY1 = in.I32();
  h.CopyOffsetY2 = in.I32();
  h.CopyColor1 = in.I32();
  h.CopyColor2 = in.I32();
  if (!version3) {
    h.Origin.X = in.I32();
    h.Origin.Y = in.I32();
  }
}

void WriteSettings(TByteWriter &w, const TBoardSettings &h) {
  w.Zeros(4); // object-list slot
  w.I32(h.Width);
  w.I32(h.Height);
  w.U8(h.GroundPlane1);
  w.U8(h.GroundPlane2);
  w.F64(h.Grid);
  w.F64(h.Zoom);
  w.I32(h.ScrollX);
  w.I32(h.ScrollY);
  w.I32(h.ActiveLayer);
  for (uint8_t v : h.LayerVisible)
    w.U8(v);
  w.U8(h.CopyShown1);
  w.U8(h.CopyShown2);
  w.ShortString(h.CopyFile1, kMaxCopyFileName);
  w.ShortString(h.CopyFile2, kMaxCopyFileName);
  w.I32(h.CopyDpi1);
  w.I32(h.CopyDpi2);
  w.I32(h.CopyOffsetX1);
  w.I32(h.CopyOffsetX2);
  w.I32(h.CopyOffsetY1);
  w.I32(h.CopyOffsetY2);
  w.I32(h.CopyColor1);
  w.I32(h.CopyColor2);
  w.I32(h.Origin.X);
  w.I32(h.Origin.Y);
}

struct TParsedLayout {
  int Version = 0;
  std::vector<std::unique_ptr<TPlatine>> Boards;
  int32_t Current = 0;
  std::string Title, Author, Company, Comment;
  bool HasOrigin = false; // version 3: one origin for the whole document
  TPoint Origin{0, 0};
};

std::unique_ptr<TPlatine> ReadBoard(TByteReader &in, int version) {
  auto board = std::make_unique<TPlatine>();
  board->Name = in.ShortString(kMaxBoardName);
  in.Skip(4); // object-list slot
  ReadSettingsBody(in, board->Settings, version == 3);
  CheckSettings(in, board->Settings);
  ReadObjectList(in, version, board->Objects);
  in.Object = -1;
  return board;
}

TParsedLayout ParseLayout(const std::string &bytes, bool import, int language) {
  TByteReader in(bytes);
  TParsedLayout p;
  p.Version = LayoutVersionOf(in.U32());
  if (p.Version < 0)
    in.Fail("kein Layout-Dateikopf", "no layout file header");
  if (p.Version <= 2) {
    auto board = std::make_unique<TPlatine>();
    board->Name = DefaultBoardName(language, 1);
    board->Settings.Width = in.I32();
    board->Settings.Height = in.I32();
    CheckSettings(in, board->Settings);
    in.Board = 0;
    ReadObjectList(in, p.Version, board->Objects);
    if (p.Version == 1)
      ConvertOldGroups(board->Objects);
    p.Boards.push_back(std::move(board));
    return p;
  }
  const int32_t count = in.I32();
  if (count < 1)
    in.Fail("Anzahl der Platinen " + std::to_string(count) + " kleiner als 1",
            "board count " + std::to_string(count) + " is less than 1");
  in.CheckCount(count, p.Version == 3 ? kMinBoardBlock3 : kMinBoardBlock4, "der Platinen",
                "boards");
  for (int32_t b = 0; b < count; ++b) {
    in.Board = b;
    p.Boards.push_back(ReadBoard(in, p.Version));
  }
  in.Board = -1;
  if (p.Version == 3) {
    if (!import) {
      p.Current = in.I32();
      p.HasOrigin = true;
      p.Origin.X = in.I32();
      p.Origin.Y = in.I32();
    }
  } else {
    p.Current = in.I32();
    p.Title = in.ShortString(100);
    p.Author = in.ShortString(100);
    p.Company = in.ShortString(100);
    const int32_t len = in.I32();
    if (len < 0)
      in.Fail("Kommentarlänge " + std::to_string(len) + " ist negativ",
              "comment length " + std::to_string(len) + " is negative");
    if (len > static_cast<int32_t>(kMaxComment))
      in.Fail("Kommentarlänge " + std::to_string(len) + " größer als 2000",
              "comment length " + std::to_string(len) + " exceeds 2000");
    if (len > 0)
      p.Comment = in.Bytes(static_cast<size_t>(len));
  }
  if (!import && (p.Current < 0 || p.Current >= count))
    in.Fail("Nummer der aktuellen Platine " + std::to_string(p.Current) + " außerhalb von 0.." +
                std::to_string(count - 1),
            "current board index " + std::to_string(p.Current) + " outside 0.." +
                std::to_string(count - 1));
  return p;
}

// Pads whose partner is not in the list or does not point back lose the reference; tracks and
// zones with fewer than two points are removed. True when anything changed. Only the one-sided
// reference is cleared: a third pad pointing at one pad of a mutual pair must not break that
// pair and leave its other pad pointing one-sidedly, so afterwards every partner reference is
// mutual.
bool RepairCurrentBoard(TObjektList &list) {
  bool changed = false;
  std::unordered_map<const TObjekt *, bool> present;
  present.reserve(list.size());
  for (const auto &o : list)
    present.emplace(o.get(), true);
  for (auto &o : list) {
    if (o->Typ != okPad || !o->Partner)
      continue;
    const TObjekt *partner = o->Partner;
    if (!present.count(partner) || partner->Partner != o.get()) {
      o->Partner = nullptr;
      changed = true;
    }
  }
  for (size_t i = list.size(); i-- > 0;) {
    const TObjekt &o = *list[i];
    if ((o.Typ == okTrack || o.Typ == okZone) && o.Points.size() < 2) {
      DeleteObjektAt(i, list);
      changed = true;
    }
  }
  return changed;
}

int CountFontTexts(const TDocument &doc) {
  int n = 0;
  for (const auto &b : doc.Boards)
    for (const auto &o : b->Objects)
      n += o->Typ == okFontText;
  return n;
}

} // namespace

int LayoutVersionOf(uint32_t header) {
  if (header >= kLayoutMagic && header <= kLayoutMagic + 4)
    return static_cast<int>(header - kLayoutMagic);
  return -1;
}

bool IsLayoutFile(const std::string &path) {
  TBiText why;
  const int fd = OpenRegularFile(path, why);
  if (fd < 0)
    return false;
  char head[4];
  size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got != sizeof head)
    return false;
  TByteReader in(head, sizeof head);
  return LayoutVersionOf(in.U32()) >= 0;
}

TLayoutReadInfo ReadLayout(TDocument &doc, const std::string &path, bool import) {
  return ReadLayoutBytes(doc, ReadWholeFile(path), path, import);
}

TLayoutReadInfo ReadLayoutBytes(TDocument &doc, const std::string &bytes, const std::string &name,
                                bool import) {
  TParsedLayout p;
  try {
    p = ParseLayout(bytes, import, doc.Language);
  } catch (const TPlatorixError &e) {
    const std::string file = FileNameOnly(name); // file names are UTF-8 already
    throw TPlatorixError(TBiText{"Die Datei \"" + file + "\" ist beschädigt: " + e.Text.De,
                                 "The file \"" + file + "\" is damaged: " + e.Text.En});
  }

  // From here on nothing can fail: the parsed boards go into the document.
  TLayoutReadInfo info;
  info.Version = p.Version;
  info.NeedsZoomToFit = p.Version <= 2;
  const bool paintWas = doc.PaintSuspended;
  doc.PaintSuspended = true;
  if (p.HasOrigin)
    for (auto &b : p.Boards)
      b->Settings.Origin = p.Origin;
  const int first = import ? static_cast<int>(doc.Boards.size()) : 0;
  if (!import) {
    RemoveAllBoards(doc);
    doc.Cur = TBoardSettings{};
  }
  for (auto &b : p.Boards)
    doc.Boards.push_back(std::move(b));
  doc.NotifyBoardList();
  if (!import && p.Version == 4) {
    doc.ProjectTitle = p.Title;
    doc.ProjectAuthor = p.Author;
    doc.ProjectCompany = p.Company;
    doc.ProjectComment = p.Comment;
  }
  if (!import || p.Version <= 2 || doc.CurrentBoard < 0) {
    // A version 0..2 board arrives as a new board and becomes current, as a new board does.
    const int target = first + (p.Version <= 2 ? 0 : p.Current);
    doc.CurrentBoard = -1;
    doc.CurObjects = nullptr;
    SwitchBoard(doc, std::clamp(target, 0, static_cast<int>(doc.Boards.size()) - 1));
  }
  doc.PaintSuspended = paintWas;

  if (doc.CurObjects) {
    info.Repaired = RepairCurrentBoard(*doc.CurObjects);
    RenumberGroups(*doc.CurObjects);
  }
  info.FontTextCount = CountFontTexts(doc);
  doc.Modified = import;
  doc.NotifyView();
  doc.NotifyUi();
  return info;
}

std::string LayoutBytes(const TDocument &doc) {
  // A file without boards could not be read again.
  if (doc.Boards.empty())
    throw TPlatorixError(
        TBiText{"Das Layout enthält keine Platine.", "The layout contains no board."});
  TByteWriter w;
  w.Out.reserve(1 << 16);
  w.U32(kLayoutMagic + kLayoutVersion);
  w.I32(static_cast<int32_t>(doc.Boards.size()));
  for (size_t b = 0; b < doc.Boards.size(); ++b) {
    const TPlatine &board = *doc.Boards[b];
    w.ShortString(board.Name, kMaxBoardName);
    if (static_cast<int>(b) == doc.CurrentBoard) {
      TBoardSettings h = doc.Cur;
      h.CopyFile1 = h.CopyFile1.substr(0, kMaxCopyFileName);
      h.CopyFile2 = h.CopyFile2.substr(0, kMaxCopyFileName);
      WriteSettings(w, h);
    } else {
      WriteSettings(w, board.Settings);
    }
    WriteObjectList4(w, board.Objects);
  }
  w.I32(std::max(doc.CurrentBoard, 0));
  w.ShortString(doc.ProjectTitle, 100);
  w.ShortString(doc.ProjectAuthor, 100);
  w.ShortString(doc.ProjectCompany, 100);
  const std::string comment = doc.ProjectComment.substr(0, kMaxComment);
  w.I32(static_cast<int32_t>(comment.size()));
  w.Bytes(comment);
  return std::move(w.Out);
}

void WriteLayout(TDocument &doc, const std::string &path) {
  StoreCurrentBoard(doc);
  WriteFileAtomic(path, LayoutBytes(doc));
}

TBiText OpenTitleText() { return TBiText{"Öffnen", "Open"}; }

TBiText NotALayoutFileText(const std::string &path) {
  const std::string name = PathFileName(path);
  return TBiText{"\"" + name + "\" ist keine Platorix Datei.",
                 "\"" + name + "\" is not a Platorix file."};
}

TBiText FileNotFoundText() { return TBiText{"Datei nicht gefunden", "File not found!"}; }

TBiText RecentFileNotFoundText() { return TBiText{"Datei nicht gefunden", "File not found"}; }

TBiText OlderVersionWarningText() {
  return TBiText{"Dieses Layout wurde mit einer älteren Version erstellt.\r\rDie Elemente auf den "
                 "Kupferlayer K1 und K2 werden automatisch getauscht,\rum sich an die neue "
                 "Layerzuordnung anzupassen.",
                 "This layout was create with an older version.\r\rThe elements on the "
                 "copper-layer C1 and C2 will be exchanged,\rbecause of the new layer-structure."};
}

TBiText LegacyTextQuestion(int count) {
  const std::string n = std::to_string(count);
  return TBiText{"Sie haben " + n +
                     " Font-Text Elemente auf dem Layout.\rDiese Elemente werden "
                     "nicht mehr unterstützt.\r\rSollen diese automatisch in "
                     "Layout-Texte umgewandelt werden?",
                 "There are " + n +
                     " Font-Text elements on the layout.\rThese elements will not "
                     "be supported anymore.\r\rReplace these elements with "
                     "Layout-Text elements?"};
}

TBiText LegacyTextsConvertedText() {
  return TBiText{"Texte wurden konvertiert", "Text-elements converted."};
}
