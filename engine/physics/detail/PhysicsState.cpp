// The physics world on Bullet.
//
// [SECTION] helpers
// [SECTION] construction
// [SECTION] membership: bodies and colliders joining and leaving
// [SECTION] shapes: primitives, body shapes, mass and sweeps
// [SECTION] sync: carrying code's changes to Bullet before a step
// [SECTION] step and write-back
// [SECTION] contacts: finding the pairs that began, delivering the callbacks
// [SECTION] ray casts
#include "engine/physics/detail/PhysicsState.h"

#include "engine/physics/detail/BoxContactCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine::detail {

// [SECTION] helpers
namespace {

// Below this a primitive is degenerate for Bullet; a zero-sized collider still needs a shape.
constexpr float MIN_HALF_SIZE = 0.001f;
// Bullet's default margin, shrunk for small shapes so that it never eats into them.
constexpr float MAX_MARGIN = 0.04f;
// Fast bodies are swept when they move more than this share of their smallest half size in a step
// (a quarter of a cube's edge) with a sphere of this share of it (a little under half the edge).
constexpr float CCD_THRESHOLD_SHARE = 0.5f;
constexpr float CCD_RADIUS_SHARE = 0.9f;
// A ray without a limit still needs an end point.
constexpr float MAX_RAY_LENGTH = 100000.0f;
// Each of Bullet's two pools: a full field of the bot's games peaked at 233 manifolds.
constexpr int CONTACT_POOL = 512;

// Two touching surfaces use the average of their values, as the common engines do by default.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

float SafeHalfSize(float v) {
    if (!std::isfinite(v)) return MIN_HALF_SIZE;
    return std::max(std::fabs(v), MIN_HALF_SIZE);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Linear drag per second (v /= 1 + drag·dt each step) as Bullet's damping (v *= (1 - d)^dt).
btScalar DampingFor(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
    double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// Calls fn on every enabled component of the objects that hear about a collider's contacts: the
// collider's own object and, when it differs, its body's. Each component is checked right before
// its call, because an earlier callback may have deactivated or destroyed it.
// `components` is scratch space, kept by the caller so that a delivery allocates nothing.
template <class Fn>
void ForEachReceiver(Collider& self, Rigidbody* body, std::vector<Ref<Component>>& components, Fn&& fn) {
    const Ref<GameObject> refs[2] = {Ref<GameObject>(&self.gameObject()),
                                     body && &body->gameObject() != &self.gameObject() ? Ref<GameObject>(&body->gameObject())
                                                                                        : Ref<GameObject>()};
    for (const Ref<GameObject>& ref : refs) {
        GameObject* object = ref.get();
        if (!object || object->isDestroyed() || !object->activeInHierarchy()) continue;
        components.clear();
        for (const auto& c : object->components()) components.emplace_back(c.get());
        for (const Ref<Component>& cref : components) {
            Component* c = cref.get();
            if (c && c->isActiveAndEnabled()) fn(*c);
        }
    }
}

}  // namespace

bool StaysInWorld(const Component& c) {
    return c.enabled() && !c.isDestroyed() && !c.gameObject().isDestroyed() && c.gameObject().activeInHierarchy();
}

// [SECTION] construction

BodyState::BodyState(Rigidbody& rb) : owner(&rb) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, btVector3(1, 1, 1) / 6.0f);
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(KIND_BODY);
    body->setSleepingThresholds(PhysicsWorld::SLEEP_LINEAR_SPEED, PhysicsWorld::SLEEP_ANGULAR_SPEED);
    // No gyroscopic term, as in the common engines: for a cube, whose inertia is the same about
    // every axis, it is zero anyway, and it costs a share of every step.
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

WorldState::WorldState() {
    // Bullet's pools are made up front and touched page by page (4096 of each by default, about
    // 4 MiB, some 2 ms at start-up); a full field keeps a few hundred pairs in contact, and past a
    // pool Bullet takes the heap, with the same results.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = CONTACT_POOL;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = CONTACT_POOL;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->setGravity(ToBt(gravity));
    dynamics->getSolverInfo().m_numIterations = PhysicsWorld::SOLVER_ITERATIONS;
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxContactCache);
    // Sleeping bodies and static colliders keep their bounding boxes: whatever moves them by code
    // updates the box there and then (PlaceBodyFromTransform, SyncBody, SyncStandalone).
    dynamics->setForceUpdateAllAabbs(false);
    // Process-wide in Bullet; every world of ours wants the same rules.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gDeactivationTime = PhysicsWorld::SLEEP_DELAY;
    // Contact points are kept, and boxes widened, by the distance at which a pair counts as
    // touching (the common engines' contact offset), not Bullet's 0.02: a resting pile then holds
    // fewer points that could never count.
    gContactBreakingThreshold = PhysicsWorld::CONTACT_MARGIN;
}

