#include "cli/CliUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <unistd.h>

#include "files/ConfigPaths.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"
#include "files/PathNames.h"
#include "files/SafeFile.h"
#include "model/CodePage.h"

namespace {
const TCliOptionSpec *FindSpec(const std::vector<TCliOptionSpec> &specs, const std::string &name) {
  for (const auto &s : specs)
    if (s.Name == name)
      return &s;
  return nullptr;
}

bool ParseLanguage(const std::string &v, int &out) {
  if (v == "de" || v == "DE" || v == "0") {
    out = 0;
    return true;
  }
  if (v == "en" || v == "EN" || v == "1") {
    out = 1;
    return true;
  }
  return false;
}

std::string Quote(const std::string &utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\f':
      out += "\\f";
      break;
    default:
      if (c < 0x20 || c == 0x7F) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
  }
  out += '"';
  return out;
}
} // namespace

std::string TCliArgs::Value(const std::string &name, const std::string &fallback) const {
  auto it = Values.find(name);
  return it == Values.end() ? fallback : it->second;
}

bool TCliArgs::IntValue(const std::string &command, const std::string &name, int64_t min,
                        int64_t max, int64_t &out) const {
  auto it = Values.find(name);
  if (it == Values.end())
    return true;
  const std::string &s = it->second;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) {
    const std::string lo = std::to_string(min), hi = std::to_string(max);
    CliUsageError(
        command,
        {"--" + name + " erwartet eine ganze Zahl von " + lo + " bis " + hi + ", nicht '" + s + "'",
         "--" + name + " expects a whole number from " + lo + " to " + hi + ", not '" + s + "'"},
        Language);
    return false;
  }
  out = v;
  return true;
}

bool TCliArgs::DoubleValue(const std::string &command, const std::string &name, double min,
                           double max, double &out) const {
  auto it = Values.find(name);
  if (it == Values.end())
    return true;
  const std::string &s = it->second;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v < min || v > max) {
    const std::string lo = JsonNumber(min), hi = JsonNumber(max);
    CliUsageError(
        command,
        {"--" + name + " erwartet eine Zahl von " + lo + " bis " + hi + ", nicht '" + s + "'",
         "--" + name + " expects a number from " + lo + " to " + hi + ", not '" + s + "'"},
        Language);
    return false;
  }
  out = v;
  return true;
}

bool ParseCliArgs(const std::string &command, const std::vector<std::string> &args,
                  const std::vector<TCliOptionSpec> &specs, TCliArgs &out, int positional) {
  out = TCliArgs{};
  // The language of the messages is known before the first one: --lang may follow the option a
  // message is about.
  out.Language = ReadLanguageByte();
  for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--lang" && i + 1 < args.size())
      ParseLanguage(args[i + 1], out.Language);
    else if (args[i].rfind("--lang=", 0) == 0)
      ParseLanguage(args[i].substr(7), out.Language);
  }
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-' || a == "-") {
      out.Positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = a.substr(a[1] == '-' ? 2 : 1);
    std::string value;
    bool hasValue = false;
    // The option as typed ("-o", "--out"), for the messages.
    std::string shown = a;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      shown.resize(shown.find('='));
      hasValue = true;
    }
    const bool isLang = name == "lang";
    const TCliOptionSpec *spec = isLang ? nullptr : FindSpec(specs, name);
    if (!isLang && !spec) {
      CliUsageError(command, {"unbekannte Option '" + a + "'", "unknown option '" + a + "'"},
                    out.Language);
      return false;
    }
    const bool takesValue = isLang || spec->TakesValue;
    if (takesValue && !hasValue) {
      // The next argument is the value unless it is another long option: "-o --lang en" lacks
      // the output file rather than naming it "--lang".
      if (i + 1 >= args.size() ||
          (args[i + 1].size() > 2 && args[i + 1].compare(0, 2, "--") == 0)) {
        CliUsageError(
            command,
            {"Option " + shown + " braucht einen Wert", "option " + shown + " needs a value"},
            out.Language);
        return false;
      }
      value = args[++i];
    } else if (!takesValue && hasValue) {
      CliUsageError(
          command,
          {"Option " + shown + " nimmt keinen Wert", "option " + shown + " takes no value"},
          out.Language);
      return false;
    }
    if (isLang) {
      if (!ParseLanguage(value, out.Language)) {
        CliUsageError(command,
                      {"--lang erwartet de oder en, nicht '" + value + "'",
                       "--lang expects de or en, not '" + value + "'"},
                      out.Language);
        return false;
      }
    } else if (takesValue) {
      out.Values[name] = value;
    } else {
      out.Switches.insert(name);
    }
  }
  if (positional >= 0 && static_cast<int>(out.Positional.size()) != positional) {
    const std::string want = std::to_string(positional);
    const std::string got = std::to_string(out.Positional.size());
    CliUsageError(
        command,
        {"erwartet " + want + (positional == 1 ? " Datei" : " Dateien") +
             " als Argument, erhalten: " + got,
         "expects " + want + " file argument" + (positional == 1 ? "" : "s") + ", got " + got},
        out.Language);
    return false;
  }
  return true;
}

