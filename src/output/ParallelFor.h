#pragma once
// A small pool for the few independent pieces of an export (the files of a package, their
// compression): as many threads as the process may run on at once, never more, so that a
// machine or a process pinned to two cores is not flooded with threads that only take turns.

#include <cstddef>
#include <functional>

// The number of processors this process may run on (its CPU affinity), at least 1.
unsigned UsableProcessors();

// Runs task(i) for every i in [0, count), the pieces taken in index order by up to
// UsableProcessors() threads (the calling thread is one of them). Returns when all have run;
// then rethrows the exception of the lowest index that threw, if any.
void ParallelFor(size_t count, const std::function<void(size_t)> &task);
