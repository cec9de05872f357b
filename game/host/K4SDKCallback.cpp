/*
 * Receives the host's JSON messages and routes them to the handler slots of K4SDKInterface. Each
 * message passes a size check, parsing, a field check and type conversion before Dowork sees it; a
 * failure at any step logs the text and drops the message. InitCallback creates the receiving
 * object on first use and keeps it across scene loads.
 */
#include "game/host/K4SDKCallback.h"

#include <charconv>
#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/host/K4SDK.h"
#include "game/host/K4SDKInterface.h"

namespace {

constexpr std::size_t MAX_LOGGED = 200;
// The host's messages are a type and a short text; anything far longer is refused unparsed.
constexpr std::size_t MAX_MESSAGE_BYTES = 64 * 1024;

// Shortens the text for the log: a 250-byte message shows its first 200 bytes and an ellipsis.
std::string Quoted(std::string_view data) {
    std::string text(data.substr(0, MAX_LOGGED));
    if (data.size() > MAX_LOGGED) text += "…";
    return "\"" + text + "\"";
}

// Accepts only text that is a number from end to end: "12" gives 12, while "12x", " 12", "+12" and
// values outside int give nothing.
std::optional<int> DecimalInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int> TypeOf(const nlohmann::json& type) {
    if (type.is_number_integer()) {
        // The parser stores non-negative integers as unsigned. They are compared as unsigned
        // first, since a huge one read as int64 could turn negative and pass for a valid code.
        if (type.is_number_unsigned()) {
            auto u = type.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
            return static_cast<int>(u);
        }
        auto v = type.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    // A quoted code counts like a bare one, so 7 and "7" both give 7; a fraction such as 7.0 is
    // refused.
    if (type.is_string()) return DecimalInt(type.get<std::string>());
    return std::nullopt;
}

std::optional<std::string> MsgOf(const nlohmann::json& msg) {
    if (msg.is_string()) return msg.get<std::string>();
    // A bare number becomes its text, so a msg of 1 equals the "1" that marks a completed video.
    // Booleans, null, arrays and objects are refused.
    if (msg.is_number()) return msg.dump();
    return std::nullopt;
}

}  // namespace

K4SDKCallback& K4SDKCallback::InitCallback() {
    if (_instance == nullptr) {
        // The object carries a fixed name as well as the component.
        engine::GameObject& receiver = engine::GameObject::Create(OBJECT_NAME);
        _instance = &receiver.AddComponent<K4SDKCallback>();
        engine::DontDestroyOnLoad(receiver);
    }
    return *_instance;
}

void K4SDKCallback::OnDestroy() {
    // Once cleared, the next InitCallback builds a new receiver instead of returning a destroyed
    // one.
    if (_instance == this) _instance = nullptr;
}

// True means the message was well formed and handed to Dowork, not that anyone acted on it: an
// unknown type or an empty slot still gives true.
bool K4SDKCallback::recieveMessageFromAndroid(std::string_view data) {
    if (data.size() > MAX_MESSAGE_BYTES) {
        engine::Log::Error("SDK消息过长 host message of " + std::to_string(data.size()) + " bytes, dropped: " + Quoted(data));
        return false;
    }
    // The final false turns off exceptions: bad JSON yields a discarded value, which is tested
    // next.
    const nlohmann::json message = nlohmann::json::parse(data, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        engine::Log::Error("SDK消息无法解析 host message is not a JSON object, dropped: " + Quoted(data));
        return false;
    }
    auto type = message.find("type");
    auto msg = message.find("msg");
    // Only absent fields are caught here; a field that is present but null gets through and fails
    // in the conversion below.
    if (type == message.end() || msg == message.end()) {
        engine::Log::Error("SDK消息缺少字段 host message lacks \"type\" or \"msg\", dropped: " + Quoted(data));
        return false;
    }
    std::optional<int> code = TypeOf(*type);
    std::optional<std::string> text = MsgOf(*msg);
    if (!code || !text) {
        engine::Log::Error("SDK消息字段类型错误 host message has an ill-typed \"type\" or \"msg\", dropped: " + Quoted(data));
        return false;
    }
    Dowork(*code, *text);
    return true;
}

void K4SDKCallback::Dowork(int Type, const std::string& msg) {
    using K4SDK::FromAndroid;
    K4SDKInterface& sdk = K4SDKInterface::Instance();
    // Runs the handler in `slot`, or logs that nobody listens for this kind of message.
    auto run = [Type](auto& slot, auto&&... args) {
        if (!slot) {
            engine::Log::Info("SDK消息无人处理 host message type " + std::to_string(Type) + ": empty slot, dropped");
            return false;
        }
        slot(args...);
        return true;
    };
    switch (Type) {
        case FromAndroid::InitSDKSuccessful:
            engine::Log::Info("SDK初始化成功 host SDK ready");
            run(sdk.OnInitSDKSuccessful);
            break;
        case FromAndroid::InitSDKFail:
            engine::Log::Info("SDK初始化失败 host SDK failed to start");
            run(sdk.OnInitSDKFail);
            break;
        case FromAndroid::LoginSuccess:
            engine::Log::Info("登录成功 login succeeded");
            // Set only if a handler was there to run, and after it has returned, so the handler
            // itself still sees the earlier value.
            if (run(sdk.OnLoginSuccess)) IsLogin = true;
            break;
        case FromAndroid::LoginFail:
            engine::Log::Info("登录失败 login failed");
            run(sdk.OnLoginFail);
            break;
        case FromAndroid::Exit:
            // Accepted without action; the case keeps it from being logged as an unknown type.
            break;
        case FromAndroid::onResult:
            // Matched to the open request, so a repeated or unasked result pays nothing.
            sdk.DeliverRewardResult(msg);
            break;
        case FromAndroid::onResourceResult:
            run(sdk.OnResourceResult, msg);
            break;
        case FromAndroid::LogOut:
            run(sdk.OnLoginOut);
            break;
        case FromAndroid::onSwitchAccount:
            run(sdk.OnSwitchAccount);
            break;
        case FromAndroid::getGameArchive:
            engine::Log::Info("msg::::::::::存档" + msg);
            // This handler gets the message code as well as the text, unlike OnResourceResult,
            // which gets the text alone.
            run(sdk.OnGetGameArchive, FromAndroid::getGameArchive, msg);
            break;
        default:
            engine::Log::Info("SDK消息类型未知 host message of unknown type " + std::to_string(Type) + ", dropped");
            break;
    }
}

void K4SDKCallback::Describe(nlohmann::json& out) const {
    out["IsLogin"] = IsLogin;
    out["IsShowLogin"] = IsShowLogin;
}
