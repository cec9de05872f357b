#include "game/scenes/MainScene.h"

// [SECTION] helpers: small builders
// [SECTION] field: the field template
// [SECTION] templates: the cube templates and the run's tuning
// [SECTION] scene: the build

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameTags.h"
#include "game/play/CubeTemplate.h"
#include "game/play/GameoverLine.h"
#include "game/ui/GenericButtonTween.h"
#include "game/scenes/MainScreen.h"
#include "game/scenes/MainWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// [SECTION] helpers

GameObject& Child(const std::string& name, GameObject& parent) { return GameObject::Create(name, &parent.transform()); }

// A box of `size` at `centre` (local to its parent): seen unless `material` is null, collided with
// unless `solid` is false.
GameObject& Block(const std::string& name, GameObject& parent, const Vector3& centre, const Vector3& size,
                  const engine::MaterialPtr& material, bool solid = true) {
    GameObject& o = Child(name, parent);
    o.transform().SetLocalPosition(centre);
    // The mesh and the collider keep their unit size and the scale alone gives the block its
    // dimensions. Anything parented to a block would be stretched with it, so other objects belong
    // beside it, under the same parent.
    o.transform().SetLocalScale(size);
    if (material) {
        auto& mesh = o.AddComponent<engine::MeshRenderer>();
        mesh.mesh = engine::MeshKind::Box;
        mesh.sharedMaterial = material;
    }
    if (solid) o.AddComponent<engine::BoxCollider>();
    return o;
}

// The run's tuning (see MainScene::TakeRunTuning). `cube` is the numbered template of the latest
// build, whose mass the tuning panel changes; the next build carries that mass over.
struct RunTuning {
    // Set by the first TakeRunTuning of a run; from then on scene builds leave the launch
    // constants in GameConstants as they are.
    bool taken = false;
    // Shared with the cube prefab of the latest build. Holding it here keeps the settings alive
    // after that scene has been unloaded, so the next build can still read the mass.
    std::shared_ptr<CubeTemplateSettings> cube;
};
// A function-local static: it is made on first use and lives until the program ends, so it is not
// touched by scene loads.
RunTuning& Run() {
    static RunTuning run;
    return run;
}

// A cube template with the data's cube physics, dragged within the data's lane.
CubeTemplateSettings Tuned(CubeTemplateSettings s, const MainSceneData& data) {
    const MainSceneData::Tuning& t = data.tuning;
    s.laneHalfWidth = data.field.laneHalfWidth;
    s.mass = t.cubeMass;
    s.drag = t.cubeDrag;
    s.angularDrag = t.cubeAngularDrag;
    s.friction = t.cubeFriction;
    s.bounciness = t.cubeBounciness;
    return s;
}

}  // namespace

// [SECTION] field

