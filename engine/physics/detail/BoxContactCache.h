#pragma once
// Box-against-box contacts that are kept, not made again, while a pair hardly moves against itself.
//
// A pile of resting cubes is awake whenever anything lands on it, and Bullet then runs its box-box
// test on every touching pair every step, although the pair's contact points have not changed.
// While the pose of one box relative to the other stays within a millimetre and a tenth of a
// degree of the pose at the last full test, the pair's points are only refreshed: moved with the
// bodies, and dropped when they come apart (as Bullet's persistent manifolds always are).
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace engine::detail {

class BoxContactCache : public btCollisionAlgorithm {
public:
    BoxContactCache(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                    const btCollisionObjectWrapper* b);

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // as Bullet's own box-box test: no time of impact
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { full_.getAllContactManifolds(manifolds); }

    // Registered for box-box pairs in place of Bullet's own test, which it wraps.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

private:
    btBoxBoxCollisionAlgorithm full_;
    btPersistentManifold* manifold_ = nullptr;  // full_'s, made with it and kept for its life
    btTransform tested_;  // b's pose in a's frame at the last full test
    bool hasTested_ = false;
};

}  // namespace engine::detail
