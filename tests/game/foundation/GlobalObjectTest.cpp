/*
 * Checks the life cycle of global objects: built and initialised on first access, recorded once
 * with the manager, and forgotten on release so that the next access builds anew. A small counting
 * singleton makes the number of initialisations visible.
 */
#include "game/foundation/GlobalObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GlobalObjectManager.h"

namespace {

using Glimmerax::Tollvane::GlobalObject;
using Glimmerax::Tollvane::GlobalObjectManager;
using Glimmerax::Tollvane::IGlobalObject;

// The counter is static and so survives the object; value belongs to the instance and shows
// whether Init has run on it.
class Counted : public GlobalObject<Counted> {
public:
    static inline int inits = 0;
    int value = 0;

protected:
    void Init() override {
        ++inits;
        value = 42;
    }
};

// Compares addresses: 0 means never recorded, 2 would mean recorded twice.
long TimesRecorded(const IGlobalObject* object) {
    const auto& all = GlobalObjectManager::GlobalObjects();
    return std::count(all.begin(), all.end(), object);
}

TEST(GlobalObject, FirstAccessBuildsInitsAndRecordsOnce) {
    // Holds only while nothing earlier in this process has asked for Counted.
    ASSERT_FALSE(Counted::HasInstance());
    Counted& first = Counted::Instance();
    EXPECT_EQ(Counted::inits, 1);
    EXPECT_EQ(first.value, 42) << "Init ran before the first caller saw the object";
    EXPECT_EQ(TimesRecorded(&first), 1);

    Counted& again = Counted::Instance();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(Counted::inits, 1);
    EXPECT_EQ(TimesRecorded(&first), 1);
}

TEST(GlobalObject, EventBusIsASingleton) {
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    EXPECT_EQ(&bus, &GlobalObject<Zephyn::EventManager>::Instance());
    EXPECT_EQ(TimesRecorded(&bus), 1);
}

// Tearing everything down affects the whole process, so it runs in a child of its own.
TEST(GlobalObjectManagerDeathTest, ReleaseForgetsSingletonsAndDestroysRetainedObjects) {
    // Failed expectations in the child would not reach the parent, so the results are gathered in
    // ok and returned as the exit code. The retained object is checked after a frame has run, not
    // straight after Release. Leaving through _Exit skips static destructors and exit handlers.
    EXPECT_EXIT(
        {
            engine::Runtime runtime;
            Counted& before = Counted::Instance();
            const int initsBefore = Counted::inits;
            engine::GameObject& keeper = engine::GameObject::Create("Keeper");
            GlobalObjectManager::Retain(&keeper);
            engine::Ref<engine::GameObject> keeperRef(keeper);
            bool ok = keeper.isPersistent();

            GlobalObjectManager::Release();
            ok = ok && !Counted::HasInstance() && GlobalObjectManager::GlobalObjects().empty();
            runtime.Frame(1.0 / 60.0);
            ok = ok && !keeperRef;

            Counted& after = Counted::Instance();
            ok = ok && Counted::inits == initsBefore + 1 && TimesRecorded(&after) == 1;
            (void)before;  // deleted by Release; only its address may have been reused
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
