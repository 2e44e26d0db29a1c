#include "output/ZipArchive.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

#include <zip.h>

#include "model/BiText.h"
#include "output/ParallelFor.h"

namespace {
[[noreturn]] void Fail(const std::string &why) {
  throw TPlatorixError(TBiText{"Das Zip-Archiv kann nicht erstellt werden: " + why,
                               "Cannot build the zip archive: " + why});
}

[[noreturn]] void Fail(zip_error_t *e) {
  const char *s = zip_error_strerror(e);
  const std::string why = s ? s : "unknown error";
  zip_error_fini(e);
  Fail(why);
}

struct TSourceFree {
  void operator()(zip_source_t *s) const { zip_source_free(s); }
};
using TSourcePtr = std::unique_ptr<zip_source_t, TSourceFree>;

struct TArchiveDiscard {
  void operator()(zip_t *z) const { zip_discard(z); }
};
using TArchivePtr = std::unique_ptr<zip_t, TArchiveDiscard>;

// The data of entry i, made for the archive being written.
using TSourceFor = std::function<zip_source_t *(zip_t *, size_t)>;

// libzip sets up the capabilities it needs of a source once, on its first opening of an archive,
// without a lock: two threads opening their first archives at once can see half of it and find
// a writable memory buffer read-only ("Read-only archive", about one package in a few hundred).
// One opening on one thread before any parallel work sets it up for good.
void PrepareLibraryOnce() {
  static const bool prepared = [] {
    zip_error_t error;
    zip_error_init(&error);
    if (zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error)) {
      if (zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error))
        zip_discard(archive); // frees the source with it
      else
        zip_source_free(buffer);
    }
    zip_error_fini(&error);
    return true;
  }();
  (void)prepared;
}

// Writes an archive of the named entries into memory and returns its bytes. Entries are
// deflated (level 1: Gerber text deflates nearly as well as at the default level, several
// times faster) unless their source already is deflated data, which is copied as it is.
std::string WriteArchive(const std::vector<std::string> &names, int64_t unixTime,
                         const TSourceFor &sourceFor) {
  zip_error_t error;
  zip_error_init(&error);
  TSourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer)
    Fail(&error);
  zip_t *archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (!archive)
    Fail(&error);
  zip_error_fini(&error);
  // The open archive now owns the source; a second reference keeps it past zip_close, so that
  // the written bytes can be read back.
  zip_source_keep(buffer.get());
  auto abandon = [&]() {
    const std::string why = zip_strerror(archive);
    zip_discard(archive);
    Fail(why);
  };
  for (size_t n = 0; n < names.size(); ++n) {
    zip_source_t *data = sourceFor(archive, n);
    if (!data)
      abandon();
    const zip_int64_t index = zip_file_add(archive, names[n].c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      abandon();
    }
    const auto i = zip_uint64_t(index);
    if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 1) != 0 ||
        zip_file_set_mtime(archive, i, time_t(unixTime), 0) != 0)
      abandon();
  }
  if (zip_close(archive) != 0)
    abandon();

  if (zip_source_open(buffer.get()) != 0)
    Fail("cannot read the archive buffer");
  zip_stat_t st;
  zip_stat_init(&st);
  std::string bytes;
  bool complete = zip_source_stat(buffer.get(), &st) == 0 && (st.valid & ZIP_STAT_SIZE);
  if (complete) {
    bytes.resize(size_t(st.size));
    zip_uint64_t done = 0;
    while (done < st.size) {
      const zip_int64_t n = zip_source_read(buffer.get(), bytes.data() + done, st.size - done);
      if (n <= 0)
        break;
      done += zip_uint64_t(n);
    }
    complete = done == st.size;
  }
  zip_source_close(buffer.get());
  if (!complete)
    Fail("cannot read the archive buffer");
  return bytes;
}
} // namespace

std::string ZipArchiveBytes(const std::vector<TZipEntry> &entries, int64_t unixTime) {
  PrepareLibraryOnce();
  std::vector<std::string> names;
  for (const auto &e : entries)
    names.push_back(e.Name);
  if (entries.size() < 2)
    return WriteArchive(names, unixTime, [&](zip_t *z, size_t i) {
      return zip_source_buffer(z, entries[i].Bytes.data(), entries[i].Bytes.size(), 0);
    });

  // Deflating is nearly all of the work. Each entry is deflated on its own into an archive of
  // just that entry, the largest first, in parallel; the final archive then takes the deflated
  // data from those as it is, without deflating it again.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return entries[a].Bytes.size() > entries[b].Bytes.size();
  });
  std::vector<std::string> parts(entries.size());
  ParallelFor(order.size(), [&](size_t k) {
    const size_t i = order[k];
    parts[i] = WriteArchive({names[i]}, unixTime, [&](zip_t *z, size_t) {
      return zip_source_buffer(z, entries[i].Bytes.data(), entries[i].Bytes.size(), 0);
    });
  });
  std::vector<TArchivePtr> opened;
  for (const auto &part : parts) {
    zip_error_t error;
    zip_error_init(&error);
    TSourcePtr source(zip_source_buffer_create(part.data(), part.size(), 0, &error));
    if (!source)
      Fail(&error);
    zip_t *z = zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z)
      Fail(&error);
    zip_error_fini(&error);
    source.release(); // owned by the archive now
    opened.emplace_back(z);
  }
  return WriteArchive(names, unixTime, [&](zip_t *z, size_t i) {
    return zip_source_zip(z, opened[i].get(), 0, ZIP_FL_COMPRESSED, 0, -1);
  });
}
