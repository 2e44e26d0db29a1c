#include "output/ParallelFor.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "model/ThreadPool.h"

void ParallelFor(size_t count, const std::function<void(size_t)> &task) {
  std::vector<std::exception_ptr> errors(count);
  TThreadPool &pool = TThreadPool::Shared();
  pool.ForEach(
      count,
      [&](size_t i) {
        try {
          task(i);
        } catch (...) {
          errors[i] = std::current_exception();
        }
      },
      std::min(UsableCpuCount(), pool.Threads()));
  for (const auto &e : errors)
    if (e)
      std::rethrow_exception(e);
}
