#pragma once
// The advertisement-unit identifiers of the second network; empty, as no unit is wired in.
class AdMobIDs {
public:
    static constexpr const char* ANDROID_BANNER_ID = "";
    static constexpr const char* ANDROID_INTERSTITIAL_ID = "";
    static constexpr const char* IOS_BANNER_ID = "";
    static constexpr const char* IOS_INTERSTITIAL_ID = "";
};
