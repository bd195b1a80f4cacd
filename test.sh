#!/usr/bin/env bash
# Builds the tool and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
pellix_install_missing
pellix_build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
