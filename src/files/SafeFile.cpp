#include "files/SafeFile.h"

#include <cerrno>
#include <cstdlib>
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

namespace {

// The new file gets the old file's permissions, or those of a newly created file.
mode_t ModeFor(const std::string &target) {
  struct stat old {};
  if (stat(target.c_str(), &old) == 0)
    return old.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int WriteAll(int fd, const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return n < 0 ? errno : EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Gives the complete unnamed file (opened with O_TMPFILE) a fresh name in the folder; the rename
// over the target follows. Returns the errno of the failure, 0 on success.
int LinkUnnamed(int fd, const std::string &folder, const std::string &base, std::string &name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/." + base + "." + std::to_string(getpid()) + "." +
           std::to_string(static_cast<unsigned long>(random()) % 1000000u);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return 0;
    if (errno != EEXIST)
      return errno;
  }
  return EEXIST;
}

} // namespace

// Plain system calls rather than a buffered file class: every short write, the flush to disk,
// the close and the rename are checked, and only a completely written file replaces the old one.
// The data goes into an unnamed file in the target's folder (O_TMPFILE), which vanishes by itself
// if the program dies before it is complete; it is named and renamed over the target only when
// complete. Where the file system has no unnamed files, a named temporary file is used instead.
int TryWriteFileAtomic(const std::string &path, const std::string &bytes) {
  const std::string target = ResolvedTarget(path);
  const std::string folder = FolderOf(target);
  const std::string base =
      target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  const mode_t mode = ModeFor(target);

  std::string temp;
  bool unnamed = true;
  int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) {
    unnamed = false;
    temp = folder + "/." + base + ".XXXXXX";
    fd = mkstemp(temp.data());
    if (fd < 0)
      return errno;
  }
  auto abandon = [&](int err) {
    if (fd >= 0)
      close(fd);
    if (!temp.empty())
      unlink(temp.c_str());
    return err;
  };
  if (fchmod(fd, mode) != 0)
    return abandon(errno);
  if (const int err = WriteAll(fd, bytes))
    return abandon(err);
  if (fsync(fd) != 0)
    return abandon(errno);
  if (unnamed)
    if (const int err = LinkUnnamed(fd, folder, base, temp)) {
      temp.clear();
      return abandon(err);
    }
  const int closed = close(fd);
  fd = -1;
  if (closed != 0)
    return abandon(errno);
  if (rename(temp.c_str(), target.c_str()) != 0)
    return abandon(errno);
  // Make the rename itself durable.
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return 0;
}

void WriteFileAtomic(const std::string &path, const std::string &bytes) {
  if (const int err = TryWriteFileAtomic(path, bytes))
    FailWrite(path, err);
}
