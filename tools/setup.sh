#!/usr/bin/env bash
# Installs what building and testing need, when missing, and builds into ./build.
# Sourced by run.sh, test.sh and bench.sh.
set -euo pipefail

PELLIX_PACKAGES=(build-essential cmake qt6-base-dev libgl-dev libssl-dev openssl)

pellix_install_missing() {
    local missing=()
    for pkg in "${PELLIX_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

pellix_build() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="${PELLIX_BUILD_TYPE:-Release}" >/dev/null
    cmake --build "$root/build" --parallel "$(nproc)"
}
