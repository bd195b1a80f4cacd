#!/usr/bin/env bash
# Builds the tool and runs the benchmarks against the controller simulator, headless.
# Arguments go to the driver, e.g.: ./bench.sh --aps 500 --latency-ms 2   (./bench.sh --help)
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
pellix_install_missing
pellix_build
QT_QPA_PLATFORM=offscreen exec ./build/bench/pellix-bench "$@"
