#!/usr/bin/env bash
# The program itself on a real X11 desktop (Xvfb with a window manager),
# driven with real key events as a clerk types: first run on an empty data
# folder, log in (the quick panel must then be in view in the main window,
# minimised alone by its button and brought back), Ctrl+C to the cash
# entry, a payment to the wages ledger picked by its first letters, with
# an amount and a narration holding an apostrophe, saved; the company
# database must then hold the voucher and its posting.
# Then the cash entry closed, the sales screen opened from the menu and a
# bill of three lines at three tax rates typed (two items by their codes,
# one picked from the item list by its first letters), saved and shown as
# its invoice; then a second bill typed straight into the lines after the
# save, a 15-lakh line that must take its item's tax, its invoice kept as a
# picture (sales-invoice-2.png); the company database must then hold both
# bills, their lines and their totals. A picture of the screen after each
# step is kept in SHOTS, with the first bill's footer on its own
# (sales-footer.png).
#
# Nothing waits a fixed time: each step waits for what it needs (a window,
# a colour on the screen, the program and the X server both idle with every
# key taken), so a loaded machine only makes the test slower. Each step is
# printed as it starts, with the seconds since the start, so a run that
# fails or is stopped says where. Every wait ends at the test's own limit
# (KOVRA_DESKTOP_LIMIT seconds, below ctest's), which then fails the step
# with the desktop stopped.
#
#   cash_payment_on_desktop.sh KOVRA_BINARY SHOTS_FOLDER
set -euo pipefail
KOVRA=${1:?kovra binary}
SHOTS=${2:?folder for the screenshots}

for tool in Xvfb openbox xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done
CONVERT=$(command -v /usr/bin/convert || command -v convert || true)

LIMIT=${KOVRA_DESKTOP_LIMIT:-840}
START=${EPOCHREALTIME/./}
say() {
  local ms=$(((${EPOCHREALTIME/./} - START) / 1000))
  printf '%4d.%d s  %s\n' $((ms / 1000)) $((ms % 1000 / 100)) "$*"
}
say "start (load: $(cut -d' ' -f1-3 /proc/loadavg), limit ${LIMIT} s)"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kovra-desktop.XXXXXX")
mkdir -p "$SHOTS"
# A pipe nobody writes to: reading it with a time limit pauses without
# starting a process for each look, which a busy machine makes slow.
mkfifo "$WORK/tick"
exec {tick}<>"$WORK/tick"
pause() { read -r -t "$1" -u "$tick" _ || true; }
rm -f "$SHOTS"/*.png
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  say "FAIL: $*"
  echo "FAIL: $*" >&2
  shot failure || true
  echo "active: '$(xdotool getactivewindow getwindowname 2>/dev/null || true)'" >&2
  echo "windows:" >&2
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r id; do
    echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)" >&2
  done
  echo "--- kovra output ---" >&2
  cat "$WORK/kovra.log" >&2 || true
  exit 1
}

# Waits until the command succeeds, looking again every tenth of a second,
# for at most WAIT seconds (three minutes unless set) and never past the
# test's limit; then fails with what was waited for.
WAIT=180
wait_for() {
  local what=$1 end=$((SECONDS + WAIT))
  shift
  ((end < LIMIT)) || end=$LIMIT
  until "$@"; do
    ((SECONDS < end)) || fail "$what (after $SECONDS s)"
    pause 0.1
  done
}

# Xvfb picks a free display itself and tells its number; no key repeats by
# itself when the machine is too busy to send its release in time (-r).
say "X server"
exec 3<> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -r >"$WORK/xvfb.log" 2>&1 &
pids+=($!)
xvfb_pid=$!
wait_for "Xvfb did not start" test -s "$WORK/display"
export DISPLAY=":$(head -n1 "$WORK/display" | tr -d '[:space:]')"
exec 3>&-
say "window manager"
openbox >"$WORK/openbox.log" 2>&1 &
pids+=($!)
openbox_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "openbox did not start" wm_ready

step=0
shot() {
  step=$((step + 1))
  say "picture $step: $1"
  local out
  out=$(printf '%s/%02d-%s.png' "$SHOTS" "$step" "$1")
  if [[ -n "$CONVERT" ]]; then
    xwd -root -silent | "$CONVERT" xwd:- "$out"
  else
    xwd -root -silent -out "${out%.png}.xwd"
  fi
}

# Waits until the window that has the keyboard is titled as the pattern says.
active_title() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
title_is() { [[ "$(active_title)" =~ $1 ]]; }
wait_active() {
  say "wait for the window /$1/"
  wait_for "no active window titled /$1/" title_is "$1"
}
# Whether every thread of the watched processes is asleep: none running,
# waiting for a processor or for the disk.
watched=("$xvfb_pid" "$openbox_pid")
asleep() {
  local p f s
  for p in "${watched[@]}"; do
    for f in /proc/"$p"/task/*/stat; do
      { read -r s <"$f"; } 2>/dev/null || continue
      s=${s##*) }
      [[ ${s:0:1} == [RD] ]] && return 1
    done
  done
  return 0
}
# Waits until the program, the X server and the window manager have taken
# every key sent and answered it: all of them asleep at five looks in a row
# (a key held in the X server's queue, or one the program is still working
# on, keeps one of them awake). The program uses no timers that fire later,
# so once asleep it waits for the next key.
calm() {
  local n
  for n in 1 2 3 4 5; do
    asleep || return 1
    pause 0.02
  done
}
settle() { wait_for "the program did not come to rest" calm; }
type_text() { xdotool type --delay 30 -- "$1"; }
key() { xdotool key --delay 40 "$@"; }
# A key, then the program's answer to it.
press() { key "$@"; settle; }

