#include "files/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "model/BiText.h"

namespace {
QString Q(const std::string &path) { return QString::fromLocal8Bit(path.c_str()); }

[[noreturn]] void Fail(const char *de, const char *en, const std::string &path,
                       const std::string &reason) {
  throw TPlatorixError(TBiText{std::string(de) + " \"" + path + "\": " + reason,
                               std::string(en) + " \"" + path + "\": " + reason});
}

[[noreturn]] void FailWrite(const std::string &path, int err) {
  Fail("Die Datei kann nicht geschrieben werden", "Cannot write the file", path,
       std::strerror(err));
}

// A symbolic link keeps pointing at the file it named: the file it resolves to is replaced.
std::string ResolvedTarget(const std::string &path) {
  const QFileInfo info(Q(path));
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty())
      return target.toLocal8Bit().toStdString();
  }
  return path;
}

std::string FolderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

std::string ReadWholeFile(const std::string &path) {
  QFile f(Q(path));
  if (!f.open(QIODevice::ReadOnly))
    Fail("Die Datei kann nicht geöffnet werden", "Cannot open the file", path,
         f.errorString().toStdString());
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError)
    Fail("Die Datei kann nicht gelesen werden", "Cannot read the file", path,
         f.errorString().toStdString());
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

// Plain system calls rather than a buffered file class: every short write, the flush to disk,
// the close and the rename are checked, and only a completely written file replaces the old one.
void WriteFileAtomic(const std::string &path, const std::string &bytes) {
  const std::string target = ResolvedTarget(path);
  const std::string folder = FolderOf(target);
  const std::string base =
      target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0)
    FailWrite(path, errno);

  // The new file gets the old file's permissions, or those of a newly created file.
  struct stat old {};
  mode_t mode;
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  auto abandon = [&](int err) {
    close(fd);
    unlink(temp.c_str());
    FailWrite(path, err);
  };
  if (fchmod(fd, mode) != 0)
    abandon(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      abandon(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0)
    abandon(errno);
  if (close(fd) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    FailWrite(path, err);
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    FailWrite(path, err);
  }
  // Make the rename itself durable.
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}
