#!/usr/bin/env bash
# Runs the web edition's tests: the font subset's check, which needs no browser, then the page in
# headless Chromium (build-web/ must exist: scripts/build-web.sh makes it).
#   tests/web/run.sh              both
#   tests/web/run.sh --font       only the font check
# Environment: VEXTOR_WEB_DIR (default build-web/), CHROME (Chromium's path), VEXTOR_BIN (the desktop
# program whose driver answers and start-up the page is compared with; default build/vextor).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
"$repo/scripts/setup.sh" web >&2

# Debian's python3 carries fontTools; a python earlier on PATH may not.
/usr/bin/python3 -m unittest discover -s "$here" -p 'test_*.py'
[ "${1:-}" = "--font" ] && exit 0

# puppeteer-core exactly as locked, installed again only when the lock changes.
lock=$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)
if [ "$(cat "$here/node_modules/.vextor-lock" 2>/dev/null)" != "$lock" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock" >"$here/node_modules/.vextor-lock"
fi
cd "$here"
exec node --test --test-concurrency=1 page.test.mjs budget.test.mjs
