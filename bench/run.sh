#!/usr/bin/env bash
# Builds, generates the benchmark company (N postings, 1,000,000 by default)
# on SQLite and on a durable PostgreSQL cluster of its own, and runs the
# posting, balance, voucher, merge, sales, register and payroll benchmarks on both. Companies are kept between runs in
# KOVRA_BENCH_HOME (default /tmp/kovra-bench, named to every tool with --home; never
# your own data folder) for SQLite; the PostgreSQL cluster is made afresh and stopped at the end.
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
BENCH_HOME=${KOVRA_BENCH_HOME:-/tmp/kovra-bench}
COMPANY=BENCH$POSTINGS
mkdir -p "$BENCH_HOME"

# Every benchmark on the company, on the back end the environment names;
# the arguments go to the posting benchmark.
run_benchmarks() {
  local tool
  KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-posting" --home "$BENCH_HOME" "$@"
  for tool in balance voucher books ledger trial balance-lists statements merge backup sales registers \
              bill-register payroll stock; do
    local flags=()
    [[ $tool == balance || $tool == statements ]] && flags=(--benchmark_enable_random_interleaving=true)
    KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-$tool" --home "$BENCH_HOME" "${flags[@]}"
  done
}

echo "== SQLite"
export KOVRA_BACKEND=sqlite
if [[ ! -f "$BENCH_HOME/data/$COMPANY.db" ]]; then
  "$BIN/kovra-gen" --home "$BENCH_HOME" --company "$COMPANY" --postings "$POSTINGS"
fi
run_benchmarks "$@"

echo "== PostgreSQL"
PGDIR=$(mktemp -d /tmp/kovra-pg.XXXXXX)
trap '"$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"' EXIT
while IFS= read -r line; do export "$line"; done < <(KOVRA_PG_DURABLE=1 scripts/pg-cluster.sh start "$PGDIR")
export KOVRA_BACKEND=postgres
"$BIN/kovra-gen" --home "$BENCH_HOME" --company "$COMPANY" --postings "$POSTINGS"
run_benchmarks "$@"
