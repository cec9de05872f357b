#pragma once
// The start scene: best normal score, the music and sound switches, the mode buttons, the skin
// gallery, the daily sign-in prompt and the decorative rain of numbered cubes behind it all.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine
class ColorFactory;

class StartSceneManager : public engine::Behaviour {
public:
    engine::Text* score = nullptr;
    engine::Toggle* musicToogle = nullptr;
    engine::Toggle* soundToogle = nullptr;
    engine::Ref<engine::GameObject> spawnPoints;  // its children mark where decorative cubes appear
    engine::Prefab patternPrefab;               // one decorative cube
    engine::GameObject* blurPanel = nullptr;    // shown on Android only
    engine::GameObject* ObjSignPanel = nullptr;   // opens by itself once a day
    engine::GameObject* mObjSignPanel = nullptr;  // opened by the sign-in button
    ColorFactory* colorFactory = nullptr;  // its colour table dresses the decorative cubes (same scene)
    float promptDelay = 1.0f;

    // Stored switches, on when absent.
    static bool MusicToogle();
    static void SetMusicToogle(bool on);
    static bool SoundToogle();
    static void SetSoundToogle(bool on);

    // Mode choice: the achievement flags cleared, the mode stored, the snapshot emptied. Normal
    // plays the tournament while one is joined.
    void OnNormal();
    void OnArcade();
    void ChangeScene();
    void LoadSkins();
    void ShowSignPanel();
    void OpenURL(const std::string& url);
    // One more endless decorative sequence.
    void SpawnCubeArcade();

    int decorativeSequences() const { return sequences_; }

    // When the scene starts: switches, best score, the first decorative sequence, the prompt.
    void Start() override;
    // Each frame: the space key adds a decorative sequence.
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine DecorativeSequence();
    engine::Routine OpenSignPanelLater();
    void ClearSnapshot();
    bool CanSpawn() const;
    int sequences_ = 0;
    int cubesMade_ = 0;
};
