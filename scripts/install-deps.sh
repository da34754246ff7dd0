#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, running, testing and
# benchmarking raridi needs. Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgl1-mesa-dev
  libsqlite3-dev sqlite3
  libpq-dev postgresql postgresql-contrib
  libxlsxwriter-dev zlib1g-dev libsodium-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils unzip
  fonts-dejavu-core fonts-liberation2
  fonts-urw-base35
  xvfb
  # a desktop of its own for the window tests (scripts/with-desktop.sh)
  xauth x11-utils openbox xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
