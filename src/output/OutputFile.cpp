#include "output/OutputFile.h"

#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "files/SafeFile.h"
#include "model/BiText.h"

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
  if (const int err = TryWriteFileAtomic(path, bytes)) {
    const std::string why = std::strerror(err);
    throw TPlatorixError(TBiText{"Die Datei \"" + path + "\" kann nicht geschrieben werden: " + why,
                                 "Cannot write the file \"" + path + "\": " + why});
  }
}
