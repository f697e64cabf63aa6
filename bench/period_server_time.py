#!/usr/bin/env python3
"""The server's time of the periods' statement on PostgreSQL, two edges against whole months.

Reads the statements `GetPeriodBalances` sent to "Trn_MonTot" from a server log written with
log_statement = 'all' during one run of BM_PeriodBalances_ShortPeriod (its periods in order, each
with two edges, then in whole months), writes their parameters in, and times each under
EXPLAIN (ANALYZE, TIMING OFF) with jit off: all of them in a new random order each round, the
fastest of the rounds kept. Prints each period's fastest times and the ratio two edges / whole.

    period_server_time.py SERVER_LOG ROUNDS psql-args...
"""
import random
import re
import subprocess
import sys

log, rounds, psql = sys.argv[1], int(sys.argv[2]), sys.argv[3:]

prepared, edges, whole = {}, [], {}
for line in open(log, encoding="utf-8", errors="replace"):
    m = re.search(r"statement: PREPARE (\w+) AS (.*)$", line)
    if m:
        prepared[m.group(1)] = m.group(2)
        continue
    m = re.search(r"statement: EXECUTE (\w+) \((.*)\)$", line)
    if m and "FROM Trn_MonTot" in prepared.get(m.group(1), ""):
        literals = re.findall(r"'(?:[^']|'')*'|[^,\s]+", m.group(2))
        text = prepared[m.group(1)]
        for i in range(len(literals), 0, -1):
            text = text.replace(f"${i}", literals[i - 1])
        # An edge names a running figure (a day's column, or an element of the month's list);
        # its whole months read the same months with the same parameters.
        months = tuple(sorted(set(literals)))
        if re.search(r"Mt_Run\[|Mt_[DCN]\d\d", text):
            if (text, months) not in edges:
                edges.append((text, months))
        else:
            whole[months] = text

statements = []
for text, months in edges:
    statements += [text, whole[months]]

best = [float("inf")] * len(statements)
for _ in range(rounds):
    order = list(range(len(statements)))
    random.shuffle(order)
    script = "SET jit = off;\n" + "".join(
        f"\\echo #{i}\nEXPLAIN (ANALYZE, TIMING OFF) {statements[i]};\n" for i in order)
    out = subprocess.run(["psql", "-X", "-qAt", *psql], input=script, capture_output=True, text=True, check=True).stdout
    current = None
    for line in out.splitlines():
        if line.startswith("#"):
            current = int(line[1:])
        m = re.match(r"Execution Time: ([\d.]+) ms", line)
        if m:
            best[current] = min(best[current], float(m.group(1)))

for p in range(len(statements) // 2):
    edges, whole = best[2 * p], best[2 * p + 1]
    dates = sorted(set(re.findall(r"'(\d{4}-\d\d-\d\d)'", statements[2 * p])))
    print(f"period {p} ({dates[0]} .. {dates[-1]}): two edges {edges:.2f} ms, whole months {whole:.2f} ms, "
          f"ratio {edges / whole:.2f}")
