#pragma once
// The few independent pieces of an export (the files of a package, their compression) on the
// program's threads: no more than the CPUs the process may run on, so that a machine or a
// process pinned to two cores is not flooded with threads that only take turns.

#include <cstddef>
#include <functional>

// Runs task(i) for every i in [0, count), the pieces taken in index order by the program's
// threads (the calling thread is one of them). Returns when all have run; then rethrows the
// exception of the lowest index that threw, if any.
void ParallelFor(size_t count, const std::function<void(size_t)> &task);
