#!/usr/bin/env bash
# The trial balance as a whole process beside ledger-cli's balance report on
# the same postings, in one run: generates the company (N postings, 1,000,000
# by default) on SQLite and on a PostgreSQL cluster of its own, writes its
# postings and openings as a ledger journal, then runs in turn, RUNS rounds
# (5 by default), `ledger balance` on the journal, `kovra-trial` on SQLite and
# `kovra-trial` on PostgreSQL, so a machine whose speed drifts weighs on all
# three alike. Each round prints the three wall times, CPU times (user and
# system) and peak memories (/usr/bin/time), ledger-cli's time over each of
# Kovra's (the ratio) and the machine's load: on a busy machine a whole
# process's wall time is mostly its wait for a processor, its CPU time not; the last lines give the medians of the times and of the
# rounds' ratios. Then, unless SAVES=0, one cash voucher saved again and again
# on the PostgreSQL company (kovra-bench-posting, BM_CashVoucherSaveByDay:
# durable cluster, each save its own transaction): its p50 and p99 by day,
# with the load. Those saves stay in the company.
#
#   bench/ledger-compare.sh [postings]
#
# KOVRA_BUILD_DIR names the build folder (default build/); companies and the
# journal are kept in KOVRA_BENCH_HOME (default /tmp/kovra-ledger-compare,
# named to every tool with --home; never your own data folder) and reused by
# later runs. PostgreSQL: the server the environment names (KOVRA_PG_HOST,
# KOVRA_PG_PORT, KOVRA_PG_USER), else a durable cluster of its own made
# afresh and stopped at the end.
# Needs ledger (apt-get install ledger), sqlite3, bc and /usr/bin/time.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
POSTINGS=${1:-1000000}
RUNS=${RUNS:-5}
SAVES=${SAVES:-1}
BIN=${KOVRA_BUILD_DIR:-$ROOT/build}/bench
BENCH_HOME=${KOVRA_BENCH_HOME:-/tmp/kovra-ledger-compare}
COMPANY=BENCH$POSTINGS
for tool in ledger sqlite3 bc /usr/bin/time "$BIN/kovra-gen" "$BIN/kovra-trial" "$BIN/kovra-bench-posting"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
mkdir -p "$BENCH_HOME/sqlite" "$BENCH_HOME/postgres"

DB=$BENCH_HOME/sqlite/data/$COMPANY.db
[[ -f $DB ]] || KOVRA_BACKEND=sqlite "$BIN/kovra-gen" --home "$BENCH_HOME/sqlite" --company "$COMPANY" \
                  --postings "$POSTINGS" >/dev/null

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

# The PostgreSQL server the environment names (KOVRA_PG_HOST, ...), the
# company generated there when missing; else a durable cluster of its own.
if [[ -z ${KOVRA_PG_HOST:-} ]]; then
  PGDIR=$(mktemp -d /tmp/kovra-pg.XXXXXX)
  trap '"$ROOT/scripts/pg-cluster.sh" stop "$PGDIR" >/dev/null' EXIT
  while IFS= read -r line; do export "$line"; done < <(KOVRA_PG_DURABLE=1 "$ROOT/scripts/pg-cluster.sh" start "$PGDIR")
fi
PGDB=${KOVRA_DB_PREFIX:-kovra_bench_}${COMPANY,,}
if [[ -z $(psql -h "$KOVRA_PG_HOST" -p "$KOVRA_PG_PORT" -U "$KOVRA_PG_USER" -d postgres -Atc \
             "SELECT 1 FROM pg_database WHERE datname = '$PGDB'") ]]; then
  KOVRA_BACKEND=postgres "$BIN/kovra-gen" --home "$BENCH_HOME/postgres" --company "$COMPANY" \
    --postings "$POSTINGS" >/dev/null
fi

