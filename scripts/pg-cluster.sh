#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: "start DIR" prints the
# environment to export; "stop DIR" stops it and removes DIR; "crash DIR"
# stops it hard (immediate mode) and "revive DIR" starts it again. It listens on a
# socket in DIR and on 127.0.0.1 at a port of its own, and never touches a
# system service. As root the server runs as the postgres user.
# The program logs in as "sa", a role that may create databases and nothing
# more (it owns what it creates), and runs the SQL console's Show as
# "kovra_reader", an ordinary login in no role, which the program lets read
# the tables of the company databases it makes (and nothing else); a
# restore loads a backup file by logging in as "kovra_restore", a role that
# "sa" is a member of and that owns nothing but the database being restored,
# while it is loaded (the README's set-up, as a new user runs it; the
# cluster's trust rule lets it in); the cluster's superuser
# "kovra_admin" is printed apart, for tests that must manage roles.
set -euo pipefail
cmd=$1 dir=$2
BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_pg() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
start)
  mkdir -p "$dir"
  [[ $(id -u) -eq 0 ]] && chown postgres "$dir"
  chmod 755 "$dir"
  as_pg "$BIN/initdb" -D "$dir/data" -U kovra_admin --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1
  # One login checks its password over TCP, for the empty-password fallback test.
  cat >"$dir/data/pg_hba.conf" <<HBA
local all all trust
host all kovra_pw 127.0.0.1/32 scram-sha-256
host all all 127.0.0.1/32 trust
HBA
  # Tests trade durability for speed; KOVRA_PG_DURABLE=1 (the benchmarks) keeps every commit on disk.
  fast="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  [[ ${KOVRA_PG_DURABLE:-0} == 1 ]] && fast=""
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    if as_pg "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 $fast -c max_connections=200" \
        start >/dev/null 2>&1; then
      # KOVRA_PG_BARE=1: a cluster as initdb leaves it, for a test of the README's set-up steps.
      if [[ ${KOVRA_PG_BARE:-0} != 1 ]]; then
        as_pg "$BIN/psql" -h "$dir" -p "$port" -U kovra_admin -d postgres -qAt -v ON_ERROR_STOP=1 \
          -c "CREATE ROLE sa LOGIN CREATEDB NOSUPERUSER NOCREATEROLE" \
          -c "CREATE ROLE kovra_reader LOGIN" \
          -c "CREATE ROLE kovra_restore LOGIN" -c "GRANT kovra_restore TO sa" >/dev/null
      fi
      echo "KOVRA_PG_HOST=$dir"
      echo "KOVRA_PG_PORT=$port"
      echo "KOVRA_PG_USER=sa"
      echo "KOVRA_PG_ADMIN_USER=kovra_admin"
      exit 0
    fi
  done
  echo "PostgreSQL did not start; see $dir/server.log" >&2
  cat "$dir/server.log" >&2 || true
  exit 1
  ;;
crash)
  # A hard stop, as a power cut would leave the server: no checkpoint, no goodbye to the clients.
  as_pg "$BIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null
  ;;
revive)
  # Starts the server again with the options it ran with (pg_ctl keeps them in postmaster.opts).
  as_pg "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 restart >/dev/null 2>&1
  ;;
stop)
  if [[ -f "$dir/data/postmaster.pid" ]]; then
    as_pg "$BIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
esac
