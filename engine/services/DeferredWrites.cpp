/*
 * Queues one write per owner and runs the queue at the end of the frame or on destruction.
 */
#include "engine/services/DeferredWrites.h"

#include "engine/core/Runtime.h"

namespace engine {

DeferredWrites::~DeferredWrites() { RunAll(); }

void DeferredWrites::Request(const std::shared_ptr<void>& owner, std::function<void()> write) {
    if (!Runtime::HasCurrent()) {
        write();
        return;
    }
    auto& self = Runtime::Current().Get<DeferredWrites>();
    // When neither pointer orders before the other they share one control block, which identifies
    // the owner even after it has expired.
    for (const Entry& e : self.entries_)
        if (!e.owner.owner_before(owner) && !owner.owner_before(e.owner)) return;
    self.entries_.push_back({owner, std::move(write)});
}

void DeferredWrites::LateFrame(double) { RunAll(); }

void DeferredWrites::RunAll() {
    std::vector<Entry> due;
    due.swap(entries_);  // a write may request the next frame's write
    // The locked pointer keeps the owner alive during the call, so a write may hold a raw pointer
    // into it.
    for (Entry& e : due)
        if (auto alive = e.owner.lock()) e.write();
}

}  // namespace engine
