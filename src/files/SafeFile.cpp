#include "files/SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include "model/BiText.h"

namespace {
QString Q(const std::string &path) { return QString::fromLocal8Bit(path.c_str()); }

[[noreturn]] void Fail(const char *de, const char *en, const std::string &path,
                       const QString &reason) {
  const std::string why = reason.toStdString();
  throw TPlatorixError(TBiText{std::string(de) + " \"" + path + "\": " + why,
                               std::string(en) + " \"" + path + "\": " + why});
}
} // namespace

std::string ReadWholeFile(const std::string &path) {
  QFile f(Q(path));
  if (!f.open(QIODevice::ReadOnly))
    Fail("Die Datei kann nicht geöffnet werden", "Cannot open the file", path, f.errorString());
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError)
    Fail("Die Datei kann nicht gelesen werden", "Cannot read the file", path, f.errorString());
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

void WriteFileAtomic(const std::string &path, const std::string &bytes) {
  QSaveFile f(Q(path));
  // Only a complete file replaces the old one; QSaveFile writes beside it and renames on commit.
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly))
    Fail("Die Datei kann nicht geschrieben werden", "Cannot write the file", path, f.errorString());
  qint64 done = 0;
  const auto total = static_cast<qint64>(bytes.size());
  while (done < total) {
    const qint64 n = f.write(bytes.data() + done, total - done);
    if (n <= 0) {
      const QString why = f.errorString();
      f.cancelWriting();
      Fail("Die Datei kann nicht geschrieben werden", "Cannot write the file", path, why);
    }
    done += n;
  }
  if (!f.commit())
    Fail("Die Datei kann nicht geschrieben werden", "Cannot write the file", path, f.errorString());
}
