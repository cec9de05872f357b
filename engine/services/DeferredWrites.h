#pragma once
// Writes that wait for the end of the frame, so a burst of changes in one frame costs one write.
// A runtime subsystem: it runs after LateUpdate, and on its runtime's teardown for what is left.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class DeferredWrites : public Subsystem {
public:
    ~DeferredWrites() override;

    // Runs `write` at the end of the current frame unless `owner` has expired by then. A second
    // request for the same owner within a frame is dropped: the first write sees the latest state.
    // With no runtime current, `write` runs at once.
    static void Request(const std::shared_ptr<void>& owner, std::function<void()> write);

    void LateFrame(double dt) override;

private:
    struct Entry {
        std::weak_ptr<void> owner;
        std::function<void()> write;
    };
    void RunAll();
    std::vector<Entry> entries_;
};

}  // namespace engine
