#pragma once
// The game's diagnostic log: UTF-8 lines to stderr and to a ring buffer that tests and the
// automation driver read back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warn, Error };

struct LogLine {
    std::uint64_t sequence = 0;  // increases by one per line, never reused
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines with a sequence number of at least `from`, oldest first (as many as the ring still holds).
    static std::vector<LogLine> Since(std::uint64_t from);
    static std::uint64_t NextSequence();
    // Whether some retained line contains `fragment`; for tests.
    static bool Contains(std::string_view fragment);
    static void Clear();
    // Silences stderr (tests and the bot keep the ring buffer only).
    static void SetEcho(bool echo);

    static constexpr std::size_t CAPACITY = 2048;
};

}  // namespace engine
