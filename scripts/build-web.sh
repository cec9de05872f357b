#!/usr/bin/env bash
# Builds the web edition into build-web/: static files only (index.html, vextor.js, vextor.wasm,
# vextor.data with the assets and the font, the manifest, the icons, the service worker). Any
# static host serves the folder as it is. Prints the folder and the first download's size.
#   scripts/build-web.sh            release build
#   JOBS=N scripts/build-web.sh     N compile jobs (a shared machine)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
out=$root/build-web
tree=$root/build-web-cmake     # the emcmake build tree
native=$root/build-web-native  # a native release build: draws the icon, and is what the budgets compare with
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

./scripts/setup.sh web

# Bullet, SQLite, FreeType and SDL2 for WebAssembly, from Debian's sources; the last line is the prefix.
if [ -n "${VEXTOR_WEB_PREFIX:-}" ]; then
  prefix=$VEXTOR_WEB_PREFIX
else
  prefix=$(./scripts/web-deps.sh | tail -n 1)
fi
[ -d "$prefix/lib" ] || { echo "build-web: no libraries in '$prefix'" >&2; exit 1; }
command -v emcmake >/dev/null || { echo "build-web: emscripten is not installed" >&2; exit 1; }
# Debian's emscripten finds its JavaScript optimizer's parser (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The font: the game's own subset of the CJK face once the build makes one, the whole face until then.
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [ -f scripts/web-font-subset.py ]; then
  # Debian's python3 carries fontTools; a python earlier on PATH may not.
  font=$(/usr/bin/python3 scripts/web-font-subset.py "$tree/font" | tail -n 1)
fi
[ -f "$font" ] || { echo "build-web: no font at '$font'" >&2; exit 1; }

emcmake cmake -S . -B "$tree" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DVEXTOR_WEB_PREFIX="$prefix" -DVEXTOR_WEB_FONT="$font" >/dev/null
cmake --build "$tree" --target vextor -j"$jobs"

# The icon is drawn by the game's own code, natively. The same build's program and scripted-game
# benchmark are the native side of the budgets the browser tests print (start-up, frame work).
cmake -S . -B "$native" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DVEXTOR_BENCH=ON \
  -DVEXTOR_TESTS=OFF >/dev/null
cmake --build "$native" --target vextor-icon vextor bench_scripted_game -j"$jobs"

rm -rf "$out"
mkdir -p "$out"
cp "$tree/vextor.js" "$tree/vextor.wasm" "$tree/vextor.data" "$out/"
cp web/index.html web/manifest.webmanifest "$out/"
"$native/vextor-icon" 192 "$out/icon-192.png"
"$native/vextor-icon" 512 "$out/icon-512.png"
# A new build is a new cache for the service worker.
version=$(cd "$out" && cat index.html manifest.webmanifest vextor.js vextor.wasm vextor.data | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"

first=0
for f in vextor.js vextor.wasm vextor.data; do first=$((first + $(gzip -9 -c "$out/$f" | wc -c))); done
echo "build-web: $out (version $version); first download $((first / 1024)) KiB gzip-compressed"
