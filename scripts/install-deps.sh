#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, if missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    # qt6-base-private-dev: the input guard empties the window system's queue of
    # what the user gave, and its tests hand clicks in through that queue.
    # libxcb1-dev: on X11 it marks the end of a wait through the X server.
    qt6-base-dev qt6-base-private-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
    libxcb1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core
    xvfb xauth poppler-utils xdg-utils
    cups printer-driver-cups-pdf
    libreoffice-calc-nogui
    clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
