#pragma once
// A component with game logic: routines (coroutines) and timers by name, both owned by it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

using RoutineId = std::uint64_t;

class Behaviour : public Component {
public:
    Behaviour() { MarkBehaviour(); }

    // Runs the routine to its first wait at once; it then resumes after Update each frame.
    // Refused (with a log line) while the object is inactive.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    std::size_t runningRoutines() const { return routines_.size(); }

    // Timers by name, on game time. They keep running while the behaviour is disabled or its object
    // inactive, and end with the object's destruction or CancelInvoke.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float period);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

private:
    friend class Runtime;
    struct Slot {
        RoutineId id;
        Routine routine;
        std::uint64_t lastFrame;
        bool stopped = false;
    };
    struct Timer {
        std::string name;
        std::function<void()> fn;
        double due;
        double period;  // < 0: fires once
        bool cancelled = false;
    };
    void StepRoutines();
    void StepTimers();

    std::vector<Slot> routines_;
    std::vector<Timer> timers_;
    RoutineId nextId_ = 1;
    bool steppingRoutines_ = false;
};

}  // namespace engine
