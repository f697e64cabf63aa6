#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against SQLite and
# against a PostgreSQL cluster of its own, with a CUPS scheduler of its own for
# the raw-printing test; both are stopped at the end.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
scripts/deps.sh --with-postgres
scripts/build.sh
PGDIR=$(mktemp -d /tmp/kovra-pg.XXXXXX)
CUPSDIR=$(mktemp -d /tmp/kovra-cups.XXXXXX)
trap '"$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"; "$ROOT/scripts/cups-server.sh" stop "$CUPSDIR"' EXIT
while IFS= read -r line; do export "$line"; done < <(scripts/pg-cluster.sh start "$PGDIR")
while IFS= read -r line; do export "$line"; done < <(scripts/cups-server.sh start "$CUPSDIR")
export KOVRA_TEST_REQUIRE_PG=1
cd build
# The limit only tells a hung test from a slow one: the largest programs
# (the company tools on a server, the planted walk) take 600 s or more at a
# load of 30 beside the rest, so a test is given half an hour before it is
# taken as hung.
ctest --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
