#pragma once
// The automation driver: one JSON object per line in, one JSON answer per line out, in order and
// flushed after each answer. Every answer has "ok"; a refused request answers
// {"ok":false,"error":"..."} and the driver reads on. End of input ends the session like "quit".
//
// Commands live in a table of name → handler. The engine's commands are installed by
// DriverCommands::Install; anything else (the game's own commands) adds itself with Add().
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/DriverRequest.h"

namespace vextor {

class HeadlessLoop;

class Driver {
public:
    // Answers the fields to add to {"ok":true} (an object, or null for none), or throws
    // DriverError to refuse the request.
    using Handler = std::function<nlohmann::json(Driver&, const DriverRequest&)>;

    // A request line longer than this is refused unread rather than buffered.
    static constexpr std::size_t MAX_LINE_BYTES = 1 << 20;
    // A request nested deeper than this is refused unparsed: copying or writing back a value (the
    // "id" is answered as given) recurses once per level, and a deep enough one would end the process.
    static constexpr int MAX_DEPTH = 64;

    explicit Driver(HeadlessLoop& loop);

    HeadlessLoop& loop() const { return loop_; }

    // Adds a command; a name already in the table is replaced (logged), so a test or a later
    // layer can override one deliberately.
    void Add(const std::string& name, Handler handler);
    bool Has(const std::string& name) const { return commands_.count(name) != 0; }

    // The answer to one request line, without the newline.
    std::string Answer(std::string_view line);
    // Answers lines from `in` on `out` until end of input, "quit", the game quitting or the loop's
    // stop flag (a request running then is cut short and still answered).
    void Run(std::istream& in, std::ostream& out);

    // Ends the session after the answer being written (used by "quit").
    void Stop() { stopping_ = true; }
    bool stopping() const { return stopping_; }

private:
    nlohmann::json Dispatch(std::string_view line);

    HeadlessLoop& loop_;
    std::map<std::string, Handler, std::less<>> commands_;
    bool stopping_ = false;
};

}  // namespace vextor
