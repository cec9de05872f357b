#pragma once
// The hook an attribution SDK calls to hear of advertisement impressions. Nothing is reported in
// this build: the hook ignores its callback.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <functional>
#include <string>

class TenjinMopubIntegration {
public:
    static inline bool _subscribed = false;
    static void ListenForImpressions(const std::function<void(const std::string&)>& /*callback*/) {}
};
