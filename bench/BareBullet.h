#pragma once
// A bare Bullet world of unit boxes, built and stepped as the engine's physics world does it
// (same broadphase, solver, gravity, sleep settings, one step of exactly dt), so that a benchmark
// can put the engine's cost beside Bullet's own.
//
//   BoxField(n)           where the n boxes start: half resting on the floor, half moving at them
//   BareBulletWorld w(n)  builds the floor and the boxes (or w(starts) for a layout of one's own);
//                         w.Reset() puts them back where they started; w.Step(dt) steps once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

namespace bench {

struct BoxStart {
    btVector3 position;
    btVector3 velocity;
};

// Even boxes rest in rows on a floor whose top is at y = 0; odd ones come at them along z at
// launch speed, one lane each, so the run mixes resting contacts, sleeping bodies and fast hits.
inline std::vector<BoxStart> BoxField(int count, float speed = 45.0f) {
    std::vector<BoxStart> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int lane = (i / 2) % 5;
        int row = (i / 2) / 5;
        btScalar x = static_cast<btScalar>(lane) * 1.5f - 3.0f;
        if (i % 2 == 0) {
            out.push_back({btVector3(x, 0.5f, 10.0f + static_cast<btScalar>(row) * 1.5f), btVector3(0, 0, 0)});
        } else {
            out.push_back({btVector3(x, 0.5f, -static_cast<btScalar>(row) * 1.5f), btVector3(0, 0, speed)});
        }
    }
    return out;
}

class BareBulletWorld {
public:
    explicit BareBulletWorld(int count, bool continuous = true) : BareBulletWorld(BoxField(count), continuous) {}
    // Boxes where a scene of one's own puts them (a full field of cubes, say).
    explicit BareBulletWorld(std::vector<BoxStart> starts, bool continuous = true)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          box_(btVector3(0.5f, 0.5f, 0.5f)),
          floorShape_(btVector3(50.0f, 0.5f, 50.0f)),
          starts_(std::move(starts)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        box_.setMargin(0.04f);
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        box_.calculateLocalInertia(1.0f, inertia);
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box_, inertia);
            info.m_friction = 0.4f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setSleepingThresholds(0.1f, 0.1f);
            if (continuous) {
                body->setCcdMotionThreshold(0.25f);
                body->setCcdSweptSphereRadius(0.45f);
            }
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
        Reset();
    }
    ~BareBulletWorld() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&floor_);
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    void Reset() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody& b = *bodies_[i];
            btTransform pose(btQuaternion::getIdentity(), starts_[i].position);
            b.setWorldTransform(pose);
            b.setInterpolationWorldTransform(pose);
            b.setLinearVelocity(starts_[i].velocity);
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.clearForces();
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0);
        }
    }
    // One step of exactly dt, as the engine steps.
    void Step(float dt) { world_.stepSimulation(dt, 0, dt); }

    btDiscreteDynamicsWorld& world() { return world_; }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape box_;
    btBoxShape floorShape_;
    btCollisionObject floor_;
    std::vector<BoxStart> starts_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
