#pragma once
// The reward and simulated-advertisement dialogs that outlive scene loads: the coin and prop reward
// dialogs and, for desktop runs, the simulated banner, interstitial and rewarded video. A scene
// builder calls CreateAll(); dialogs that exist already are kept.
class RewardDialogs {
public:
    // Above every scene's own canvases.
    static constexpr int SORTING_ORDER = 100;
    // The simulated advertisements draw above the reward dialogs that ask for them.
    static constexpr int AD_SORTING_ORDER = 110;

    static void CreateAll();
};
