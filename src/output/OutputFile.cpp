#include "output/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "model/BiText.h"

namespace {
[[noreturn]] void Fail(const std::string &path, const QString &reason) {
  const std::string why = reason.toStdString();
  throw TPlatorixError(TBiText{"Die Datei \"" + path + "\" kann nicht geschrieben werden: " + why,
                               "Cannot write the file \"" + path + "\": " + why});
}
} // namespace

void SaveOutputFile(const std::string &path, const std::string &bytes) {
  const QString name = QFile::decodeName(path.c_str());
  const QFileInfo dir(QFileInfo(name).absolutePath());
  if (!dir.exists() || !dir.isDir()) {
    const std::string folder = dir.filePath().toStdString();
    throw TPlatorixError(TBiText{
        "Die Datei \"" + path + "\" kann nicht geschrieben werden: Der Ordner \"" + folder +
            "\" existiert nicht.",
        "Cannot write the file \"" + path + "\": the folder \"" + folder + "\" does not exist."});
  }
  QSaveFile f(name);
  // Without a fallback to direct writing a folder that does not allow a temporary file fails
  // instead of writing the target in place.
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly))
    Fail(path, f.errorString());
  if (f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
    const QString why = f.errorString();
    f.cancelWriting();
    Fail(path, why);
  }
  if (!f.commit())
    Fail(path, f.errorString());
}
