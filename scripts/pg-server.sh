# A private PostgreSQL server for the test and benchmark scripts: sourced, not run.
#
#   source scripts/pg-server.sh
#   pg_server_start <label> <folder> [durable]   # sets PG_SERVER_CONNINFO; 1 when no server is installed
#   pg_server_stop                       # also run on exit
#
# The server listens only on a socket in <folder>/sock, on a random port. As root it
# runs as the postgres user, in <folder> when that user can reach it, else in a
# private folder under /tmp.

PG_SERVER_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
PG_SERVER_ROOT=""
PG_SERVER_CONNINFO=""

pg_server_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_server_stop() {
  if [ -n "$PG_SERVER_ROOT" ]; then
    pg_server_as_owner "$PG_SERVER_BIN/pg_ctl" -D "$PG_SERVER_ROOT/data" -m immediate stop >/dev/null 2>&1 || true
    PG_SERVER_ROOT=""
  fi
}

pg_server_start() {
  local label=$1 root=$2 durable=${3:-}
  local port=${RARIDI_PG_PORT:-$((20000 + RANDOM % 20000))}
  [ -n "$PG_SERVER_BIN" ] && [ -x "$PG_SERVER_BIN/initdb" ] || return 1
  rm -rf "$root"
  mkdir -p "$root"
  if [ "$(id -u)" -eq 0 ]; then
    # A freshly made system image (a chroot) can have its root folder closed to every
    # user but root; the server's user could then reach nothing. Give it the search
    # permission that every installed system has.
    if ! runuser -u postgres -- test -x "$PG_SERVER_BIN/initdb" 2>/dev/null && [ "$(stat -c %a /)" = 700 ]; then
      chmod 755 /
    fi
    chown postgres "$root"
    if ! runuser -u postgres -- test -w "$root"; then
      root=$(mktemp -d /tmp/raridi-pg.XXXXXX)
      chown postgres "$root"
    fi
  fi
  pg_server_as_owner mkdir -p "$root/sock"
  pg_server_as_owner "$PG_SERVER_BIN/initdb" -D "$root/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$root/initdb.log" 2>&1 \
    || pg_server_as_owner "$PG_SERVER_BIN/initdb" -D "$root/data" -U postgres --auth=trust -E UTF8 --locale=C \
      >"$root/initdb.log" 2>&1
  local opts="-k $root/sock -p $port -c listen_addresses='' -c max_connections=300"
  if [ -z "$durable" ]; then
    # Tests throw their data away: no need to wait for the disk.
    opts="$opts -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  fi
  if ! pg_server_as_owner "$PG_SERVER_BIN/pg_ctl" -D "$root/data" -l "$root/server.log" -w -o "$opts" start >/dev/null; then
    echo "$label: the PostgreSQL server did not start (see $root/initdb.log and $root/server.log)" >&2
    return 1
  fi
  PG_SERVER_ROOT=$root
  PG_SERVER_CONNINFO="host=$root/sock port=$port user=postgres dbname=postgres"
  echo "$label: PostgreSQL $("$PG_SERVER_BIN/postgres" --version | awk '{print $3}') started on $root/sock port $port"
}
