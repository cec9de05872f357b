#pragma once
// The real `vextor` binary as a child process for end-to-end tests: stdin and stdout are pipes,
// stderr goes to a file. HOME and XDG_DATA_HOME point into a fresh temporary folder, so a run can
// never reach the user's real data even if --data-dir were ignored. Every read gives up after a
// generous deadline instead of hanging the suite.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/TempFolder.h"

namespace vextor::test {

class VextorProcess {
public:
    // A fresh folder for one test's data; removed on destruction.
    using TempFolder = vextor_test::TempFolder;

    struct Result {
        int exitCode = -1;  // 128 + signal when killed by one
        std::string out;
        std::string err;
    };

    // Starts the binary with `args`; `home` becomes HOME and holds XDG_DATA_HOME. Each entry of
    // `environment` is "NAME=value", set for the child, or "NAME", removed from its environment.
    VextorProcess(const std::vector<std::string>& args, const std::filesystem::path& home,
                  const std::vector<std::string>& environment = {});
    ~VextorProcess();
    VextorProcess(const VextorProcess&) = delete;
    VextorProcess& operator=(const VextorProcess&) = delete;

    // Writes one line and reads one answer line, parsed. A missing or unparsable answer fails the
    // test and answers null.
    nlohmann::json Send(const nlohmann::json& request);
    nlohmann::json SendLine(std::string_view line);
    // A stored int read through the driver; a refused read fails the test and answers -1.
    int PrefsInt(std::string_view key);
    // Writes one line without waiting for its answer; Receive reads the next answer.
    void Post(std::string_view line);
    nlohmann::json Receive();
    // Bytes written to the child's stdin that it has not read yet.
    int UnreadInput() const;
    // Closes stdin, reads stdout to its end and waits for the exit.
    Result Finish();
    // Sends `signal` to the running binary.
    void Signal(int signal);
    // True once the binary has exited (Finish still reads what it wrote).
    bool Exited();

    // Runs to the end with `input` on stdin.
    static Result Run(const std::vector<std::string>& args, const std::filesystem::path& home, std::string_view input = "");

private:
    bool ReadLine(std::string& line);
    void Kill();

    pid_t pid_ = -1;
    int in_ = -1;   // our end of the child's stdin
    int out_ = -1;  // our end of the child's stdout
    std::filesystem::path errFile_;
    std::string buffer_;
    bool finished_ = false;
    bool timedOut_ = false;
    bool reaped_ = false;  // Exited saw the exit; its status is kept here
    int status_ = 0;
};

}  // namespace vextor::test
