#pragma once
// The builder of the splash scene "Splash", where the application opens. It reads
// assets/scenes/Splash.json and makes:
//
//   Main Camera    tag "MainCamera", the splash background colour
//   FirstIn        the start-up object (survives scene loads after the first start-up of a run)
//   SplashManager  the wait before the fade to "Start"
//   Canvas         Logo (a row of numbered tiles drawn by the UI), Title, Subtitle
//   TipCanvas      the self-hiding tip (UiCanvas_Tip, Card/TipText), made once per run
#include "game/foundation/GameScenes.h"
#include "game/scenes/FrontendSceneData.h"

class SplashScene {
public:
    static constexpr const char* NAME = GameScenes::SPLASH;
    static void Build();
    static void Build(const FrontendSceneData::Splash& data);
};
