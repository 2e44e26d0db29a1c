// platorix-cli info: a short summary of a layout or macro file.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliUtil.h"
#include "files/MacroFile.h"
#include "model/CodePage.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli info FILE [--macro] [--lang de|en]\n"
    "\n"
    "Shows the format version, the boards with their size and object counts, the current board\n"
    "and the project info of a layout file (.lay), or the descriptions and object counts of a\n"
    "macro file (.lmk).\n"
    "  --macro            read FILE as a macro file whatever its extension\n"
    "  --lang de|en       language of the summary and of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli info DATEI [--macro] [--lang de|en]\n"
    "\n"
    "Zeigt die Formatversion, die Platinen mit Größe und Objektzahlen, die aktuelle Platine und "
    "die\n"
    "Projektinfo einer Layout-Datei (.lay), oder die Beschreibungen und Objektzahlen einer\n"
    "Makro-Datei (.lmk).\n"
    "  --macro            DATEI als Makro-Datei lesen, gleich welche Endung\n"
    "  --lang de|en       Sprache der Übersicht und der Meldungen";

// A count with its noun in the singular for one, in the plural otherwise.
struct TNoun {
  const char *De1, *De, *En1, *En;
  std::string Of(size_t n, int lang) const {
    return std::to_string(n) + " " + (lang ? (n == 1 ? En1 : En) : (n == 1 ? De1 : De));
  }
};

struct TKindName {
  uint8_t Typ;
  TNoun Noun;
};
constexpr TKindName kKinds[] = {
    {okTrack, {"Leiterbahn", "Leiterbahnen", "track", "tracks"}},
    {okPad, {"Lötauge", "Lötaugen", "pad", "pads"}},
    {okSmdPad, {"SMD-Pad", "SMD-Pads", "SMD pad", "SMD pads"}},
    {okZone, {"Fläche", "Flächen", "zone", "zones"}},
    {okCircle, {"Kreisring", "Kreisringe", "ring", "rings"}},
    {okText, {"Layout-Text", "Layout-Texte", "text", "texts"}},
    {okFontText, {"Font-Text", "Font-Texte", "font text", "font texts"}},
    {okLine, {"Linie", "Linien", "line", "lines"}},
};
constexpr TNoun kObjects{"Element", "Elemente", "object", "objects"};

std::string Counts(const TObjektList &list, int lang) {
  std::string s = kObjects.Of(list.size(), lang);
  std::string parts;
  for (const auto &k : kKinds) {
    size_t n = 0;
    for (const auto &o : list)
      n += o->Typ == k.Typ;
    if (n) {
      if (!parts.empty())
        parts += ", ";
      parts += k.Noun.Of(n, lang);
    }
  }
  size_t other = list.size();
  for (const auto &o : list)
    for (const auto &k : kKinds)
      other -= o->Typ == k.Typ;
  if (other)
    parts +=
        (parts.empty() ? "" : ", ") + std::to_string(other) + (lang ? " unknown" : " unbekannt");
  return parts.empty() ? s : s + " (" + parts + ")";
}

std::string Mm(int32_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v / 100.0);
  std::string s = buf;
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  return s;
}

int RunInfo(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("info", args, {{"macro", false}}, a, 1))
    return kExitUsage;
  const int lang = a.Language;
  const std::string &path = a.Positional[0];
  std::string out;
  if (a.Has("macro") || IsMacroPath(path)) {
    TMacro m;
    if (!CliLoadMacro(m, path, lang))
      return kExitFile;
    out +=
        (lang ? "Macro file, version " : "Makrodatei, Version ") + std::to_string(m.Version) + "\n";
    out += (lang ? "Description: " : "Beschreibung: ") + Cp1252ToUtf8(m.Description1) + "\n";
    out += std::string(lang ? "             " : "              ") + Cp1252ToUtf8(m.Description2) +
           "\n";
    out += Counts(m.Objects, lang) + "\n";
  } else {
    TDocument doc;
    int version = 0;
    if (!CliLoadLayout(doc, path, lang, &version))
      return kExitFile;
    StoreCurrentBoard(doc);
    out += (lang ? "Layout file, version " : "Layout-Datei, Version ") + std::to_string(version) +
           "\n";
    if (!doc.ProjectTitle.empty())
      out += (lang ? "Title: " : "Titel: ") + Cp1252ToUtf8(doc.ProjectTitle) + "\n";
    if (!doc.ProjectAuthor.empty())
      out += (lang ? "Author: " : "Autor: ") + Cp1252ToUtf8(doc.ProjectAuthor) + "\n";
    if (!doc.ProjectCompany.empty())
      out += (lang ? "Company: " : "Firma: ") + Cp1252ToUtf8(doc.ProjectCompany) + "\n";
    out += (lang ? "Boards: " : "Platinen: ") + std::to_string(doc.Boards.size()) + "\n";
    for (size_t i = 0; i < doc.Boards.size(); ++i) {
      const TPlatine &b = *doc.Boards[i];
      out += std::string(static_cast<int>(i) == doc.CurrentBoard ? " * " : "   ") +
             std::to_string(i + 1) + " \"" + Cp1252ToUtf8(b.Name) + "\" " + Mm(b.Settings.Width) +
             " x " + Mm(b.Settings.Height) + " mm, " + Counts(b.Objects, lang) + "\n";
    }
  }
  std::fputs(out.c_str(), stdout);
  return kExitOk;
}

TCliRegistration reg{{"info", "summary of a layout or macro file", kHelp, &RunInfo,
                      "Übersicht über eine Layout- oder Makro-Datei", kHelpDe}};
} // namespace
