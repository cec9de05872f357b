#!/usr/bin/env bash
# Builds Vextor (release) and plays it. Arguments go to the game: ./run.sh --developer, ./run.sh --help.
# ./run.sh --web builds the web edition (build-web/) and serves it on 127.0.0.1 instead.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  ./scripts/build-web.sh
  port=${VEXTOR_WEB_PORT:-8080}
  echo "run.sh: Vextor is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
./scripts/setup.sh play
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build-release "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXTOR_BENCH=OFF -DVEXTOR_TESTS=OFF >/dev/null
cmake --build build-release --target vextor -j"$(nproc)"
exec ./build-release/vextor "$@"
