#!/usr/bin/env bash
# Builds Vextor and runs every test. With CI=true it then builds and runs the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, with clang, so one run covers both compilers.
# Then it builds the web edition and runs its tests in headless Chromium (VEXTOR_WEB=0 leaves both
# out). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
[ "${VEXTOR_WEB:-1}" != 0 ] && ./scripts/setup.sh web

jobs=${JOBS:-$(nproc)}  # JOBS=N for a machine shared with others
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)

# Window tests need a display; without one the whole suite runs inside a virtual X server.
if [ -z "${DISPLAY:-}" ] && [ -z "${VEXTOR_IN_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
  export VEXTOR_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi
# No sound card on test machines: SDL's silent driver keeps the audio path exercised.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 300)
}

run_suite build -DCMAKE_BUILD_TYPE=Debug

# The web edition builds from the same tree and is tested in a real browser (VEXTOR_WEB=0 leaves it
# out); the suite above ran its tools' tests.
if [ "${VEXTOR_WEB:-1}" != 0 ]; then
  JOBS=$jobs ./scripts/build-web.sh
  VEXTOR_BIN=$PWD/build/vextor ./tests/web/run.sh --browser
fi

if [ "${CI:-}" = "true" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:strict_string_checks=1}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The same build carries the libFuzzer targets; each then runs for a minute, all at once.
  run_suite build-asan-clang -DCMAKE_BUILD_TYPE=Debug -DVEXTOR_SANITIZE=ON -DVEXTOR_BENCH=OFF -DVEXTOR_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  ./scripts/fuzz.sh build-asan-clang "${VEXTOR_FUZZ_SECONDS:-60}"
fi
echo "test.sh: all tests passed"