WorldState::~WorldState() {
    // Components normally leave before the world goes; any still here are let go without Bullet.
    for (BodyState* bs : bodies) {
        if (bs->inWorld) dynamics->removeRigidBody(bs->body.get());
        bs->inWorld = false;
        bs->world = nullptr;
        bs->colliders.clear();
        bs->body->setCollisionShape(&bs->emptyShape);
        bs->compound.reset();
    }
    for (ColliderState* cs : colliders) {
        if (cs->objectInWorld) dynamics->removeCollisionObject(cs->object.get());
        cs->objectInWorld = false;
        cs->object.reset();
        cs->world = nullptr;
        cs->attached = nullptr;
        cs->inBody = false;
    }
}

void WorldState::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Log::Warn("physics: gravity must be finite; kept as it was");
        return;
    }
    gravity = g;
    dynamics->setGravity(ToBt(g));
    for (BodyState* bs : bodies)
        if (bs->inWorld && !bs->owner->isKinematic) bs->body->activate(true);
}

// [SECTION] membership

void WorldState::AddBody(Rigidbody& rb) {
    BodyState& bs = *rb.state_;
    if (bs.world) return;
    bs.world = this;
    bs.worldIndex = bodies.size();
    bodies.push_back(&bs);
    bs.shapeDirty = true;
    bs.needsSettings = true;  // they may have changed while it was away
    membershipDirty = true;
}

void WorldState::RemoveBody(Rigidbody& rb) {
    BodyState& bs = *rb.state_;
    if (bs.world != this) return;
    if (bs.inWorld) WakeAround(*bs.body);
    ExtractBody(bs);
    BodyState* last = bodies.back();
    bodies[bs.worldIndex] = last;
    last->worldIndex = bs.worldIndex;
    bodies.pop_back();
    // Its colliders become static or join another body at the next sync, unless they leave too.
    for (ColliderState* cs : colliders) {
        if (cs->attached != &rb) continue;
        cs->attached = nullptr;
        cs->inBody = false;
        membershipDirty = true;
    }
    bs.colliders.clear();
    bs.body->setCollisionShape(&bs.emptyShape);
    bs.compound.reset();
    bs.hasMovePosition = bs.hasMoveRotation = false;
    bs.ClearPending();
    bs.world = nullptr;
}

void WorldState::AddCollider(Collider& c) {
    ColliderState& cs = *c.state_;
    if (cs.world) return;
    cs.world = this;
    cs.serial = nextSerial++;
    cs.worldIndex = colliders.size();
    colliders.push_back(&cs);
    membershipDirty = true;
}

void WorldState::RemoveCollider(Collider& c) {
    ColliderState& cs = *c.state_;
    if (cs.world != this) return;
    if (cs.objectInWorld && !cs.objectIsTrigger) WakeAround(*cs.object);
    DropStandalone(cs);
    if (cs.inBody && cs.attached) {
        BodyState& bs = *cs.attached->state_;
        std::erase(bs.colliders, &c);
        // At once: the body must stop pointing at this primitive before the collider may go.
        RebuildBodyShape(bs);
    }
    cs.attached = nullptr;
    cs.inBody = false;
    ColliderState* last = colliders.back();
    colliders[cs.worldIndex] = last;
    last->worldIndex = cs.worldIndex;
    colliders.pop_back();
    cs.world = nullptr;
}

Rigidbody* WorldState::NearestBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state_->world == this) return rb;
    }
    return nullptr;
}

