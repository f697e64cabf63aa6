#!/usr/bin/env bash
# Builds, generates the benchmark company (N postings, 1,000,000 by default)
# on SQLite and on a durable PostgreSQL cluster of its own, and runs the
# posting, balance, voucher, merge, sales, register and payroll benchmarks on both. Companies are kept between runs in
# KOVRA_BENCH_HOME (default /tmp/kovra-bench) for SQLite; the PostgreSQL
# cluster is made afresh and stopped at the end.
#
#   bench/run.sh [postings] [benchmark flags...]
#
# KOVRA_BUILD_DIR names a build folder to use as it is (no install, no build).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
POSTINGS=${1:-1000000}
shift || true
cd "$ROOT"
if [[ -z "${KOVRA_BUILD_DIR:-}" ]]; then
  scripts/deps.sh --with-postgres
  scripts/build.sh
fi
BIN=${KOVRA_BUILD_DIR:-$ROOT/build}/bench
export KOVRA_HOME=${KOVRA_BENCH_HOME:-/tmp/kovra-bench}
COMPANY=BENCH$POSTINGS
mkdir -p "$KOVRA_HOME"

echo "== SQLite"
export KOVRA_BACKEND=sqlite
if [[ ! -f "$KOVRA_HOME/data/$COMPANY.db" ]]; then
  "$BIN/kovra-gen" --company "$COMPANY" --postings "$POSTINGS"
fi
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-posting" "$@"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-balance" --benchmark_enable_random_interleaving=true
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-voucher"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-books"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-ledger"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-trial"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-balance-lists"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-statements" --benchmark_enable_random_interleaving=true
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-merge"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-backup"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-sales"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-registers"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-bill-register"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-payroll"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-stock"

echo "== PostgreSQL"
PGDIR=$(mktemp -d /tmp/kovra-pg.XXXXXX)
trap '"$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"' EXIT
while IFS= read -r line; do export "$line"; done < <(KOVRA_PG_DURABLE=1 scripts/pg-cluster.sh start "$PGDIR")
export KOVRA_BACKEND=postgres
"$BIN/kovra-gen" --company "$COMPANY" --postings "$POSTINGS"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-posting" "$@"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-balance" --benchmark_enable_random_interleaving=true
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-voucher"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-books"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-ledger"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-trial"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-balance-lists"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-statements" --benchmark_enable_random_interleaving=true
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-merge"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-backup"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-sales"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-registers"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-bill-register"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-payroll"
KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-stock"
