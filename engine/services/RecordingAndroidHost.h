#pragma once
// Test double of the Android host: present, records every call, and answers boolean queries from
// a table the test fills (a method missing from the table fails, like an absent Java method).
#include <map>
#include <string>
#include <vector>

#include "engine/services/AndroidHost.h"

namespace engine {

class RecordingAndroidHost : public AndroidHost {
public:
    struct CallRecord {
        std::string method;
        int code;
        std::string text;
        bool operator==(const CallRecord&) const = default;
    };

    bool isPresent() const override { return true; }
    bool Call(std::string_view method, int code, std::string_view text) override;
    std::optional<bool> CallBool(std::string_view method) override;

    std::vector<CallRecord> calls;
    std::vector<std::string> queries;
    std::map<std::string, bool, std::less<>> answers;
    bool callsSucceed = true;
};

}  // namespace engine
