// One fixed step of 40 box bodies (half resting on a floor, half launched at them) through the
// engine's PhysicsWorld, beside the same boxes in a bare Bullet world stepped the same way. The
// difference is what the engine adds: syncing transforms, writing poses back, finding new contact
// pairs and delivering their callbacks.
//
// Both scenes are put back to their start every RESET_STEPS steps (untimed), so every run times
// the same mix of flight, impacts and settling.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BareBullet.h"
#include "ResetLoop.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float STEP = 0.02f;
constexpr int BOXES = 40;
constexpr int RESET_STEPS = 150;

// What a cube does with a contact: look at the other party.
class ContactCounter : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override { heard += c.gameObject != nullptr; }
    long heard = 0;
};

struct EngineScene {
    Runtime rt;
    PhysicsWorld* world = nullptr;
    std::vector<GameObject*> boxes;
    std::vector<bench::BoxStart> starts = bench::BoxField(BOXES);

    EngineScene() {
        world = &rt.Get<PhysicsWorld>();
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
        for (int i = 0; i < BOXES; ++i) {
            GameObject& box = GameObject::Create("Cube");
            box.tag = "cube";
            Rigidbody& rb = box.AddComponent<Rigidbody>();
            rb.collisionDetectionContinuous = true;
            box.AddComponent<BoxCollider>().material.dynamicFriction = 0.4f;
            box.AddComponent<ContactCounter>();
            boxes.push_back(&box);
        }
        Reset();
    }
    void Reset() {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const btVector3& p = starts[i].position;
            const btVector3& v = starts[i].velocity;
            boxes[i]->transform().SetPositionAndRotation({p.x(), p.y(), p.z()}, IdentityRotation());
            Rigidbody& rb = *boxes[i]->GetComponent<Rigidbody>();
            rb.SetVelocity({v.x(), v.y(), v.z()});
            rb.SetAngularVelocity({0.0f, 0.0f, 0.0f});
            rb.WakeUp();
        }
    }
};

void BM_PhysicsWorldStep(benchmark::State& state) {
    EngineScene scene;
    bench::StepWithResets(state, RESET_STEPS, scene, [&] { scene.world->FixedStep(STEP); });
    state.counters["bodies"] = static_cast<double>(scene.world->bodyCount());
}
BENCHMARK(BM_PhysicsWorldStep);

void BM_BareBulletStep(benchmark::State& state) {
    bench::BareBulletWorld bare(BOXES);
    bench::StepWithResets(state, RESET_STEPS, bare, [&] { bare.Step(STEP); });
    state.counters["bodies"] = static_cast<double>(bare.bodyCount());
}
BENCHMARK(BM_BareBulletStep);

}  // namespace

BENCHMARK_MAIN();