echo "$(grep -c '^    L' "$JOURNAL") posting lines in $JOURNAL; ledger $(ledger --version | head -1)"
echo "machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores," \
     "$(awk '/^MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo) memory, $(uname -sr); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "whole process, wall seconds (its CPU seconds; not the PostgreSQL server's) and peak MB; ledger-cli's wall time over Kovra's in brackets; load average (1 minute)"

# One run of a command, its output thrown away: "wall_s peak_MB cpu_s".
timed() {
  /usr/bin/time -f "%e %M %U %S" -o "$BENCH_HOME/time.txt" "$@" >/dev/null 2>"$BENCH_HOME/err.txt" \
    || { cat "$BENCH_HOME/err.txt" >&2; exit 1; }
  read -r wall kb user sys <"$BENCH_HOME/time.txt"
  echo "$wall $(bc <<<"scale=1; $kb/1024") $(bc <<<"$user + $sys")"
}
ratio() { bc <<<"scale=1; $1 / $2"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$BENCH_HOME/rounds.txt"
for ((i = 1; i <= RUNS; i++)); do
  lw= sw= pw=
  read -r lw lm lc < <(timed ledger -f "$JOURNAL" balance)
  read -r sw sm sc < <(KOVRA_BACKEND=sqlite timed "$BIN/kovra-trial" --home "$BENCH_HOME/sqlite" --company "$COMPANY")
  read -r pw pm pc < <(KOVRA_BACKEND=postgres timed "$BIN/kovra-trial" --home "$BENCH_HOME/postgres" --company "$COMPANY")
  [[ -n ${lw:-} && -n ${sw:-} && -n ${pw:-} ]] || { echo "a run failed" >&2; exit 1; }
  # /usr/bin/time gives hundredths: a Kovra run under 0.01 s counts as 0.01.
  [[ $sw == 0.00 ]] && sw=0.01
  [[ $pw == 0.00 ]] && pw=0.01
  sr=$(ratio "$lw" "$sw")
  pr=$(ratio "$lw" "$pw")
  load=$(cut -d' ' -f1 /proc/loadavg)
  echo "$lw $sw $pw $sr $pr $load" >>"$BENCH_HOME/rounds.txt"
  printf 'round %d: ledger-cli %6.2f s (%6.2f) %7.1f MB | kovra-trial SQLite %5.2f s (%4.2f) %5.1f MB (%5.1fx) | PostgreSQL %5.2f s (%4.2f) %5.1f MB (%5.1fx) | load %s\n' \
    "$i" "$lw" "$lc" "$lm" "$sw" "$sc" "$sm" "$sr" "$pw" "$pc" "$pm" "$pr" "$load"
done
col() { cut -d' ' -f"$1" "$BENCH_HOME/rounds.txt" | median; }
printf 'median:  ledger-cli %6.2f s | kovra-trial SQLite %5.2f s (%5.1fx) | PostgreSQL %5.2f s (%5.1fx) | load %s to %s\n' \
  "$(col 1)" "$(col 2)" "$(col 4)" "$(col 3)" "$(col 5)" \
  "$(cut -d' ' -f6 "$BENCH_HOME/rounds.txt" | sort -g | head -1)" "$(cut -d' ' -f6 "$BENCH_HOME/rounds.txt" | sort -g | tail -1)"

if [[ $SAVES != 0 ]]; then
  echo "PostgreSQL save of one cash voucher, durable cluster (load before: $(cut -d' ' -f1 /proc/loadavg)):"
  KOVRA_BACKEND=postgres KOVRA_BENCH_COMPANY=$COMPANY "$BIN/kovra-bench-posting" --home "$BENCH_HOME/postgres" \
    --benchmark_filter=BM_CashVoucherSaveByDay --benchmark_format=json 2>/dev/null \
    | grep -o '"p[59][09]_ms_day[0-9]*": [0-9.e+-]*' | tr -d '"' | awk -F': ' '{ printf "  %s %.2f ms\n", $1, $2 }'
  echo "(load after: $(cut -d' ' -f1 /proc/loadavg))"
fi
