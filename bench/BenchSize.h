#pragma once
// The benchmarks' sizes: the school's that the goals are set on, or with
// RARIDI_BENCH_SMALL set a small one, so that each program runs once in seconds (the
// ctest entry `bench` runs every program so, to see that each still runs; no timing is
// judged there).
//
//   const int kStudents = bench::sized(3000, 40);

#include <QtGlobal>

namespace raridi::bench {

inline bool smallRun() { return !qEnvironmentVariableIsEmpty("RARIDI_BENCH_SMALL"); }
inline int sized(int full, int small) { return smallRun() ? small : full; }

} // namespace raridi::bench
