/*
 * Builds the skin gallery and sells its skins. Start loads the skin table and makes a row and a
 * preview rig for each skin, wiring a buy button only where a skin is for sale. A purchase records
 * ownership and the lower balance in one save, then starts a count-down that the per-frame update
 * draws on the coin label. The table data, rows and rigs share one index, which the buy buttons
 * carry, so their order must stay the same after loading.
 */
#include "game/frontend/SkinManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameScenes.h"
#include "game/foundation/Wallet.h"
#include "game/frontend/ElementDataSkin.h"
#include "game/frontend/PopUpDialogueText.h"
#include "game/frontend/SkinCamera.h"
#include "game/host/SDKManager.h"
#include "game/play/CSVReader.h"
#include "game/presentation/SkinLooks.h"
#include "game/presentation/SoundManager.h"
#include "game/ui/UiTexts.h"

using engine::Prefs;

std::string SkinManager::GetStr(const std::string& nameCube) {
    static const char* const names[] = {"Cheese", "Sushi", "Cookie", "Color", "Jelly", "Puzzle"};
    // The match is exact and case-sensitive; a name outside this list yields an empty label.
    for (const char* name : names)
        if (nameCube == name) return UiTexts::Get(std::string("skin.") + name);
    return "";
}

std::string SkinManager::NoteFor(const std::string& description) {
    if (description == "Unlock!!!") return UiTexts::Get(OWNED);
    // A substring test, so the note is still recognised with other text around it; an unrecognised
    // note is shown as the table has it.
    if (description.find("Reached 128 to unlock it !!") != std::string::npos) return UiTexts::Get(UNLOCK_128);
    return description;
}

void SkinManager::Start() {
    // Panels such as PanelOptions hide the banner and dispatch this event when they close;
    // listening here brings the banner back over the gallery.
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::ShowBanner, this);
    registered_ = true;
    activeAnimation = false;
    LoadData();
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBanner("0");
    sdk->ShowInters();
}

void SkinManager::OnDestroy() {
    // Unregistering keeps the event manager from calling a destroyed gallery, and HasInstance
    // guards the case where the manager went first.
    if (registered_ && Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::ShowBanner, this);
    registered_ = false;
}

void SkinManager::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type == Zephyn::ClientEventType::ShowBanner) SDKManager::Instance()->ShowBanner("0");
}

void SkinManager::LoadData() {
    if (coins) coins->text = std::to_string(GameConstants::COIN_COUNTER());
    skinCubesData = CSVReader::Instance().Read();
    rows.clear();
    skinCameras.clear();
    renderTextures.clear();
    // The table is already read at this point, so without a scroll or row builder the data exists
    // but there are no rows or rigs.
    if (!contentScroll || !elementToScroll) return;
    for (std::size_t i = 0; i < skinCubesData.size(); ++i) {
        const SkinCube& skin = skinCubesData[i];
        ElementDataSkin& row = elementToScroll(*contentScroll, i, skin);
        row.gameObject().SetActive(true);
        rows.push_back(&row);
        if (row.nameCube) row.nameCube->text = GetStr(skin.nameCube);
        if (row.description) row.description->text = NoteFor(skin.description);
        if (row.coins) row.coins->text = std::to_string(skin.price);
        ShowPreview(row, i, skin);
        engine::Log::Info("cube:" + skin.cube);
        engine::GameObject* buy = row.buyButton ? &row.buyButton->gameObject() : nullptr;
        // The skin's cube name is its ownership key in the preferences, and any non-zero value
        // means owned. This outranks the table's note, whose text is replaced.
        if (Prefs::GetInt(skin.cube, 0) != 0) {
            if (row.description) row.description->text = UiTexts::Get(OWNED);
            if (buy) buy->SetActive(false);
        } else if (skin.description.empty()) {
            // Captures the index rather than the row, so Buy finds data, row and rig by position.
            if (row.buyButton) row.buyButton->onClick.AddListener([this, i] { Buy(i); });
        } else if (buy) {
            // A skin with an unlock note is unlocked by play, never bought.
            buy->SetActive(false);
        }
    }
}

