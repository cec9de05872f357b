#pragma once
// Bullet side of the physics components. Included by engine/physics/*.cpp only: nothing outside
// this folder sees a Bullet type.
//
// [SECTION] conversions
// [SECTION] ColliderState: a collider's primitive and, when it stands alone, its collision object
// [SECTION] BodyState: a Rigidbody's btRigidBody and the colliders that make its shape
// [SECTION] WorldState: the dynamics world, membership, per-step sync and contact pairs
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BoxContactCache.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

// [SECTION] conversions

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { KIND_BODY = 1, KIND_STANDALONE = 2 };

struct WorldState;

// [SECTION] ColliderState

struct ColliderState {
    explicit ColliderState(Collider& c) : owner(&c) {}

    Collider* owner;
    WorldState* world = nullptr;    // set while the collider is enabled on an active object
    Rigidbody* attached = nullptr;  // the body it is part of, or (trigger) moves with
    bool inBody = false;            // its primitive is (part of) attached's shape
    std::size_t worldIndex = 0;     // in WorldState::colliders

    // Fresh each time the collider enters the world, so that pairs from before it left never match.
    std::uint64_t serial = 0;

    // Declared before `object`, which points at it.
    std::unique_ptr<btCollisionShape> shape;
    Collider::Shape built;  // what `shape` was made from
    float minHalfSize = 0.5f;  // smallest half extent of `built`: sizes the sweep of fast bodies

    // Standalone (static or trigger): its own collision object, placed at the collider's centre.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    bool objectIsTrigger = false;
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation = IdentityRotation();
    PhysicMaterial lastMaterial;

    // Part of a body but on a descendant: its pose relative to the body's transform.
    Vector3 relativePosition{0.0f};
    Quaternion relativeRotation = IdentityRotation();

    bool standalone() const { return objectInWorld; }
};

// [SECTION] BodyState

struct BodyState {
    explicit BodyState(Rigidbody& rb);

    Rigidbody* owner;
    WorldState* world = nullptr;  // set while the body is enabled on an active object
    std::size_t worldIndex = 0;   // in WorldState::bodies
    bool inWorld = false;         // the btRigidBody is in the dynamics world

    btEmptyShape emptyShape;  // the shape of a body without colliders
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;

    std::vector<Collider*> colliders;  // solid colliders making the shape; compound child order
    bool hasDescendantColliders = false;
    bool shapeDirty = true;
    // From the transform's origin to the body's frame (the single collider's centre), along the
    // transform's rotated axes.
    Vector3 comOffset{0.0f};

    // Settings as last given to Bullet; needsSettings forces the next application of all of them.
    bool needsSettings = true;
    float appliedMass = -1.0f;
    float appliedDrag = -1.0f;
    float appliedAngularDrag = -1.0f;
    float appliedStep = -1.0f;
    bool appliedGravity = true;
    bool appliedKinematic = false;
    bool appliedContinuous = false;
    unsigned appliedConstraints = 0;
    bool warnedMass = false;
    PhysicMaterial appliedMaterial;

    // The transform's world pose as physics last wrote or read it: a difference is a move by code.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation = IdentityRotation();

    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition{0.0f};
    Quaternion moveRotation = IdentityRotation();

    btVector3 preStepVelocity{0, 0, 0};

    // AddForce/AddTorque since the last step, applied once the body's mass and shape are settled.
    btVector3 pendingForce{0, 0, 0};
    btVector3 pendingTorque{0, 0, 0};
    btVector3 pendingImpulse{0, 0, 0};
    btVector3 pendingTorqueImpulse{0, 0, 0};
    btVector3 pendingVelocityChange{0, 0, 0};
    btVector3 pendingAngularVelocityChange{0, 0, 0};
    void ClearPending() {
        pendingForce = pendingTorque = pendingImpulse = pendingTorqueImpulse = btVector3(0, 0, 0);
        pendingVelocityChange = pendingAngularVelocityChange = btVector3(0, 0, 0);
    }
};

// [SECTION] WorldState

struct PairKey {
    std::uint64_t a = 0, b = 0;  // serials, a < b
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// One point of this step that makes a pair touch: light, so that sorting them is cheap.
struct ContactPoint {
    PairKey key;
    float distance = 0.0f;
    int manifold = 0;  // Bullet's index of the manifold and of the point in it
    int point = 0;
    Collider* c0 = nullptr;  // the colliders of Bullet's body 0 and body 1
    Collider* c1 = nullptr;
};

// A pair that began touching, as its callbacks tell it.
struct ContactEntry {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Vector3 point{0.0f};
    Vector3 normalTowardsA{0.0f};
    Vector3 velocityA{0.0f};
    Vector3 velocityB{0.0f};
    bool trigger = false;
};

struct WorldState {
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // Membership (from the components' OnEnable/OnDisable). Joining is settled at the next Sync,
    // once every component of the object has been enabled; leaving takes effect at once.
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);

    void Step(float dt);
    // Carries what code changed to Bullet; also before a ray cast, so that it sees moved objects.
    void Sync(float dt);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers);

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    void SetGravity(const Vector3& g);

    // Bullet objects
    BoxContactCache::CreateFunc boxContactCache;  // outlives the dispatcher that calls it
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    std::vector<BodyState*> bodies;
    std::vector<ColliderState*> colliders;
    std::uint64_t nextSerial = 1;
    float lastStep = 0.02f;
    bool membershipDirty = false;

    // Contact pairs: this step's deepest point of each (rebuilt from the manifolds, sorted by key),
    // the last step's keys (sorted), and the pairs that began this step.
    std::vector<ContactPoint> touching;
    std::vector<PairKey> previous;
    std::vector<ContactEntry> began;
    std::size_t pairCount = 0;
    bool delivering = false;
    std::vector<Ref<Component>> receivers;  // scratch of Deliver

    // The nearest body in the world on the collider's object or its ancestors, or null.
    Rigidbody* NearestBody(const Collider& c) const;

private:
    void ResolveMembership();
    void SyncBody(BodyState& bs, float dt);
    void SyncStandalone(ColliderState& cs);
    void ApplySettings(BodyState& bs, float dt, bool force);
    void ApplyMaterial(BodyState& bs);
    void UpdateMassProperties(BodyState& bs);
    void UpdateContinuous(BodyState& bs);
    void RebuildBodyShape(BodyState& bs);
    void BuildPrimitive(ColliderState& cs, const Collider::Shape& shape);
    void PlaceBodyFromTransform(BodyState& bs);
    void InsertBody(BodyState& bs);
    void ExtractBody(BodyState& bs);
    void MakeStandalone(ColliderState& cs, bool trigger);
    void DropStandalone(ColliderState& cs);
    void WakeAround(const btVector3& min, const btVector3& max);
    void WakeAround(const btCollisionObject& object);
    void WriteBack();
    void FindContacts();
    void Deliver();
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    static bool IsCompound(const btCollisionObject* object);
};

// Whether the component is one that stays in the world (enabled on a live, active object).
bool StaysInWorld(const Component& c);

}  // namespace engine::detail
