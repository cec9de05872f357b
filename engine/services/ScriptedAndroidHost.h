#pragma once
// A stand-in Android activity for automation (`vextor --host android`): present, keeps every call
// in order until it is taken, and answers each boolean query from a table a script can change;
// a query missing from the table answers true, like a host with every advertisement ready.
#include <map>
#include <string>
#include <vector>

#include "engine/services/AndroidHost.h"

namespace engine {

class ScriptedAndroidHost : public AndroidHost {
public:
    struct Request {
        std::string method;
        int code = 0;
        std::string text;
        bool query = false;  // a boolean query: only `method` counts
    };

    bool isPresent() const override { return true; }
    bool Call(std::string_view method, int code, std::string_view text) override;
    std::optional<bool> CallBool(std::string_view method) override;

    // The calls and queries since the last take, oldest first.
    std::vector<Request> TakeRequests();
    void SetAnswer(std::string_view query, bool answer);

private:
    std::vector<Request> requests_;
    std::map<std::string, bool, std::less<>> answers_;
};

}  // namespace engine
