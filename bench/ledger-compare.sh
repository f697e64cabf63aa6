#!/usr/bin/env bash
# The trial balance as a whole process beside ledger-cli's balance report on
# the same postings: generates the company (N postings, 1,000,000 by default)
# on SQLite and on a PostgreSQL cluster of its own, writes its postings and
# openings as a ledger journal, and runs `kovra-trial` on both back ends and
# `ledger balance` on the journal RUNS times each (5 by default; ledger-cli
# LEDGER_RUNS times, 1 by default: it takes minutes), printing
# each run's wall time and peak memory (/usr/bin/time) and the load average.
#
#   bench/ledger-compare.sh [postings]
#
# KOVRA_BUILD_DIR names the build folder (default build/); companies and the
# journal are kept in KOVRA_BENCH_HOME (default /tmp/kovra-ledger-compare,
# named to every tool with --home; never your own data folder) and reused by
# later runs. PostgreSQL: the server the environment names (KOVRA_PG_HOST,
# KOVRA_PG_PORT, KOVRA_PG_USER), else a durable cluster of its own made
# afresh and stopped at the end.
# Needs ledger (apt-get install ledger), sqlite3 and /usr/bin/time.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
POSTINGS=${1:-1000000}
RUNS=${RUNS:-5}
LEDGER_RUNS=${LEDGER_RUNS:-1}
BIN=${KOVRA_BUILD_DIR:-$ROOT/build}/bench
BENCH_HOME=${KOVRA_BENCH_HOME:-/tmp/kovra-ledger-compare}
COMPANY=BENCH$POSTINGS
for tool in ledger sqlite3 /usr/bin/time "$BIN/kovra-gen" "$BIN/kovra-trial"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
mkdir -p "$BENCH_HOME/sqlite" "$BENCH_HOME/postgres"

# `runs` runs of a command, its output thrown away: "wall s, peak MB" each.
timed() {
  local what=$1 runs=$2 i
  shift 2
  for ((i = 1; i <= runs; i++)); do
    /usr/bin/time -f "%e %M" -o "$BENCH_HOME/time.txt" "$@" >/dev/null 2>"$BENCH_HOME/err.txt" \
      || { cat "$BENCH_HOME/err.txt" >&2; exit 1; }
    read -r wall kb <"$BENCH_HOME/time.txt"
    printf '%-22s run %d: %6.2f s  %7.1f MB  (load %s)\n' "$what" "$i" "$wall" "$(bc <<<"scale=1; $kb/1024")" \
      "$(cut -d' ' -f1 /proc/loadavg)"
  done
}

export KOVRA_BACKEND=sqlite
DB=$BENCH_HOME/sqlite/data/$COMPANY.db
[[ -f $DB ]] || "$BIN/kovra-gen" --home "$BENCH_HOME/sqlite" --company "$COMPANY" --postings "$POSTINGS"

# The journal: the ledgers' openings (every branch summed) against one equity
# account, then one transaction per posting, amounts in rupees to four places.
JOURNAL=$BENCH_HOME/$COMPANY.ledger
if [[ ! -f $JOURNAL ]]; then
  sqlite3 "$DB" >"$JOURNAL" <<'SQL'
.mode list
.headers off
SELECT '2025-04-01 Openings';
SELECT '    L' || As_Code || '  ' || printf('%s%d.%04d', CASE WHEN n < 0 THEN '-' ELSE '' END, abs(n) / 10000, abs(n) % 10000)
  FROM (SELECT As_Code, SUM(As_OpBalDr - As_OpBalCr) AS n FROM Ac_Sub GROUP BY As_Code HAVING n <> 0);
SELECT '    Equity:Openings';
SELECT char(10) || substr(Trn_Date, 1, 10) || ' P' || Trn_RefNo || char(10) || '    L' || Trn_DCode || '  '
       || printf('%s%d.%04d', CASE WHEN Trn_Amt < 0 THEN '-' ELSE '' END, abs(Trn_Amt) / 10000, abs(Trn_Amt) % 10000)
       || char(10) || '    L' || Trn_CCode
  FROM Trn_Mst ORDER BY Trn_RefNo;
SQL
fi
echo "$(grep -c '^    L' "$JOURNAL") posting lines in $JOURNAL; $(nproc) cores; $(uptime)"

timed "ledger-cli balance" "$LEDGER_RUNS" ledger -f "$JOURNAL" balance
timed "kovra-trial SQLite" "$RUNS" "$BIN/kovra-trial" --home "$BENCH_HOME/sqlite" --company "$COMPANY"

# The PostgreSQL server the environment names (KOVRA_PG_HOST, ...), the
# company generated there when missing; else a durable cluster of its own.
if [[ -z ${KOVRA_PG_HOST:-} ]]; then
  PGDIR=$(mktemp -d /tmp/kovra-pg.XXXXXX)
  trap '"$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"' EXIT
  while IFS= read -r line; do export "$line"; done < <(KOVRA_PG_DURABLE=1 "$ROOT/scripts/pg-cluster.sh" start "$PGDIR")
fi
export KOVRA_BACKEND=postgres
PGDB=${KOVRA_DB_PREFIX:-kovra_bench_}${COMPANY,,}
if [[ -z $(psql -h "$KOVRA_PG_HOST" -p "$KOVRA_PG_PORT" -U "$KOVRA_PG_USER" -d postgres -Atc \
             "SELECT 1 FROM pg_database WHERE datname = '$PGDB'") ]]; then
  "$BIN/kovra-gen" --home "$BENCH_HOME/postgres" --company "$COMPANY" --postings "$POSTINGS" >/dev/null
fi
timed "kovra-trial PostgreSQL" "$RUNS" "$BIN/kovra-trial" --home "$BENCH_HOME/postgres" --company "$COMPANY"
echo "$(uptime)"
