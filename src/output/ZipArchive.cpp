#include "output/ZipArchive.h"

#include <ctime>
#include <memory>

#include <zip.h>

#include "model/BiText.h"

namespace {
[[noreturn]] void Fail(const std::string &why) {
  throw TPlatorixError(TBiText{"Das Zip-Archiv kann nicht erstellt werden: " + why,
                               "Cannot build the zip archive: " + why});
}

std::string ErrorText(zip_error_t *e) {
  const char *s = zip_error_strerror(e);
  return s ? s : "unknown error";
}

struct TSourceFree {
  void operator()(zip_source_t *s) const { zip_source_free(s); }
};
using TSourcePtr = std::unique_ptr<zip_source_t, TSourceFree>;
} // namespace

std::string ZipArchiveBytes(const std::vector<TZipEntry> &entries, int64_t unixTime) {
  zip_error_t error;
  zip_error_init(&error);
  // The archive is written into a growing memory buffer the source owns.
  TSourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) {
    const std::string why = ErrorText(&error);
    zip_error_fini(&error);
    Fail(why);
  }
  zip_t *archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (!archive) {
    const std::string why = ErrorText(&error);
    zip_error_fini(&error);
    Fail(why);
  }
  zip_error_fini(&error);
  // The open archive now owns the source; a second reference keeps it past zip_close, so that
  // the written bytes can be read back.
  zip_source_keep(buffer.get());
  auto abandon = [&]() {
    const std::string why = zip_strerror(archive);
    zip_discard(archive);
    Fail(why);
  };
  for (const TZipEntry &e : entries) {
    zip_source_t *data = zip_source_buffer(archive, e.Bytes.data(), e.Bytes.size(), 0);
    if (!data)
      abandon();
    const zip_int64_t index = zip_file_add(archive, e.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      abandon();
    }
    const auto i = zip_uint64_t(index);
    // Level 1: Gerber text deflates nearly as well as at the default level, several times faster.
    if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 1) != 0 ||
        zip_file_set_mtime(archive, i, time_t(unixTime), 0) != 0)
      abandon();
  }
  if (zip_close(archive) != 0)
    abandon();

  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_open(buffer.get()) != 0)
    Fail(ErrorText(zip_source_error(buffer.get())));
  std::string bytes;
  if (zip_source_stat(buffer.get(), &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
    bytes.resize(size_t(st.size));
    zip_uint64_t done = 0;
    while (done < st.size) {
      const zip_int64_t n = zip_source_read(buffer.get(), bytes.data() + done, st.size - done);
      if (n <= 0)
        break;
      done += zip_uint64_t(n);
    }
    bytes.resize(size_t(done));
    if (done != st.size) {
      zip_source_close(buffer.get());
      Fail("short read of the archive buffer");
    }
  }
  zip_source_close(buffer.get());
  return bytes;
}
