#!/usr/bin/env bash
# Builds and starts the tool. With arguments, they go to the tool (for a real controller):
#   ./run.sh -ip=10.0.0.5 -prt=8443 -usr=admin -debug=yes
# Without arguments, it starts the bundled controller simulator on a free loopback port and the
# tool with its connection fields filled in for it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
pellix_install_missing
pellix_build

if [ $# -gt 0 ]; then
    exec ./build/src/pellix "$@"
fi

SIM=./build/tests/sim/pellix-sim
if [ ! -x "$SIM" ]; then
    echo "The controller simulator was not built; starting the tool alone."
    exec ./build/src/pellix
fi
# A fresh password for this run only; the simulator and the tool share it.
SIM_PASSWORD="$(openssl rand -hex 12)"
PORT_FILE="$(mktemp)"
"$SIM" --port 0 --port-file "$PORT_FILE" --user admin --password "$SIM_PASSWORD" &
SIM_PID=$!
trap 'kill $SIM_PID 2>/dev/null || true; rm -f "$PORT_FILE"' EXIT
for _ in $(seq 1 100); do
    [ -s "$PORT_FILE" ] && break
    sleep 0.1
done
PORT="$(cat "$PORT_FILE")"
echo "Controller simulator on 127.0.0.1:$PORT (user admin)"
./build/src/pellix -ip=127.0.0.1 -prt="$PORT" -usr=admin -pwd="$SIM_PASSWORD" -debug=yes
