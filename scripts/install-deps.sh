#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev qt6-multimedia-dev
  qt6-l10n-tools qt6-tools-dev-tools
  libsqlite3-dev libsodium-dev libcups2-dev
  cups-daemon xvfb
  libbenchmark-dev
  postgresql-15 postgresql-15-orafce libqt6sql6-psql libpq-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
