#!/usr/bin/env bash
# Frame pacing of a played game window beside a bare window, measured at the same time on the same
# display: both present at 60 Hz for the same seconds and write a frame log (`--frame-log`), and the
# table compares their present-to-present intervals (p50, p99, the slowest, frames over 25 ms),
# leaving out each one's first frame (its start-up, which bench_startup measures). The game is
# played meanwhile by fake pointer drags through the X server's XTEST extension: a launch of the
# waiting cube every 1.2 s, aimed at random (seeded), so merges, sounds and saves happen as in play.
# Builds vextor and bare_window first (release, in build-release-bench or $BENCH_DIR). Without a
# display it runs itself inside a virtual X server of 1080×1920.
#   scripts/pacing.sh [SECONDS]      default 120
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-120}
dir=${BENCH_DIR:-build-release-bench}
jobs=${JOBS:-4}

script_args=("$@")
source scripts/bench-env.sh vextor bare_window

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$dir/bare_window" --seconds "$seconds" --frame-log "$out/bare.csv" &
bare=$!
"$dir/vextor" --scene Main --seed 1 --data-dir "$out/data" --frame-log "$out/game.csv" 2>"$out/game.log" &
game=$!
python3 - "$seconds" <<'EOF'
# The player: XTEST drags on the waiting cube of a window that fills 92 % of the display's height.
import ctypes, random, sys, time
seconds = float(sys.argv[1])
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("pacing: no X display for the player")
for f in (x11.XFlush, x11.XDefaultScreen):
    f.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
screen = x11.XDefaultScreen(display)
W, H = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
height = int(min(H * 0.92, int(W * 0.92) * 1280 / 720))
width = height * 720 // 1280
left, top = (W - width) // 2, (H - height) // 2
cube = (left + width // 2, top + int(height * 0.664))  # the waiting cube, in the reference layout
rng = random.Random(1)
def move(x, y):
    xtst.XTestFakeMotionEvent(display, screen, int(x), int(y), 0)
    x11.XFlush(display)
time.sleep(3.0)  # the title screen gives way to the field
end = time.monotonic() + seconds - 4.0
while time.monotonic() < end:
    move(*cube)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    x11.XFlush(display)
    aim = rng.uniform(-0.2, 0.2) * width
    for step in range(1, 9):
        time.sleep(0.02)
        move(cube[0] + aim * step / 8, cube[1])
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
    time.sleep(1.2)
EOF
wait "$bare"
sleep 1
kill -TERM "$game" 2>/dev/null || true
wait "$game" || true
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$out" "$seconds" "$load_before" "$load_after" <<'EOF'
import csv, sys
out, seconds, before, after = sys.argv[1:5]
def intervals(name):
    with open(f"{out}/{name}.csv") as f:
        return [float(r["interval_ms"]) for r in csv.DictReader(f)][1:]
def pct(v, p):
    s = sorted(v)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]
print(f"pacing over {seconds} s, load average {before} before, {after} after")
print()
print("| window | frames | p50 ms | p99 ms | slowest ms | over 25 ms |")
print("|---|---|---|---|---|---|")
rows = {}
for name in ("bare", "game"):
    v = intervals(name)
    rows[name] = (pct(v, 99), sum(1 for x in v if x > 25.0))
    print(f"| {name} | {len(v)} | {pct(v, 50):.1f} | {pct(v, 99):.1f} | {max(v):.1f} | {rows[name][1]} |")
print()
print(f"game p99 − bare p99: {rows['game'][0] - rows['bare'][0]:+.1f} ms (budget ≤ 1); "
      f"frames over 25 ms: {rows['game'][1]} against {rows['bare'][1]} (budget ≤ bare + 1)")
EOF