// Settles which body each collider belongs to, once all components of newly enabled objects
// have joined (their OnEnable order within an object is not ours to choose).
void WorldState::ResolveMembership() {
    membershipDirty = false;
    for (ColliderState* cs : colliders)
        if (!cs->shape) BuildPrimitive(*cs, cs->owner->ScaledShape());
    for (ColliderState* cs : colliders) {
        Rigidbody* want = NearestBody(*cs->owner);
        bool trigger = cs->owner->isTrigger;
        bool wantInBody = want && !trigger;
        if (cs->inBody && (!wantInBody || cs->attached != want)) {
            if (cs->attached) {
                std::erase(cs->attached->state_->colliders, cs->owner);
                cs->attached->state_->shapeDirty = true;
            }
            cs->inBody = false;
        }
        cs->attached = want;
        if (wantInBody) {
            DropStandalone(*cs);
            if (!cs->inBody) {
                want->state_->colliders.push_back(cs->owner);
                want->state_->shapeDirty = true;
                cs->inBody = true;
            }
        } else if (!cs->objectInWorld || cs->objectIsTrigger != trigger) {
            MakeStandalone(*cs, trigger);
        }
    }
    for (BodyState* bs : bodies)
        if (bs->shapeDirty || !bs->inWorld) RebuildBodyShape(*bs);
}

void WorldState::InsertBody(BodyState& bs) {
    if (bs.inWorld) return;
    dynamics->addRigidBody(bs.body.get());
    bs.inWorld = true;
    if (bs.owner->isKinematic) {
        // Bullet puts mass-less bodies to sleep on insertion; a kinematic one must keep moving.
        bs.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bs.body->forceActivationState(ACTIVE_TAG);
        bs.body->setDeactivationTime(0);
    }
}

void WorldState::ExtractBody(BodyState& bs) {
    if (!bs.inWorld) return;
    dynamics->removeRigidBody(bs.body.get());
    bs.inWorld = false;
}

void WorldState::MakeStandalone(ColliderState& cs, bool trigger) {
    DropStandalone(cs);
    cs.object = std::make_unique<btCollisionObject>();
    cs.object->setCollisionShape(cs.shape.get());
    cs.object->setUserPointer(&cs);
    cs.object->setUserIndex(KIND_STANDALONE);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    cs.object->setCollisionFlags(flags);
    cs.lastMaterial = cs.owner->material;
    cs.object->setFriction(cs.lastMaterial.dynamicFriction);
    cs.object->setRestitution(cs.lastMaterial.bounciness);
    const Transform& t = cs.owner->transform();
    cs.lastPosition = t.position() + t.rotation() * cs.built.center;
    cs.lastRotation = t.rotation();
    cs.object->setWorldTransform(MakeTransform(cs.lastPosition, cs.lastRotation));
    // Static colliders meet bodies only; triggers meet bodies and kinematic bodies but neither
    // static colliders nor each other (no pair of those could ever report).
    int group = trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter;
    int mask = trigger ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger)
                       : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::SensorTrigger);
    dynamics->addCollisionObject(cs.object.get(), group, mask);
    cs.objectInWorld = true;
    cs.objectIsTrigger = trigger;
    if (!trigger) WakeAround(*cs.object);
}

void WorldState::DropStandalone(ColliderState& cs) {
    if (cs.objectInWorld) dynamics->removeCollisionObject(cs.object.get());
    cs.objectInWorld = false;
    cs.objectIsTrigger = false;
    cs.object.reset();
}

// [SECTION] shapes

void WorldState::BuildPrimitive(ColliderState& cs, const Collider::Shape& shape) {
    cs.built = shape;
    if (shape.kind == Collider::Shape::Kind::Sphere) {
        float r = SafeHalfSize(shape.radius);
        cs.shape = std::make_unique<btSphereShape>(r);
        cs.minHalfSize = r;
    } else {
        Vector3 h{SafeHalfSize(shape.halfExtents.x), SafeHalfSize(shape.halfExtents.y), SafeHalfSize(shape.halfExtents.z)};
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        float smallest = std::min({h.x, h.y, h.z});
        box->setMargin(std::min(MAX_MARGIN, smallest * 0.2f));
        cs.shape = std::move(box);
        cs.minHalfSize = smallest;
    }
    if (!Finite(shape.center)) {
        Log::Warn("physics: collider centre on '" + cs.owner->gameObject().name + "' is not finite; using the origin");
        cs.built.center = Vector3{0.0f};
    }
}

