#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kovra on its embedded default
# (SQLite in the per-user data folder). Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting under Xvfb."
  exec xvfb-run -a build/app/kovra "$@"
fi
exec build/app/kovra "$@"
