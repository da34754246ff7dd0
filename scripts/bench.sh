#!/usr/bin/env bash
# Runs the benchmarks of the release tree: on SQLite, and on PostgreSQL against private
# servers that this script starts on private sockets and stops again.
#
# The programs run a few at a time (RARIDI_BENCH_JOBS, 3 unless set; 1 runs them one by
# one), each on a PostgreSQL server of its own, so that one program's work on the server
# does not weigh on another's figures; the first program runs alone and makes the school
# year that the others then copy. Each program's output is printed whole when it ends.
#   scripts/bench.sh [benchmark options ...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-release}

case "$BUILD" in
  /*) root="$BUILD/pg-bench" ;;
  *) root="$PWD/$BUILD/pg-bench" ;;
esac

# The school bench year is made once per run and shared by its benchmark programs (a
# folder named by RARIDI_BENCH_CACHE keeps it from run to run instead).
if [ -z "${RARIDI_BENCH_CACHE:-}" ]; then
  export RARIDI_BENCH_CACHE="$root-cache"
  rm -rf "$RARIDI_BENCH_CACHE"
fi

# Each program also writes its results as JSON; the goals report reads them at the end.
results="$BUILD/bench-results"
rm -rf "$results"
mkdir -p "$results"

programs=()
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] && programs+=("$b")
done

# One program on a durable server of its own (as a real installation would run), unless
# RARIDI_BENCH_PG names a server for all of them; its output kept beside its results.
run_one() {
  local b=$1 name rc=0
  name=$(basename "$b")
  (
    source scripts/pg-server.sh
    # The server's folder goes with it, unless RARIDI_BENCH_KEEP keeps the data for a look.
    stop() {
      local folder=$PG_SERVER_ROOT
      pg_server_stop
      [ -n "$folder" ] && [ -z "${RARIDI_BENCH_KEEP:-}" ] && rm -rf "$folder"
      return 0
    }
    trap stop EXIT
    if [ -z "${RARIDI_BENCH_PG:-}" ]; then
      if pg_server_start "bench $name" "$root/$name" durable; then
        export RARIDI_BENCH_PG="$PG_SERVER_CONNINFO"
      else
        echo "bench: no PostgreSQL server found; the PostgreSQL benchmarks are skipped" >&2
      fi
    fi
    "$b" --benchmark_out="$results/$name.json" --benchmark_out_format=json "${@:2}"
  ) >"$results/$name.log" 2>&1 || rc=$?
  echo "bench: $b"
  cat "$results/$name.log"
  [ $rc -eq 0 ] || echo "bench: $name exited $rc"
  echo "$rc" >"$results/$name.rc"
}

jobs=${RARIDI_BENCH_JOBS:-3}
first=""
for b in "${programs[@]}"; do
  [ "$(basename "$b")" = bench_fee_register ] && first=$b
done
[ -n "$first" ] && run_one "$first" "$@"
for b in "${programs[@]}"; do
  [ "$b" = "$first" ] && continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_one "$b" "$@" &
done
wait || true

status=0
for b in "${programs[@]}"; do
  rc=$(cat "$results/$(basename "$b").rc" 2>/dev/null || echo 1)
  [ "$rc" = 0 ] || status=$rc
done

# One line per goal of bench/goals.tsv, from this run's figures.
if [ -x "$BUILD/bench/goals_report" ]; then
  echo "bench: goals"
  "$BUILD/bench/goals_report" bench/goals.tsv "$results" || status=$?
fi
exit $status
