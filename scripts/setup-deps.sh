#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing.
# Safe to run again and again; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libqcustomplot-dev libsimpleini-dev libuemf-dev
  libemf2svg-dev libwmf-dev fonts-urw-base35 emf2svg libwmf-bin fonts-dejavu-core poppler-utils
  libbenchmark-dev
  xvfb xauth fonts-ipafont-gothic
  help2man librsvg2-bin dpkg-dev appstream desktop-file-utils lintian man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
