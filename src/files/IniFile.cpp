#include "files/IniFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "files/SafeFile.h"
#include "model/BiText.h"

namespace {
// A settings file is a few kilobytes; anything near this is not one.
constexpr size_t kMaxIniBytes = size_t(16) << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
int HexValue(char c) {
  return c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

std::string Trimmed(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b]))
    ++b;
  while (e > b && IsSpace(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

bool EqualsNoCase(const std::string &a, const char *b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
      return false;
  return i == a.size() && !b[i];
}

void AppendUtf8(std::string &out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool StartsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

// Section names and keys are plain names: without quotes, backslashes, comment marks or line
// breaks, which would read back as something else. Lines naming others are no settings of ours.
bool PlainName(const std::string &name) {
  return name.find_first_of("\"\\;\n\r") == std::string::npos;
}

// The typed forms of values an earlier writer may have left: "@@x" is the text "@x",
// "@Invalid()" an empty value, "@String(x)" and "@ByteArray(x)" the text x.
std::string Untagged(const std::string &v) {
  if (v.empty() || v[0] != '@')
    return v;
  if (StartsWith(v, "@@"))
    return v.substr(1);
  if (v == "@Invalid()")
    return {};
  for (const char *tag : {"@String(", "@ByteArray("})
    if (StartsWith(v, tag) && v.back() == ')') {
      const size_t n = std::char_traits<char>::length(tag);
      return v.substr(n, v.size() - n - 1);
    }
  return v;
}
} // namespace

std::string IniDecodeValue(const std::string &raw) {
  std::string out;
  const size_t n = raw.size();
  size_t i = 0;
  bool inQuotes = false;
  // Blanks at the end are dropped back to here: never inside quotes or an escape.
  size_t keep = 0;
  auto skipBlanks = [&] {
    while (i < n && IsBlank(raw[i]))
      ++i;
    keep = out.size();
  };
  skipBlanks();
  while (i < n) {
    const char c = raw[i];
    if (c == '\\') {
      if (++i >= n)
        break;
      const char e = raw[i++];
      switch (e) {
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case '"':
      case '?':
      case '\'':
      case '\\':
        out += e;
        break;
      case 'x':
        if (i < n && IsHex(raw[i])) {
          uint32_t v = 0;
          while (i < n && IsHex(raw[i]))
            v = ((v << 4) + static_cast<uint32_t>(HexValue(raw[i++]))) & 0xFFFF;
          AppendUtf8(out, v);
        }
        break;
      case '\n':
      case '\r':
        // A line continued: "\r\n" and "\n\r" count as one line end.
        if (i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e)
          ++i;
        break;
      default:
        if (e >= '0' && e <= '7') {
          uint32_t v = static_cast<uint32_t>(e - '0');
          while (i < n && raw[i] >= '0' && raw[i] <= '7')
            v = ((v << 3) + static_cast<uint32_t>(raw[i++] - '0')) & 0xFFFF;
          AppendUtf8(out, v);
        }
        // Any other escaped character is dropped.
        break;
      }
      keep = out.size();
    } else if (c == '"') {
      ++i;
      inQuotes = !inQuotes;
      if (!inQuotes)
        skipBlanks();
    } else {
      size_t j = i + 1;
      while (j < n && raw[j] != '\\' && raw[j] != '"')
        ++j;
      out.append(raw, i, j - i);
      i = j;
    }
  }
  if (!inQuotes)
    while (out.size() > keep && IsBlank(out.back()))
      out.pop_back();
  return Untagged(out);
}

std::string IniEncodeValue(const std::string &value) {
  std::string out;
  out.reserve(value.size() + 4);
  bool needsQuotes = false;
  // After a numeric escape a following hex digit is escaped too, so it is not read as part of it.
  bool escapeNextDigit = false;
  auto hexEscape = [&out](unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%x", c);
    out += buf;
  };
  if (!value.empty() && value[0] == '@')
    out += '@';
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ';' || c == ',' || c == '=')
      needsQuotes = true;
    if (escapeNextDigit && IsHex(ch)) {
      hexEscape(c);
      continue;
    }
    escapeNextDigit = false;
    switch (c) {
    case '\0':
      out += "\\0";
      escapeNextDigit = true;
      break;
    case '\a':
      out += "\\a";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\f':
      out += "\\f";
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
    case '\v':
      out += "\\v";
      break;
    case '"':
    case '\\':
      out += '\\';
      out += ch;
      break;
    default:
      if (c <= 0x1F) {
        hexEscape(c);
        escapeNextDigit = true;
      } else {
        out += ch;
      }
    }
  }
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
    out = '"' + out + '"';
  return out;
}

