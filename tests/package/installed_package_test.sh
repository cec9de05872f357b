#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a scratch root and plays the
# installed program headless through the driver: it must find its assets in the package, never in
# the source tree. Usage: installed_package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "installed_package_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/vextor_*_amd64.deb)
[ -f "${debs[0]}" ] || fail "no vextor_<version>_amd64.deb in $(ls "$scratch/out")"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
grep -q '^ Section: games' <<<"$info" || fail "not in the games section"
grep -q '^ Depends:.*libsdl2' <<<"$info" || fail "no library dependencies from dpkg-shlibdeps: $info"

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/games/vextor usr/share/games/vextor/scenes/Main.json usr/share/applications/vextor.desktop \
         usr/share/metainfo/vextor.metainfo.xml usr/share/icons/hicolor/256x256/apps/vextor.png; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
# A PNG's width and height stand big-endian at bytes 16 to 23.
size=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/256x256/apps/vextor.png" | tr -s ' ')
[ "$size" = " 0 0 1 0 0 0 1 0" ] || fail "the icon is not a 256x256 PNG ($size)"

mkdir -p "$scratch/home"
answers=$(printf '%s\n' '{"cmd":"find","path":"Canvas"}' '{"cmd":"log"}' '{"cmd":"quit"}' |
  HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" SDL_AUDIODRIVER=dummy \
  "$root/usr/games/vextor" --headless --drive --data-dir "$scratch/data" 2>"$scratch/stderr") ||
  { cat "$scratch/stderr" >&2; fail "the installed program failed"; }
first=$(sed -n 1p <<<"$answers")
grep -q '"ok":true' <<<"$first" || fail "find was not answered: $first"
grep -q '"name":"Canvas"' <<<"$first" || fail "find did not answer the object: $first"
grep -qF "assets in $root/usr/share/games/vextor" <<<"$answers" || fail "the installed program read assets elsewhere: $(sed -n 2p <<<"$answers" | head -c 600)"
echo "installed_package_test: ok"
