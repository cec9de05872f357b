#pragma once
// A kill placed just before a durable write, for the crash test: with VEXTOR_KILL_BEFORE_WRITE=n in
// the environment, the process sends itself SIGKILL just before its n-th write of user data (a
// settings save that has something to write, or a file replaced). Without the variable, nothing
// happens. Counting writes rather than time puts a kill between any two writes of a flow exactly.
namespace engine {

class CrashPoint {
public:
    // Called by every writer of user data just before it writes.
    static void BeforeWrite();
};

}  // namespace engine
