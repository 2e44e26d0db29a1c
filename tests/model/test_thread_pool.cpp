// The program's worker pool: every item runs once, loops nest without waiting on each other,
// errors reach the caller, the CPU count follows the affinity mask, and a forked child works.

#include <gtest/gtest.h>

#include <atomic>
#include <sched.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "model/ThreadPool.h"

TEST(ThreadPool, RunsEveryItemOnceForAnyPoolAndLimit) {
  for (int workers : {0, 1, 3}) {
    TThreadPool pool(workers);
    EXPECT_EQ(pool.Threads(), workers + 1);
    for (int limit : {0, 1, 2, 8}) {
      for (size_t n : {size_t(0), size_t(1), size_t(7), size_t(1000)}) {
        std::vector<std::atomic<int>> hits(n);
        pool.ForEach(
            n, [&](size_t i) { hits[i]++; }, limit);
        for (size_t i = 0; i < n; ++i)
          ASSERT_EQ(hits[i].load(), 1) << workers << " workers, limit " << limit << ", n " << n;
      }
    }
  }
}

TEST(ThreadPool, LimitBoundsTheThreadsOfALoop) {
  TThreadPool pool(3);
  std::atomic<int> inside{0}, most{0};
  pool.ForEach(
      64,
      [&](size_t) {
        const int now = ++inside;
        for (int m = most; now > m && !most.compare_exchange_weak(m, now);)
          ;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        --inside;
      },
      2);
  EXPECT_LE(most.load(), 2);
}

TEST(ThreadPool, NestedLoopsAndLoopsFromSeveralThreadsFinish) {
  TThreadPool pool(2);
  std::atomic<int> sum{0};
  auto outer = [&] {
    pool.ForEach(8, [&](size_t) { pool.ForEach(8, [&](size_t j) { sum += int(j); }); });
  };
  std::thread other(outer);
  outer();
  other.join();
  EXPECT_EQ(sum.load(), 2 * 8 * 28);
}

TEST(ThreadPool, AnItemsErrorReachesTheCallerAfterTheOthersRan) {
  TThreadPool pool(2);
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.ForEach(100,
                            [&](size_t i) {
                              ++ran;
                              if (i == 3)
                                throw std::runtime_error("item 3");
                            }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 100);
  // The pool still works afterwards.
  std::atomic<int> again{0};
  pool.ForEach(10, [&](size_t) { ++again; });
  EXPECT_EQ(again.load(), 10);
}

TEST(ThreadPool, CpuCountIsTheAffinityMasksCount) {
  cpu_set_t old;
  ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
  EXPECT_EQ(UsableCpuCount(), CPU_COUNT(&old));
  // Pinned to one CPU, the count is one.
  int first = 0;
  while (!CPU_ISSET(first, &old))
    ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableCpuCount(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof old, &old), 0);
}

// The fabrication export's test forks a child to write without privileges: the child used the
// pool its parent had started, signalled a condition its parent's workers had waited on, and
// hung for good. A child has none of those threads: its loops run on its own thread, and it
// exits (the pool's destructor joins no parent's thread).
TEST(ThreadPool, ChildForkedAfterTheWorkersStartedRunsLoopsAndExits) {
  TThreadPool pool(3);
  std::atomic<int> before{0};
  pool.ForEach(100, [&](size_t) { before++; });
  ASSERT_EQ(before.load(), 100);
  for (bool destroy : {false, true}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(20); // a hang ends as a signal, not as a test that never returns
      std::atomic<int> hits{0};
      pool.ForEach(1000, [&](size_t) { hits++; });
      const bool ok = hits.load() == 1000 && pool.Threads() == 1;
      if (destroy)
        pool.~TThreadPool(); // what exit() does to the program's pool
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(pool.Threads(), 4);
}
