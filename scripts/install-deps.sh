#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not there yet.
# Usage: install-deps.sh [fuzz]
# Quiet and quick when everything is installed; apt-get update runs only when something is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-translations-l10n
    libicu-dev
    libharfbuzz-dev
    libgtest-dev libgmock-dev
    libbenchmark-dev
    fonts-ipafont fonts-noto-cjk
    xvfb xauth
    # a real input method for tests/e2e/InputMethodSessionTest.sh
    xdotool xclip ibus ibus-mozc dbus-daemon
    poppler-utils
    desktop-file-utils appstream lintian dpkg-dev file
)
# `install-deps.sh fuzz` adds what the libFuzzer targets need.
if [ "${1:-}" = "fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
