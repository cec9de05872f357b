#pragma once
// `vextor --bot`: the game plays itself and prints a JSON summary.
namespace vextor {

class CommandLine;

class Bot {
public:
    // The process exit code.
    static int Run(const CommandLine& options);
};

}  // namespace vextor
