#pragma once
// One set of worker threads for the whole program: painting bands, uniting outline pieces and
// any other work that splits into independent items. The threads are started once, on first
// use, one fewer than the CPUs this process may run on (its affinity mask, so a process pinned
// to two CPUs works on two); the caller of a loop is always one of the threads that run it.
//
// Loops may nest: an item that starts a loop of its own works on that loop's items itself while
// idle workers help, so no loop ever waits for a thread that waits for it.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// CPUs this process may run on (the affinity mask), at least 1.
int UsableCpuCount();

class TThreadPool {
public:
  // The program's pool: UsableCpuCount() - 1 workers.
  static TThreadPool &Shared();

  // A pool with this many workers besides the callers (0: every loop runs on its caller).
  explicit TThreadPool(int workers);
  ~TThreadPool();
  TThreadPool(const TThreadPool &) = delete;
  TThreadPool &operator=(const TThreadPool &) = delete;

  // Threads a loop may use: the workers and the caller.
  int Threads() const { return int(Workers_.size()) + 1; }

  // Runs body(i) for every i in 0..n-1, on at most maxThreads threads (0: as many as there are),
  // and returns when every item is done. Items are handed out one by one in ascending order. An
  // exception thrown by an item is rethrown here after the others have run (the first one if
  // several throw).
  void ForEach(size_t n, const std::function<void(size_t)> &body, int maxThreads = 0);

private:
  struct TJob;
  void WorkerLoop();
  static void RunItems(TJob &job);

  std::mutex Mutex_;
  std::condition_variable WorkCv_;
  std::condition_variable DoneCv_;
  std::vector<TJob *> Jobs_;
  bool Stop_ = false;
  std::vector<std::thread> Workers_;
};
