#pragma once
// A runtime with a physics world, boxes made in one line, and a behaviour that records the
// contacts and trigger entries its object hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

constexpr double STEP = 0.02;

class ContactRecorder : public Behaviour {
public:
    std::vector<Collision> collisions;
    std::vector<Collider*> triggers;
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider&)> onTrigger;

    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(&other);
        if (onTrigger) onTrigger(other);
    }
    int CollisionsWith(const GameObject& other) const {
        int n = 0;
        for (const Collision& c : collisions) n += c.gameObject == &other;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    Runtime rt;
    PhysicsWorld& world = rt.Get<PhysicsWorld>();

    // A unit box (or `size` across) at `position`; with a body unless `withBody` is false.
    GameObject& Box(const std::string& name, const Vector3& position, bool withBody = true, float size = 1.0f) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        if (withBody) o.AddComponent<Rigidbody>();
        o.AddComponent<BoxCollider>().size = Vector3{size};
        o.AddComponent<ContactRecorder>();
        return o;
    }
    // A static floor whose top face is at y = 0.
    GameObject& Floor() {
        GameObject& o = GameObject::Create("Floor");
        o.transform().SetPosition({0.0f, -0.5f, 0.0f});
        o.AddComponent<BoxCollider>().size = Vector3{100.0f, 1.0f, 100.0f};
        o.AddComponent<ContactRecorder>();
        return o;
    }
    static Rigidbody& Body(GameObject& o) { return *o.GetComponent<Rigidbody>(); }
    static ContactRecorder& Recorder(GameObject& o) { return *o.GetComponent<ContactRecorder>(); }
    void Steps(int n) { rt.Frames(n, STEP); }
};

}  // namespace physics_test
