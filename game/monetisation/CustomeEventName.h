/*
 * String constants for analytics events, with no state or behaviour. Each value equals its
 * identifier letter for letter, so a constant and its string must be changed together.
 */
#pragma once
// The analytics event names sent to the host; each is its own name (the spelling is the host's).
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
class CustomeEventName {
public:
    static constexpr const char* MainUI_show = "MainUI_show";
    // The capital S here and in WinUI_Show differs from MainUI_show, so a name assembled from a
    // screen name and a fixed suffix would miss one of them.
    static constexpr const char* FailureUI_Show = "FailureUI_Show";
    static constexpr const char* WinUI_Show = "WinUI_Show";
    static constexpr const char* MainUI_Start_Click = "MainUI_Start_Click";
    static constexpr const char* MainUI_GameSel_Click = "MainUI_GameSel_Click";
    // This string is also the tail of video_promote_Vclick, so a substring search for it matches
    // both events.
    static constexpr const char* promote_Vclick = "promote_Vclick";
    static constexpr const char* video_promote_Vclick = "video_promote_Vclick";
    // Mission numbers run 1, then the multiples of 3 from 3 to 30. Not every mission has a name: 3
    // and 6 do, 4 and 5 don't.
    static constexpr const char* Achievement_mission1 = "Achievement_mission1";
    static constexpr const char* Achievement_mission3 = "Achievement_mission3";
    static constexpr const char* Achievement_mission6 = "Achievement_mission6";
    static constexpr const char* Achievement_mission9 = "Achievement_mission9";
    static constexpr const char* Achievement_mission12 = "Achievement_mission12";
    static constexpr const char* Achievement_mission15 = "Achievement_mission15";
    static constexpr const char* Achievement_mission18 = "Achievement_mission18";
    static constexpr const char* Achievement_mission21 = "Achievement_mission21";
    static constexpr const char* Achievement_mission24 = "Achievement_mission24";
    static constexpr const char* Achievement_mission27 = "Achievement_mission27";
    static constexpr const char* Achievement_mission30 = "Achievement_mission30";
    // From here the step is 5 up to 60, so 30 is followed by 35 and there is no 33.
    static constexpr const char* Achievement_mission35 = "Achievement_mission35";
    static constexpr const char* Achievement_mission40 = "Achievement_mission40";
    static constexpr const char* Achievement_mission45 = "Achievement_mission45";
    static constexpr const char* Achievement_mission50 = "Achievement_mission50";
    static constexpr const char* Achievement_mission55 = "Achievement_mission55";
    static constexpr const char* Achievement_mission60 = "Achievement_mission60";
};
