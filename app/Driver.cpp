/*
 * Runs a session that reads requests line by line, hands them to named handlers and writes the
 * answers back. Run reads a bounded line and passes it to Answer, which wraps Dispatch so that an
 * exception becomes an answer too. Dispatch checks the nesting, parses, finds the handler in the
 * table and merges its fields into the answer. Handlers reach the game through the loop the driver
 * refers to, which must outlive the driver. The session ends between lines, once the stop flag,
 * the loop or the runtime asks for it.
 */
#include "app/Driver.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "app/DriverError.h"
#include "app/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace vextor {
namespace {

nlohmann::json Refusal(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// nlohmann's messages start with "[json.exception.parse_error.101] "; the reader needs the rest.
std::string WithoutExceptionTag(const char* what) {
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// How deep arrays and objects nest in a line, strings skipped; malformed text is left to the parser.
int NestingDepth(std::string_view line) {
    // For {"a":[1,"[["]} the result is 2: the brackets inside the string don't count.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : line) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

enum class LineStatus { Line, TooLong, End };

// One line without its terminator; a line over the limit is skipped to its end, not buffered.
LineStatus ReadLine(std::istream& in, std::string& line) {
    line.clear();
    // Reads from the buffer directly, one byte at a time, which doesn't update the stream's state;
    // the end-of-file bit is therefore set by hand below.
    std::streambuf* buf = in.rdbuf();
    bool tooLong = false;
    bool any = false;
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // Input that ends without a final newline still yields its last line; End is reported
            // only when no byte at all was left.
            if (!any) return LineStatus::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (tooLong) continue;
        // A line of exactly MAX_LINE_BYTES still passes. One byte more drops what was gathered,
        // and the rest is read and thrown away so that the next call starts at a fresh line.
        if (line.size() >= Driver::MAX_LINE_BYTES) {
            tooLong = true;
            line.clear();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (tooLong) return LineStatus::TooLong;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineStatus::Line;
}

}  // namespace

Driver::Driver(HeadlessLoop& loop) : loop_(loop) {}

void Driver::Add(const std::string& name, Handler handler) {
    if (commands_.count(name)) engine::Log::Info("driver: command '" + name + "' replaced");
    commands_[name] = std::move(handler);
}

nlohmann::json Driver::Dispatch(std::string_view line) {
    // Must come before the parse, since it keeps deeply nested values from being built at all. A
    // depth of 64 passes, 65 is refused.
    if (NestingDepth(line) > MAX_DEPTH)
        return Refusal("a request may nest arrays and objects " + std::to_string(MAX_DEPTH) + " levels deep at most");
    nlohmann::json request;
    // The out_of_range handler has to stand before the one for nlohmann's base exception, which
    // would otherwise catch it first and call the request malformed.
    try {
        request = nlohmann::json::parse(line);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double (1e400) is well-formed JSON that the reader cannot hold.
        return Refusal("number out of range: " + WithoutExceptionTag(e.what()));
    } catch (const nlohmann::json::exception& e) {
        return Refusal("malformed JSON: " + WithoutExceptionTag(e.what()));
    }
    if (!request.is_object()) return Refusal("a request must be a JSON object, like {\"cmd\":\"scene\"}");

    nlohmann::json answer;
    auto cmd = request.find("cmd");
    if (cmd == request.end()) {
        answer = Refusal("missing field \"cmd\"");
    } else if (!cmd->is_string()) {
        answer = Refusal("field \"cmd\" must be a string");
    } else if (auto it = commands_.find(cmd->get<std::string>()); it == commands_.end()) {
        answer = Refusal("unknown command \"" + cmd->get<std::string>() + "\"");
    } else {
        try {
            // The handler runs before "ok" is set, so a throw leaves no half-made success behind.
            // A DriverError is only answered; other exceptions are also logged as errors.
            nlohmann::json fields = it->second(*this, DriverRequest(request, it->first));
            answer = {{"ok", true}};
            if (fields.is_object()) answer.update(fields);
        } catch (const DriverError& e) {
            answer = Refusal(it->first + ": " + e.message());
        } catch (const std::exception& e) {
            engine::Log::Error("driver: " + it->first + " failed: " + WithoutExceptionTag(e.what()));
            answer = Refusal(it->first + " failed: " + WithoutExceptionTag(e.what()));
        }
    }
    // A client that numbers its requests gets the number back, to match answers to requests.
    if (auto id = request.find("id"); id != request.end()) answer["id"] = *id;
    // The id is added last, to refusals as well, and replaces an "id" field that a handler
    // returned. Requests refused before this point, such as malformed JSON, are answered without
    // one.
    return answer;
}

std::string Driver::Answer(std::string_view line) {
    // Whatever a line holds, it gets an answer and the session goes on.
    nlohmann::json answer;
    try {
        answer = Dispatch(line);
    } catch (const std::exception& e) {
        engine::Log::Error("driver: request failed: " + WithoutExceptionTag(e.what()));
        answer = Refusal("request failed: " + WithoutExceptionTag(e.what()));
    } catch (...) {
        engine::Log::Error("driver: request failed");
        answer = Refusal("request failed");
    }
    // Invalid UTF-8 in a string is replaced, because the default dump would throw, and this call
    // stands outside the try. The indent of -1 keeps the answer on one line, as the protocol
    // needs.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!stopping_ && !loop_.stopRequested()) {
        LineStatus status = ReadLine(in, line);
        if (status == LineStatus::End) break;
        std::string answer;
        if (status == LineStatus::TooLong) {
            answer = Refusal("request line longer than " + std::to_string(MAX_LINE_BYTES) + " bytes").dump();
        } else if (IsBlank(line)) {
            // Blank lines get no answer, so a client must not wait for one.
            continue;
        } else {
            answer = Answer(line);
        }
        out << answer << '\n';
        out.flush();
        // Tested after the flush, because a closed output may show only when the buffered text is
        // really written.
        if (!out) {
            engine::Log::Warn("driver: output closed, ending the session");
            break;
        }
        // Checked after writing, so the request that made the game quit still gets its answer.
        if (loop_.runtime().quitRequested()) break;
        if (loop_.stopRequested()) {
            engine::Log::Info("driver: stopped by a signal, ending the session");
            break;
        }
    }
}

}  // namespace vextor
