#!/usr/bin/env bash
# Runs the whole test suite: every database suite on SQLite and, against a private
# PostgreSQL server that this script starts and stops, on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
PGPORT=${RARIDI_PG_PORT:-$((20000 + RANDOM % 20000))}
case "$BUILD" in
  /*) PGROOT="$BUILD/pg" ;;
  *) PGROOT="$PWD/$BUILD/pg" ;;
esac
started=""

as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop_pg() {
  if [ -n "$started" ]; then
    as_pg "$PGBIN/pg_ctl" -D "$PGROOT/data" -m immediate stop >/dev/null 2>&1 || true
  fi
}
trap stop_pg EXIT

if [ -n "$PGBIN" ] && [ -x "$PGBIN/initdb" ]; then
  # The server runs as the postgres user when we are root; it needs a folder it can
  # reach. The build folder is used when it can, else a private folder under /tmp.
  rm -rf "$PGROOT"
  mkdir -p "$PGROOT"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$PGROOT"
    if ! runuser -u postgres -- test -w "$PGROOT"; then
      PGROOT=$(mktemp -d /tmp/raridi-pg.XXXXXX)
      chown postgres "$PGROOT"
    fi
  fi
  mkdir -p "$PGROOT/sock" 2>/dev/null || as_pg mkdir -p "$PGROOT/sock"
  [ "$(id -u)" -eq 0 ] && chown postgres "$PGROOT/sock"
  as_pg "$PGBIN/initdb" -D "$PGROOT/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$PGROOT/initdb.log" 2>&1 \
    || as_pg "$PGBIN/initdb" -D "$PGROOT/data" -U postgres --auth=trust -E UTF8 --locale=C >"$PGROOT/initdb.log" 2>&1
  as_pg "$PGBIN/pg_ctl" -D "$PGROOT/data" -l "$PGROOT/server.log" -w \
    -o "-k $PGROOT/sock -p $PGPORT -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" start >/dev/null
  started=yes
  export RARIDI_TEST_PG="host=$PGROOT/sock port=$PGPORT user=postgres dbname=postgres"
  echo "test: PostgreSQL $("$PGBIN/postgres" --version | awk '{print $3}') started on $PGROOT/sock port $PGPORT"
else
  echo "test: no PostgreSQL server found; the _pg suites will fail" >&2
fi

status=0
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@" || status=$?
if [ -n "$started" ]; then
  echo "test: database suites ran on both backends (SQLite and PostgreSQL)"
fi
exit $status
