#!/usr/bin/env bash
# A private PostgreSQL cluster for the server test runs.
#
#   server-cluster.sh start STATE   creates and starts a cluster on a free port
#   server-cluster.sh stop STATE    stops it and removes its data
#
# STATE is a folder the tests read: "url" (postgresql://127.0.0.1:PORT/postgres
# of the administrator), "pgpass" (a libpq password file for that
# administrator, readable by the test user only), "operator-password" (the
# test operator's, the same in every test database) and "data" (the
# cluster's data folder). The cluster listens on 127.0.0.1 only, authenticates every
# connection with SCRAM and runs as the unprivileged "postgres" user when
# started by root. Its data lives under /tmp, away from the build tree, so
# that user can reach it.
set -euo pipefail
action=${1:?start or stop}
state=${2:?state folder}
bin=/usr/lib/postgresql/15/bin
admin=korva_admin

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  [ -f "$state/data" ] || return 0
  local data
  data=$(cat "$state/data")
  if [ -f "$data/PG_VERSION" ]; then
    as_owner "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$data"
  rm -f "$state/data" "$state/url" "$state/pgpass" "$state/operator-password"
}

case "$action" in
  stop)
    stop
    exit 0
    ;;
  start)
    ;;
  *)
    echo "usage: $0 start|stop STATE" >&2
    exit 2
    ;;
esac

[ -x "$bin/initdb" ] || { echo "PostgreSQL 15 is not installed (scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p "$state"
stop
data=$(mktemp -d /tmp/korva-server-test.XXXXXX)
echo "$data" >"$state/data"
[ "$(id -u)" -eq 0 ] && chown postgres: "$data"
chmod 700 "$data"

password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
pwfile="$data/.initpw"
printf '%s\n' "$password" >"$pwfile"
[ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
as_owner "$bin/initdb" -D "$data/cluster" -U "$admin" --pwfile="$pwfile" --auth=scram-sha-256 \
  --encoding=UTF8 --locale=C.UTF-8 >"$data/initdb.log" 2>&1 || { cat "$data/initdb.log" >&2; exit 1; }
rm -f "$pwfile"

# A free port: one nobody answers on, and retried when another run takes it
# first.
for attempt in $(seq 1 30); do
  port=$((20000 + RANDOM % 30000))
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then continue; fi
  if as_owner "$bin/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 120 start \
      -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='' -c fsync=off \
          -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" >/dev/null 2>&1; then
    umask 077
    printf '127.0.0.1:%s:*:%s:%s\n' "$port" "$admin" "$password" >"$state/pgpass"
    # The station's login types passwords in small letters.
    head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$state/operator-password"
    echo "postgresql://$admin@127.0.0.1:$port/postgres" >"$state/url"
    exit 0
  fi
done
echo "the test server did not start:" >&2
cat "$data/server.log" >&2 || true
exit 1
