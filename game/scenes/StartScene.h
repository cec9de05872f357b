#pragma once
// The builder of the start scene "Start", the main menu. It reads assets/scenes/Start.json
// (FrontendSceneData) and makes:
//
//   Main Camera            tag "MainCamera", looking down +z at the decorative rain
//   SpawnPoints            where the decorative cubes appear (children Point_<i>)
//   SoundManager, ColorFactory, StorageManager, NotificationManager, TournamentManager,
//   StartSceneManager
//   Canvas                 Title, ScoreText, CoinCounter/{CoinText, CoinShopButton}, NormalButton,
//                          ArcadeButton, SkinsButton, SignButton, TournamentButton (with TimerText),
//                          SettingsButton, ContactButton, PrivacyPolicyButton, UserAgreementButton,
//                          BlurPanel, and the panels SignPanel, TournamentPanel, PrivacyPolicyPanel,
//                          UserAgreementPanel, SettingPanel (with MusicToggle, SoundToggle), EmailPanel
//   UiCanvas_CodeNotEnough and the reward dialogs, once per run
#include "engine/core/Prefab.h"
#include "game/scenes/FrontendSceneData.h"

class StartScene {
public:
    static void Build();
    static void Build(const FrontendSceneData::Start& data);
    // One decorative cube: a falling numbered cube that removes itself below the view.
    static engine::Prefab MakeDecorCubePrefab(const FrontendSceneData::Start& data);
};
