#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# only those that are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsodium-dev libxlsxwriter-dev libhunspell-dev hunspell-en-us libcups2-dev libcurl4-openssl-dev libpq-dev libsqlite3-dev openssl
  xvfb xauth
  postgresql-client python3-openpyxl
  fonts-liberation2 poppler-utils
)
if [[ "${1:-}" == "--with-postgres" ]]; then
  PACKAGES+=(postgresql)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# The raw-printing test runs a CUPS scheduler of its own (scripts/cups-server.sh):
# only the scheduler and its client tools, none of the services they recommend.
# The desktop test runs the program under Xvfb with openbox, types with
# xdotool and keeps pictures (xwd, converted by ImageMagick).
cups_missing=()
for p in cups-daemon cups-client openbox xdotool x11-apps x11-utils imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || cups_missing+=("$p")
done
if ((${#cups_missing[@]})); then
  echo "Installing: ${cups_missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${cups_missing[@]}" >/dev/null
fi
