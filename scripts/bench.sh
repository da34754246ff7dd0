#!/usr/bin/env bash
# Runs the benchmarks of the release tree: on SQLite, and on PostgreSQL against a
# private server that this script starts on a private socket and stops again.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-release}

case "$BUILD" in
  /*) root="$BUILD/pg-bench" ;;
  *) root="$PWD/$BUILD/pg-bench" ;;
esac

source scripts/pg-server.sh
trap pg_server_stop EXIT

if [ -z "${RARIDI_BENCH_PG:-}" ]; then
  # Durable settings, as a real installation would run.
  if pg_server_start bench "$root" durable; then
    export RARIDI_BENCH_PG="$PG_SERVER_CONNINFO"
  else
    echo "bench: no PostgreSQL server found; the PostgreSQL benchmarks are skipped" >&2
  fi
fi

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

status=0
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "bench: $b"
  "$b" --benchmark_out="$results/$(basename "$b").json" --benchmark_out_format=json "$@" || status=$?
done

# One line per goal of bench/goals.tsv, from this run's figures.
if [ -x "$BUILD/bench/goals_report" ]; then
  echo "bench: goals"
  "$BUILD/bench/goals_report" bench/goals.tsv "$results"
fi
exit $status
