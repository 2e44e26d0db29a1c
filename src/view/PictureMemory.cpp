#include "view/PictureMemory.h"

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

int64_t PictureMemoryLimitMiB() {
  int64_t bytes = INT64_MAX;
  if (FILE *f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    long long kb = 0;
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) {
        bytes = int64_t(kb) * 1024;
        break;
      }
    std::fclose(f);
  }
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r{};
    if (getrlimit(resource, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
      bytes = std::min<int64_t>(bytes, int64_t(r.rlim_cur));
  }
  return bytes / 2 >> 20;
}