int CliUsageError(const std::string &command, const TBiText &message, int language) {
  std::fprintf(stderr,
               language == 1 ? "platorix-cli %s: %s (see platorix-cli %s --help)\n"
                             : "platorix-cli %s: %s (siehe platorix-cli %s --help)\n",
               command.c_str(), message.Pick(language).c_str(), command.c_str());
  return kExitUsage;
}

void CliPrintError(const TBiText &text, int language) {
  std::fprintf(stderr, "platorix-cli: %s\n", text.Pick(language).c_str());
}

namespace {
// The program's file names are UTF-8 (the editor keeps them as text): a name of other bytes
// (from a system with another encoding) is refused with a message rather than reported as
// missing or written under a name the editor would show changed.
bool CliCheckNameEncoding(const std::string &path, int language) {
  if (IsValidUtf8(path))
    return true;
  const std::string shown = Utf8Repaired(path);
  CliPrintError(
      TBiText{"Der Dateiname \"" + shown + "\" ist kein UTF-8; bitte die Datei umbenennen.",
              "The file name \"" + shown + "\" is not UTF-8; please rename the file."},
      language);
  return false;
}

// Whether the file's bytes read without error as the other kind, for the message when they do not
// read as the kind asked for.
bool ReadsAsMacro(const std::string &bytes, const std::string &path) {
  try {
    TMacro m;
    ReadMacroBytes(m, bytes, path, 0);
    return true;
  } catch (const TPlatorixError &) {
    return false;
  }
}

bool ReadsAsLayout(const std::string &bytes, const std::string &path) {
  try {
    TDocument doc;
    InitDocument(doc);
    ReadLayoutBytes(doc, bytes, path, false);
    return true;
  } catch (const TPlatorixError &) {
    return false;
  }
}

// The file's bytes, read once for every reading of them; false with the message printed.
bool CliReadBytes(const std::string &path, int language, std::string &bytes) {
  try {
    bytes = ReadWholeFile(path);
    return true;
  } catch (const TPlatorixError &e) {
    CliPrintError(e.Text, language);
    return false;
  }
}

// The checks before reading: the file exists and carries a layout header.
bool CliCheckFile(const std::string &path, int language) {
  if (!CliCheckNameEncoding(path, language))
    return false;
  if (!PathExists(path)) {
    const TBiText nf = FileNotFoundText();
    CliPrintError(TBiText{nf.De + ": " + path, nf.En + " " + path}, language);
    return false;
  }
  // Only a regular file is read: a named pipe would block every command, a device could stream
  // without end.
  TBiText why;
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) {
    CliPrintError(why, language);
    return false;
  }
  close(fd);
  if (!IsLayoutFile(path)) {
    CliPrintError(NotALayoutFileText(path), language);
    return false;
  }
  return true;
}
} // namespace

namespace {
bool HasSuffix(const std::string &path, const char *lower) {
  std::string suffix = PathSuffix(path);
  for (char &c : suffix)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return suffix == lower;
}
} // namespace

bool IsMacroPath(const std::string &path) { return HasSuffix(path, "lmk"); }

bool IsLayoutPath(const std::string &path) { return HasSuffix(path, "lay"); }

bool CliLoadMacro(TMacro &macro, const std::string &path, int language, double pixelsPerInch) {
  std::string bytes;
  if (!CliCheckFile(path, language) || !CliReadBytes(path, language, bytes))
    return false;
  try {
    ReadMacroBytes(macro, bytes, path, pixelsPerInch);
  } catch (const TPlatorixError &e) {
    // A layout file carries the same header; read as a macro it looks damaged.
    if (ReadsAsLayout(bytes, path)) {
      CliPrintError(
          TBiText{"\"" + path + "\" ist eine Layout-Datei; hier wird eine Makrodatei " +
                      "(.lmk) gebraucht.",
                  "\"" + path + "\" is a layout file; this command needs a macro file (.lmk)."},
          language);
      return false;
    }
    CliPrintError(e.Text, language);
    return false;
  }
  return true;
}