void SkinManager::ShowPreview(ElementDataSkin& row, std::size_t index, const SkinCube& skin) {
    SkinCamera* preview = nullptr;
    if (skinCamera.valid()) {
        // Rigs are spread along x so that no camera sees a neighbour's cube: with a start at x =
        // 0, index 2 stands at x = 200.
        const engine::Vector3 at = skinCameraPosition + engine::Vector3(RIG_SPACING * static_cast<float>(index), 0.0f, 0.0f);
        engine::GameObject& copy = engine::Instantiate(skinCamera, at, engine::IdentityRotation());
        copy.name = "SkinCamera_" + skin.cube;
        preview = copy.GetComponent<SkinCamera>();
    }
    // Pushed even when null, so that a rig's position in the list still equals its row's index in
    // Buy.
    skinCameras.push_back(preview);
    if (!preview) return;
    preview->ShowValue(skin.valueCube);
    // Only type 0 wears a material on the base mesh; other types select a mesh of their own, so
    // nothing is loaded for them.
    preview->Wear(skin.type, skin.type == 0 ? engine::MaterialLibrary::Load(SkinLooks::PREFIX + skin.cube) : nullptr);
    if (!rt) {
        // Without the pattern there is no size to make a texture of: the row shows no picture.
        engine::Log::Warn("SkinManager: no preview texture pattern; " + skin.cube + " has no preview");
        return;
    }
    // One texture per rig, shared by its camera and the row's image; a common one would show the
    // same picture in every row.
    engine::RenderTexturePtr texture = engine::RenderTexture::Like(*rt);
    if (preview->cameraSkin) preview->cameraSkin->targetTexture = texture;
    if (row.image) row.image->texture = texture;
    renderTextures.push_back(std::move(texture));
}

bool SkinManager::Buy(std::size_t index) {
    if (index >= skinCubesData.size()) return false;
    const SkinCube& skin = skinCubesData[index];
    // Read before paying: the same figure decides whether the skin is affordable, gives the new
    // balance and starts the count-down. A balance equal to the price is enough and leaves 0.
    const int balance = Wallet::Instance().Coins();
    // A row already owned (say, bought twice in one frame) is never paid for again.
    if (Prefs::GetInt(skin.cube, 0) != 0) return false;
    if (balance < skin.price) {
        if (dialogueText) dialogueText->Show(UiTexts::Get(NOT_ENOUGH_COINS));
        engine::Log::Info("皮肤 / not enough coins: " + std::to_string(balance) + " for " + skin.cube);
        return false;
    }
    Prefs::SetInt(skin.cube, 1);
    Wallet::Instance().WriteCoins(balance - skin.price);
    // The skin and the coins reach the disk together or not at all.
    Prefs::Save();
    engine::Log::Info("皮肤 / bought " + skin.cube + " for " + std::to_string(skin.price));
    amount = static_cast<float>(balance);
    restAmount = static_cast<float>(skin.price);
    // Buy needs only the table data, so a missing row or rig skips the visuals while the purchase
    // still stands.
    if (index < rows.size()) {
        ElementDataSkin& row = *rows[index];
        if (row.description) row.description->text = UiTexts::Get(JUST_BOUGHT);
        if (row.buyButton) row.buyButton->gameObject().SetActive(false);
    }
    if (index < skinCameras.size() && skinCameras[index]) skinCameras[index]->BuySkin();
    if (dialogueText) dialogueText->Hide();
    activeAnimation = true;
    if (soundManager) soundManager->PlayCoins();
    return true;
}

void SkinManager::Update() {
    if (!activeAnimation) {
        // Held at zero while idle, so a count-down that starts from rest runs its full time.
        _timer = 0.0f;
        return;
    }
    _timer += engine::Time::deltaTime();
    if (_timer >= lerpTime) {
        // Clamped so that the last frame gets t = 1 exactly and, with a curve ending at 1, lands
        // on the new balance.
        _timer = lerpTime;
        activeAnimation = false;
    }
    const float t = lerpTime > 0.0f ? _timer / lerpTime : 1.0f;
    // With 500 coins, a price of 200, the default curve and 3 seconds, the label reads 400 after
    // 1.5 seconds and ends at 300. Only the label moves; the wallet was already charged in Buy.
    ShowBalance(amount - curve(t) * restAmount);
}

void SkinManager::ShowBalance(float shown) {
    if (!coins) return;
    const long rounded = std::lround(shown);
    coins->text = rounded <= 0 ? "0" : std::to_string(rounded);
}

void SkinManager::LoadScene() {
    SDKManager::Instance()->HidenBanner();
    engine::SceneManager::LoadScene(GameScenes::MAIN_SCENE_START);
}
