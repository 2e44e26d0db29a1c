// The INI reader and writer of the settings files: what earlier versions of the editor wrote
// (through Qt's INI support) reads unchanged, what we write reads back the same in both, and the
// file keeps its order.

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>

#include "files/ConfigPaths.h"
#include "files/FileTestUtil.h"
#include "files/IniFile.h"

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

// Texts that need quoting or escaping in an INI value, and some that must come through as typed.
const std::string kValues[] = {"plain",
                               "0,3 mm",   // a caption with a decimal comma
                               "a, b, c",  // reads as a list unless quoted
                               " leading", // blanks at the ends are kept in quotes
                               "trailing ",
                               "semi;colon", // a comment mark
                               "eq=sign",
                               "quo\"te",
                               "back\\slash",
                               "C:\\Layouts\\new",
                               "tab\there",
                               "line\nbreak\r\n",
                               "@at the start", // Qt's type marker
                               "@@two",
                               "\xc3\xbc"
                               "mlaut \xe2\x82\xac",
                               "ctl\x01"
                               "1f", // a numeric escape followed by hex digits
                               "#hash",
                               "[not a section]",
                               "",
                               "...",
                               "/home/user/Platinen, alt/Makros"};
} // namespace

TEST(IniFile, ReadsWhatQtsIniWriterWrote) {
  const std::string path = TestTmp("qt-written.ini");
  {
    QSettings qt(Q(path), QSettings::IniFormat);
    for (size_t i = 0; i < std::size(kValues); ++i)
      qt.setValue(QString("Ordner/K%1").arg(i), Q(kValues[i]));
    qt.setValue("Optionen/AutoSaveTime", 150000);
    qt.setValue("Optionen/Kurzhilfe", 0);
    qt.setValue("Top", 1); // outside any section: [General]
  }
  const TIniFile ini = TIniFile::Load(path);
  for (size_t i = 0; i < std::size(kValues); ++i)
    EXPECT_EQ(ini.Value("Ordner", "K" + std::to_string(i)), kValues[i]) << kValues[i];
  EXPECT_EQ(ini.Value("Optionen", "AutoSaveTime"), "150000");
  EXPECT_EQ(IniInt(ini.Value("Optionen", "Kurzhilfe", "")), 0);
  EXPECT_EQ(ini.Value("", "Top"), "1");
}

TEST(IniFile, WhatItWritesReadsBackTheSameInItselfAndInQt) {
  const std::string path = TestTmp("ours.ini");
  TIniFile ini;
  for (size_t i = 0; i < std::size(kValues); ++i)
    ini.SetValue("Ordner", "K" + std::to_string(i), kValues[i]);
  ini.Save(path);
  const TIniFile back = TIniFile::Load(path);
  QSettings qt(Q(path), QSettings::IniFormat);
  for (size_t i = 0; i < std::size(kValues); ++i) {
    const std::string key = "K" + std::to_string(i);
    EXPECT_EQ(back.Value("Ordner", key), kValues[i]) << kValues[i];
    const QVariant v = qt.value(Q("Ordner/" + key));
    EXPECT_EQ(v.typeId(), QMetaType::QString) << kValues[i];
    EXPECT_EQ(v.toString().toStdString(), kValues[i]);
  }
  EXPECT_EQ(qt.status(), QSettings::NoError);
}

