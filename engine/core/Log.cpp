/*
 * Numbers each line, echoes it to stderr if wanted, and keeps the newest ones in a single
 * process-wide buffer that the query methods scan. There is no locking, so calls must not overlap
 * between threads.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct Ring {
    std::deque<LogLine> lines;
    std::uint64_t next = 0;
    bool echo = true;
};

Ring& ring() {
    static Ring r;
    return r;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warn(std::string_view text) { Write(LogLevel::Warn, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Ring& r = ring();
    // The explicit length is needed because a string_view need not end in a null character.
    if (r.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    r.lines.push_back(LogLine{r.next++, level, std::string(text)});
    if (r.lines.size() > CAPACITY) r.lines.pop_front();
}

std::vector<LogLine> Log::Since(std::uint64_t from) {
    std::vector<LogLine> out;
    for (const LogLine& line : ring().lines)
        if (line.sequence >= from) out.push_back(line);
    return out;
}

std::uint64_t Log::NextSequence() { return ring().next; }

bool Log::Contains(std::string_view fragment) {
    for (const LogLine& line : ring().lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// The counter keeps running, so a sequence number saved earlier stays valid for Since.
void Log::Clear() { ring().lines.clear(); }
void Log::SetEcho(bool echo) { ring().echo = echo; }

}  // namespace engine
