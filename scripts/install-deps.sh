#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing.
# With --tests also what the test suite needs beyond the build (scripts/test-packages.txt).
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev qt6-qpa-plugins libcups2-dev
  libqt6sql6-sqlite
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
)
if [[ ${1:-} == --tests && -f scripts/test-packages.txt ]]; then
  mapfile -t extra < <(grep -v '^#' scripts/test-packages.txt | grep -v '^$')
  packages+=("${extra[@]}")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
