#include "app/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
bool ReadBool(QSettings &ini, const char *key, bool def) {
  bool ok = false;
  int v = ini.value(key, def ? 1 : 0).toInt(&ok);
  return ok ? v != 0 : def;
}
int ReadInt(QSettings &ini, const char *key, int def) {
  bool ok = false;
  int v = ini.value(key, def).toInt(&ok);
  return ok ? v : def;
}
// An unquoted value with commas reads as a list; it is one string here (paths, captions).
QString ReadString(QSettings &ini, const QString &key, const QString &def) {
  QVariant v = ini.value(key, def);
  if (v.typeId() == QMetaType::QStringList)
    return v.toStringList().join(',');
  return v.toString();
}
} // namespace

TSettings::TSettings(const QString &path, const QString &defaultDir, const QString &macroDefault)
    : defaultDir_(defaultDir), macroDefault_(macroDefault),
      ini_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

TSettings::~TSettings() = default;

QString TSettings::Path() const { return ini_->fileName(); }

void TSettings::Read(TOptions &o, TDirectories &d, QStringList &history) {
  QSettings &ini = *ini_;
  ini.sync();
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
  QSettings &ini = *ini_;
  ini.setValue("Optionen/Kurzhilfe", o.Kurzhilfe ? 1 : 0);
  ini.setValue("Optionen/Makro", o.Makro ? 1 : 0);
  ini.setValue("Optionen/AutoSave", o.AutoSave ? 1 : 0);
  ini.setValue("Optionen/AutoSaveTime", o.AutoSaveTime);
  ini.setValue("Optionen/Farbschema", o.Farbschema);
  ini.setValue("Optionen/PlatinenZoom", o.PlatinenZoom ? 1 : 0);
  ini.setValue("Optionen/RasterMarkierung", o.RasterMarkierung);
  ini.setValue("Optionen/RasterSichtbar", o.RasterSichtbar ? 1 : 0);
  ini.sync();
}

void TSettings::WriteDirectories(const TDirectories &d) {
  QSettings &ini = *ini_;
  ini.setValue("Ordner/Layout", d.Layout);
  ini.setValue("Ordner/Gerber", d.Gerber);
  ini.setValue("Ordner/Bitmap", d.Bitmap);
  ini.setValue("Ordner/Vorlage", d.Vorlage);
  ini.setValue("Ordner/Makro", d.Makro);
  ini.setValue("Ordner/MakroOrdner", d.MakroOrdner);
  ini.sync();
}

void TSettings::WriteHistory(const QStringList &history) {
  for (int i = 0; i < 4; ++i)
    ini_->setValue(QString("History/D%1").arg(i + 1), i < history.size() ? history[i] : QString());
  ini_->sync();
}

TPresetList TSettings::ReadPresets(const QString &section, bool withValues, int firstNumber) {
  TPresetList list;
  QSettings &ini = *ini_;
  for (int n = firstNumber;; ++n) {
    QString t = QString("%1/T%2").arg(section).arg(n);
    QString s = QString("%1/S%2").arg(section).arg(n);
    if (!ini.contains(withValues ? t : s))
      break;
    TPresetEntry e;
    e.HasValue = withValues;
    e.Value = withValues ? ini.value(t).toInt() : 0;
    e.Caption = ReadString(ini, s, QString());
    list << e;
  }
  return list;
}

void TSettings::WritePresets(const QString &section, const TPresetList &list, int firstNumber) {
  QSettings &ini = *ini_;
  ini.remove(section);
  for (int i = 0; i < list.size(); ++i) {
    int n = firstNumber + i;
    if (list[i].HasValue)
      ini.setValue(QString("%1/T%2").arg(section).arg(n), list[i].Value);
    ini.setValue(QString("%1/S%2").arg(section).arg(n), list[i].Caption);
  }
  ini.sync();
}

TFabChoices TSettings::ReadFabChoices() {
  QSettings &ini = *ini_;
  ini.sync();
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
  QSettings &ini = *ini_;
  ini.setValue("Fertigung/Preset", c.Preset);
  ini.setValue("Fertigung/X2", c.X2 ? 1 : 0);
  ini.setValue("Fertigung/Masken", c.Masks ? 1 : 0);
  ini.setValue("Fertigung/Bestueckung", c.Silk ? 1 : 0);
  ini.setValue("Fertigung/LAOffset", c.LAOffset);
  ini.setValue("Fertigung/SMDOffset", c.SMDOffset);
  ini.sync();
}
