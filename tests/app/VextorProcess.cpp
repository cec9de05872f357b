/*
 * Drives a child process over two pipes and turns its line-based JSON answers into values a test
 * can check. A request passes from Send through SendLine and Post to WriteAll, and its answer
 * comes back through Receive and ReadLine, which keeps bytes beyond the newline in buffer_ for the
 * next call. Answers are paired with requests purely by order, so an answer still owed to a Post
 * must be received before the next Send. Finish closes stdin, drains stdout and then collects the
 * exit status, unless Exited has already collected it into status_.
 */
#include "VextorProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

namespace vextor::test {
namespace {

// Far above any honest run, sanitizers on a slow two-core machine included (a bot run of two
// games takes about a minute there); only a hung child ever reaches it.
constexpr auto DEADLINE = std::chrono::seconds(240);

// A pipe may accept only part of the data, so the loop drops what went through and retries the
// rest. When the child is gone the write fails with EPIPE instead of ending the test run, because
// the constructor ignores SIGPIPE; the error goes unreported here and shows up as a missing
// answer.
void WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::vector<std::string> ChildEnvironment(const std::filesystem::path& home, const std::vector<std::string>& changes) {
    std::vector<std::string> replaced{"HOME", "XDG_DATA_HOME"};
    // Without a '=' find gives npos and substr keeps the whole entry, so "LANG" and "LANG=C" both
    // drop the inherited LANG; only the second is added back below.
    for (const std::string& c : changes) replaced.push_back(c.substr(0, c.find('=')));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v = *e;
        const std::string_view name = v.substr(0, v.find('='));
        if (std::find(replaced.begin(), replaced.end(), name) != replaced.end()) continue;
        env.emplace_back(v);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + (home / "xdg").string());
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

}  // namespace

VextorProcess::VextorProcess(const std::vector<std::string>& args, const std::filesystem::path& home,
                             const std::vector<std::string>& environment) {
    ::signal(SIGPIPE, SIG_IGN);
    errFile_ = home / "stderr.txt";
    int inPipe[2], outPipe[2];
    // Close-on-exec keeps the original descriptors out of the child, while the copies adddup2
    // makes at 0 and 1 stay open. A child that inherited the write end of its own stdin would
    // never see it end.
    if (::pipe2(inPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    // Appending keeps the text of an earlier process started with the same home, so the later
    // one's Result.err contains both.
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    std::vector<std::string> argStore{VEXTOR_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into argStore's strings, so it must be complete before this loop and
    // outlive the spawn.
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = ChildEnvironment(home, environment);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    int rc = ::posix_spawn(&pid_, VEXTOR_BINARY, &actions, nullptr, argv.data(), envp.data());
    // The parent has to give up the child's pipe ends: while it held the write end of stdout,
    // ReadLine would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + std::string(VEXTOR_BINARY));
    }
}

VextorProcess::~VextorProcess() {
    if (!finished_) Kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
}

int VextorProcess::PrefsInt(std::string_view key) {
    const nlohmann::json answer = Send({{"cmd", "prefs_get"}, {"key", key}, {"type", "int"}});
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    return answer.value("value", -1);
}

void VextorProcess::Signal(int signal) {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (pid_ > 0 && !finished_ && !reaped_) ::kill(pid_, signal);
}

bool VextorProcess::Exited() {
    if (pid_ <= 0 || reaped_) return true;
    // With WNOHANG the call gives 0 while the child runs. The status can be collected just once,
    // hence it is kept for Finish.
    if (::waitpid(pid_, &status_, WNOHANG) != pid_) return false;
    reaped_ = true;
    return true;
}

void VextorProcess::Kill() {
    if (pid_ <= 0 || reaped_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

bool VextorProcess::ReadLine(std::string& line) {
    // After one timeout further reads fail at once, so Finish goes straight to killing the child
    // instead of waiting out another deadline.
    if (timedOut_) return false;
    const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut_ = true;
            ADD_FAILURE() << "vextor gave no answer within " << DEADLINE.count() << " s";
            return false;
        }
        pollfd p{out_, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        // A poll that ran out of time goes back to the top, where the deadline check reports it.
        if (r <= 0) continue;
        char chunk[4096];
        ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // At end of file an unterminated last line stays in buffer_, where Finish picks it up.
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

nlohmann::json VextorProcess::SendLine(std::string_view line) {
    Post(line);
    nlohmann::json answer = Receive();
    if (answer.is_null()) ADD_FAILURE() << "the request was: " << line;
    return answer;
}

void VextorProcess::Post(std::string_view line) {
    std::string data(line);
    data += '\n';
    WriteAll(in_, data);
}

nlohmann::json VextorProcess::Receive() {
    std::string answer;
    if (!ReadLine(answer)) {
        ADD_FAILURE() << "no answer";
        return nullptr;
    }
    try {
        return nlohmann::json::parse(answer);
    } catch (const nlohmann::json::parse_error&) {
        ADD_FAILURE() << "answer is not JSON: " << answer;
        return nullptr;
    }
}

int VextorProcess::UnreadInput() const {
    int pending = 0;
    // On a pipe FIONREAD counts the bytes not yet read, even when asked at the write end.
    if (in_ < 0 || ::ioctl(in_, FIONREAD, &pending) != 0) return 0;
    return pending;
}

nlohmann::json VextorProcess::Send(const nlohmann::json& request) { return SendLine(request.dump()); }

VextorProcess::Result VextorProcess::Finish() {
    Result result;
    if (in_ >= 0) {
        ::close(in_);
        in_ = -1;
    }
    std::string line;
    while (ReadLine(line)) result.out += line + "\n";
    result.out += buffer_;
    buffer_.clear();
    int status = status_;
    if (pid_ > 0 && !reaped_) {
        // A child that closed its stdout is exiting; one that hung past the deadline is ended.
        if (timedOut_) ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    finished_ = true;
    // A child ended by SIGKILL (9) gives 137, one that exits with 3 gives 3.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errFile_);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

VextorProcess::Result VextorProcess::Run(const std::vector<std::string>& args, const std::filesystem::path& home,
                                         std::string_view input) {
    VextorProcess process(args, home);
    // The input goes out as it is; unlike Post, no newline is added.
    WriteAll(process.in_, input);
    return process.Finish();
}

}  // namespace vextor::test
