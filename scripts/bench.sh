#!/usr/bin/env bash
# Runs the benchmarks that have a reference and prints one table: measure, reference, ratio, budget.
# Builds them first (release, in build-release-bench or $BENCH_DIR). The drawing benchmarks need a
# display; without one the script runs itself inside a virtual X server. The machine's load average
# is printed with the table: on a shared machine wall times move with it, ratios measured side by
# side much less.
#   scripts/bench.sh            everything (the bot's 20 games take a minute or so)
#   scripts/bench.sh --quick    fewer repetitions, 3 bot games
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1
dir=${BENCH_DIR:-build-release-bench}
jobs=${JOBS:-6}

script_args=("$@")
source scripts/bench-env.sh vextor bare_window bench_startup bench_scene bench_render bench_gallery

out="$dir/bench-results"
mkdir -p "$out"
reps=5; pairs=21; games=20
if [ "$quick" = 1 ]; then reps=3; pairs=9; games=3; fi
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

run() {  # name, then the benchmark's own arguments
  local name=$1; shift
  "$dir/$name" --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null
}
VEXTOR_STARTUP_PAIRS=$pairs run bench_startup
run bench_scene --benchmark_repetitions=$reps --benchmark_report_aggregates_only=true
run bench_render --benchmark_filter='BM_Full(Scene|Field)Draw' --benchmark_repetitions=$reps --benchmark_report_aggregates_only=true
run bench_gallery --benchmark_filter=BM_GalleryDraw --benchmark_repetitions=$reps --benchmark_report_aggregates_only=true
bot_data=$(mktemp -d)
"$dir/vextor" --headless --bot --games "$games" --seed 1 --jobs 1 --data-dir "$bot_data" >"$out/bot.json" 2>/dev/null || true
rm -rf "$bot_data"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$out" "$games" "$load_before" "$load_after" <<'EOF'
import json, sys, datetime
out, games, load_before, load_after = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]

def bench(file):
    with open(f"{out}/{file}.json") as f:
        return json.load(f)["benchmarks"]

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
def median_ms(file, name):
    for b in bench(file):
        if b["name"] in (name + "_median", name) and b.get("aggregate_name", "median") == "median":
            return b["real_time"] * UNIT[b["time_unit"]]
    return None

rows = []
start = next(b for b in bench("bench_startup") if b["name"].startswith("BM_StartupAgainstBareWindow"))
rows.append(("start → first frame → quit, `vextor --drive --scene Main` (%.0f ms)" % start["game_ms"],
             None, "bare SDL2 + GL 3.3 window (%.0f ms), runs interleaved" % start["bare_ms"], start["ratio"], "≤ 1.5"))
scene = median_ms("bench_scene", "BM_GameSceneFrame")
bare = median_ms("bench_scene", "BM_BareBulletStep")
rows.append(("one frame of the scene \"Main\", 48 cubes (%.3f ms)" % scene, None,
             "bare Bullet step, same boxes (%.3f ms)" % bare, scene / bare, "≤ 1.5"))
for name, what in (("BM_FullSceneDraw", "gameplay frame drawn, 720×1280"), ("BM_FullFieldDraw", "full field drawn, 720×1280")):
    ms = median_ms("bench_render", name)
    rows.append(("%s (%.1f ms)" % (what, ms), None, "8 ms budget", ms / 8.0, "≤ 1"))
ms = median_ms("bench_gallery", "BM_GalleryDraw")
rows.append(("skin gallery frame drawn, 720×1280 (%.1f ms)" % ms, None, "8 ms budget", ms / 8.0, "≤ 1"))
try:
    with open(f"{out}/bot.json") as f:
        bot = json.load(f)
    speed = bot["simulated_seconds"] / bot["wall_seconds"]
    rows.append(("bot, %s games of seed 1, one worker (%.0f × real time)" % (games, speed), None,
                 "300 × real time", speed / 300.0, "≥ 1"))
except (OSError, ValueError, KeyError, ZeroDivisionError):
    rows.append(("bot, %s games of seed 1, one worker" % games, None, "300 × real time", None, "≥ 1"))

print(f"benchmarks of {datetime.date.today()}, load average {load_before} before, {load_after} after")
print()
print("| measure | reference | ratio | budget |")
print("|---|---|---|---|")
for measure, _, reference, ratio, budget in rows:
    print(f"| {measure} | {reference} | {'n/a' if ratio is None else '%.2f' % ratio} | {budget} |")
EOF
