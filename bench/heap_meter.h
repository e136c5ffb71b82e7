#pragma once
// Counts the bytes the process holds on the heap, and the peak since the last reset, by standing in
// for malloc and its relatives in the benchmark executable (every library's allocations, Qt's
// included, go through them). Only benchmarks link it.
#include <cstddef>

namespace ordax::bench {

std::size_t heapInUse();
// Starts a new peak at what is in use now; heapPeak() - what was in use then is what a step added.
void resetHeapPeak();
std::size_t heapPeak();

}  // namespace ordax::bench
