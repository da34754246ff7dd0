#!/usr/bin/env bash
# Runs the whole test suite: every database suite on SQLite and, against a private
# PostgreSQL server that this script starts and stops, on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
case "$BUILD" in
  /*) root="$BUILD/pg" ;;
  *) root="$PWD/$BUILD/pg" ;;
esac

source scripts/pg-server.sh
trap pg_server_stop EXIT

started=""
if pg_server_start test "$root"; then
  started=yes
  export RARIDI_TEST_PG="$PG_SERVER_CONNINFO"
else
  echo "test: no PostgreSQL server found; the _pg suites will fail" >&2
fi

status=0
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@" || status=$?
if [ -n "$started" ]; then
  echo "test: database suites ran on both backends (SQLite and PostgreSQL)"
fi
exit $status