export KOVRA_HOME="$WORK/home"
export KOVRA_BACKEND=sqlite
export QT_QPA_PLATFORM=xcb
unset KOVRA_HOST || true
say "the program"
"$KOVRA" >"$WORK/kovra.log" 2>&1 &
pids+=($!)
kovra_pid=$!
watched+=("$kovra_pid")

# First run: administrator, password twice, the company.
say "first run"
wait_active 'First Run'
settle
shot first-run
type_text 'admin'; key Tab
type_text 'Desk#Top9'; key Tab
type_text 'Desk#Top9'; key Tab
key ctrl+a; type_text 'DESK01'; key Tab
type_text "Sharma's Stores"; key Tab
type_text 'Main Road'
shot first-run-filled
key Return
wait_active '^Kovra Accounting System$'
settle
shot company-created
key Return

# Log in: the company box, the user name, the password.
say "log in"
wait_active '^Login'
settle
shot login
xdotool search --sync --onlyvisible --name '^Login' >/dev/null
key ctrl+a; type_text 'DESK01'; press Return
type_text 'admin'; press Return
type_text 'Desk#Top9'
shot login-filled
key Return
wait_active "^SHARMA'S STORES"
settle
shot main-window

# Ctrl+C opens the cash entry in the main window.
say "the cash entry"
main=$(xdotool search --onlyvisible --name "^SHARMA'S STORES" | head -n1)
xdotool windowactivate --sync "$main"
settle
# A child window inside the main window is no window of the desktop's own
# that xdotool could find: whether one is open is told by a point of the
# main window's area, bare before the first one opens.
colour_at() { xwd -root -silent | "$CONVERT" xwd:- -format "%[hex:p{$1,$2}]" info: 2>/dev/null || true; }
eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "mx=" $4} /Absolute upper-left Y/ {print "my=" $4}')"
px=$((mx + 400)) py=$((my + 300))
bare=""
[[ -n "$CONVERT" ]] && bare=$(colour_at "$px" "$py")
# Waits until a child window covers the point ("covered") or the area shows
# there again ("bare").
seen=""
area_is() {
  seen=$(colour_at "$px" "$py")
  [[ ($1 == covered && -n "$seen" && "$seen" != "$bare") || ($1 == bare && "$seen" == "$bare") ]]
}
wait_area() {
  say "wait for the main window's area $1"
  if [[ -z "$bare" ]]; then
    settle
    return 0
  fi
  wait_for "the main window's area is not $1 at $px,$py (bare $bare)" area_is "$1"
  say "area $1 ($seen)"
}

