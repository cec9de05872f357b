#!/usr/bin/env bash
# Builds Vextor (release) and plays it. Arguments go to the game: ./run.sh --developer, ./run.sh --help.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh play
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build-release "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXTOR_BENCH=OFF -DVEXTOR_TESTS=OFF >/dev/null
cmake --build build-release --target vextor -j"$(nproc)"
exec ./build-release/vextor "$@"
