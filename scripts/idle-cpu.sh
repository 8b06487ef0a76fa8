#!/usr/bin/env bash
# Measures the CPU an idle `velta show` uses: starts it on a virtual display
# (Xvfb), lets it settle, and reports the user+system clock ticks it spent over
# ten seconds of idling, and how often it woke (a loop that polls wakes
# thousands of times; one that waits, a few times per timer event or caret blink).
# Usage: scripts/idle-cpu.sh [VELTA] [FORM], or scripts/idle-cpu.sh -- PROGRAM
# [ARGS...] for another program (the gallery, build/bench/idle_timer_form).
set -euo pipefail
if [ "${1:-}" = -- ]; then
  shift
  command=("$@")
else
  command=("${1:-build/apps/velta/velta}" show "${2:-tests/forms/controls.vfm}")
fi
display=:97
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "${command[@]}" &
pid=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# The sleeps of the main thread, the one that runs the loop, that ended.
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }
before=$(ticks)
woken=$(wakeups)
sleep 10
after=$(ticks)
echo "idle ${command[0]##*/}: $((after - before)) ticks of CPU in 10 s ($(getconf CLK_TCK) ticks a second), woke $(($(wakeups) - woken)) times"
