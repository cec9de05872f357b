#!/usr/bin/env bash
# Installs what building, playing and testing Vextor needs, and nothing when it is all there.
#   scripts/setup.sh        everything: the game, its tests, benchmarks and the sanitizer compiler
#   scripts/setup.sh play   only what building and playing the game needs (./run.sh)
#   scripts/setup.sh web    what building the web edition and its tests needs: the game's own
#                           packages (the icon and the native side of the budgets are built natively),
#                           Emscripten, the tools that unpack and build Debian's source packages, the
#                           font subsetter, Google Benchmark, and Chromium with node and npm for the
#                           browser tests
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libglm-dev
  libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei
  libimgui-dev libstb-dev
)
if [ "${1:-}" = "web" ]; then
  # dpkg-dev unpacks `apt-get source`; tcl generates SQLite's amalgamation; Debian's emscripten finds
  # acorn through node-acorn. npm ships with some node builds, so Debian's is only added when absent.
  PACKAGES+=(
    emscripten node-acorn dpkg-dev tcl xz-utils
    python3 python3-fonttools
    libbenchmark-dev
    chromium nodejs
  )
  command -v npm >/dev/null || PACKAGES+=(npm)
elif [ "${1:-}" != "play" ]; then
  PACKAGES+=(
    clang libclang-rt-dev libfuzzer-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    python3 python3-fonttools
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