TIniFile TIniFile::Parse(const std::string &text) {
  TIniFile ini;
  const size_t n = text.size();
  size_t pos = StartsWith(text, "\xEF\xBB\xBF") ? 3 : 0; // a byte-order mark
  std::string section; // keys before any section header go to the unnamed one
  bool skipSection = false;
  while (pos < n) {
    while (pos < n && IsSpace(text[pos]))
      ++pos;
    if (pos >= n)
      break;
    if (text[pos] == ';') { // a comment line
      while (pos < n && text[pos] != '\n' && text[pos] != '\r')
        ++pos;
      continue;
    }
    // One line: it ends at a line end outside quotes, or at a comment after the value. A
    // backslash takes the next character with it (a continued line, an escaped quote).
    const size_t start = pos;
    size_t equals = std::string::npos;
    bool inQuotes = false;
    while (pos < n) {
      const char c = text[pos];
      if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
        break;
      if (c == '\\') {
        pos += 2;
        if (pos < n && ((text[pos - 1] == '\n' && text[pos] == '\r') ||
                        (text[pos - 1] == '\r' && text[pos] == '\n')))
          ++pos;
        continue;
      }
      if (c == '"')
        inQuotes = !inQuotes;
      else if (c == '=' && !inQuotes && equals == std::string::npos)
        equals = pos;
      ++pos;
    }
    pos = std::min(pos, n);
    const std::string line = text.substr(start, pos - start);
    if (line[0] == '[') {
      const size_t close = line.find(']');
      std::string name =
          Trimmed(line.substr(1, close == std::string::npos ? line.size() - 1 : close - 1));
      if (EqualsNoCase(name, "general"))
        name.clear();
      skipSection = !PlainName(name);
      if (skipSection)
        continue;
      if (!ini.Find(name))
        ini.sections_.push_back(TSection{name, {}});
      section = name;
      continue;
    }
    if (equals == std::string::npos)
      continue; // neither a section nor a value
    const std::string key = Trimmed(line.substr(0, equals - start));
    if (key.empty() || key[0] == '[' || !PlainName(key) || skipSection)
      continue;
    ini.SetValue(section, key, IniDecodeValue(line.substr(equals - start + 1)));
  }
  return ini;
}

TIniFile TIniFile::Load(const std::string &path) {
  try {
    return Parse(ReadWholeFile(path, kMaxIniBytes));
  } catch (const TPlatorixError &) {
    return TIniFile{};
  }
}

std::string TIniFile::Text() const {
  std::string out;
  for (const TSection &s : sections_) {
    if (s.Entries.empty())
      continue;
    if (!out.empty())
      out += '\n';
    out += '[' + (s.Name.empty() ? std::string("General") : s.Name) + "]\n";
    for (const auto &[key, value] : s.Entries)
      out += key + '=' + IniEncodeValue(value) + '\n';
  }
  return out;
}

int TIniFile::TrySave(const std::string &path) const { return TryWriteFileAtomic(path, Text()); }

void TIniFile::Save(const std::string &path) const { WriteFileAtomic(path, Text()); }

TIniFile::TSection *TIniFile::Find(const std::string &section) {
  for (TSection &s : sections_)
    if (s.Name == section)
      return &s;
  return nullptr;
}

const TIniFile::TSection *TIniFile::Find(const std::string &section) const {
  for (const TSection &s : sections_)
    if (s.Name == section)
      return &s;
  return nullptr;
}

std::optional<std::string> TIniFile::Value(const std::string &section,
                                           const std::string &key) const {
  if (const TSection *s = Find(section))
    for (const auto &[k, v] : s->Entries)
      if (k == key)
        return v;
  return std::nullopt;
}

std::string TIniFile::Value(const std::string &section, const std::string &key,
                            const std::string &fallback) const {
  return Value(section, key).value_or(fallback);
}

bool TIniFile::Contains(const std::string &section, const std::string &key) const {
  return Value(section, key).has_value();
}

void TIniFile::SetValue(const std::string &section, const std::string &key,
                        const std::string &value) {
  TSection *s = Find(section);
  if (!s) {
    sections_.push_back(TSection{section, {}});
    s = &sections_.back();
  }
  for (auto &[k, v] : s->Entries)
    if (k == key) {
      v = value;
      return;
    }
  s->Entries.emplace_back(key, value);
}

void TIniFile::RemoveSection(const std::string &section) {
  sections_.erase(std::remove_if(sections_.begin(), sections_.end(),
                                 [&](const TSection &s) { return s.Name == section; }),
                  sections_.end());
}

std::optional<int> IniInt(const std::string &value) {
  const std::string v = Trimmed(value);
  // from_chars takes a '-' but no '+'; a sign after the '+' is no number.
  const size_t start = !v.empty() && v[0] == '+' ? 1 : 0;
  if (start < v.size() && start == 1 && v[start] == '-')
    return std::nullopt;
  int out = 0;
  const char *end = v.data() + v.size();
  auto [p, ec] = std::from_chars(v.data() + start, end, out);
  if (ec != std::errc() || p != end)
    return std::nullopt;
  return out;
}
