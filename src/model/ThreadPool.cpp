#include "model/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <exception>

#if defined(__linux__)
#include <sched.h>
#endif
#include <unistd.h>

int UsableCpuCount() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0)
      return n;
  }
#endif
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

struct TThreadPool::TJob {
  size_t N = 0;
  const std::function<void(size_t)> *Body = nullptr;
  int MaxHelpers = 0; // workers that may join besides the caller
  int Helpers = 0;    // workers inside RunItems (under the pool's mutex)
  std::atomic<size_t> Next{0};
  std::atomic<size_t> Finished{0};
  std::mutex ErrorMutex;
  std::exception_ptr Error;
};

TThreadPool &TThreadPool::Shared() {
  static TThreadPool pool(UsableCpuCount() - 1);
  return pool;
}

TThreadPool::TThreadPool(int workers) : Owner_(int(getpid())) {
  for (int i = 0; i < workers; ++i) {
    try {
      Workers_.emplace_back([this] { WorkerLoop(); });
    } catch (...) {
      break; // fewer workers: the callers do more of the work
    }
  }
}

bool TThreadPool::Forked() const { return !Workers_.empty() && int(getpid()) != Owner_; }

int TThreadPool::Threads() const { return Forked() ? 1 : int(Workers_.size()) + 1; }

TThreadPool::~TThreadPool() {
  if (Forked()) {
    // The workers belong to the parent: their handles and locks are let go without a join or
    // a destruction, which would wait for threads this process does not have.
    new std::vector<std::thread>(std::move(Workers_));
    (void)Sync_.release();
    return;
  }
  {
    std::lock_guard lock(Sync_->Mutex);
    Stop_ = true;
  }
  Sync_->WorkCv.notify_all();
  for (std::thread &t : Workers_)
    t.join();
}

void TThreadPool::RunItems(TJob &job) {
  for (size_t i = job.Next++; i < job.N; i = job.Next++) {
    try {
      (*job.Body)(i);
    } catch (...) {
      std::lock_guard lock(job.ErrorMutex);
      if (!job.Error)
        job.Error = std::current_exception();
    }
    job.Finished++;
  }
}

void TThreadPool::WorkerLoop() {
  std::unique_lock lock(Sync_->Mutex);
  for (;;) {
    TJob *job = nullptr;
    for (TJob *j : Jobs_) {
      if (j->Helpers < j->MaxHelpers && j->Next.load() < j->N) {
        job = j;
        break;
      }
    }
    if (!job) {
      if (Stop_)
        return;
      Sync_->WorkCv.wait(lock);
      continue;
    }
    ++job->Helpers;
    lock.unlock();
    RunItems(*job);
    lock.lock();
    --job->Helpers;
    Sync_->DoneCv.notify_all();
  }
}

void TThreadPool::ForEach(size_t n, const std::function<void(size_t)> &body, int maxThreads) {
  if (n == 0)
    return;
  // Threads() is 1 in a forked child: no helpers, so the pool's locks stay untouched.
  const int threads = maxThreads > 0 ? std::min(maxThreads, Threads()) : Threads();
  TJob job;
  job.N = n;
  job.Body = &body;
  job.MaxHelpers = int(std::min<size_t>(size_t(threads - 1), n - 1));
  if (job.MaxHelpers > 0) {
    {
      std::lock_guard lock(Sync_->Mutex);
      Jobs_.push_back(&job);
    }
    if (job.MaxHelpers >= int(Workers_.size()))
      Sync_->WorkCv.notify_all();
    else
      for (int i = 0; i < job.MaxHelpers; ++i)
        Sync_->WorkCv.notify_one();
  }
  RunItems(job);
  if (job.MaxHelpers > 0) {
    std::unique_lock lock(Sync_->Mutex);
    Sync_->DoneCv.wait(lock, [&] { return job.Finished.load() == n && job.Helpers == 0; });
    std::erase(Jobs_, &job);
  }
  if (job.Error)
    std::rethrow_exception(job.Error);
}
