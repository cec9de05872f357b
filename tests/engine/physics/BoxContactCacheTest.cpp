// The box-box contact cache on its own, in a bare Bullet collision world: a pair that has moved
// against itself by less than a millimetre or a tenth of a degree since its last full test keeps
// its points, however close the boxes came; a larger move tests the pair again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/BoxContactCache.h"

namespace {

using engine::detail::BoxContactCache;

// Two unit boxes side by side along x, `gap` apart, b free to be moved.
class BoxPair {
public:
    explicit BoxPair(btScalar gap) {
        dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &cache_);
        for (btCollisionObject* o : {&a_, &b_}) {
            o->setCollisionShape(&box_);
            world_.addCollisionObject(o);
        }
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(1 + gap, 0, 0));
        Place(pose);
    }

    // b's new pose, then one collision pass; answers the pair's contact points.
    int Place(const btTransform& pose) {
        b_.setWorldTransform(pose);
        world_.updateAabbs();
        world_.performDiscreteCollisionDetection();
        int points = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
            points += dispatcher_.getManifoldByIndexInternal(i)->getNumContacts();
        return points;
    }
    const btTransform& pose() const { return b_.getWorldTransform(); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    BoxContactCache::CreateFunc cache_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    btBoxShape box_{btVector3(0.5, 0.5, 0.5)};
    btCollisionObject a_, b_;
};

TEST(BoxContactCache, KeepsThePairsPointsWithinItsToleranceAndTestsAgainBeyondIt) {
    struct Case {
        std::string what;
        btScalar gap;          // before the move
        btScalar moveX;        // towards a (negative x)
        btScalar turnDegrees;  // about y, through b's centre: the near face's edges swing into a
        bool tested;           // a full test ran, so the now-overlapping boxes have points
    };
    // Half a unit face swung by 0.1° moves its edge by about 0.87 mm.
    const Case cases[] = {
        {"0.9 mm closer", btScalar(0.0005), btScalar(0.0009), 0, false},
        {"1.1 mm closer", btScalar(0.0005), btScalar(0.0011), 0, true},
        {"turned 0.09°", btScalar(0.0003), 0, btScalar(0.09), false},
        {"turned 0.11°", btScalar(0.0003), 0, btScalar(0.11), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxPair pair(c.gap);
        ASSERT_EQ(pair.Place(pair.pose()), 0) << "apart at first";
        btTransform moved = pair.pose();
        moved.setOrigin(moved.getOrigin() - btVector3(c.moveX, 0, 0));
        moved.setRotation(btQuaternion(btVector3(0, 1, 0), c.turnDegrees * SIMD_RADS_PER_DEG));
        const int points = pair.Place(moved);
        if (c.tested) {
            EXPECT_GT(points, 0);
        } else {
            EXPECT_EQ(points, 0) << "the pair was tested again within the tolerance";
        }
    }
}

// The creep adds up: the tolerance is measured from the last full test, not from the last step.
TEST(BoxContactCache, SmallStepsAddUpToAFullTest) {
    BoxPair pair(btScalar(0.0005));
    btTransform pose = pair.pose();
    int points = 0;
    for (int step = 1; step <= 6 && points == 0; ++step) {
        pose.setOrigin(pose.getOrigin() - btVector3(btScalar(0.0004), 0, 0));
        points = pair.Place(pose);
        if (step < 3) {
            EXPECT_EQ(points, 0) << "step " << step << " is within the tolerance of the first test";
        }
    }
    EXPECT_GT(points, 0) << "1.2 mm from the last full test, the pair is tested again";
}

}  // namespace
