#!/usr/bin/env bash
# Runs the whole test suite: every database suite on SQLite and, against a private
# PostgreSQL server that this script starts and stops, on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
case "$BUILD" in
  /*) base="$BUILD" ;;
  *) base="$PWD/$BUILD" ;;
esac
# Each run has a server of its own: two runs at once in one build folder (the whole suite
# and a few suites beside it) must not stop or wipe each other's server. The folders of
# runs that are gone are removed; a failed run keeps its server's log for reading.
for old in "$base"/pg-run-*; do
  [ -d "$old" ] || continue
  kill -0 "${old##*-}" 2>/dev/null || rm -rf "$old"
done
root="$base/pg-run-$$"

source scripts/pg-server.sh
status=0
finish() {
  local ran=${PG_SERVER_ROOT:-$root}
  pg_server_stop
  if [ "$status" -eq 0 ]; then
    rm -rf "$root" "$ran"
  else
    echo "test: the PostgreSQL server's log is kept in $ran/server.log" >&2
  fi
}
trap finish EXIT

started=""
if pg_server_start test "$root"; then
  started=yes
  export RARIDI_TEST_PG="$PG_SERVER_CONNINFO"
else
  echo "test: no PostgreSQL server found; the _pg suites will fail" >&2
fi

ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@" || status=$?
if [ -n "$started" ]; then
  echo "test: database suites ran on both backends (SQLite and PostgreSQL)"
fi
exit $status