void WorldState::RebuildBodyShape(BodyState& bs) {
    ExtractBody(bs);
    bs.body->setCollisionShape(&bs.emptyShape);
    bs.compound.reset();
    bs.hasDescendantColliders = false;
    bs.comOffset = Vector3{0.0f};
    GameObject& own = bs.owner->gameObject();
    if (bs.colliders.size() == 1 && &bs.colliders[0]->gameObject() == &own) {
        ColliderState& cs = *bs.colliders[0]->state_;
        bs.comOffset = cs.built.center;
        bs.body->setCollisionShape(cs.shape.get());
    } else if (!bs.colliders.empty()) {
        bs.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.colliders.size()));
        const Transform& bt = bs.owner->transform();
        Quaternion inv = glm::inverse(bt.rotation());
        for (Collider* c : bs.colliders) {
            ColliderState& cs = *c->state_;
            Vector3 local = cs.built.center;
            Quaternion localRot = IdentityRotation();
            if (&c->gameObject() != &own) {
                bs.hasDescendantColliders = true;
                const Transform& ct = c->transform();
                cs.relativePosition = inv * (ct.position() - bt.position());
                cs.relativeRotation = inv * ct.rotation();
                localRot = cs.relativeRotation;
                local = cs.relativePosition + localRot * cs.built.center;
            }
            bs.compound->addChildShape(MakeTransform(local, localRot), cs.shape.get());
        }
        bs.body->setCollisionShape(bs.compound.get());
    }
    ApplyMaterial(bs);
    UpdateMassProperties(bs);
    UpdateContinuous(bs);
    PlaceBodyFromTransform(bs);
    bs.shapeDirty = false;
    if (bs.world == this) InsertBody(bs);
}

// Bullet has one surface per body: the body takes its first collider's.
void WorldState::ApplyMaterial(BodyState& bs) {
    if (bs.colliders.empty()) return;
    bs.appliedMaterial = bs.colliders[0]->material;
    bs.body->setFriction(bs.appliedMaterial.dynamicFriction);
    bs.body->setRestitution(bs.appliedMaterial.bounciness);
}

void WorldState::UpdateMassProperties(BodyState& bs) {
    Rigidbody& rb = *bs.owner;
    if (rb.isKinematic) {
        bs.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        float m = rb.mass;
        if (!std::isfinite(m) || m <= 0.0f) {
            if (!bs.warnedMass)
                Log::Warn("physics: mass " + std::to_string(m) + " on '" + rb.gameObject().name + "' must be positive; using 0.0001");
            bs.warnedMass = true;
            m = 0.0001f;
        }
        btVector3 inertia(m / 6.0f, m / 6.0f, m / 6.0f);  // a unit cube's, for a body without a shape
        if (!bs.colliders.empty()) bs.body->getCollisionShape()->calculateLocalInertia(m, inertia);
        bs.body->setMassProps(m, inertia);
    }
    bs.body->updateInertiaTensor();
    bs.appliedMass = rb.mass;
}

void WorldState::UpdateContinuous(BodyState& bs) {
    float h = 0.0f;
    for (Collider* c : bs.colliders) {
        float m = c->state_->minHalfSize;
        h = h == 0.0f ? m : std::min(h, m);
    }
    bool on = bs.owner->collisionDetectionContinuous && !bs.owner->isKinematic && h > 0.0f;
    bs.body->setCcdMotionThreshold(on ? h * CCD_THRESHOLD_SHARE : 0.0f);
    bs.body->setCcdSweptSphereRadius(on ? h * CCD_RADIUS_SHARE : 0.0f);
    bs.appliedContinuous = bs.owner->collisionDetectionContinuous;
}

void WorldState::PlaceBodyFromTransform(BodyState& bs) {
    const Transform& t = bs.owner->transform();
    bs.lastPosition = t.position();
    bs.lastRotation = t.rotation();
    btTransform pose = MakeTransform(bs.lastPosition + bs.lastRotation * bs.comOffset, bs.lastRotation);
    bs.body->setWorldTransform(pose);
    bs.body->setInterpolationWorldTransform(pose);
    if (bs.inWorld) dynamics->updateSingleAabb(bs.body.get());
}

