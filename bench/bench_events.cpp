// Cost of one event delivery to 10 listeners, and proof that delivery allocates nothing: every
// operator new of the process is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/foundation/EventManager.h"

namespace {
// Tally shared by the replaced operator new, which adds one per call, and the dispatch benchmark,
// which reads it before and after its timed loop; the difference is what was allocated in between.
std::atomic<long> allocations{0};
}

// The replacement pair is malloc/free by design; GCC cannot see that new and delete match here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Any thread may allocate, hence the atomic; relaxed order is enough, as only the total
    // matters.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for failure and throw, so a zero size asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Zephyn::ClientEventType;
using Zephyn::EventManager;
using Zephyn::EventParams;

class CountingListener : public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(ClientEventType type, const EventParams& param) override {
        if (type == ClientEventType::RefeshCoin) heard += 1 + static_cast<long>(param.size());
    }
    long heard = 0;
};

template <bool WITH_ARGUMENTS>
void BM_DispatchTo10Listeners(benchmark::State& state) {
    EventManager bus;
    std::vector<CountingListener> listeners(10);
    // The bus gets the elements' addresses, so the vector has its full size first and must not
    // grow afterwards.
    for (CountingListener& l : listeners) bus.RegisterClientEventListener(ClientEventType::RefeshCoin, &l);
    const EventParams args{std::string("05:00"), 3};
    const EventParams& param = WITH_ARGUMENTS ? args : EventParams::Empty();

    // Listeners and arguments already exist here, so their own allocations stay out of the
    // difference.
    const long before = allocations.load();
    for (auto _ : state) bus.DispatchClientEvent(ClientEventType::RefeshCoin, param);
    const long allocated = allocations.load() - before;

    // An average: one allocation in 1000 iterations shows as 0.001, not 0.
    state.counters["allocs_per_dispatch"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    // Without a delivery, the low time and zero allocations would prove nothing.
    if (listeners[0].heard == 0) state.SkipWithError("nobody heard the event");
}
BENCHMARK(BM_DispatchTo10Listeners<false>)->Name("BM_DispatchTo10Listeners/empty_args");
BENCHMARK(BM_DispatchTo10Listeners<true>)->Name("BM_DispatchTo10Listeners/two_args");

void BM_DispatchUnheardKind(benchmark::State& state) {
    EventManager bus;
    for (auto _ : state) bus.DispatchClientEvent(ClientEventType::OpenVideoTip);
}
BENCHMARK(BM_DispatchUnheardKind);

}  // namespace

BENCHMARK_MAIN();
