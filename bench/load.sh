#!/usr/bin/env bash
# The load and fault run (docs/RELIABILITY.md): many workstations saving every
# kind of document at once, SIGKILLs aimed at saves of every kind, and on
# PostgreSQL hard server stops; the run's figures, what each kind of document
# met and the checker's verdict are printed. The run fails when the checker
# finds a fault, a workstation crashed, or a kind was never saved or never
# interrupted.
#
#   bench/load.sh [sqlite|postgres|both]
#
# Sizes (defaults are the full run): LOAD_PG="32 5000 1000 3 0" (workstations,
# documents each, SIGKILLs, server stops, commits cut on the line to the
# server) and LOAD_SQLITE="8 5000 500". LOAD_DELETIONS=1 (the default) runs
# one more workstation deleting transactions beside them; 0 runs none.
# KOVRA_BUILD_DIR names a build folder to use as it is (no build).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WHICH=${1:-both}
cd "$ROOT"
[[ -z "${KOVRA_BUILD_DIR:-}" ]] && scripts/build.sh
TOOL=${KOVRA_BUILD_DIR:-$ROOT/build}/bench/kovra-load
LOAD_HOME=${KOVRA_LOAD_HOME:-/tmp/kovra-load}
mkdir -p "$LOAD_HOME"
read -r PW PD PK PS PC <<<"${LOAD_PG:-32 5000 1000 3 0}"
read -r SW SD SK <<<"${LOAD_SQLITE:-8 5000 500}"
rc=0
if [[ $WHICH == sqlite || $WHICH == both ]]; then
  echo "== SQLite"
  KOVRA_BACKEND=sqlite "$TOOL" run --home "$LOAD_HOME" --workstations "$SW" --documents "$SD" --kills "$SK" \
    --deletions "${LOAD_DELETIONS:-1}" || rc=1
fi
if [[ $WHICH == postgres || $WHICH == both ]]; then
  echo "== PostgreSQL"
  # A durable cluster: a hard stop must not take back what the server acknowledged.
  dir=$(mktemp -d "$LOAD_HOME-pg.XXXXXX")
  trap 'scripts/pg-cluster.sh stop "$dir"' EXIT
  while IFS= read -r l; do export "$l"; done < <(KOVRA_PG_DURABLE=1 scripts/pg-cluster.sh start "$dir")
  KOVRA_BACKEND=postgres "$TOOL" run --home "$LOAD_HOME" --workstations "$PW" --documents "$PD" --kills "$PK" \
    --server-stops "$PS" --commit-cuts "${PC:-0}" --deletions "${LOAD_DELETIONS:-1}" --pg-cluster "$dir" || rc=1
fi
exit $rc