engine::Prefab MainScene::MakeFieldPrefab(const MainSceneData& data) {
    const MainSceneData::Field f = data.field;
    const auto floorLook = engine::Material::Create("Floor", f.floorColor);
    const auto wallLook = engine::Material::Create("Wall", f.wallColor);
    const auto laneLook = engine::Material::Create("Lane", f.laneColor);
    return engine::Prefab("Field", [=](GameObject& root) {
        const float length = f.farZ - f.nearZ;
        const float middle = (f.farZ + f.nearZ) * 0.5f;
        const float width = 2.0f * f.halfWidth;
        const float wallY = f.wallHeight * 0.5f;

        GameObject& floor = Block("Floor", root, {0.0f, -f.floorThickness * 0.5f, middle},
                                  {width + 2.0f * f.wallThickness, f.floorThickness, length + f.wallThickness},
                                  floorLook);
        floor.tag = GameTags::FLOOR;
        floor.GetComponent<engine::MeshRenderer>()->receiveShadows = true;
        Block("WallLeft", root, {-f.halfWidth - f.wallThickness * 0.5f, wallY, middle},
              {f.wallThickness, f.wallHeight, length}, wallLook);
        Block("WallRight", root, {f.halfWidth + f.wallThickness * 0.5f, wallY, middle},
              {f.wallThickness, f.wallHeight, length}, wallLook);
        Block("WallFar", root, {0.0f, wallY, f.farZ + f.wallThickness * 0.5f},
              {width + 2.0f * f.wallThickness, f.wallHeight, f.wallThickness}, wallLook);
        // Unseen walls above the seen ones: a merged cube jumps far higher than the walls and must
        // still come down on the field. None behind the spawn point, where it would stop the touches'
        // rays from the camera.
        const float barrierY = f.wallHeight + f.barrierHeight * 0.5f;
        const Vector3 sideBarrier{f.wallThickness, f.barrierHeight, length};
        Block("BarrierLeft", root, {-f.halfWidth - f.wallThickness * 0.5f, barrierY, middle}, sideBarrier, nullptr);
        Block("BarrierRight", root, {f.halfWidth + f.wallThickness * 0.5f, barrierY, middle}, sideBarrier, nullptr);
        Block("BarrierFar", root, {0.0f, barrierY, f.farZ + f.wallThickness * 0.5f},
              {width + 2.0f * f.wallThickness, f.barrierHeight, f.wallThickness}, nullptr);
        // A lid on the barriers: a cube a tornado lets go near their top, turning, would tip over
        // the far one's edge. It lies above the camera, so no touch's ray meets it.
        Block("BarrierTop", root, {0.0f, f.wallHeight + f.barrierHeight + f.wallThickness * 0.5f, middle + f.wallThickness * 0.5f},
              {width + 2.0f * f.wallThickness, f.wallThickness, length + f.wallThickness}, nullptr);
        // The lane: a strip from the near edge to the line, a hair above the floor, drawn only.
        const float laneLength = f.lineZ - f.nearZ;
        Block("Lane", root, {0.0f, 0.005f, f.nearZ + laneLength * 0.5f}, {width, 0.01f, laneLength}, laneLook, false);

        GameObject& spawn = Child("CUBE_SPAWN_POINT", root);
        spawn.transform().SetLocalPosition(f.spawnPoint);

        GameObject& line = Child("GAMEOVER_LINE", root);
        line.transform().SetLocalPosition({0.0f, f.lineHeight * 0.5f, f.lineZ});
        auto& trigger = line.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {width, f.lineHeight, f.lineDepth};
        line.AddComponent<GameoverLine>();
        GameObject& mark = Child("Mark", line);
        auto& stroke = mark.AddComponent<engine::LineRenderer>();
        stroke.positions = {{-f.halfWidth, 0.02f - f.lineHeight * 0.5f, 0.0f}, {f.halfWidth, 0.02f - f.lineHeight * 0.5f, 0.0f}};
        stroke.width = 0.08f;
        stroke.color = f.lineColor;
        stroke.dashed = true;

        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveZ;
        tween.to = 0.0f;
        tween.duration = f.slideSeconds;
        tween.easeType = f.slideEase;
    });
}

// [SECTION] templates

engine::Prefab MainScene::MakeNumberedCubePrefab(const MainSceneData& data,
                                                 std::shared_ptr<CubeTemplateSettings>* settings) {
    auto shared = std::make_shared<CubeTemplateSettings>(Tuned(CubeTemplateSettings::Numbered(), data));
    shared->alternativeMeshes = data.tuning.cubeSkinMeshes;
    if (settings) *settings = shared;
    const engine::Prefab base = MakeCubePrefab(shared);
    return engine::Prefab(base.name(), [base](GameObject& root) {
        base.Build(root);
        // Pattern cubes drop in through it; MoveY starts nothing by itself on activation.
        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveY;
        tween.easeType = engine::Ease::InSine;
    });
}

// Copies the launch values into the GameConstants globals once per run. Later builds return early,
// so values changed since then survive a restart of the scene, and new scene data does not reach
// them.
void MainScene::TakeRunTuning(const MainSceneData& data) {
    RunTuning& run = Run();
    if (run.taken) return;
    GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = data.tuning.launchSpeed;
    GameConstants::UP_FORCE_STRENGTH_FOR_CUBE = data.tuning.jumpSpeed;
    GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE = data.tuning.pushSpeed;
    GameConstants::TIME_TO_PUSH = data.tuning.pushDelay;
    run.taken = true;
}

// Clears both the flag and the remembered cube settings. The next Build then takes its speeds and
// its cube mass from the scene data again.
void MainScene::ForgetRunTuning() { Run() = RunTuning{}; }

engine::Prefab MainScene::MakePowerUpPrefab(const MainSceneData& data, const CubeTemplateSettings& settings) {
    return MakeCubePrefab(Tuned(settings, data));
}

engine::Prefab MainScene::MakeRunCubePrefab(const MainSceneData& data,
                                            std::shared_ptr<CubeTemplateSettings>& settings) {
    engine::Prefab prefab = MakeNumberedCubePrefab(data, &settings);
    if (Run().cube) settings->mass = Run().cube->mass;
    Run().cube = settings;
    return prefab;
}

// [SECTION] scene

void MainScene::Build() { Build(MainSceneData::Load()); }

void MainScene::Build(const MainSceneData& data) {
    TakeRunTuning(data);
    MainWorld world = MainWorld::Build(data);
    MainScreen screen = MainScreen::Build(*world.camera);
    world.Wire(data, screen);
    screen.BuildPanels(data, world);
}