# The quick panel is a part of the main window at its right, no window of
# the desktop's own: its caption's button minimises it alone to a captioned
# bar at the bottom right, the main window stays in view; a click on the bar
# brings it back, and F12 does both.
[[ -z "$(xdotool search --onlyvisible --name '^Form1' 2>/dev/null || true)" ]] ||
  fail "the quick panel is a window of its own"
eval "$(xwininfo -id "$main" | awk '/^ *Width:/ {print "mw=" $2} /^ *Height:/ {print "mh=" $2}')"
# A point inside the panel's list, and its minimise button at the right of
# its caption (the menu bar is about 20 pixels high, the panel's top 13
# below it), and the minimised bar at the bottom, above the 12-pixel status line.
qx=$((mx + mw - 33 - 12)) qy=$((my + 150))
panel_is() {
  seen=$(colour_at "$qx" "$qy")
  [[ ($1 == shown && "$seen" != "$bare") || ($1 == minimised && "$seen" == "$bare") ]]
}
wait_panel() {
  say "wait for the quick panel $1"
  [[ -n "$bare" ]] || { settle; return 0; }
  wait_for "the quick panel is not $1 at $qx,$qy (bare $bare)" panel_is "$1"
  xwininfo -id "$main" | grep -q 'IsViewable' || fail "the main window went with the panel"
}
wait_panel shown
shot panel-shown
xdotool mousemove "$((mx + mw - 33 - 14))" "$((my + 47))" click 1
wait_panel minimised
shot panel-minimised
xdotool mousemove "$((mx + mw - 33 - 100))" "$((my + mh - 12 - 14))" click 1
wait_panel shown
key F12
wait_panel minimised
key F12
wait_panel shown
xdotool mousemove --window "$main" 300 400

key ctrl+c
wait_area covered
settle
shot cash-entry
# The date editor shows today; Enter opens the ledger list.
press Return
type_text 'WAG'
settle
shot ledger-list
press Return
type_text '1250.50'
press Return
type_text "Paid for the week's loading"
press Return Return
shot entry-typed
say "save"
key alt+s
wait_active '^Kovra Accounting System$'
settle
shot saved
press Return
shot after-save
kill -0 "$kovra_pid" 2>/dev/null || fail "the program ended"

# The voucher on disk.
say "the voucher on disk"
python3 - "$KOVRA_HOME/data/DESK01.db" <<'EOF' || fail "the voucher or its posting is not in the company database"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
v = db.execute("SELECT Rp_RefNo, Rp_DCode, Rp_CCode, Rp_Amt FROM RecPay_Trn").fetchall()
p = db.execute("SELECT m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, m.Trn_TrnType, m.Trn_TrnNo, s.Trs_Narr1 "
               "FROM Trn_Mst m JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo").fetchall()
print("voucher:", v)
print("posting:", p)
assert len(v) == 1, v
assert v[0][1:4] == ("47000001", "13700001", 12505000), v
assert len(p) == 1, p
assert p[0][:3] == ("47000001", "13700001", 12505000), p
assert p[0][3].strip().upper() == "RCPM" and p[0][4] == v[0][0], p
assert p[0][5] == "Paid for the week's loading", p
EOF

