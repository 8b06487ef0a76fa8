#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (make fuzz) for MINUTES minutes each with
# four workers, and prints per target the inputs tried, the coverage and what it
# found. Each target keeps its growing corpus and its findings (crash-*, leak-*,
# timeout-*, oom-*) in BUILD/fuzz-work/NAME/ across runs; a finding worth keeping
# goes to tests/fuzz/regressions/NAME/ once fixed.
#
#   scripts/fuzz-run.sh [BUILD] [MINUTES] [TARGET...]
set -euo pipefail

build=${1:-build-fuzz}
minutes=${2:-1}
shift $(( $# < 2 ? $# : 2 ))
manifest=$build/fuzz-targets.txt
[ -f "$manifest" ] || { echo "fuzz-run: no $manifest; run make fuzz first" >&2; exit 2; }
seconds=$(( minutes * 60 ))
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export VELTA_BACKEND=headless

printf '%-16s %12s %8s %8s %8s %s\n' target executions cov ft corpus "findings (crash/timeout/oom, files)"
status=0
while IFS=$'\t' read -r name binary seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  work=$build/fuzz-work/$name
  mkdir -p "$work/corpus" "$work/seeds"
  IFS='|' read -r -a files <<< "$seeds"
  for f in "${files[@]}"; do
    [ -f "$f" ] && cp "$f" "$work/seeds/$(sha1sum < "$f" | cut -c1-40)"
  done
  log=$work/run.log
  # Fork mode: four workers share one corpus; a crash is recorded and the run goes on.
  "$binary" -fork=4 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=10 \
    -rss_limit_mb=2048 -max_total_time="$seconds" -artifact_prefix="$work/" \
    "$work/corpus" "$work/seeds" > "$log" 2>&1 || true
  last=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<< "$last")
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<< "$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<< "$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<< "$last")
  found=$(sed -nE 's#.* oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*#\3/\2/\1#p' <<< "$last")
  files=$(find "$work" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' \
            -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)
  printf '%-16s %12s %8s %8s %8s %s, %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "${found:-?}" "$files"
  [ "$files" -eq 0 ] || status=1
done < "$manifest"
exit $status
