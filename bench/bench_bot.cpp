// `vextor --bot` on every core this process may run on against the same games on one worker:
// 20 games from seed 1, each a fresh first game in a worker process of its own. The bar is a wall
// time of at most 1.3 x (one worker's time / min(cores, games)); `ratio` is the parallel wall time
// over that ideal share, so the bar is met while it stays at or under 1.3.
//
// Fewer cores: `taskset -c 0-7 ./bench_bot` (the bot counts the cores it may run on). Other work on
// the machine moves these figures by tens of per cent; compare runs made side by side, and use
// `--benchmark_repetitions`.
//
// Counters, all from the same iteration:
//   single_s, parallel_s  wall time of the run on one worker and on the default workers
//   bar_s, ratio          the bar and the parallel time over the ideal share (bar: ratio <= 1.3)
//   longest_s             the longest game alone (its worker's wall time in the one-worker run)
//   bound_s               the best any schedule of these games can do: the longest game, or the
//                         one-worker games' sum shared out over the cores, whichever is larger
//   slowdown              the games' CPU time side by side over their CPU time one at a time: how
//                         much slower the same work runs when every core is busy
//   others_cores          how many cores other work on the machine kept busy, on average, during
//                         the parallel run (from /proc/stat, less the run's own CPU time): a run
//                         that shares the machine has that many fewer cores than `cores`
#include <benchmark/benchmark.h>

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/CommandLine.h"

namespace {

constexpr int GAMES = 20;
constexpr double BAR = 1.3;

std::optional<vextor::Bot::Summary> PlayRun(std::optional<int> jobs) {
    std::vector<std::string> args{"--bot", "--games", std::to_string(GAMES), "--seed", "1"};
    if (jobs) args.insert(args.end(), {"--jobs", std::to_string(*jobs)});
    std::string error;
    const std::optional<vextor::CommandLine> options = vextor::CommandLine::Parse(args, error);
    if (!options) return std::nullopt;
    std::optional<vextor::Bot::Summary> summary;
    if (vextor::Bot::Play(*options, summary) != 0) return std::nullopt;
    return summary;
}

int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// CPU seconds the whole machine has spent busy (all but idle and waiting for I/O) since boot.
double MachineBusySeconds() {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (user + nice + system + irq + softirq + steal) / ticks;
}

double OwnCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

void BM_BotScaling(benchmark::State& state) {
    const int cores = Cores();
    const double share = static_cast<double>(std::min(cores, GAMES));
    for (auto _ : state) {
        const std::optional<vextor::Bot::Summary> single = PlayRun(1);
        const double busyBefore = MachineBusySeconds();
        const double ownBefore = OwnCpuSeconds();
        const std::optional<vextor::Bot::Summary> parallel = PlayRun(std::nullopt);
        const double busy = MachineBusySeconds() - busyBefore;
        const double own = OwnCpuSeconds() - ownBefore;
        if (!single || !parallel || single->games != GAMES || parallel->games != GAMES) {
            state.SkipWithError("a bot run failed");
            return;
        }
        if (single->scores != parallel->scores || single->launches != parallel->launches) {
            state.SkipWithError("the workers changed the games");
            return;
        }
        const double longest = *std::max_element(single->gameWallSeconds.begin(), single->gameWallSeconds.end());
        state.counters["cores"] = cores;
        state.counters["single_s"] = single->wallSeconds;
        state.counters["parallel_s"] = parallel->wallSeconds;
        state.counters["bar_s"] = BAR * single->wallSeconds / share;
        state.counters["ratio"] = parallel->wallSeconds / (single->wallSeconds / share);
        state.counters["longest_s"] = longest;
        state.counters["bound_s"] = std::max(longest, Sum(single->gameWallSeconds) / share);
        state.counters["slowdown"] = Sum(parallel->gameCpuSeconds) / Sum(single->gameCpuSeconds);
        state.counters["others_cores"] =
            std::max(0.0, busy - own - Sum(parallel->gameCpuSeconds)) / parallel->wallSeconds;
    }
}
BENCHMARK(BM_BotScaling)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