# Three items at the tax rates of the sales buckets (5, 14.5 and 1 percent),
# a hundred of each in stock, and an oil at 12.5 % with stock for a 15-lakh
# line, written as the item master writes them (its category "ALL ITEMS"
# first, as its first save makes it).
say "the items stored"
python3 - "$KOVRA_HOME/data/DESK01.db" <<'EOF' || fail "the items could not be stored"
import sqlite3, sys
from decimal import Decimal, ROUND_HALF_UP
db = sqlite3.connect(sys.argv[1], timeout=30)
db.execute("INSERT INTO Cat_Mst (Cat_Code, Cat_Name, Cat_AcCode) VALUES (1, 'ALL ITEMS', '')")
for code, name, prh, rate, tax, stock in ((1, "BATH SOAP", "6800", "7574.70", "5", "100"),
                                          (2, "COCONUT OIL", "1000", "1145.00", "14.5", "100"),
                                          (3, "RICE", "45", "50.50", "1", "100"),
                                          (4, "SUNFLOWER OIL", "120", "150.00", "12.5", "20000")):
    raw = lambda v: int(Decimal(v) * 10000)
    # The purchase rate with its tax, in whole rupees.
    total = (Decimal(prh) * (100 + Decimal(tax)) / 100).quantize(Decimal(1), ROUND_HALF_UP)
    db.execute("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, "
               "Itm_EoQ, Itm_Eol, Itm_PrhDis, Itm_SlsDis, Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_AcCode, "
               "Itm_PrhTotal) VALUES (?, ?, ?, ?, ?, ?, 'NOS', 0, 0, 0, 0, 1, ?, ?, 1, '', ?)",
               (code, str(1000 + code), name, raw(prh), raw(rate), raw(tax), raw(stock), raw(stock), raw(total)))
db.commit()
EOF

# Alt+C presses the cash entry's Close (Esc stays in its grid); the area
# must be bare before the menu is walked, or the keys would reach the entry.
say "the cash entry closed"
key alt+c
wait_area bare
wait_active "^SHARMA'S STORES"
shot cash-entry-closed

# DAROZORU > TRANSACTIONS > SALES. Each menu is a window of the desktop's
# own: every step waits for it to open or close.
say "the sales screen from the menu"
kovra_windows() { { xdotool search --onlyvisible --class kovra 2>/dev/null || true; } | wc -l; }
windows_are() {
  seen=$(kovra_windows)
  [[ $seen -eq $1 ]]
}
wait_windows() {
  say "wait for $1 windows of the program"
  wait_for "the program does not show $1 windows: $2" windows_are "$1"
}
windows=$(kovra_windows)
# The menu title is the first of the menu bar, at the main window's top left
# (relative to the window: xdotool's own geometry counts the frame twice).
# A click opens it with no item marked: Down marks MASTER, Down again
# TRANSACTIONS, Right opens that at PURCHASE, Down marks SALES.
xdotool mousemove --window "$main" 40 8 click 1
wait_windows $((windows + 1)) "the menu DAROZORU is not open"
key Down Down Right
wait_windows $((windows + 2)) "the menu TRANSACTIONS is not open"
key Down Return
wait_windows "$windows" "the menus are still open"
wait_area covered
wait_active "^SHARMA'S STORES"
xdotool windowactivate --sync "$main"
settle
shot sales

# The screen opens in the type box ("B" as proposed): Enter goes on to the
# item code of the first line.
say "the first bill's lines"
press Return
# Two lines by item code: Enter on the code fills name, rate and tax and goes
# to the quantity, Enter there to the tax percent, Enter there ends the line.
for line in "1001 1" "1002 2"; do
  set -- $line
  say "line: item $1, quantity $2"
  type_text "$1"; press Return
  type_text "$2"; press Return
  press Return
done
# The third from the item list: Enter on an empty code opens it, the first
# letters narrow it, Enter picks the item and goes to its rate.
say "line: item from the list"
press Return
type_text 'RI'
settle
shot item-list
press Return
press Return
type_text '3'; press Return
press Return
# F8 takes the totals to the footer and the focus to the discount box; Enter
# through the coolie and freight to the net total, which rounds it.
say "footer"
press F8
press Return
press Return
press Return
shot sales-typed
if [[ -n "$CONVERT" ]]; then
  xwd -root -silent | "$CONVERT" xwd:- -crop "1210x300+$mx+$((my + 370))" +repage "$SHOTS/sales-footer.png"
