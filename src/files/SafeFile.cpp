#include "files/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/PathNames.h"
#include "model/BiText.h"

namespace {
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
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    const std::string target = CanonicalPath(path);
    if (!target.empty())
      return target;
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

namespace {
// Why the opened file is not one to read, or nothing for a regular file.
std::optional<TBiText> TypeProblem(const std::string &path, mode_t mode) {
  const std::string q = "\"" + path + "\" ";
  if (S_ISREG(mode))
    return std::nullopt;
  if (S_ISDIR(mode))
    return TBiText{q + "ist ein Ordner, keine Datei.", q + "is a folder, not a file."};
  if (S_ISFIFO(mode))
    return TBiText{q + "ist eine benannte Pipe (FIFO), keine Datei; sie wird nicht gelesen.",
                   q + "is a named pipe (FIFO), not a file; it is not read."};
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return TBiText{q + "ist ein Gerät, keine Datei; es wird nicht gelesen.",
                   q + "is a device, not a file; it is not read."};
  return TBiText{q + "ist keine gewöhnliche Datei; sie wird nicht gelesen.",
                 q + "is not a regular file; it is not read."};
}

std::string MegaBytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }
} // namespace

int OpenRegularFile(const std::string &path, TBiText &why) {
  // O_NONBLOCK: opening a named pipe does not wait for a writer, opening a device does not wait
  // for a carrier; the type is then checked on what was opened, not on the name.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const std::string reason = std::strerror(errno);
    why = TBiText{"Die Datei kann nicht geöffnet werden \"" + path + "\": " + reason,
                  "Cannot open the file \"" + path + "\": " + reason};
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const std::string reason = std::strerror(errno);
    close(fd);
    why = TBiText{"Die Datei kann nicht gelesen werden \"" + path + "\": " + reason,
                  "Cannot read the file \"" + path + "\": " + reason};
    return -1;
  }
  if (auto problem = TypeProblem(path, st.st_mode)) {
    close(fd);
    why = *problem;
    return -1;
  }
  // A regular file never blocks; reads go on in the normal mode.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::optional<TBiText> NotARegularFile(const std::string &path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0)
    return std::nullopt;
  return TypeProblem(path, st.st_mode);
}

std::string ReadWholeFile(const std::string &path, size_t maxBytes) {
  TBiText why;
  const int fd = OpenRegularFile(path, why);
  if (fd < 0)
    throw TPlatorixError(why);
  auto tooLarge = [&] {
    close(fd);
    const std::string cap = MegaBytes(maxBytes);
    throw TPlatorixError(
        TBiText{"Die Datei \"" + path + "\" ist größer als " + cap +
                    "; so groß ist keine Datei dieser Art, sie wird nicht gelesen.",
                "The file \"" + path + "\" is larger than " + cap +
                    "; no file of its kind is that large, so it is not read."});
  };
  struct stat st {};
  fstat(fd, &st);
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes)
    tooLarge();
  // Read straight into the string, once; a file that grows while it is read is still held to
  // the limit.
  std::string data;
  data.resize(
      std::min(std::max(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 1, size_t(1) << 16),
               maxBytes + 1));
  size_t done = 0;
  for (;;) {
    if (done == data.size()) {
      if (done > maxBytes)
        tooLarge();
      data.resize(std::min(data.size() * 2, maxBytes + 1));
    }
    const ssize_t n = read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      Fail("Die Datei kann nicht gelesen werden", "Cannot read the file", path, std::strerror(err));
    }
    if (n == 0)
      break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  if (done > maxBytes)
    tooLarge();
  data.resize(done);
  return data;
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

// A kill between naming the complete file and the rename over the target (two system calls,
// nothing can make them one) leaves the fresh name ".BASE.PID.N" behind. The next save of the
// same file removes those of processes that no longer run; a running one may be about to
// rename its own.
void RemoveLeftNames(const std::string &folder, const std::string &base) {
  DIR *dir = opendir(folder.c_str());
  if (!dir)
    return;
  const std::string prefix = "." + base + ".";
  while (const dirent *e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    // PID "." N, both decimal.
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size() ||
        rest.find_first_not_of("0123456789.") != std::string::npos ||
        rest.find('.', dot + 1) != std::string::npos || dot > 9)
      continue;
    const pid_t pid = static_cast<pid_t>(std::atol(rest.substr(0, dot).c_str()));
    if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
      continue;
    unlinkat(dirfd(dir), name.c_str(), 0);
  }
  closedir(dir);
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
  if (unnamed) {
    // A new file is named in one step. An existing one is replaced by a rename from a fresh
    // name given just before: only between these two calls could a kill leave that name behind,
    // and the next save of the file removes it (RemoveLeftNames).
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno != EEXIST)
        return abandon(errno);
      if (const int err = LinkUnnamed(fd, folder, base, temp)) {
        temp.clear();
        return abandon(err);
      }
      if (rename(temp.c_str(), target.c_str()) != 0)
        return abandon(errno);
      RemoveLeftNames(folder, base);
    }
    temp.clear();
    // The data is on disk (fsync above) and named: a failing close loses nothing.
    close(fd);
    fd = -1;
  } else {
    const int closed = close(fd);
    fd = -1;
    if (closed != 0)
      return abandon(errno);
    if (rename(temp.c_str(), target.c_str()) != 0)
      return abandon(errno);
  }
  // Make the new name durable.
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
