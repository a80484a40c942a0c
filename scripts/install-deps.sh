#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Brindlewave needs.
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    clang-14 libclang-rt-14-dev llvm-14
    juce-modules-source
    libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev libfontconfig-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxrender-dev libxcomposite-dev libxtst-dev libxdamage-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsndfile1-dev nlohmann-json3-dev
    fonts-liberation xvfb xauth
    python3
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All build dependencies are installed."
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
