#!/usr/bin/env bash
# Runs every libFuzzer target of a build made with -DVEXTOR_FUZZ=ON, all at once, each for SECONDS
# (default 60), from its seed corpus in fuzz/corpus/<name> (copied: new inputs never land in the
# tree). Fails on a crash, a sanitizer report or a timeout; a crashing input is kept in the work folder.
#   scripts/fuzz.sh BUILD_DIR [SECONDS]
# A longer run, say an hour each: scripts/fuzz.sh build-asan-clang 3600
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
work=$(mktemp -d "${TMPDIR:-/tmp}/vextor-fuzz-XXXXXX")
status=0
pids=()
names=()
for target in "$build"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$work/$name/artifacts"
  cp -r "fuzz/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
  # Leaks of process-lifetime singletons are no findings; -timeout catches a hang on one input.
  ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}:detect_leaks=0" \
    "$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -artifact_prefix="$work/$name/artifacts/" -print_final_stats=1 >"$work/$name/log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "fuzz.sh: no fuzz targets in $build (configure with -DVEXTOR_FUZZ=ON)"; exit 1; }
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$')
    echo "fuzz.sh: $name ok, ${runs:-?} executions in ${seconds} s"
  else
    echo "fuzz.sh: $name FAILED; input and log in $work/$name"
    tail -n 40 "$work/$name/log"
    status=1
  fi
done
[ $status -eq 0 ] && rm -rf "$work"
exit $status
