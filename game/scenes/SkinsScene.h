#pragma once
// The builder of the skin gallery "Skins". It reads assets/scenes/Skins.json (FrontendSceneData)
// and makes:
//
//   Main Camera            tag "MainCamera", the gallery's sky
//   SoundManager, SkinManager
//   Canvas                 Title, BackButton, CoinCounter/CoinText (the wallet),
//                          Scroll/Content/Row_<key> for every skin of the table, each with
//                          Preview (the live picture), Name, Description, Price, BuyButton;
//                          MessagePanel/MessageText (the not-enough-coins line)
//   SkinCamera_<key>       one preview rig per row (made by the SkinManager when it starts)
#include "game/scenes/FrontendSceneData.h"

class SkinsScene {
public:
    static void Build();
    static void Build(const FrontendSceneData::Skins& data);
};
