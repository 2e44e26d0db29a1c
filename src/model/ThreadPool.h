#pragma once
// One set of worker threads for the whole program: painting bands, uniting outline pieces and
// any other work that splits into independent items. The threads are started once, on first
// use, one fewer than the CPUs this process may run on (its affinity mask, so a process pinned
// to two CPUs works on two); the caller of a loop is always one of the threads that run it.
//
// Loops may nest: an item that starts a loop of its own works on that loop's items itself while
// idle workers help, so no loop ever waits for a thread that waits for it.
//
// A child process forked from a program whose pool has started has none of its threads (and
// maybe a lock held by one of them): there every loop runs on its caller and the pool's own
// locks are never touched.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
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

  // Threads a loop may use: the workers and the caller (only the caller in a forked child).
  int Threads() const;

  // Runs body(i) for every i in 0..n-1, on at most maxThreads threads (0: as many as there are),
  // and returns when every item is done. Items are handed out one by one in ascending order. An
  // exception thrown by an item is rethrown here after the others have run (the first one if
  // several throw).
  void ForEach(size_t n, const std::function<void(size_t)> &body, int maxThreads = 0);

private:
  struct TJob;
  bool Forked() const;
  void WorkerLoop();
  static void RunItems(TJob &job);

  // The locks, apart so that a forked child can let go of them without destroying them (a
  // condition its parent's workers waited on is never destroyed there).
  struct TSync {
    std::mutex Mutex;
    std::condition_variable WorkCv;
    std::condition_variable DoneCv;
  };
  std::unique_ptr<TSync> Sync_ = std::make_unique<TSync>();
  std::vector<TJob *> Jobs_;
  bool Stop_ = false;
  std::vector<std::thread> Workers_;
  int Owner_ = 0; // the process that started the workers
};