void WorldState::ApplySettings(BodyState& bs, float dt, bool force) {
    Rigidbody& rb = *bs.owner;
    btRigidBody& body = *bs.body;
    bool massDirty = force || rb.mass != bs.appliedMass;
    if (force || rb.isKinematic != bs.appliedKinematic) {
        bool reinsert = bs.inWorld;
        ExtractBody(bs);
        int flags = body.getCollisionFlags();
        if (rb.isKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        body.setCollisionFlags(flags);
        bs.appliedKinematic = rb.isKinematic;
        UpdateMassProperties(bs);
        UpdateContinuous(bs);
        massDirty = false;
        // Reinserted so that Bullet files it under the right filter group.
        if (reinsert) InsertBody(bs);
    }
    if (massDirty) UpdateMassProperties(bs);
    if (force || rb.useGravity != bs.appliedGravity) {
        int flags = body.getFlags();
        if (rb.useGravity) {
            body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        bs.appliedGravity = rb.useGravity;
        body.activate(true);
    }
    if (force || rb.drag != bs.appliedDrag || rb.angularDrag != bs.appliedAngularDrag || dt != bs.appliedStep) {
        body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
        bs.appliedDrag = rb.drag;
        bs.appliedAngularDrag = rb.angularDrag;
        bs.appliedStep = dt;
    }
    if (force || rb.constraints != bs.appliedConstraints) {
        unsigned c = rb.constraints;
        auto free = [c](unsigned bit) { return (c & bit) ? btScalar(0) : btScalar(1); };
        body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                       free(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                        free(RigidbodyConstraints::FreezeRotationZ)));
        bs.appliedConstraints = c;
    }
    if (force || rb.collisionDetectionContinuous != bs.appliedContinuous) UpdateContinuous(bs);
    if (!bs.colliders.empty()) {
        const PhysicMaterial& m = bs.colliders[0]->material;
        if (m.dynamicFriction != bs.appliedMaterial.dynamicFriction || m.bounciness != bs.appliedMaterial.bounciness)
            ApplyMaterial(bs);
    }
}

// [SECTION] sync

void WorldState::Sync(float dt) {
    // Sizes and scales first: a body's shape is made of its colliders' primitives.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& cs = *colliders[i];
        if (!cs.shape) {
            membershipDirty = true;
            continue;
        }
        Collider::Shape shape = cs.owner->ScaledShape();
        if (!(shape == cs.built)) {
            // The old primitive lives until nothing in Bullet points at it any more.
            std::unique_ptr<btCollisionShape> old = std::move(cs.shape);
            BuildPrimitive(cs, shape);
            if (cs.inBody && cs.attached) {
                cs.attached->state_->shapeDirty = true;
                RebuildBodyShape(*cs.attached->state_);
            } else if (cs.objectInWorld) {
                bool trigger = cs.objectIsTrigger;
                MakeStandalone(cs, trigger);
            }
        }
        bool isTriggerNow = cs.objectInWorld && cs.objectIsTrigger;
        if (cs.owner->isTrigger != isTriggerNow && (cs.objectInWorld || cs.inBody)) membershipDirty = true;
    }
    if (membershipDirty) ResolveMembership();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyState& bs = *bodies[i];
        if (bs.shapeDirty) RebuildBodyShape(bs);
        SyncBody(bs, dt);
    }
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->objectInWorld) SyncStandalone(*colliders[i]);
}

