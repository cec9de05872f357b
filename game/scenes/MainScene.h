#pragma once
// The builder of the gameplay scene "Main", where every mode is played. It reads its data from
// assets/scenes/Main.json (MainSceneData) and makes:
//
//   Main Camera            tag "MainCamera", framing lane and field in portrait 720x1280
//   Field                  from the field template (below), at the origin
//   PointSpawnField        where a new field appears before it slides in
//   SpawnPoints            drop points above the field (children DropPoint_<i>)
//   PositionStore          the world point coins fly to, in front of the coin counter
//   Patterns               one inactive child per opening pattern, its points as children
//   GameplayManager, CubeSpawnController, Pool_Manager, InputManager, ScoreManager,
//   StorageManager, TimeManager, ArchivmentManager, NotificationManager, PatternManager,
//   ColorFactory, SoundManager
//   Canvas/SettingManager  the physics tuning panel (shown with --developer only)
//   Canvas                 the gameplay screen (MainScreen)
//
// The world and its managers' wiring are MainWorld's; the play tests build them the same way.
//
// The field template:
//   Field                  GenericButtonTween (MoveZ to 0): slides in when it appears
//     Floor                tag "floor"; its top is at y = 0
//     WallLeft, WallRight, WallFar
//     Lane                 the marked strip the waiting cube is aimed along (no collider)
//     CUBE_SPAWN_POINT     where the player's cube waits
//     GAMEOVER_LINE        GameoverLine trigger across the lane, just in front of the spawn point
#include <memory>

#include "engine/core/Prefab.h"
#include "game/scenes/MainSceneData.h"

namespace engine {
class Runtime;
}
struct CubeTemplateSettings;

class MainScene {
public:
    // Builds the scene into the running runtime (a scene builder for Runtime::RegisterScene).
    static void Build();
    // The same from given data (tests build variants of the scene this way).
    static void Build(const MainSceneData& data);

    // The run's tuning: GameConstants' four cube values and the numbered cube's mass. The first
    // build of "Main" in a run takes them from its data; later builds keep what the tuning panel
    // made of them, so a change in the panel lasts for the run (and is never stored).
    static void TakeRunTuning(const MainSceneData& data);
    // Forgets the run's tuning, as a new start of the application does: the next build or
    // TakeRunTuning takes the data's values again. Tests begin with it.
    static void ForgetRunTuning();

    // [SECTION] templates, shared with tests and benchmarks
    static engine::Prefab MakeFieldPrefab(const MainSceneData& data);
    // The numbered cube with the tween an opening pattern drops it by; `settings`, when given,
    // receives the template's shared settings (the tuning panel changes its mass).
    static engine::Prefab MakeNumberedCubePrefab(const MainSceneData& data,
                                                 std::shared_ptr<CubeTemplateSettings>* settings = nullptr);
    // A power-up cube's template (CubeTemplateSettings::Bomb() …) with the data's cube physics.
    static engine::Prefab MakePowerUpPrefab(const MainSceneData& data, const CubeTemplateSettings& settings);
    // The numbered template of a new build of the scene: it keeps the mass the tuning panel gave
    // the run's previous one, and is the one the panel changes from now on.
    static engine::Prefab MakeRunCubePrefab(const MainSceneData& data, std::shared_ptr<CubeTemplateSettings>& settings);
};
