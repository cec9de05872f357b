#pragma once
// The builder of the older home screen "Home": the best score and a start button into "lanefall".
// Canvas/{Title, HighScoreText, StartButton}; HomeScreenManager; SoundManager; the advertisement
// host object "Admob(Clone)" (tag "admob") when none exists yet.
#include "game/scenes/FrontendSceneData.h"

class HomeScene {
public:
    static constexpr const char* NAME = "Home";
    static void Build();
    static void Build(const FrontendSceneData::Home& data);
};
