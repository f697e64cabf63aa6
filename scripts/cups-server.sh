#!/usr/bin/env bash
# A throwaway CUPS scheduler for the raw-printing test: "start DIR" prints the
# environment to export; "stop DIR" stops it and removes DIR. Its
# configuration, spool, logs and socket live in DIR (no port, no system
# service), with one raw queue "KovraRaw" whose device writes each job's
# bytes to DIR/out.prn. The device program runs as root, so without root or
# without cupsd it prints nothing and the test skips.
set -euo pipefail
cmd=$1 dir=$2
CUPSD=/usr/sbin/cupsd
case "$cmd" in
start)
  if [[ $(id -u) -ne 0 || ! -x $CUPSD ]] || ! command -v lpadmin >/dev/null || ! command -v lpstat >/dev/null; then
    echo "No CUPS scheduler for the tests (needs root and the cups-daemon and cups-client packages)" >&2
    exit 0
  fi
  mkdir -p "$dir"/spool/tmp "$dir"/log "$dir"/cache "$dir"/state "$dir"/bin/backend
  chmod 755 "$dir"
  # The scheduler's own programs, but a backend folder holding only ours.
  for sub in daemon filter cgi-bin monitor notifier driver; do
    if [[ -e /usr/lib/cups/$sub ]]; then ln -s "/usr/lib/cups/$sub" "$dir/bin/$sub"; fi
  done
  cat >"$dir/bin/backend/kovrafile" <<'SH'
#!/bin/sh
# Writes a job's bytes to the file named by the device URI (kovrafile:/path).
if [ $# -eq 0 ]; then echo 'direct kovrafile "Unknown" "Job to a file"'; exit 0; fi
out=${DEVICE_URI#kovrafile:}
if [ $# -ge 6 ]; then cat -- "$6" >"$out.part"; else cat >"$out.part"; fi
mv -f -- "$out.part" "$out"
SH
  chmod 700 "$dir/bin/backend/kovrafile"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin $dir/bin
DataDir /usr/share/cups
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
CONF
  "$CUPSD" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER=$dir/cups.sock
  for _ in $(seq 1 100); do
    if [[ -S $CUPS_SERVER ]] && lpstat -r 2>/dev/null | grep -q "is running"; then
      if lpadmin -p KovraRaw -E -v "kovrafile:$dir/out.prn" 2>>"$dir/log/cupsd.out"; then
        echo "CUPS_SERVER=$CUPS_SERVER"
        echo "KOVRA_TEST_CUPS_PRINTER=KovraRaw"
        echo "KOVRA_TEST_CUPS_OUTPUT=$dir/out.prn"
        exit 0
      fi
      break
    fi
    sleep 0.1
  done
  echo "The test CUPS scheduler did not start; see $dir/log" >&2
  cat "$dir/log/cupsd.out" >&2 || true
  exit 0
  ;;
stop)
  if [[ -f "$dir/cupsd.pid" ]]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
  ;;
esac
