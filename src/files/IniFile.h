#pragma once
// A small INI file of sections "[Name]" and lines "key=value", as the settings files
// ("PLATRX40.INI", "SPRACHE.INI") are kept: sections and keys stay in the order they were read,
// new keys go to the end of their section and new sections to the end of the file. Saving goes
// through the one atomic writer, so a killed program leaves either the old or the new file and
// nothing beside it.
//
// Values are text (UTF-8 bytes); numbers and the booleans 0/1 are the callers' business. The
// reader takes the files the editor wrote in earlier versions unchanged: surrounding blanks are
// dropped, a value may be put in double quotes (kept blanks, commas, semicolons, '=' inside),
// backslash escapes (\\ \" \n \t \xHH ...) are decoded, a leading "@@" stands for "@", and ';'
// outside quotes starts a comment. The writer quotes and escapes the same way, so what it writes
// reads back to the same text. Section names and keys are plain names, matched with their case;
// lines whose name holds a quote, a backslash or a ';' (which would read back as something
// else) are no settings of ours and are left out.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TIniFile {
public:
  struct TSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Entries; // key, value
  };

  // The file's sections, or none when it does not exist or cannot be read (as for a fresh
  // settings file). Never throws.
  static TIniFile Load(const std::string &path);
  static TIniFile Parse(const std::string &text);

  // The file's text, "\n" line ends, a blank line between sections.
  std::string Text() const;
  // Writes Text() atomically; 0 or the errno of the failing step (the old file then stays).
  int TrySave(const std::string &path) const;
  // The same; a failure throws TPlatorixError naming the file.
  void Save(const std::string &path) const;

  std::optional<std::string> Value(const std::string &section, const std::string &key) const;
  std::string Value(const std::string &section, const std::string &key,
                    const std::string &fallback) const;
  bool Contains(const std::string &section, const std::string &key) const;
  void SetValue(const std::string &section, const std::string &key, const std::string &value);
  void RemoveSection(const std::string &section);

  const std::vector<TSection> &Sections() const { return sections_; }

private:
  TSection *Find(const std::string &section);
  const TSection *Find(const std::string &section) const;

  std::vector<TSection> sections_;
};

// One value as it stands after "key=" (up to the end of its line), decoded as the reader does.
std::string IniDecodeValue(const std::string &raw);
// The form the writer puts after "key=": quoted when it has blanks at either end or any of
// ",;=", control characters, quotes and backslashes escaped, a leading '@' doubled.
std::string IniEncodeValue(const std::string &value);
// A whole number in a value: optional sign, decimal digits, within the range of int (blanks
// around it were already dropped by the reader); nothing for anything else.
std::optional<int> IniInt(const std::string &value);
