#!/usr/bin/env bash
# The program itself on a real X11 desktop (Xvfb with a window manager),
# driven with real key events as a clerk types: first run on an empty data
# folder, log in (the quick panel must then be in view, above the main
# window), Ctrl+C to the cash entry, a payment to the wages ledger picked by
# its first letters, with an amount and a narration holding an apostrophe,
# saved. The company database must then hold the voucher and its posting.
# A picture of the screen after each step is kept in SHOTS.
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

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kovra-desktop.XXXXXX")
mkdir -p "$SHOTS"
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
  echo "FAIL: $*" >&2
  shot failure || true
  echo "windows:" >&2
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r id; do
    echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)" >&2
  done
  echo "--- kovra output ---" >&2
  cat "$WORK/kovra.log" >&2 || true
  exit 1
}

# Xvfb picks a free display itself and tells its number.
exec 3<> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -s "$WORK/display" ]] && break
  sleep 0.1
done
[[ -s "$WORK/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$WORK/display" | tr -d '[:space:]')"
exec 3>&-
openbox >"$WORK/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

step=0
shot() {
  step=$((step + 1))
  local out
  out=$(printf '%s/%02d-%s.png' "$SHOTS" "$step" "$1")
  if [[ -n "$CONVERT" ]]; then
    xwd -root -silent | "$CONVERT" xwd:- "$out"
  else
    xwd -root -silent -out "${out%.png}.xwd"
  fi
}

# Waits (up to 30 s) until the window that has the keyboard is titled as the
# pattern says; no fixed pauses.
active_title() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
wait_active() {
  local pattern=$1 title
  for _ in $(seq 300); do
    title=$(active_title)
    if [[ "$title" =~ $pattern ]]; then
      return 0
    fi
    sleep 0.1
  done
  fail "no active window titled /$pattern/ (active: '$(active_title)')"
}
# Waits until the widget with the focus has had the time to take the keys typed so far.
settle() { sleep 0.3; }
type_text() { xdotool type --delay 30 -- "$1"; }
key() { xdotool key --delay 40 "$@"; }

export KOVRA_HOME="$WORK/home"
export KOVRA_BACKEND=sqlite
export QT_QPA_PLATFORM=xcb
unset KOVRA_HOST || true
"$KOVRA" >"$WORK/kovra.log" 2>&1 &
pids+=($!)
kovra_pid=$!

# First run: administrator, password twice, the company.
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
wait_active '^Login'
settle
shot login
xdotool search --sync --onlyvisible --name '^Login' >/dev/null
key ctrl+a; type_text 'DESK01'; key Return
settle
type_text 'admin'; key Return
settle
type_text 'Desk#Top9'
shot login-filled
key Return
wait_active "^SHARMA'S STORES"
settle
shot main-window

# Ctrl+C opens the cash entry in the main window.
main=$(xdotool search --onlyvisible --name "^SHARMA'S STORES" | head -n1)
xdotool windowactivate --sync "$main"
# The quick panel stays above the main window, also after a click on it.
panel=$(xdotool search --onlyvisible --name '^Form1' | head -n1)
[[ -n "$panel" ]] || fail "the quick panel is not shown"
above() { xprop -root _NET_CLIENT_LIST_STACKING | python3 -c '
import sys
ids = [int(x, 16) for x in sys.stdin.read().split("#")[1].replace(",", " ").split()]
sys.exit(0 if ids.index(int(sys.argv[1])) > ids.index(int(sys.argv[2])) else 1)' "$1" "$2"; }
xdotool mousemove --window "$main" 300 400 click 1
settle
above "$panel" "$main" || fail "the quick panel is under the main window"
shot panel-above-main
key ctrl+c
# The cash entry is a child window inside the main window, not a window of
# the desktop's own that could be waited for: a short pause instead.
sleep 1
shot cash-entry
# The date editor shows today; Enter opens the ledger list.
key Return
settle
type_text 'WAG'
settle
shot ledger-list
key Return
settle
type_text '1250.50'
key Return
settle
type_text "Paid for the week's loading"
key Return Return
settle
shot entry-typed
key alt+s
wait_active '^Kovra Accounting System$'
settle
shot saved
key Return
settle
shot after-save
kill -0 "$kovra_pid" 2>/dev/null || fail "the program ended"

# What is on disk.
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
echo "PASS: screenshots in $SHOTS"
