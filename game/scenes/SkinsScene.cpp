#include "game/scenes/SkinsScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/frontend/ElementDataSkin.h"
#include "game/frontend/PopUpDialogueText.h"
#include "game/frontend/SkinCamera.h"
#include "game/frontend/SkinManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/presentation/SkinLooks.h"
#include "game/presentation/SoundManager.h"
#include "game/scenes/MainSceneData.h"
#include "game/ui/UiLayout.h"

using engine::GameObject;

namespace {
// Where the first preview rig stands: past the far plane of the gallery's camera, so the screen
// never draws the preview cubes and its pass does not even collect them.
const engine::Vector3 PREVIEW_RIGS_AT{0.0f, -2000.0f, 0.0f};
}  // namespace

void SkinsScene::Build() { Build(FrontendSceneData::LoadSkins()); }

void SkinsScene::Build(const FrontendSceneData::Skins& data) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = data.background;

    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    const UiLayout layout = UiLayout::Load("Skins");
    layout.BuildInto("Canvas", canvas);
    engine::Button& back = layout.Need<engine::Button>(canvas, "BackButton");
    engine::Text& coins = layout.Need<engine::Text>(canvas, "CoinCounter/CoinText");
    GameObject& content = layout.NeedObject(canvas, "Scroll/Content");
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);

    GameObject& message = layout.NeedObject(canvas, "MessagePanel");
    auto& popUp = message.AddComponent<PopUpDialogueText>();
    popUp.background = &message;
    // Long enough to read, short enough not to hang over the list.
    popUp.hideAfter = 2.0f;
    popUp.dialogue = &layout.Need<engine::Text>(message, "MessageText");

    auto& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    sound.uiAudioSource = &sound.gameObject().AddComponent<engine::AudioSource>();
    sound.LoadClips();

    SkinLooks::RegisterAll();
    auto& manager = GameObject::Create("SkinManager").AddComponent<SkinManager>();
    manager.coins = &coins;
    manager.contentScroll = &content;
    manager.dialogueText = &popUp;
    manager.soundManager = &sound;
    manager.lerpTime = data.lerpTime;
    SkinCamera::Settings rig;
    rig.background = data.previewBackground;
    rig.turnSpeed = data.previewTurnSpeed;
    // As many alternative meshes as the cube in play has, so every skin type previews as it plays.
    rig.alternativeMeshes = MainSceneData::Load().tuning.cubeSkinMeshes;
    manager.skinCamera = SkinCamera::MakePrefab(rig);
    manager.skinCameraPosition = PREVIEW_RIGS_AT;
    const int side = static_cast<int>(data.previewTexture + 0.5f);
    manager.rt = engine::RenderTexture::Create(side, side);
    // Eases out: most of the coins go at once, the last ones tick away.
    manager.curve = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); };
    const float rowHeight = data.rowHeight;
    const float rowGap = layout.Number("Row", "gap", 16.0f);
    manager.elementToScroll = [layout, rowHeight, rowGap, &contentRect](GameObject& list, std::size_t index,
                                                                        const SkinCube& skin) -> ElementDataSkin& {
        GameObject& row = layout.Build("Row", list, {{"key", skin.cube}});
        engine::RectTransform& rect = engine::RectTransform::Of(row);
        rect.anchoredPosition.y = -rowHeight * (static_cast<float>(index) + 0.5f);
        rect.sizeDelta.y = rowHeight - rowGap;
        contentRect.sizeDelta = {0.0f, rowHeight * static_cast<float>(index + 1)};
        auto& view = row.AddComponent<ElementDataSkin>();
        // The live preview: the skin's cube turning, drawn by the row's rig into its texture.
        view.image = &layout.Need<engine::RawImage>(row, "Preview");
        view.nameCube = &layout.Need<engine::Text>(row, "Name");
        view.description = &layout.Need<engine::Text>(row, "Description");
        view.coins = &layout.Need<engine::Text>(row, "Price");
        view.buyButton = &layout.Need<engine::Button>(row, "BuyButton");
        return view;
    };

    back.onClick.AddListener([&manager, &sound] {
        sound.PlayButtonTapSound();
        manager.LoadScene();
    });
    // The reward and simulated-advertisement dialogs the SDK manager asks for outlive scene loads;
    // whichever scene comes first makes them.
    RewardDialogs::CreateAll();
}
