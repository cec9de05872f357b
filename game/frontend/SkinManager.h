#pragma once
// The skin gallery "Skins": one row per skin of the skin table with its name, unlock note and price,
// and the wallet balance. A skin for sale is bought with coins: its ownership and the new balance
// reach the store in one write, so a crash never takes the coins without the skin or the reverse.
// After a purchase the balance label counts down to the new balance over `lerpTime` seconds.
// Each row shows a live preview: a copy of the preview rig (`skinCamera`), 100 units along x from
// the one before, whose camera renders into a texture of its own made like `rt`.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/RenderTexture.h"
#include "game/foundation/IClientEventListener.h"
#include "game/play/SkinCube.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ElementDataSkin;
class SkinCamera;
class PopUpDialogueText;
class SoundManager;

class SkinManager : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    // Ids of the gallery's notes in the text table (UiTexts).
    static constexpr const char* NOT_ENOUGH_COINS = "coins.notEnough";
    static constexpr const char* OWNED = "skins.owned";
    static constexpr const char* JUST_BOUGHT = "skins.justBought";
    static constexpr const char* UNLOCK_128 = "skins.unlock128";
    static constexpr float RIG_SPACING = 100.0f;  // world units along x between two preview rigs

    // Makes the row view of skin `index` inside `content`.
    using RowBuilder = std::function<ElementDataSkin&(engine::GameObject& content, std::size_t index,
                                                      const SkinCube& skin)>;

    std::vector<SkinCube> skinCubesData;
    std::vector<ElementDataSkin*> rows;
    engine::GameObject* contentScroll = nullptr;
    RowBuilder elementToScroll;
    // The pattern (size and format) of every preview texture.
    engine::RenderTexturePtr rt;
    // The preview rig to copy, and where the first copy stands.
    engine::Prefab skinCamera;
    engine::Vector3 skinCameraPosition{0.0f};
    // Per row: its rig copy and the texture its camera renders into, kept while the scene lives.
    std::vector<SkinCamera*> skinCameras;
    std::vector<engine::RenderTexturePtr> renderTextures;
    engine::Text* coins = nullptr;
    PopUpDialogueText* dialogueText = nullptr;
    SoundManager* soundManager = nullptr;  // plays the purchase sound when effects are on
    // Shape of the count-down: 0 at its start, 1 at its end.
    std::function<float(float)> curve = [](float t) { return t; };
    float lerpTime = 3.0f;
    float _timer = 0.0f;
    bool activeAnimation = false;
    float amount = 0.0f;
    float restAmount = 0.0f;

    // The shown name of a table name; empty for a name the game does not know.
    static std::string GetStr(const std::string& nameCube);
    // The note shown for a table note.
    static std::string NoteFor(const std::string& description);

    void LoadData();
    // True when the skin was paid and is now owned; too few coins change nothing.
    bool Buy(std::size_t index);
    void LoadScene();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

private:
    // The live preview of a row: its rig copy, its texture, its value and look, its picture.
    void ShowPreview(ElementDataSkin& row, std::size_t index, const SkinCube& skin);
    void ShowBalance(float shown);
    bool registered_ = false;
};
