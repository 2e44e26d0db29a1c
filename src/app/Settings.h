#pragma once
// The settings file "PLATRX40.INI" in the config folder: options, default directories, recent
// files and the raw preset sections. Booleans are stored as 0/1; every write reaches the file at
// once (atomically: a killed program leaves the old or the new file, nothing beside it), and
// every read sees the file as it is on disk, so two editors share their choices.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <string>

#include "editing/Presets.h"

class TIniFile;

// The fabrication data dialog's choices (section "Fertigung").
struct TFabChoices {
  int Preset = 0;     // TFabPreset
  bool X2 = false;    // Gerber X2 attributes
  bool Masks = true;  // solder mask files
  bool Silk = true;   // silkscreen files
  int LAOffset = 30;  // pad mask enlargement, 1/100 mm (1..999)
  int SMDOffset = 10; // SMD pad mask enlargement, 1/100 mm (1..999)
};

struct TOptions {
  bool Kurzhilfe = true;      // tooltips shown
  bool Makro = false;         // macro panel visible
  bool AutoSave = false;      // automatic saving on
  int AutoSaveTime = 300000;  // ms
  int Farbschema = 0;         // colour scheme 0..3
  bool PlatinenZoom = true;   // board overview shown
  int RasterMarkierung = 4;   // 0, 2, 4, 5 or 10
  bool RasterSichtbar = true; // grid drawn
};

struct TDirectories {
  QString Layout, Gerber, Bitmap, Vorlage; // default directories
  QString Makro;                           // macro root
  QString MakroOrdner = "...";             // macro subdirectory ("..." = root)
};

class TSettings {
public:
  // defaultDir: default of the four directories; macroDefault: default macro root, also in place
  // of a stored root that does not exist (replaced by defaultDir when it does not exist itself).
  TSettings(const QString &path, const QString &defaultDir, const QString &macroDefault);
  ~TSettings();

  QString Path() const;
  void Read(TOptions &options, TDirectories &dirs, QStringList &history);
  void WriteOptions(const TOptions &options);
  void WriteDirectories(const TDirectories &dirs);
  void WriteHistory(const QStringList &history); // D1..D4
  TFabChoices ReadFabChoices();
  void WriteFabChoices(const TFabChoices &choices);
  // Preset sections "L_POPUP", "R_POPUP" (numbered from 8), "LA_POPUP", "SMD_POPUP".
  TPresetList ReadPresets(const QString &section, bool withValues, int firstNumber);
  void WritePresets(const QString &section, const TPresetList &list, int firstNumber);

private:
  // The file as it is now, and writing it back with this one change.
  TIniFile Load() const;
  void Store(const TIniFile &ini);

  QString defaultDir_, macroDefault_;
  std::string path_; // in the file system's bytes
  QString shownPath_;
};
