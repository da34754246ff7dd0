#!/usr/bin/env bash
# Runs the benchmarks of the release tree: on SQLite, and on PostgreSQL against a
# private server that this script starts on a private socket and stops again.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-release}

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
PGPORT=${RARIDI_PG_PORT:-$((20000 + RANDOM % 20000))}
PGROOT="$PWD/$BUILD/pg-bench"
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

if [ -z "${RARIDI_BENCH_PG:-}" ] && [ -n "$PGBIN" ] && [ -x "$PGBIN/initdb" ]; then
  rm -rf "$PGROOT"
  mkdir -p "$PGROOT"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$PGROOT"
    if ! runuser -u postgres -- test -w "$PGROOT"; then
      PGROOT=$(mktemp -d /tmp/raridi-pg-bench.XXXXXX)
      chown postgres "$PGROOT"
    fi
  fi
  mkdir -p "$PGROOT/sock" 2>/dev/null || as_pg mkdir -p "$PGROOT/sock"
  [ "$(id -u)" -eq 0 ] && chown postgres "$PGROOT/sock"
  as_pg "$PGBIN/initdb" -D "$PGROOT/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$PGROOT/initdb.log" 2>&1 \
    || as_pg "$PGBIN/initdb" -D "$PGROOT/data" -U postgres --auth=trust -E UTF8 --locale=C >"$PGROOT/initdb.log" 2>&1
  # Durable settings, as a real installation would run.
  as_pg "$PGBIN/pg_ctl" -D "$PGROOT/data" -l "$PGROOT/server.log" -w \
    -o "-k $PGROOT/sock -p $PGPORT -c listen_addresses=''" start >/dev/null
  started=yes
  export RARIDI_BENCH_PG="host=$PGROOT/sock port=$PGPORT user=postgres dbname=postgres"
  echo "bench: PostgreSQL $("$PGBIN/postgres" --version | awk '{print $3}') started on $PGROOT/sock port $PGPORT"
elif [ -z "${RARIDI_BENCH_PG:-}" ]; then
  echo "bench: no PostgreSQL server found; the PostgreSQL benchmarks are skipped" >&2
fi

status=0
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "bench: $b"
  "$b" "$@" || status=$?
done
exit $status
