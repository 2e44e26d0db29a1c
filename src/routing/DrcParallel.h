#pragma once
// Runs a loop body over 0..n-1 on several threads of the program's pool. Items are handed out in
// small chunks so that uneven costs even out; every worker gets its own number 0..threads-1 for its
// private state.

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "model/ThreadPool.h"

template <class Body> void DrcParallelFor(size_t n, int threads, Body body, size_t minChunk = 16) {
  const size_t chunk = std::max<size_t>(minChunk, n / (size_t(std::max(threads, 1)) * 64));
  std::atomic<size_t> next{0};
  auto work = [&](int worker) {
    for (;;) {
      const size_t begin = next.fetch_add(chunk);
      if (begin >= n)
        return;
      const size_t end = std::min(n, begin + chunk);
      for (size_t i = begin; i < end; ++i)
        body(i, worker);
    }
  };
  const int t = int(std::min<size_t>(size_t(std::max(threads, 1)), (n + chunk - 1) / chunk));
  if (t <= 1) {
    work(0);
    return;
  }
  // Each slot of the program's pool is one worker with its own number.
  TThreadPool::Shared().ForEach(
      size_t(t), [&](size_t w) { work(int(w)); }, t);
}
