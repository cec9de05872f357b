/*
 * Wraps Bullet's box-box test and skips it while the pair's relative pose stays close to the last
 * tested one. The dispatcher creates an instance through CreateFunc; the constructor picks up the
 * wrapped test's manifold, and processCollision then either refreshes that manifold or runs the
 * full test and records the pose.
 */
#include "engine/physics/detail/BoxContactCache.h"

#include <new>

namespace engine::detail {
namespace {

constexpr btScalar MOVE_TOLERANCE = btScalar(0.001);
// cos of the turn between two orientations is (trace(R) - 1) / 2; this is cos(0.1°).
constexpr btScalar TURN_TOLERANCE_COS = btScalar(0.9999985);

bool Close(const btTransform& x, const btTransform& y) {
    if ((x.getOrigin() - y.getOrigin()).length2() > MOVE_TOLERANCE * MOVE_TOLERANCE) return false;
    const btMatrix3x3 turn = x.getBasis().transposeTimes(y.getBasis());
    const btScalar trace = turn[0][0] + turn[1][1] + turn[2][2];
    return (trace - 1) * btScalar(0.5) >= TURN_TOLERANCE_COS;
}

}  // namespace

BoxContactCache::BoxContactCache(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                 const btCollisionObjectWrapper* b)
    : btCollisionAlgorithm(ci), full_(nullptr, ci, a, b) {
    btManifoldArray manifolds;
    full_.getAllContactManifolds(manifolds);
    // With no manifold to refresh, manifold_ stays null and processCollision runs the full test
    // every time.
    if (manifolds.size() == 1) manifold_ = manifolds[0];
}

void BoxContactCache::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                       const btDispatcherInfo& info, btManifoldResult* result) {
    const btTransform relative = a->getWorldTransform().inverseTimes(b->getWorldTransform());
    if (hasTested_ && manifold_ && Close(relative, tested_)) {
        // The skipped test would have set this; refreshContactPoints works on the manifold that
        // result holds.
        result->setPersistentManifold(manifold_);
        result->refreshContactPoints();
        return;
    }
    full_.processCollision(a, b, info, result);
    // Recorded after full tests only, so slow drift adds up: at 0.4 mm a step, the third step is
    // 1.2 mm off and tests again.
    tested_ = relative;
    hasTested_ = true;
}

btCollisionAlgorithm* BoxContactCache::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                           const btCollisionObjectWrapper* a,
                                                                           const btCollisionObjectWrapper* b) {
    // Larger than Bullet's pooled algorithms: from the heap, which the dispatcher frees it back to.
    void* memory = btAlignedAlloc(sizeof(BoxContactCache), 16);
    return new (memory) BoxContactCache(ci, a, b);
}

}  // namespace engine::detail