void WorldState::SyncBody(BodyState& bs, float dt) {
    ApplySettings(bs, dt, bs.needsSettings);
    bs.needsSettings = false;
    Rigidbody& rb = *bs.owner;
    btRigidBody& body = *bs.body;
    Transform& t = rb.transform();

    if (bs.hasDescendantColliders) {
        const Quaternion inv = glm::inverse(t.rotation());
        for (Collider* c : bs.colliders) {
            if (&c->gameObject() == &rb.gameObject()) continue;
            const ColliderState& cs = *c->state_;
            if (inv * (c->transform().position() - t.position()) != cs.relativePosition ||
                inv * c->transform().rotation() != cs.relativeRotation) {
                RebuildBodyShape(bs);
                break;
            }
        }
    }

    Vector3 p = t.position();
    Quaternion q = t.rotation();
    bool moved = p != bs.lastPosition || q != bs.lastRotation;
    if (bs.hasMovePosition || bs.hasMoveRotation) {
        Vector3 target = bs.hasMovePosition ? bs.movePosition : p;
        Quaternion targetRot = bs.hasMoveRotation ? bs.moveRotation : q;
        bs.hasMovePosition = bs.hasMoveRotation = false;
        t.SetPositionAndRotation(target, targetRot);
        btTransform pose = MakeTransform(t.position() + t.rotation() * bs.comOffset, t.rotation());
        body.setWorldTransform(pose);
        // A kinematic body sweeps: Bullet takes its velocity from the last pose to this one.
        if (!rb.isKinematic) body.setInterpolationWorldTransform(pose);
        bs.lastPosition = t.position();
        bs.lastRotation = t.rotation();
        if (bs.inWorld) dynamics->updateSingleAabb(&body);
        body.activate(true);
    } else if (moved) {
        PlaceBodyFromTransform(bs);
        body.activate(true);
    }

    if (!rb.isKinematic) {
        btVector3 none(0, 0, 0);
        if (bs.pendingForce != none) body.applyCentralForce(bs.pendingForce);
        if (bs.pendingTorque != none) body.applyTorque(bs.pendingTorque);
        if (bs.pendingImpulse != none) body.applyCentralImpulse(bs.pendingImpulse);
        if (bs.pendingTorqueImpulse != none) body.applyTorqueImpulse(bs.pendingTorqueImpulse);
        if (bs.pendingVelocityChange != none) body.setLinearVelocity(body.getLinearVelocity() + bs.pendingVelocityChange);
        if (bs.pendingAngularVelocityChange != none)
            body.setAngularVelocity(body.getAngularVelocity() + bs.pendingAngularVelocityChange);
    }
    bs.ClearPending();

    // A velocity set by code must respect the frozen axes as forces do.
    if (rb.constraints != RigidbodyConstraints::None && !rb.isKinematic) {
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
}

void WorldState::SyncStandalone(ColliderState& cs) {
    const Transform& t = cs.owner->transform();
    Quaternion q = t.rotation();
    Vector3 p = t.position() + q * cs.built.center;
    if (p != cs.lastPosition || q != cs.lastRotation) {
        if (!cs.objectIsTrigger) WakeAround(*cs.object);
        cs.lastPosition = p;
        cs.lastRotation = q;
        cs.object->setWorldTransform(MakeTransform(p, q));
        dynamics->updateSingleAabb(cs.object.get());
        if (!cs.objectIsTrigger) WakeAround(*cs.object);
    }
    const PhysicMaterial& m = cs.owner->material;
    if (m.dynamicFriction != cs.lastMaterial.dynamicFriction || m.bounciness != cs.lastMaterial.bounciness) {
        cs.lastMaterial = m;
        cs.object->setFriction(m.dynamicFriction);
        cs.object->setRestitution(m.bounciness);
    }
}

void WorldState::WakeAround(const btVector3& min, const btVector3& max) {
    const btVector3 pad(PhysicsWorld::CONTACT_MARGIN, PhysicsWorld::CONTACT_MARGIN, PhysicsWorld::CONTACT_MARGIN);
    for (BodyState* bs : bodies) {
        if (!bs->inWorld || bs->owner->isKinematic || bs->body->isActive()) continue;
        btVector3 bmin, bmax;
        bs->body->getAabb(bmin, bmax);
        if (TestAabbAgainstAabb2(bmin, bmax, min - pad, max + pad)) bs->body->activate(true);
    }
}

void WorldState::WakeAround(const btCollisionObject& object) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    WakeAround(min, max);
}

// [SECTION] step and write-back

void WorldState::Step(float dt) {
    if (!(dt > 0.0f)) return;
    lastStep = dt;
    Sync(dt);
    for (BodyState* bs : bodies) bs->preStepVelocity = bs->body->getLinearVelocity();
    // Exactly one step of exactly dt: Bullet's own default internal step is 1/60 s, which would
    // run a game of 0.02 s steps at 83 % speed.
    dynamics->stepSimulation(dt, 0, dt);
    WriteBack();
    FindContacts();
    Deliver();
}

