#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "files/IniFile.h"

namespace {
std::string S(const QString &s) { return s.toStdString(); }
QString Q(const std::string &s) { return QString::fromStdString(s); }

// "Optionen/Kurzhilfe" -> section and key.
std::pair<std::string, std::string> Split(const QString &key) {
  const qsizetype slash = key.indexOf('/');
  return {S(key.left(slash)), S(key.mid(slash + 1))};
}

std::optional<std::string> Raw(const TIniFile &ini, const QString &key) {
  const auto [section, name] = Split(key);
  return ini.Value(section, name);
}

bool ReadBool(const TIniFile &ini, const QString &key, bool def) {
  const std::optional<std::string> v = Raw(ini, key);
  if (!v)
    return def;
  const std::optional<int> n = IniInt(*v);
  return n ? *n != 0 : def;
}
int ReadInt(const TIniFile &ini, const QString &key, int def) {
  const std::optional<std::string> v = Raw(ini, key);
  if (!v)
    return def;
  return IniInt(*v).value_or(def);
}
QString ReadString(const TIniFile &ini, const QString &key, const QString &def) {
  const std::optional<std::string> v = Raw(ini, key);
  return v ? Q(*v) : def;
}

void Set(TIniFile &ini, const QString &key, const QString &value) {
  const auto [section, name] = Split(key);
  ini.SetValue(section, name, S(value));
}
void Set(TIniFile &ini, const QString &key, int value) { Set(ini, key, QString::number(value)); }
void Set(TIniFile &ini, const QString &key, bool value) { Set(ini, key, value ? 1 : 0); }
} // namespace

TSettings::TSettings(const QString &path, const QString &defaultDir, const QString &macroDefault)
    : defaultDir_(defaultDir), macroDefault_(macroDefault),
      path_(QFile::encodeName(path).toStdString()), shownPath_(QFileInfo(path).absoluteFilePath()) {
}

TSettings::~TSettings() = default;

QString TSettings::Path() const { return shownPath_; }

TIniFile TSettings::Load() const { return TIniFile::Load(path_); }

// The config folder is made on the first write (a fresh ~/.config/Platorix). A file that cannot
// be written (read-only folder, full disk) keeps its old content; the choices stay in effect for
// this session.
void TSettings::Store(const TIniFile &ini) {
  if (ini.TrySave(path_) == ENOENT && QDir().mkpath(QFileInfo(shownPath_).absolutePath()))
    ini.TrySave(path_);
}

void TSettings::Read(TOptions &o, TDirectories &d, QStringList &history) {
  const TIniFile ini = Load();
  o.Kurzhilfe = ReadBool(ini, "Optionen/Kurzhilfe", true);
  o.Makro = ReadBool(ini, "Optionen/Makro", false);
  o.AutoSave = ReadBool(ini, "Optionen/AutoSave", false);
  o.AutoSaveTime = ReadInt(ini, "Optionen/AutoSaveTime", 300000);
  if (o.AutoSaveTime < 1) // a zero or negative interval would fire continuously
    o.AutoSaveTime = 300000;
  o.Farbschema = ReadInt(ini, "Optionen/Farbschema", 0);
  if (o.Farbschema < 0 || o.Farbschema > 3)
    o.Farbschema = 0;
  o.PlatinenZoom = ReadBool(ini, "Optionen/PlatinenZoom", true);
  o.RasterMarkierung = ReadInt(ini, "Optionen/RasterMarkierung", 4);
  if (o.RasterMarkierung != 0 && o.RasterMarkierung != 2 && o.RasterMarkierung != 4 &&
      o.RasterMarkierung != 5 && o.RasterMarkierung != 10)
    o.RasterMarkierung = 4;
  o.RasterSichtbar = ReadBool(ini, "Optionen/RasterSichtbar", true);

  d.Layout = ReadString(ini, "Ordner/Layout", defaultDir_);
  d.Gerber = ReadString(ini, "Ordner/Gerber", defaultDir_);
  d.Bitmap = ReadString(ini, "Ordner/Bitmap", defaultDir_);
  d.Vorlage = ReadString(ini, "Ordner/Vorlage", defaultDir_);
  d.Makro = ReadString(ini, "Ordner/Makro", macroDefault_);
  // A root that is gone gives way to the default root (the starter library), else to the
  // default directory.
  if (!QFileInfo(d.Makro).isDir())
    d.Makro = QFileInfo(macroDefault_).isDir() ? macroDefault_ : defaultDir_;
  d.MakroOrdner = ReadString(ini, "Ordner/MakroOrdner", "...");
  if (d.MakroOrdner != "..." && !QFileInfo(QDir(d.Makro).filePath(d.MakroOrdner)).isDir())
    d.MakroOrdner = "...";

  history.clear();
  for (int i = 1; i <= 4; ++i)
    history << ReadString(ini, QString("History/D%1").arg(i), QString());
}

