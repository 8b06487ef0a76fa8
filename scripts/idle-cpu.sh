#!/usr/bin/env bash
# Measures the CPU an idle `velta show` uses: starts it on a virtual display
# (Xvfb), lets it settle, and reports the user+system clock ticks it spent over
# ten seconds of idling. Usage: scripts/idle-cpu.sh [VELTA] [FORM]
set -euo pipefail
velta=${1:-build/apps/velta/velta}
form=${2:-tests/forms/controls.vfm}
display=:97
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$velta" show "$form" &
pid=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
echo "idle velta show: $((after - before)) ticks of CPU in 10 s ($(getconf CLK_TCK) ticks a second)"