void WorldState::WriteBack() {
    for (BodyState* bs : bodies) {
        if (!bs->inWorld || bs->owner->isKinematic || !bs->body->isActive()) continue;
        const btTransform& pose = bs->body->getWorldTransform();
        Quaternion q = FromBt(pose.getRotation());
        Vector3 p = FromBt(pose.getOrigin()) - q * bs->comOffset;
        Transform& t = bs->owner->transform();
        t.SetPositionAndRotation(p, q);
        // Read back, so that rounding through a parent never looks like a move by code.
        bs->lastPosition = t.position();
        bs->lastRotation = t.rotation();
    }
}

// [SECTION] contacts

bool WorldState::IsCompound(const btCollisionObject* object) {
    return object && object->getUserIndex() == KIND_BODY && static_cast<const BodyState*>(object->getUserPointer())->compound;
}

Collider* WorldState::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == KIND_STANDALONE) return static_cast<ColliderState*>(object->getUserPointer())->owner;
    if (object->getUserIndex() != KIND_BODY) return nullptr;
    const BodyState* bs = static_cast<const BodyState*>(object->getUserPointer());
    if (bs->colliders.empty()) return nullptr;
    if (bs->compound && childIndex >= 0 && static_cast<std::size_t>(childIndex) < bs->colliders.size())
        return bs->colliders[static_cast<std::size_t>(childIndex)];
    // A single primitive, or a swept (predictive) contact that names no child.
    return bs->colliders[0];
}

// Bullet keeps one manifold per pair of collision objects and per pair of compound children, and
// a swept body adds a predictive manifold beside the real one, so one pair of colliders can show
// up several times: points are merged by the colliders' serials, keeping the deepest. Only the
// pairs that began are written out in full.
void WorldState::FindContacts() {
    touching.clear();
    // Apart by more than the margin counts only when the solver had to push: a swept fast body is
    // stopped by a predictive contact before its faces ever touch.
    auto counts = [](const btManifoldPoint& pt) {
        return pt.getDistance() < PhysicsWorld::CONTACT_MARGIN || pt.getAppliedImpulse() > 0;
    };
    auto add = [this](Collider* c0, Collider* c1, float distance, int manifold, int point) {
        if (!c0 || !c1 || c0 == c1) return;
        const ColliderState& s0 = *c0->state_;
        const ColliderState& s1 = *c1->state_;
        if (!s0.attached && !s1.attached) return;  // nothing that moves: never a contact
        if (s0.attached == s1.attached) return;    // a body's trigger over its own shape
        touching.push_back({{std::min(s0.serial, s1.serial), std::max(s0.serial, s1.serial)}, distance, manifold, point, c0, c1});
    };
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        if (!IsCompound(m->getBody0()) && !IsCompound(m->getBody1())) {
            // Two single primitives: one pair, whose deepest counting point stands for it.
            int deepest = -1;
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (counts(pt) && (deepest < 0 || pt.getDistance() < m->getContactPoint(deepest).getDistance())) deepest = j;
            }
            if (deepest >= 0)
                add(ColliderOf(m->getBody0(), -1), ColliderOf(m->getBody1(), -1),
                    m->getContactPoint(deepest).getDistance(), i, deepest);
            continue;
        }
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (counts(pt)) add(ColliderOf(m->getBody0(), pt.m_index0), ColliderOf(m->getBody1(), pt.m_index1), pt.getDistance(), i, j);
        }
    }
    // Equal depths (a box flat on the floor) go to the first point found, so the outcome never
    // depends on how the sort orders ties.
    std::sort(touching.begin(), touching.end(), [](const ContactPoint& x, const ContactPoint& y) {
        if (!(x.key == y.key)) return x.key < y.key;
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.manifold != y.manifold ? x.manifold < y.manifold : x.point < y.point;
    });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const ContactPoint& x, const ContactPoint& y) { return x.key == y.key; }),
                   touching.end());
    began.clear();
    auto old = previous.begin();
    for (const ContactPoint& p : touching) {
        while (old != previous.end() && *old < p.key) ++old;
        if (old != previous.end() && *old == p.key) continue;
        const btManifoldPoint& pt = dispatcher->getManifoldByIndexInternal(p.manifold)->getContactPoint(p.point);
        const ColliderState& s0 = *p.c0->state_;
        const ColliderState& s1 = *p.c1->state_;
        const bool swap = s1.serial < s0.serial;
        ContactEntry e;
        e.key = p.key;
        e.a = swap ? p.c1 : p.c0;
        e.b = swap ? p.c0 : p.c1;
        e.bodyA = e.a->state_->attached;
        e.bodyB = e.b->state_->attached;
        // Bullet's normal points from body 1 towards body 0.
        const Vector3 n = FromBt(pt.m_normalWorldOnB);
        e.normalTowardsA = swap ? -n : n;
        e.point = FromBt(pt.getPositionWorldOnB());
        if (e.bodyA) e.velocityA = FromBt(e.bodyA->state_->preStepVelocity);
        if (e.bodyB) e.velocityB = FromBt(e.bodyB->state_->preStepVelocity);
        e.trigger = (s0.objectInWorld && s0.objectIsTrigger) || (s1.objectInWorld && s1.objectIsTrigger);
        began.push_back(e);
    }
    previous.clear();
    for (const ContactPoint& p : touching) previous.push_back(p.key);
    pairCount = touching.size();
}

