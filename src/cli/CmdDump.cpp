// platorix-cli dump: a layout or macro file as JSON, the document as the editor has it right
// after opening (repairs applied, legacy texts not converted).

#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"
#include "files/MacroFile.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli dump FILE [--macro] [--lang de|en]\n"
    "\n"
    "Writes the content of a layout file (.lay) or macro file (.lmk) as JSON on standard\n"
    "output: boards with their header values and objects, references as list indices (-1 for\n"
    "none), texts in UTF-8.\n"
    "  --macro            read FILE as a macro file whatever its extension\n"
    "  --lang de|en       language of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli dump DATEI [--macro] [--lang de|en]\n"
    "\n"
    "Schreibt den Inhalt einer Layout-Datei (.lay) oder Makro-Datei (.lmk) als JSON auf die\n"
    "Standardausgabe: Platinen mit ihren Kopfwerten und Objekten, Verweise als Listenindizes (-1 "
    "für\n"
    "keinen), Texte in UTF-8.\n"
    "  --macro            DATEI als Makro-Datei lesen, gleich welche Endung\n"
    "  --lang de|en       Sprache der Meldungen";

class TJson {
public:
  std::string Out;

  void Int(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    Out.append(buf, r.ptr);
  }
  void Key(const char *k) {
    Out += '"';
    Out += k;
    Out += "\":";
  }
  void KeyInt(const char *k, int64_t v) {
    Key(k);
    Int(v);
    Out += ',';
  }
  void KeyText(const char *k, const std::string &cp1252) {
    Key(k);
    Out += JsonText(cp1252);
    Out += ',';
  }
  void Pair(int64_t a, int64_t b) {
    Out += '[';
    Int(a);
    Out += ',';
    Int(b);
    Out += ']';
  }
  void Points(const std::vector<TPoint> &pts) {
    Out += '[';
    for (size_t i = 0; i < pts.size(); ++i) {
      if (i)
        Out += ',';
      Pair(pts[i].X, pts[i].Y);
    }
    Out += ']';
  }
  // Replaces a trailing comma by the closing character.
  void Close(char c) {
    if (!Out.empty() && Out.back() == ',')
      Out.back() = c;
    else
      Out += c;
  }
};

const char *KindName(uint8_t typ) {
  static const char *names[] = {"",         "okLine",  "okPad",  "okFontText", "okZone",
                                "okCircle", "okTrack", "okText", "okSmdPad"};
  return typ <= 8 ? names[typ] : "";
}

void DumpObjects(TJson &j, const TObjektList &list) {
  std::unordered_map<const TObjekt *, int32_t> index;
  index.reserve(list.size() * 2);
  for (size_t i = 0; i < list.size(); ++i)
    index.emplace(list[i].get(), static_cast<int32_t>(i));
  auto indexOf = [&](const TObjekt *t) -> int64_t {
    if (!t)
      return -1;
    auto it = index.find(t);
    return it == index.end() ? -1 : it->second;
  };
  j.Out += '[';
  for (const auto &p : list) {
    const TObjekt &o = *p;
    j.Out += '{';
    j.KeyInt("typ", o.Typ);
    j.Key("kind");
    j.Out += '"';
    j.Out += KindName(o.Typ);
    j.Out += "\",";
    j.KeyInt("layer", o.Layer);
    j.KeyInt("x", o.X);
    j.KeyInt("y", o.Y);
    j.KeyInt("dim1", o.Dim1);
    j.KeyInt("dim2", o.Dim2);
    j.KeyInt("dim3", o.Dim3);
    j.KeyInt("angle", o.Angle);
    j.KeyInt("pad_form", o.PadForm);
    j.KeyInt("clearance", o.Clearance);
    j.KeyInt("filled", o.Filled);
    j.KeyInt("cutout", o.Cutout);
    j.KeyInt("routed", o.Routed);
    j.KeyInt("mirror_h", o.MirrorH);
    j.KeyInt("mirror_v", o.MirrorV);
    j.KeyInt("old_group", o.OldGroup);
    j.KeyText("text", o.Text);
    j.Key("groups");
    j.Out += '[';
    for (int32_t g : o.Groups) {
      j.Int(g);
      j.Out += ',';
    }
    j.Close(']');
    j.Out += ',';
    if (o.Typ == okZone || o.Typ == okTrack) {
      j.Key("points");
      j.Points(o.Points);
      j.Out += ',';
    }
    if (o.Typ == okPad)
      j.KeyInt("partner", indexOf(o.Partner));
    if (o.IsPadLike()) {
      j.Key("connections");
      j.Out += '[';
      for (const TObjekt *t : o.Connections) {
        j.Int(indexOf(t));
        j.Out += ',';
      }
      j.Close(']');
      j.Out += ',';
    }
    if (o.Typ == okTrack) {
      j.KeyInt("route_start", indexOf(o.RouteStart));
      j.KeyInt("route_end", indexOf(o.RouteEnd));
    }
    if (o.Typ == okText) {
      j.Key("strokes");
      j.Out += '[';
      for (const auto &s : o.Strokes) {
        j.Out += '{';
        j.KeyInt("dim3", s->Dim3);
        j.KeyInt("layer", s->Layer);
        j.KeyInt("clearance", s->Clearance);
        j.Key("points");
        j.Points(s->Points);
        j.Out += "},";
      }
      j.Close(']');
      j.Out += ',';
    }
    j.Close('}');
    j.Out += ',';
  }
  j.Close(']');
}

