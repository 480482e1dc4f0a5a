#!/usr/bin/env bash
# The demo: a virtual label printer on 127.0.0.1:9100, a Toledo scale
# simulator on 127.0.0.1:9101 weighing boxes, and the host application on the
# demo plant, logged in as the demo operator. Labels land in
# ~/.local/share/korva/labels; the printer's and scale's logs beside them.
#
# With --headless the same road runs without a display and without an
# operator: the host plays scripts/headless-demo.script (log in, F1,
# product 1001, automatic weighing, three boxes), leaves, and the run ends
# with the boxes recorded and the labels printed. It keeps its own plant in
# ~/.local/share/korva/headless, made afresh each time.
#
# With --screens the host plays scripts/screens.script on a virtual display
# of 1366x768 (Xvfb) and saves the screens it shows, as an operator sees
# them, into docs/screens/ for the README. Run it again when a screen
# changes.
set -euo pipefail
cd "$(dirname "$0")/.."
data="${XDG_DATA_HOME:-$HOME/.local/share}/korva"
mode=demo
if [[ "${1:-}" == "--headless" || "${1:-}" == "--screens" ]]; then
  mode="${1#--}"
  shift
  data="$data/$mode"
  rm -rf "$data"
fi
mkdir -p "$data/labels"

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT INT TERM
build/bin/korva-virtual-printer --port 9100 --out "$data/labels" >"$data/virtual-printer.log" 2>&1 &
pids+=($!)
# Three boxes a cycle: the scale empties, a box settles, it is taken off.
boxes="0:s,0:s,0:s,12.480:u,12.500:u,12.500:s,12.500:s,12.500:s,12.500:s,0:u"
boxes="$boxes,0:s,0:s,11.790:u,11.800:s,11.800:s,11.800:s,11.800:s,0:u"
boxes="$boxes,0:s,0:s,13.150:u,13.200:s,13.200:s,13.200:s,13.200:s,0:u"
build/bin/korva-scale-sim --model toledo --tcp 9101 --rate 5 --weights "$boxes" \
  >"$data/scale-simulator.log" 2>&1 &
pids+=($!)
# The demo workstation's name, as a remote-desktop client would give it.
export ClientName="${ClientName:-BALANCA-DEMO}"

if [[ $mode == demo ]]; then
  build/bin/korva-host --demo --db "$data/hostdb" "$@" &
  pids+=($!)
  wait "${pids[-1]}"
  exit
fi

if [[ $mode == screens ]]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
    build/bin/korva-host --demo --db "$data/hostdb" --open login --script scripts/screens.script "$@"
  exit
fi

status=0
QT_QPA_PLATFORM=offscreen build/bin/korva-host --demo --db "$data/hostdb" --open login \
  --script scripts/headless-demo.script --summary "$@" || status=$?
# The printer logs a label once it has the whole job.
sleep 1
labels=$(grep -c '^job ' "$data/virtual-printer.log" || true)
echo "Labels printed: $labels (in $data/labels)"
grep '^job ' "$data/virtual-printer.log" | sed 's/^/  /' || true
exit $status