void WorldState::Deliver() {
    if (began.empty()) return;
    // Taken out first: callbacks may move things in and out of the world, or cast rays.
    struct Pending {
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Collision forA, forB;
        bool trigger;
    };
    std::vector<Pending> pending;
    pending.reserve(began.size());
    for (const ContactEntry& e : began) {
        Pending p{e.a, e.b, e.bodyA, e.bodyB, {}, {}, e.trigger};
        p.forA = Collision{e.b, &e.b->gameObject(), e.bodyB, e.velocityA - e.velocityB, e.point, e.normalTowardsA};
        p.forB = Collision{e.a, &e.a->gameObject(), e.bodyA, e.velocityB - e.velocityA, e.point, -e.normalTowardsA};
        pending.push_back(p);
    }
    began.clear();
    delivering = true;
    for (Pending& p : pending) {
        // Each side is checked on its own: a party deactivated by an earlier callback hears
        // nothing, but the other one, still active, still does.
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? p.a : p.b).get();
            Collider* other = (side == 0 ? p.b : p.a).get();
            if (!self || !other) break;  // one of them is gone: the callback would point at nothing
            Rigidbody* body = (side == 0 ? p.bodyA : p.bodyB).get();
            if (p.trigger) {
                ForEachReceiver(*self, body, receivers, [other](Component& c) { c.OnTriggerEnter(*other); });
            } else {
                Collision& collision = side == 0 ? p.forA : p.forB;
                collision.rigidbody = (side == 0 ? p.bodyB : p.bodyA).get();
                ForEachReceiver(*self, body, receivers, [&collision](Component& c) { c.OnCollisionEnter(collision); });
            }
        }
    }
    delivering = false;
}

// [SECTION] ray casts

namespace {
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || object->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound the child's index comes as the "triangle" index.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool hitTriggers;
    int childIndex = -1;
};
}  // namespace

bool WorldState::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    float length = glm::length(ray.direction);
    if (!Finite(ray.origin) || !std::isfinite(length) || length < 1e-6f) {
        Log::Warn("physics: ray cast with an unusable origin or direction; nothing hit");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
    float reach = std::min(maxDistance, MAX_RAY_LENGTH);
    Vector3 direction = ray.direction / length;
    Sync(lastStep);
    btVector3 from = ToBt(ray.origin);
    btVector3 to = ToBt(ray.origin + direction * reach);
    NearestRay callback(from, to, hitTriggers);
    dynamics->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    Collider* collider = ColliderOf(callback.m_collisionObject, callback.childIndex);
    if (!collider) return false;
    hit.collider = collider;
    hit.point = FromBt(callback.m_hitPointWorld);
    Vector3 n = FromBt(callback.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -direction;
    hit.distance = callback.m_closestHitFraction * reach;
    hit.rigidbody = collider->state_->attached;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider->transform();
    return true;
}

}  // namespace engine::detail