void DumpScannedCopy(TJson &j, uint8_t shown, const std::string &file, int32_t dpi, int32_t x,
                     int32_t y, int32_t color) {
  j.Out += "{\"shown\":";
  j.Out += shown ? "true" : "false";
  j.Out += ',';
  j.Key("file");
  j.Out += JsonFileName(file) + ',';
  j.KeyInt("dpi", dpi);
  j.Key("offset");
  j.Pair(x, y);
  j.Out += ',';
  j.KeyInt("color", color);
  j.Close('}');
}

void DumpLayout(TJson &j, TDocument &doc, int version) {
  StoreCurrentBoard(doc);
  j.Out += '{';
  j.KeyInt("format_version", version);
  j.KeyInt("current_board", doc.CurrentBoard);
  j.Key("project");
  j.Out += '{';
  j.KeyText("title", doc.ProjectTitle);
  j.KeyText("author", doc.ProjectAuthor);
  j.KeyText("company", doc.ProjectCompany);
  j.KeyText("comment", doc.ProjectComment);
  j.Close('}');
  j.Out += ",\"boards\":[";
  for (const auto &b : doc.Boards) {
    const TBoardSettings &h = b->Settings;
    j.Out += '{';
    j.KeyText("name", b->Name);
    j.KeyInt("width", h.Width);
    j.KeyInt("height", h.Height);
    j.Key("ground_plane");
    j.Pair(h.GroundPlane1, h.GroundPlane2);
    j.Out += ',';
    j.Key("grid");
    j.Out += JsonNumber(h.Grid) + ',';
    j.Key("zoom");
    j.Out += JsonNumber(h.Zoom) + ',';
    j.Key("scroll");
    j.Pair(h.ScrollX, h.ScrollY);
    j.Out += ',';
    j.KeyInt("active_layer", h.ActiveLayer);
    j.Key("layer_visible");
    j.Out += '[';
    for (uint8_t v : h.LayerVisible) {
      j.Int(v);
      j.Out += ',';
    }
    j.Close(']');
    j.Out += ',';
    j.Key("origin");
    j.Pair(h.Origin.X, h.Origin.Y);
    j.Out += ",\"scanned_copy\":[";
    DumpScannedCopy(j, h.CopyShown1, h.CopyFile1, h.CopyDpi1, h.CopyOffsetX1, h.CopyOffsetY1,
                    h.CopyColor1);
    j.Out += ',';
    DumpScannedCopy(j, h.CopyShown2, h.CopyFile2, h.CopyDpi2, h.CopyOffsetX2, h.CopyOffsetY2,
                    h.CopyColor2);
    j.Out += "],";
    j.Key("objects");
    DumpObjects(j, b->Objects);
    j.Out += "},";
  }
  j.Close(']');
  j.Out += '}';
}

void DumpMacro(TJson &j, const TMacro &m) {
  j.Out += '{';
  j.KeyInt("format_version", m.Version);
  j.Key("descriptions");
  j.Out += '[' + JsonText(m.Description1) + ',' + JsonText(m.Description2) + "],";
  j.Key("objects");
  DumpObjects(j, m.Objects);
  j.Out += '}';
}

int RunDump(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("dump", args, {{"macro", false}}, a, 1))
    return kExitUsage;
  const std::string &path = a.Positional[0];
  TJson j;
  if (a.Has("macro") || IsMacroPath(path)) {
    TMacro m;
    if (!CliLoadMacro(m, path, a.Language))
      return kExitFile;
    DumpMacro(j, m);
  } else {
    TDocument doc;
    int version = 0;
    if (!CliLoadLayout(doc, path, a.Language, &version))
      return kExitFile;
    j.Out.reserve(1 << 20);
    DumpLayout(j, doc, version);
  }
  j.Out += '\n';
  if (std::fwrite(j.Out.data(), 1, j.Out.size(), stdout) != j.Out.size() || std::fflush(stdout))
    return kExitFile;
  return kExitOk;
}

TCliRegistration reg{{"dump", "a layout or macro file as JSON", kHelp, &RunDump,
                      "eine Layout- oder Makro-Datei als JSON", kHelpDe}};
} // namespace
