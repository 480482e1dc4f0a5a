#!/usr/bin/env bash
# The demo: a virtual label printer on 127.0.0.1:9100, a Toledo scale
# simulator on 127.0.0.1:9101 weighing boxes, and the host application on the
# demo plant, logged in as the demo operator. Labels land in
# ~/.local/share/korva/labels; the printer's and scale's logs beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
data="${XDG_DATA_HOME:-$HOME/.local/share}/korva"
mkdir -p "$data/labels"
build/bin/korva-virtual-printer --port 9100 --out "$data/labels" >"$data/virtual-printer.log" 2>&1 &
printer=$!
build/bin/korva-scale-sim --model toledo --tcp 9101 --rate 5 \
  --weights "0:s,0:s,0:s,12.480:u,12.500:u,12.500:s,12.500:s,12.500:s,12.500:s,0:u,0:s,0:s" \
  >"$data/scale-simulator.log" 2>&1 &
scale=$!
# The demo workstation's name, as a remote-desktop client would give it.
export ClientName="${ClientName:-BALANCA-DEMO}"
build/bin/korva-host --demo --db "$data/hostdb" "$@" &
host=$!
trap 'kill $host $printer $scale 2>/dev/null || true' EXIT INT TERM
wait $host
