#pragma once

// Counts every operator new of the program it is linked into (it replaces the global
// allocation functions), for benchmarks that check a step does not allocate.
namespace bench {

long long AllocationCount();

}  // namespace bench