void TSettings::WriteOptions(const TOptions &o) {
  TIniFile ini = Load();
  Set(ini, "Optionen/Kurzhilfe", o.Kurzhilfe);
  Set(ini, "Optionen/Makro", o.Makro);
  Set(ini, "Optionen/AutoSave", o.AutoSave);
  Set(ini, "Optionen/AutoSaveTime", o.AutoSaveTime);
  Set(ini, "Optionen/Farbschema", o.Farbschema);
  Set(ini, "Optionen/PlatinenZoom", o.PlatinenZoom);
  Set(ini, "Optionen/RasterMarkierung", o.RasterMarkierung);
  Set(ini, "Optionen/RasterSichtbar", o.RasterSichtbar);
  Store(ini);
}

void TSettings::WriteDirectories(const TDirectories &d) {
  TIniFile ini = Load();
  Set(ini, "Ordner/Layout", d.Layout);
  Set(ini, "Ordner/Gerber", d.Gerber);
  Set(ini, "Ordner/Bitmap", d.Bitmap);
  Set(ini, "Ordner/Vorlage", d.Vorlage);
  Set(ini, "Ordner/Makro", d.Makro);
  Set(ini, "Ordner/MakroOrdner", d.MakroOrdner);
  Store(ini);
}

void TSettings::WriteHistory(const QStringList &history) {
  TIniFile ini = Load();
  for (int i = 0; i < 4; ++i)
    Set(ini, QString("History/D%1").arg(i + 1), i < history.size() ? history[i] : QString());
  Store(ini);
}

TPresetList TSettings::ReadPresets(const QString &section, bool withValues, int firstNumber) {
  TPresetList list;
  const TIniFile ini = Load();
  for (int n = firstNumber;; ++n) {
    const QString t = QString("%1/T%2").arg(section).arg(n);
    const QString s = QString("%1/S%2").arg(section).arg(n);
    if (!Raw(ini, withValues ? t : s))
      break;
    TPresetEntry e;
    e.HasValue = withValues;
    e.Value = withValues ? ReadInt(ini, t, -1) : 0; // not a number: the end marker
    e.Caption = ReadString(ini, s, QString());
    list << e;
  }
  return list;
}

void TSettings::WritePresets(const QString &section, const TPresetList &list, int firstNumber) {
  TIniFile ini = Load();
  ini.RemoveSection(S(section));
  for (int i = 0; i < list.size(); ++i) {
    const int n = firstNumber + i;
    if (list[i].HasValue)
      Set(ini, QString("%1/T%2").arg(section).arg(n), list[i].Value);
    Set(ini, QString("%1/S%2").arg(section).arg(n), list[i].Caption);
  }
  Store(ini);
}

TFabChoices TSettings::ReadFabChoices() {
  const TIniFile ini = Load();
  TFabChoices c;
  c.Preset = ReadInt(ini, "Fertigung/Preset", 0);
  if (c.Preset < 0 || c.Preset > 3)
    c.Preset = 0;
  c.X2 = ReadBool(ini, "Fertigung/X2", false);
  c.Masks = ReadBool(ini, "Fertigung/Masken", true);
  c.Silk = ReadBool(ini, "Fertigung/Bestueckung", true);
  // Offsets outside the dialog's range fall back to the Gerber export's defaults.
  c.LAOffset = ReadInt(ini, "Fertigung/LAOffset", 30);
  if (c.LAOffset < 1 || c.LAOffset > 999)
    c.LAOffset = 30;
  c.SMDOffset = ReadInt(ini, "Fertigung/SMDOffset", 10);
  if (c.SMDOffset < 1 || c.SMDOffset > 999)
    c.SMDOffset = 10;
  return c;
}

void TSettings::WriteFabChoices(const TFabChoices &c) {
  TIniFile ini = Load();
  Set(ini, "Fertigung/Preset", c.Preset);
  Set(ini, "Fertigung/X2", c.X2);
  Set(ini, "Fertigung/Masken", c.Masks);
  Set(ini, "Fertigung/Bestueckung", c.Silk);
  Set(ini, "Fertigung/LAOffset", c.LAOffset);
  Set(ini, "Fertigung/SMDOffset", c.SMDOffset);
  Store(ini);
}