fi
# Saved, the bill shows at once as its retail invoice.
say "the first bill saved"
key alt+s
wait_active '^RETAIL INVOICE 1'
invoice=$(xdotool getactivewindow)
settle
if [[ -n "$CONVERT" ]]; then
  xwd -id "$invoice" -silent | "$CONVERT" xwd:- "$SHOTS/sales-invoice.png"
fi
key Escape
wait_active "^SHARMA'S STORES"
settle
shot after-sales
kill -0 "$kovra_pid" 2>/dev/null || fail "the program ended"

# The next bill typed straight into the lines, where the save left the
# focus: 10,000 of the oil at 150.00 with its 12.5 % tax (the type box reads
# "B" again), F8, Enter to the net total, saved; its invoice prints the
# 15-lakh line whole.
say "the second bill"
type_text '1004'; press Return
type_text '10000'; press Return
press Return
press F8
press Return
press Return
press Return
shot second-bill-typed
key alt+s
wait_active '^RETAIL INVOICE 2'
invoice=$(xdotool getactivewindow)
settle
if [[ -n "$CONVERT" ]]; then
  xwd -id "$invoice" -silent | "$CONVERT" xwd:- "$SHOTS/sales-invoice-2.png"
fi
key Escape
wait_active "^SHARMA'S STORES"
settle
kill -0 "$kovra_pid" 2>/dev/null || fail "the program ended"

# The bills on disk.
say "the bills on disk"
python3 - "$KOVRA_HOME/data/DESK01.db" <<'EOF' || fail "the sales bill is not in the company database"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=30)
bills = db.execute("SELECT St_Fs, St_InvNo, St_ClAcCd, St_Gross, St_TaxAmt, St_NetAmt, "
                   "St_Gross4, St_IPT4, St_Gross12, St_IPT12, St_Gross1, St_IPT1 FROM Sls_Trn "
                   "ORDER BY St_InvNo").fetchall()
lines = db.execute("SELECT Ss_SlNo, Ss_ItCd, Ss_ItName, Ss_Rate, Ss_Qty, Ss_Taxper, Ss_Gross, Ss_Tax "
                   "FROM Sls_Sub WHERE Ss_ItCd IS NOT NULL ORDER BY Ss_InvNo, Ss_SlNo").fetchall()
posts = db.execute("SELECT Trn_DCode, Trn_CCode, Trn_Amt, Trn_BillNo FROM Trn_Mst WHERE Trn_TrnType = 'SLS' "
                   "ORDER BY Trn_BillNo").fetchall()
print("bills:", bills)
print("lines:", lines)
print("posting:", posts)
# The rates hold the tax: 7,574.70 at 5% is 7,214.00 and 360.70 of tax;
# 2 x 1,145.00 at 14.5% is 2,000.00 and 290.00; 3 x 50.50 at 1% is 150.00
# and 1.50. Gross 9,364.00, tax 652.20, net 10,016.20 rounded to 10,016.
# The second bill: 10,000 x 150.00 at 12.5 % totals 15,00,000.00, its value
# 13,33,333.33 cut and its tax the rest, 1,66,666.67.
assert lines == [(1, 1, "BATH SOAP", 75747000, 10000, 50000, 72140000, 3607000),
                 (2, 2, "COCONUT OIL", 11450000, 20000, 145000, 20000000, 2900000),
                 (3, 3, "RICE", 505000, 30000, 10000, 1500000, 15000),
                 (1, 4, "SUNFLOWER OIL", 1500000, 100000000, 125000, 13333333300, 1666666700)], lines
assert bills == [("B", "1", "", 93640000, 6522000, 100160000,
                  72140000, 3607000, 20000000, 2900000, 1500000, 15000),
                 ("B", "2", "", 13333333300, 1666666700, 15000000000, 0, 0, 0, 0, 0, 0)], bills
# A bill without a client is a cash sale: cash debited, sales credited.
assert posts == [("13700001", "31100001", 100160000, "1"),
                 ("13700001", "31100001", 15000000000, "2")], posts
EOF
say "PASS: screenshots in $SHOTS"
