#!/usr/bin/env bash
# Runs every benchmark program of a build tree once on a small school (RARIDI_BENCH_SMALL),
# to see that each still runs to its end: `make test` runs it (the ctest entry `bench`),
# so that a benchmark that no longer runs is seen before `make bench`. A program that
# aborts or exits other than 0, or a case that reports an error (but a PostgreSQL case
# skipped where no server is named), fails the run. No timing is judged. The PostgreSQL
# cases run on the server RARIDI_TEST_PG names (scripts/test.sh starts one).
#   scripts/bench-once.sh BUILD [program ...]
set -uo pipefail
build=${1:?usage: bench-once.sh BUILD [program ...]}
shift
export RARIDI_BENCH_SMALL=1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
unset RARIDI_BENCH_PG RARIDI_BENCH_KEEP
# The programs that take a school's size from RARIDI_BENCH_STUDENTS make a small one too.
export RARIDI_BENCH_STUDENTS=48
# One small school year for all the programs of the run, made by the first that needs it.
RARIDI_BENCH_CACHE=$(mktemp -d "${TMPDIR:-/tmp}/raridi-bench-once.XXXXXX")
export RARIDI_BENCH_CACHE
trap 'rm -rf "$RARIDI_BENCH_CACHE"' EXIT

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] && programs+=("$(basename "$b")")
  done
fi
[ ${#programs[@]} -gt 0 ] || { echo "bench-once: no benchmark programs in $build/bench" >&2; exit 1; }

# Each program's output and outcome in a folder of the run; a few programs at a time
# (RARIDI_BENCH_ONCE_JOBS, 4 unless set), the school year made first by one of them alone.
runs="$RARIDI_BENCH_CACHE/runs"
mkdir -p "$runs"
run_one() {
  local name=$1 start rc took errors
  start=$(date +%s.%N)
  timeout 300 "$build/bench/$name" --benchmark_min_time=0.001 >"$runs/$name.out" 2>&1
  rc=$?
  took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  errors=$(grep -E "ERROR OCCURRED|terminate called|what\(\)" "$runs/$name.out" | grep -v "no PostgreSQL server")
  if [ $rc -ne 0 ] || [ -n "$errors" ]; then
    echo "failed $rc $took" >"$runs/$name.outcome"
  else
    echo "ran 0 $took" >"$runs/$name.outcome"
  fi
}

jobs=${RARIDI_BENCH_ONCE_JOBS:-4}
first=""
for name in "${programs[@]}"; do
  [ "$name" = bench_fee_register ] && first=$name
done
[ -n "$first" ] && run_one "$first"
for name in "${programs[@]}"; do
  [ "$name" = "$first" ] && continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n
  done
  run_one "$name" &
done
wait

failed=()
for name in "${programs[@]}"; do
  read -r outcome rc took <"$runs/$name.outcome"
  if [ "$outcome" = ran ]; then
    echo "bench-once: $name ran (${took} s)"
  else
    echo "bench-once: $name FAILED (exit $rc, ${took} s)"
    tail -n 30 "$runs/$name.out"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "bench-once: ${#failed[@]} program(s) did not run: ${failed[*]}"
  exit 1
fi
echo "bench-once: every benchmark program ran"
