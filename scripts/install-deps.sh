#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run command need, when any is missing.
set -euo pipefail
PACKAGES=(
  cmake g++ make pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libcairo2-dev libpango1.0-dev libsecret-1-dev libcanberra-dev
  libsodium-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools fonts-dejavu-core imagemagick xdotool openbox x11-utils
  openssl  # a TLS server with a certificate of its own for the update window tests
  clang libclang-rt-14-dev clang-format
  libdds-dev  # the double-dummy solver of the stand-in server
)
# One question to the package database for all of them (a start of the run command pays for it).
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { printf "%s ", $1 }' || true)"
missing=()
for p in "${PACKAGES[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