bool CliLoadLayout(TDocument &doc, const std::string &path, int language, int *version) {
  doc.Language = language;
  std::string bytes;
  if (!CliCheckFile(path, language) || !CliReadBytes(path, language, bytes))
    return false;
  try {
    InitDocument(doc);
    const TLayoutReadInfo info = ReadLayoutBytes(doc, bytes, path, false);
    if (version)
      *version = info.Version;
    doc.FileName = path;
  } catch (const TPlatorixError &e) {
    // A macro file carries the same header; read as a layout it looks damaged.
    if (ReadsAsMacro(bytes, path)) {
      CliPrintError(TBiText{"\"" + path + "\" ist eine Makrodatei; hier wird eine Layout-Datei " +
                                "(.lay) gebraucht.",
                            "\"" + path + "\" is a macro file; this command needs a layout " +
                                "file (.lay)."},
                    language);
      return false;
    }
    CliPrintError(e.Text, language);
    return false;
  }
  return true;
}

int CliSelectBoard(TDocument &doc, const TCliArgs &a, const std::string &command) {
  if (!a.Has("board"))
    return kExitOk;
  // Any whole number is well-formed; one the file has no board for is a fault of the input.
  const std::string value = a.Value("board");
  int64_t board = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), board);
  if (ec != std::errc() || p != value.data() + value.size())
    return CliUsageError(command,
                         {"--board erwartet eine Platinennummer (1 = erste), nicht '" + value + "'",
                          "--board expects a board number (1 = first), not '" + value + "'"},
                         a.Language);
  const int64_t count = static_cast<int64_t>(doc.Boards.size());
  if (board < 1 || board > count) {
    const std::string n = std::to_string(board), c = std::to_string(count);
    const std::string &file = doc.FileName;
    CliPrintError(TBiText{"\"" + file + "\" hat keine Platine " + n + " (Platinen 1 bis " + c + ")",
                          "\"" + file + "\" has no board " + n + " (boards 1 to " + c + ")"},
                  a.Language);
    return kExitFile;
  }
  if (board - 1 != doc.CurrentBoard)
    SwitchBoard(doc, static_cast<int>(board - 1));
  return kExitOk;
}

int CliCheckOutput(const std::string &command, const std::string &out, const std::string &in,
                   bool mayReplaceInput, int language) {
  if (!CliCheckNameEncoding(out, language))
    return kExitFile;
  const std::string f = AbsoluteFolder(out);
  if (!IsFolder(f)) {
    CliPrintError(
        TBiText{"Die Datei \"" + out + "\" kann nicht geschrieben werden: Der Ordner \"" + f +
                    "\" existiert nicht.",
                "Cannot write the file \"" + out + "\": the folder \"" + f + "\" does not exist."},
        language);
    return kExitFile;
  }
  if (IsFolder(out)) {
    CliPrintError(
        TBiText{"Die Datei \"" + out + "\" kann nicht geschrieben werden: Das ist ein Ordner.",
                "Cannot write the file \"" + out + "\": it is a folder."},
        language);
    return kExitFile;
  }
  if (!mayReplaceInput && PathExists(out)) {
    if (PathExists(in) && CanonicalPath(out) == CanonicalPath(in))
      return CliUsageError(command,
                           {"die Ausgabe '" + out + "' ist die Eingabedatei; sie würde " +
                                "überschrieben (bitte einen anderen Ausgabenamen wählen)",
                            "the output '" + out + "' is the input file; it would be " +
                                "overwritten (choose another output name)"},
                           language);
  }
  return kExitOk;
}

std::string JsonText(const std::string &cp1252) { return Quote(Cp1252ToUtf8(cp1252)); }

std::string JsonUtf8(const std::string &utf8) { return Quote(utf8); }

std::string JsonFileName(const std::string &bytes) {
  return IsValidUtf8(bytes) ? Quote(bytes) : JsonText(bytes);
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v))
    return "null";
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc())
    return "null";
  return std::string(buf, p);
}