TEST(IniFile, HandWrittenLinesReadAsTheEditorAlwaysReadThem) {
  const std::string text = "\xEF\xBB\xBF; a comment\r\n"
                           "[Optionen]\r\n"
                           "  Kurzhilfe = 0 ; after the value\r\n"
                           "Farbschema=  2  \r\n"
                           "Blank=\n"
                           "NoValue\n"
                           "=no key\n"
                           "Quoted=\"  a;b  \"   \n"
                           "Mixed=\"q\" tail\n"
                           "Continued=first \\\nsecond\n"
                           "Escapes=\\x41\\101\\t\\q\n"
                           "Twice=1\n"
                           "Twice=2\n"
                           "Tagged=@@x\n"
                           "Invalid=@Invalid()\n"
                           "Multi=\"one\ntwo\"\n"
                           "[ Ordner ]\n"
                           "Layout=/home/a b/\n"
                           "[optionen]\n"
                           "Kurzhilfe=lower case is another section\n"
                           "[Optionen]\n"
                           "Late=merged into the first\n";
  const TIniFile ini = TIniFile::Parse(text);
  const std::pair<const char *, const char *> expected[] = {
      {"Kurzhilfe", "0"},    {"Farbschema", "2"},   {"Blank", ""},
      {"Quoted", "  a;b  "}, {"Mixed", "qtail"},    {"Continued", "first second"},
      {"Escapes", "AA\t"},   {"Twice", "2"},        {"Tagged", "@x"},
      {"Invalid", ""},       {"Multi", "one\ntwo"}, {"Late", "merged into the first"}};
  for (const auto &[key, value] : expected)
    EXPECT_EQ(ini.Value("Optionen", key), value) << key;
  EXPECT_FALSE(ini.Contains("Optionen", "NoValue"));
  EXPECT_FALSE(ini.Contains("Optionen", ""));
  EXPECT_EQ(ini.Value("Ordner", "Layout"), "/home/a b/");
  EXPECT_EQ(ini.Value("optionen", "Kurzhilfe"), "lower case is another section");
  // Qt's reader agrees on every one of them.
  const std::string path = TestTmp("hand.ini");
  WriteBytes(path, text);
  QSettings qt(Q(path), QSettings::IniFormat);
  for (const auto &[key, value] : expected)
    EXPECT_EQ(qt.value(QString("Optionen/") + key).toString().toStdString(), value) << key;

  EXPECT_EQ(IniInt("42"), 42);
  EXPECT_EQ(IniInt("+1"), 1);
  EXPECT_EQ(IniInt("-7"), -7);
  EXPECT_EQ(IniInt("007"), 7);
  for (const char *bad : {"", "x", "1.0", "1x", "0x1", "+-1", "--1", "99999999999"})
    EXPECT_FALSE(IniInt(bad)) << bad;
}

TEST(IniFile, KeepsTheOrderOfSectionsAndKeysAndAddsAtTheEnd) {
  TIniFile ini = TIniFile::Parse("[Z]\nb=1\na=2\n\n[A]\nx=3\n[M]\nm=4\n");
  ini.SetValue("Z", "a", "changed");
  ini.SetValue("Z", "new", "5");
  ini.SetValue("New", "k", "6");
  ini.RemoveSection("M");
  EXPECT_EQ(ini.Text(), "[Z]\nb=1\na=changed\nnew=5\n\n[A]\nx=3\n\n[New]\nk=6\n");
  // A missing or unreadable file is an empty one; saving makes it.
  const std::string path = TestTmp("order/settings.ini");
  std::filesystem::create_directories(TestTmp("order"));
  EXPECT_TRUE(TIniFile::Load(path).Sections().empty());
  EXPECT_EQ(ini.TrySave(path), 0);
  EXPECT_EQ(ReadBytes(path), ini.Text());
  EXPECT_EQ(ini.TrySave(TestTmp("no/such/folder.ini")), ENOENT);
}

// The language file gives the language Qt's reader gave for it: 1 only for a whole number 1.
TEST(IniFile, LanguageFileGivesTheLanguageQtsReaderGave) {
  const std::string dir = TestTmp("language");
  std::filesystem::create_directories(dir);
  const char *old = std::getenv("PLATORIX_CONFIG_DIR");
  const std::string saved = old ? old : "";
  setenv("PLATORIX_CONFIG_DIR", dir.c_str(), 1);
  const std::string path = dir + "/SPRACHE.INI";
  const std::string files[] = {"[Sprache]\nSprache=1\n",
                               "[Sprache]\nSprache = 1 \n",
                               "[Sprache]\nSprache=+1\n",
                               "[Sprache]\nSprache=01\n",
                               "[Sprache]\nSprache=\"1\"\n",
                               "[Sprache]\nSprache=1 ; English\n",
                               "[Sprache]\r\nSprache=1\r\n",
                               "[Sprache]\nSprache=0\n",
                               "[Sprache]\nSprache=2\n",
                               "[Sprache]\nSprache=x\n",
                               "[Sprache]\nSprache=1.0\n",
                               "[Sprache]\nSprache=\n",
                               "[sprache]\nSprache=1\n",
                               "Sprache=1\n",
                               "",
                               "[Sprache]\nsprache=1\n"};
  for (const std::string &text : files) {
    WriteBytes(path, text);
    bool ok = false;
    const int qt = QSettings(Q(path), QSettings::IniFormat).value("Sprache/Sprache", 0).toInt(&ok);
    EXPECT_EQ(ReadLanguageByte(), ok && qt == 1 ? 1 : 0) << text;
  }
  std::filesystem::remove(path);
  EXPECT_EQ(ReadLanguageByte(), 0);
  if (old)
    setenv("PLATORIX_CONFIG_DIR", saved.c_str(), 1);
  else
    unsetenv("PLATORIX_CONFIG_DIR");
}
