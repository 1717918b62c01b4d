#!/usr/bin/env bash
# Starts a Firebird server and a PostgreSQL server for the tests, each as its
# own unprivileged user (both refuse to run as root), on free loopback ports
# with throwaway data in one folder, and writes what the tests need to know
# into servers.env there. The tests read that file (the folder is
# $VELKAR_TEST_SERVERS_DIR, /tmp/velkar-test-servers by default).
#
#   test-servers.sh start   start both, or keep those already running (idempotent)
#   test-servers.sh stop    stop both and remove the folder
#   test-servers.sh running true when both run (or were written down as skipped)
#
# The passwords are made up for each start and live only in that folder.
# A server that cannot start is written down as skipped with the reason, so
# its tests skip saying why; under CI=true that is a failure.
set -uo pipefail
dir="${VELKAR_TEST_SERVERS_DIR:-/tmp/velkar-test-servers}"
envfile="$dir/servers.env"

as_user() { # as_user USER command...: runs a command as that user when we are root
  local user="$1"; shift
  if [ "$(id -u)" -eq 0 ]; then runuser -u "$user" -- "$@"; else "$@"; fi
}

free_port() { # the first port from $1 up that nothing listens on
  local port="$1"
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "$port"
}

new_password() { head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9'; }

answers() { # answers HOST PORT: true when something listens there
  (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null
}

running() {
  [ -f "$envfile" ] || return 1
  # shellcheck disable=SC1090
  . "$envfile"
  { [ -n "${VELKAR_TEST_PG_SKIP:-}" ] || answers 127.0.0.1 "$VELKAR_TEST_PG_PORT"; } &&
    { [ -n "${VELKAR_TEST_FB_SKIP:-}" ] || answers 127.0.0.1 "$VELKAR_TEST_FB_PORT"; }
}

stop() {
  if [ -f "$dir/pg/data/postmaster.pid" ]; then
    as_user "${pg_user:-postgres}" "$(pg_bindir)/pg_ctl" -D "$dir/pg/data" -m immediate stop >/dev/null 2>&1
  fi
  if [ -f "$dir/fb/server.pid" ]; then
    fb_pid="$(cat "$dir/fb/server.pid")"
    kill "$fb_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$fb_pid" 2>/dev/null || break; sleep 0.1; done
    # A server still busy with an attachment after five seconds would outlive
    # its removed folder and keep its port: it is stopped for good.
    kill -0 "$fb_pid" 2>/dev/null && kill -9 "$fb_pid" 2>/dev/null
  fi
  rm -rf "$dir"
}

pg_bindir() {
  ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1
}

pg_user=postgres
[ "$(id -u)" -eq 0 ] || pg_user="$(id -un)"
fb_user=firebird
[ "$(id -u)" -eq 0 ] || fb_user="$(id -un)"

start_postgres() {
  local bin; bin="$(pg_bindir)"
  [ -x "$bin/initdb" ] || { echo "VELKAR_TEST_PG_SKIP='PostgreSQL is not installed (Debian: postgresql)'"; return; }
  local pg="$dir/pg" port password
  mkdir -p "$pg" && chown "$pg_user" "$pg" 2>/dev/null
  password="$(new_password)"
  port="$(free_port 55432)"
  if ! as_user "$pg_user" "$bin/initdb" -D "$pg/data" -U velkar_admin --auth-local=trust \
      --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$pg/initdb.log" 2>&1; then
    echo "VELKAR_TEST_PG_SKIP='initdb failed, see $pg/initdb.log'"; return
  fi
  if ! as_user "$pg_user" "$bin/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w -t 60 \
      -o "-k $pg -p $port -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null 2>&1; then
    echo "VELKAR_TEST_PG_SKIP='the PostgreSQL server did not start, see $pg/server.log'"; return
  fi
  as_user "$pg_user" "$bin/psql" -q -h "$pg" -p "$port" -U velkar_admin -d postgres -v ON_ERROR_STOP=1 \
    -c "CREATE ROLE velkar LOGIN PASSWORD '$password'" -c "CREATE DATABASE velkar_test OWNER velkar" \
    >"$pg/setup.log" 2>&1 || { echo "VELKAR_TEST_PG_SKIP='setting up the test database failed, see $pg/setup.log'"; return; }
  cat <<VARS
VELKAR_TEST_PG_HOST=127.0.0.1
VELKAR_TEST_PG_PORT=$port
VELKAR_TEST_PG_SOCKET=$pg
VELKAR_TEST_PG_DATABASE=velkar_test
VELKAR_TEST_PG_USER=velkar
VELKAR_TEST_PG_PASSWORD=$password
VELKAR_TEST_PG_ADMIN=velkar_admin
VARS
}

start_firebird() {
  local server=/usr/sbin/firebird system=/var/lib/firebird/3.0/system/security3.fdb
  [ -x "$server" ] && [ -f "$system" ] || {
    echo "VELKAR_TEST_FB_SKIP='the Firebird server is not installed (Debian: firebird3.0-server)'"; return; }
  local fb="$dir/fb" port password
  mkdir -p "$fb/lock" "$fb/data"
  cp "$system" "$fb/security3.fdb"
  # $FIREBIRD is the server's root: its configuration of this run, and the
  # installed character sets, messages and plugins.
  local root=/usr/lib/x86_64-linux-gnu/firebird/3.0
  cp "$root/plugins.conf" "$root/databases.conf" "$fb/"
  for part in plugins UDF lib firebird.msg; do ln -s "$root/$part" "$fb/$part"; done
  # The character sets' module is loaded only from a real folder of the root.
  mkdir -p "$fb/intl" && cp -L "$root/intl/libfbintl.so" "$root/intl/fbintl.conf" "$fb/intl/"
  port="$(free_port 30550)"
  password="$(new_password)"
  # Its own port, address and security database, with a SYSDBA password of this run.
  printf 'RemoteServicePort = %s\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s\n' \
    "$port" "$fb/security3.fdb" >"$fb/firebird.conf"
  if ! echo "ALTER USER SYSDBA PASSWORD '$password';" |
      FIREBIRD="$fb" FIREBIRD_LOCK="$fb/lock" isql-fb -q -b -user SYSDBA "$fb/security3.fdb" >"$fb/setup.log" 2>&1; then
    echo "VELKAR_TEST_FB_SKIP='setting the SYSDBA password failed, see $fb/setup.log'"; return
  fi
  chown -R "$fb_user" "$fb" 2>/dev/null
  # The server writes its own pid (runuser stays its parent), in a session of
  # its own so that it outlives this script.
  setsid bash -c "$(declare -f as_user); as_user \"\$@\"" _ "$fb_user" sh -c \
    'echo $$ >"$1/server.pid"; exec env FIREBIRD="$1" FIREBIRD_LOCK="$1/lock" "$2"' _ "$fb" "$server" \
    >"$fb/server.log" 2>&1 </dev/null &
  for _ in $(seq 100); do answers 127.0.0.1 "$port" && break; sleep 0.1; done
  answers 127.0.0.1 "$port" || { echo "VELKAR_TEST_FB_SKIP='the Firebird server did not start, see $fb/server.log'"; return; }
  echo "CREATE DATABASE '127.0.0.1/$port:$fb/data/velkar.fdb' USER 'SYSDBA' PASSWORD '$password' DEFAULT CHARACTER SET WIN1251;" |
    isql-fb -q -b >"$fb/create.log" 2>&1 || {
    echo "VELKAR_TEST_FB_SKIP='creating the test database failed, see $fb/create.log'"; return; }
  cat <<VARS
VELKAR_TEST_FB_HOST=127.0.0.1
VELKAR_TEST_FB_PORT=$port
VELKAR_TEST_FB_DATABASE=$fb/data/velkar.fdb
VELKAR_TEST_FB_USER=SYSDBA
VELKAR_TEST_FB_PASSWORD=$password
VARS
}

case "${1:-}" in
start)
  if running; then echo "$envfile"; exit 0; fi
  stop
  mkdir -p "$dir" && chmod 755 "$dir"
  umask 077
  { start_postgres; start_firebird; } >"$envfile.new"
  mv "$envfile.new" "$envfile"
  chmod 644 "$envfile"
  if grep -q '_SKIP=' "$envfile"; then
    grep '_SKIP=' "$envfile" >&2
    [ "${CI:-}" = "true" ] && exit 1
  fi
  echo "$envfile"
  ;;
stop)
  stop
  ;;
running)
  running
  ;;
*)
  echo "usage: $0 start|stop|running" >&2
  exit 2
  ;;
esac
