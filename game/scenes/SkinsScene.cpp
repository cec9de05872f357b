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
#include "game/ui/UiKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// Where the first preview rig stands: past the far plane of the gallery's camera, so the screen
// never draws the preview cubes and its pass does not even collect them.
const engine::Vector3 PREVIEW_RIGS_AT{0.0f, -2000.0f, 0.0f};
// The preview square of a row, reference pixels, where a swatch would sit.
constexpr float PREVIEW_SIDE = 130.0f;
}  // namespace

void SkinsScene::Build() { Build(FrontendSceneData::LoadSkins()); }

void SkinsScene::Build(const FrontendSceneData::Skins& data) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = data.background;

    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    UiKit::Label("Title", canvas, "皮肤", UiKit::TOP, {0.0f, -70.0f}, {400.0f, 100.0f}, 64, true).color = Color::White();
    engine::Button& back = UiKit::PushButton("BackButton", canvas, "panel/rounded", "返回", {0.0f, 1.0f},
                                             {100.0f, -70.0f}, {160.0f, 80.0f}, UiKit::DARK, 34);

    engine::Text& coins = UiKit::CoinCounter(canvas, -70.0f, "CoinText");
    coins.color = Color::White();

    // The list fills the screen between the title and the strip kept free for a banner.
    const float viewHeight = 1280.0f - 150.0f - 170.0f;
    GameObject& scroll = engine::UI::CreateRect("Scroll", canvas.transform());
    UiKit::Place(scroll, UiKit::TOP, {0.0f, -150.0f - viewHeight * 0.5f}, {660.0f, viewHeight});
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    // The view takes the drags that scroll it.
    scroll.AddComponent<engine::Image>().color = Color{1.0f, 1.0f, 1.0f, 0.12f};
    GameObject& content = engine::UI::CreateRect("Content", scroll.transform());
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.anchoredPosition = {0.0f, 0.0f};
    contentRect.sizeDelta = {0.0f, 0.0f};
    view.content = &contentRect;

    // Opaque: it stands over a row's title and price, whose words showed through a see-through pill.
    GameObject& message = UiKit::Picture("MessagePanel", canvas, "panel/pill", UiKit::CENTRE, {0.0f, -420.0f},
                                         {520.0f, 90.0f}, Color::Hex(0x2B2F36))
                              .gameObject();
    message.GetComponent<engine::Image>()->raycastTarget = false;
    auto& popUp = message.AddComponent<PopUpDialogueText>();
    popUp.background = &message;
    // Long enough to read, short enough not to hang over the list.
    popUp.hideAfter = 2.0f;
    popUp.dialogue = &UiKit::Label("MessageText", message, "", UiKit::CENTRE, {0.0f, 0.0f}, {500.0f, 80.0f}, 34, true);
    popUp.dialogue->color = Color::White();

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
    manager.elementToScroll = [rowHeight, &contentRect](GameObject& list, std::size_t index,
                                                        const SkinCube& skin) -> ElementDataSkin& {
        const float y = -rowHeight * (static_cast<float>(index) + 0.5f);
        contentRect.sizeDelta = {0.0f, rowHeight * static_cast<float>(index + 1)};
        engine::Image& card = UiKit::Picture("Row_" + skin.cube, list, "panel/rounded", UiKit::TOP, {0.0f, y},
                                             {640.0f, rowHeight - 16.0f}, Color::Hex(0xFDFDFD));
        GameObject& row = card.gameObject();
        auto& view = row.AddComponent<ElementDataSkin>();
        const Vector2 left{0.0f, 0.5f}, right{1.0f, 0.5f};
        // The live preview: the skin's cube turning, drawn by the row's rig into its texture.
        GameObject& preview = engine::UI::CreateRect("Preview", row.transform());
        UiKit::Place(preview, left, {85.0f, 0.0f}, {PREVIEW_SIDE, PREVIEW_SIDE});
        view.image = &preview.AddComponent<engine::RawImage>();
        view.image->raycastTarget = false;
        view.nameCube = &UiKit::Label("Name", row, "", left, {260.0f, 30.0f}, {220.0f, 60.0f}, 44, true);
        view.nameCube->color = UiKit::DARK;
        view.description = &UiKit::Label("Description", row, "", left, {300.0f, -32.0f}, {300.0f, 50.0f}, 28);
        view.description->color = Color::Hex(0x5A6275);
        UiKit::Picture("PriceIcon", row, "icon/coin", right, {-250.0f, 30.0f}, {36.0f, 36.0f}, Color::Hex(0xF5C542));
        view.coins = &UiKit::Label("Price", row, "", right, {-170.0f, 30.0f}, {120.0f, 50.0f}, 32, true);
        view.coins->color = UiKit::DARK;
        view.buyButton = &UiKit::PushButton("BuyButton", row, "panel/rounded", "购买", right, {-110.0f, -35.0f},
                                            {180.0f, 70.0f}, Color::Hex(0x2E9A4A), 32);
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
