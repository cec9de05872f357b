#!/usr/bin/env bash
# Runs the web edition's tests: the font subset's check, which needs no browser, then the page in
# headless Chromium (build-web/ must exist: scripts/build-web.sh makes it).
#   tests/web/run.sh              both
#   tests/web/run.sh --font       only the font check (and the private apt's sources); ctest runs it too
#   tests/web/run.sh --browser    only the page (./test.sh, whose suite ran the rest)
# Environment: VEXTOR_WEB_DIR (default build-web/), CHROME (Chromium's path), VEXTOR_BIN (the desktop
# program whose driver answers the page's are compared with; default build/vextor), VEXTOR_NATIVE_DIR
# (the native release build whose start-up and frame work the page's are printed beside; default
# build-web-native/, which scripts/build-web.sh makes).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
"$repo/scripts/setup.sh" web >&2

# Debian's python3 carries fontTools; a python earlier on PATH may not.
if [ "${1:-}" != "--browser" ]; then
  /usr/bin/python3 -m unittest discover -s "$here" -p 'test_*.py'
  [ "${1:-}" = "--font" ] && exit 0
fi

# puppeteer-core exactly as locked, installed again only when the lock changes.
lock=$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)
if [ "$(cat "$here/node_modules/.vextor-lock" 2>/dev/null)" != "$lock" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock" >"$here/node_modules/.vextor-lock"
fi
cd "$here"
# One file after the other (node 18's runner has no concurrency flag): each starts its own browser.
node --test page.test.mjs
node --test budget.test.mjs
