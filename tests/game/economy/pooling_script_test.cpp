/*
 * These tests load a small world of pooled objects, ask for entries by raising the static events
 * of PoolingScript, and read the result from the lists and counters. PoolWorld supplies two
 * resource records, a plain one at index 0 and a converting one at index 1, plus one apple pool.
 * The copies belong to the loaded scene, but the records holding their pointers and counters are
 * used again by the next world, and the events are shared by the whole process. Much of the
 * checking therefore concerns what must be emptied, reset or unsubscribed when a world goes.
 */
#include "game/economy/pooling_script.h"

#include "engine/core/scene.h"
#include "game/economy/pool_world.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using acre_test::PoolSizes;
using acre_test::PoolWorld;
using game::PoolingScript;

// An empty list passes, so callers check the size separately. The test uses activeSelf, so a copy
// left switched on fails even if a hidden ancestor keeps it off the screen, and the parent must be
// the direct one.
bool allHiddenUnder(const std::vector<engine::SceneObject*>& list, const engine::SceneObject* parent) {
    for (auto* o : list)
        if (!o || o->activeSelf() || o->parent() != parent) return false;
    return true;
}

// The events are static, so a handler left behind would still be called by a later raise, in this
// test or the next, on a component whose scene has gone. Call this only when no world with a pool
// is loaded.
void expectNoPoolHandlers() {
    EXPECT_TRUE(PoolingScript::ParticleSpawnFunction.empty()) << "a pool handler outlived its world";
    EXPECT_TRUE(PoolingScript::CollectItemSpawnFunction.empty());
    EXPECT_TRUE(PoolingScript::ConvertResourceSpawnFunction.empty());
    EXPECT_TRUE(PoolingScript::GrabParticleSpawnFunction.empty());
    EXPECT_TRUE(PoolingScript::HitParticleSpawnFunction.empty());
    EXPECT_TRUE(PoolingScript::AppleSpawnFunction.empty());
}

TEST(PoolingScript, BuildsHiddenCopiesOfEveryPoolUnderTheResourceParent) {
    {
        // The inner block destroys the world before the handler check at the end of the test.
        PoolWorld w;
        w.load();
        const game::PoolingData& plain = *w.pooling[0];
        const game::PoolingData& converting = *w.pooling[1];
        EXPECT_EQ(plain.ParticleStoreObject.size(), 4u);
        EXPECT_EQ(plain.CollectedItemStoreObject.size(), 6u);
        EXPECT_EQ(plain.HitEffectParticleStoreObject.size(), 3u);
        // A null convertResource is what marks a plain resource, so code that uses the
        // converted-item or pick-up pools has to check it first.
        EXPECT_EQ(plain.convertResource, nullptr) << "a plain resource gets the three basic pools only";
        ASSERT_NE(converting.convertResource, nullptr);
        EXPECT_EQ(converting.convertResource->ConvertResourcesStoreObject.size(), 3u);
        EXPECT_EQ(converting.convertResource->GrabbingStoreObject.size(), 2u);

        for (int r = 0; r < 2; ++r) {
            const auto& p = *w.pooling[static_cast<std::size_t>(r)];
            const engine::SceneObject* parent = w.parents[static_cast<std::size_t>(r)];
            EXPECT_TRUE(allHiddenUnder(p.ParticleStoreObject, parent));
            EXPECT_TRUE(allHiddenUnder(p.CollectedItemStoreObject, parent));
            EXPECT_TRUE(allHiddenUnder(p.HitEffectParticleStoreObject, parent));
            EXPECT_FALSE(p.ParticleObject->activeSelf()) << "templates are hidden first";
            // Copies wait at the parent's own position until a request moves them.
            EXPECT_EQ(p.ParticleStoreObject[0]->position(), parent->position());
            // Distinct copies, each with its own component and paths re-pointed into the copy.
            auto* ps = p.ParticleStoreObject[1]->getComponent<game::ParticleScript>();
            ASSERT_NE(ps, nullptr);
            // If these pointers still led into the template, playing one copy would move the
            // template's parts and not its own.
            EXPECT_TRUE(ps->MoveObject[0]->isDescendantOf(*p.ParticleStoreObject[1]));
            EXPECT_TRUE(ps->targets[0].targetsposition[0].TargetPosition->isDescendantOf(*p.ParticleStoreObject[1]));
        }
        EXPECT_TRUE(allHiddenUnder(converting.convertResource->ConvertResourcesStoreObject, w.parents[1]));
        EXPECT_EQ(w.pools->AppleItemStoreObject.size(), 2u);
        EXPECT_TRUE(allHiddenUnder(w.pools->AppleItemStoreObject, w.pools->AppleSpawnParent));
    }
    expectNoPoolHandlers();
}

// Every pool hands out in order and, after a full cycle, takes its oldest entry again and
// moves it to the new place even while it is still shown.
TEST(PoolingScript, EveryPoolHandsOutInAFixedCycleAndReusesTheOldestEntry) {
    PoolWorld w;
    w.load();
    auto places = PoolWorld::line(w.scene(), "Place", 6, {3.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 0.5f});
    // The turn depends on x, so a copy that took over the position but kept its old rotation would
    // not match its place.
    for (auto* p : places) p->localRotation = glm::angleAxis(0.3f * p->localPosition.x, glm::vec3(0, 1, 0));
    const std::vector<engine::SceneObject*> path = {places[0], places[1]};
    game::SpendAndGetFoodTriggerScript* noStation = nullptr;

    // One row per pool lets the same cycle check run on all six, although their events take
    // different arguments.
    struct Pool {
        const char* name;
        // Returns a reference to the live list. The lambdas spell out auto& because a plain return
        // type would copy the vector and leave this reference pointing at a dead temporary.
        std::function<const std::vector<engine::SceneObject*>&()> list;
        std::function<void(engine::SceneObject*)> ask;
    };
    // The converting resource is used because it has all five per-resource pools; the plain one
    // lacks two of them.
    auto& p1 = *w.pooling[1];
    const Pool table[] = {
        {"hit effects", [&]() -> auto& { return p1.HitEffectParticleStoreObject; },
         [](engine::SceneObject* at) { PoolingScript::HitParticleSpawnFunction.raise(1, at); }},
        {"flights", [&]() -> auto& { return p1.ParticleStoreObject; },
         [](engine::SceneObject* at) { PoolingScript::ParticleSpawnFunction.raise(1, at); }},
        {"spent items", [&]() -> auto& { return p1.CollectedItemStoreObject; },
         [&](engine::SceneObject* at) { PoolingScript::CollectItemSpawnFunction.raise(1, at, path); }},
        {"converted items", [&]() -> auto& { return p1.convertResource->ConvertResourcesStoreObject; },
         [&](engine::SceneObject* at) { PoolingScript::ConvertResourceSpawnFunction.raise(1, at, path, noStation); }},
        {"pick-up effects", [&]() -> auto& { return p1.convertResource->GrabbingStoreObject; },
         [](engine::SceneObject* at) { PoolingScript::GrabParticleSpawnFunction.raise(1, at); }},
        {"apples", [&]() -> auto& { return w.pools->AppleItemStoreObject; },
         [](engine::SceneObject* at) { PoolingScript::AppleSpawnFunction.raise(at); }},
    };
    for (const Pool& pool : table) {
        SCOPED_TRACE(pool.name);
        const auto& list = pool.list();
        const std::size_t n = list.size();
        // With a single entry, reuse of the oldest could not be told from always handing out the
        // same one.
        ASSERT_GE(n, 2u);
        // Runs n + 1 requests, one more than the pool holds. With 3 hit effects, requests 0, 1 and
        // 2 take entries 0, 1 and 2, and request 3 takes entry 0 again and moves it to place 3.
        for (std::size_t k = 0; k <= n; ++k) {
            engine::SceneObject* at = places[k % places.size()];
            pool.ask(at);
            engine::SceneObject* expected = list[k % n];
            EXPECT_TRUE(expected->activeSelf());
            EXPECT_NEAR(glm::distance(expected->position(), at->position()), 0.0f, 1e-4f) << "entry " << k;
            // A quaternion and its negative describe the same rotation, so the sign of the dot
            // product is dropped; a value near 1 means equal turns.
            EXPECT_GT(std::abs(glm::dot(expected->rotation(), at->rotation())), 0.9999f);
        }
        // The first entry was taken twice: it now stands at the (n+1)-th place.
        EXPECT_NEAR(glm::distance(list[0]->position(), places[n % places.size()]->position()), 0.0f, 1e-4f);
    }
    // The counters wrap at the pool size: 4 requests on a pool of 3 leave 1, not 4.
    EXPECT_EQ(p1.HitEffectParticleIndexCount, 1);
    EXPECT_EQ(p1.convertResource->GrabbingItemCounter, 1);
    EXPECT_EQ(w.pools->AppleIndexCount, 1);
}

TEST(PoolingScript, AConvertedItemForAStationIsRecordedThereAndRestsWithoutARigidBody) {
    PoolWorld w;
    game::SpendAndGetFoodTriggerScript* station = nullptr;
    // The station is created while the scene is being built, so the pointer is good only as long
    // as this world stays loaded.
    w.load("World1", [&](engine::Scene& s) { station = &s.createObject("Station").addComponent<game::SpendAndGetFoodTriggerScript>(); });
    auto slot = PoolWorld::line(w.scene(), "Slot", 2, {2.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    const auto& list = w.pooling[1]->convertResource->ConvertResourcesStoreObject;

    PoolingScript::ConvertResourceSpawnFunction.raise(1, slot[0], slot, station);
    ASSERT_EQ(station->TempObjectStore.size(), 1u);
    EXPECT_EQ(station->TempObjectStore[0], list[0]);
    // RBcheck depends on the station argument: false when the item goes to a station, true when
    // none is given, as the second request shows.
    EXPECT_FALSE(list[0]->getComponent<game::ConvertItemMoveScript>()->RBcheck);

    PoolingScript::ConvertResourceSpawnFunction.raise(1, slot[0], slot, nullptr);
    EXPECT_EQ(station->TempObjectStore.size(), 1u) << "an item without a station is recorded nowhere";
    EXPECT_TRUE(list[1]->getComponent<game::ConvertItemMoveScript>()->RBcheck);
}

TEST(PoolingScript, ASecondWorldEmptiesTheSharedListsAndBuildsFreshPoolsWithCountersAtZero) {
    PoolWorld w;
    w.load("World1");
    auto* place = &w.scene().createObject("Place");
    // Five requests on a pool of 3 leave the counter at 5 mod 3 = 2, so a missing reset shows up
    // after the next load.
    for (int i = 0; i < 5; ++i) PoolingScript::HitParticleSpawnFunction.raise(0, place);
    PoolingScript::ParticleSpawnFunction.raise(1, place);
    PoolingScript::AppleSpawnFunction.raise(place);
    EXPECT_EQ(w.pooling[0]->HitEffectParticleIndexCount, 2);
    const engine::SceneObject* oldHit = w.pooling[0]->HitEffectParticleStoreObject[0];

    w.load("World2");
    ASSERT_EQ(w.scene().name(), "World2");
    for (auto& p : w.pooling) {
        EXPECT_EQ(p->IndexCount, 0);
        EXPECT_EQ(p->HitEffectParticleIndexCount, 0);
        EXPECT_EQ(p->CollectItemIndexCount, 0);
        EXPECT_EQ(p->ParticleStoreObject.size(), 4u) << "emptied first, not appended to";
        EXPECT_EQ(p->HitEffectParticleStoreObject.size(), 3u);
        EXPECT_EQ(p->CollectedItemStoreObject.size(), 6u);
        // A copy from the old scene would be a dangling pointer, so each entry must belong to the
        // scene now loaded.
        for (auto* o : p->HitEffectParticleStoreObject) EXPECT_EQ(&o->scene(), &w.scene());
    }
    EXPECT_NE(w.pooling[0]->HitEffectParticleStoreObject[0], oldHit);
    EXPECT_EQ(w.pooling[1]->convertResource->ConvertResourcesStoreObject.size(), 3u);
    EXPECT_EQ(w.pools->AppleIndexCount, 0);

    // Entry 0 answers, which shows both that the new world's handler is subscribed and that the
    // cycle starts from the beginning.
    PoolingScript::HitParticleSpawnFunction.raise(0, &w.find("Player"));
    EXPECT_TRUE(w.pooling[0]->HitEffectParticleStoreObject[0]->activeSelf());

    // A world without pools leaves no pointers to the copies of the world that has gone.
    w.world.load([](engine::Scene& s) { s.createObject("Empty"); }, "World3");
    for (auto& p : w.pooling) {
        EXPECT_TRUE(p->ParticleStoreObject.empty());
        EXPECT_TRUE(p->CollectedItemStoreObject.empty());
        EXPECT_TRUE(p->HitEffectParticleStoreObject.empty());
    }
    EXPECT_TRUE(w.pooling[1]->convertResource->ConvertResourcesStoreObject.empty());
    // Here the PoolWorld object is still alive; changing to a scene without a pool is enough to
    // remove the handlers.
    expectNoPoolHandlers();
}

TEST(PoolingScript, RequestsThatCannotBeServedChangeNothing) {
    PoolSizes sizes;
    // Leaves the hit-effect list empty, so wrapping a counter by the list size would divide by
    // zero unless the request is turned away first.
    sizes.hits = 0;
    PoolWorld w(sizes);
    w.load();
    auto* place = &w.find("Player");
    const std::vector<engine::SceneObject*> path = {place, &w.find("Collect")};
    struct Ask {
        const char* what;
        std::function<void()> raise;
    };
    // The world is not reset between rows, so a change made by one request would also fail the
    // rows after it.
    const Ask asks[] = {
        {"resource beyond the list", [&] { PoolingScript::ParticleSpawnFunction.raise(7, place); }},
        {"negative resource", [&] { PoolingScript::CollectItemSpawnFunction.raise(-1, place, path); }},
        {"converted item of a plain resource",
         [&] { PoolingScript::ConvertResourceSpawnFunction.raise(0, place, path, nullptr); }},
        {"pick-up effect of a plain resource", [&] { PoolingScript::GrabParticleSpawnFunction.raise(0, place); }},
        {"pool of size 0", [&] { PoolingScript::HitParticleSpawnFunction.raise(1, place); }},
        {"no place", [&] { PoolingScript::ParticleSpawnFunction.raise(0, nullptr); }},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.what);
        a.raise();
        for (auto& p : w.pooling) {
            EXPECT_EQ(p->IndexCount, 0);
            EXPECT_EQ(p->CollectItemIndexCount, 0);
            for (auto* o : p->ParticleStoreObject) EXPECT_FALSE(o->activeSelf());
        }
    }
    EXPECT_EQ(w.pooling[1]->convertResource->GrabbingItemCounter, 0);
}

TEST(PoolingScript, ADisabledPoolStopsServing) {
    PoolWorld w;
    w.load();
    w.pools->setEnabled(false);
    PoolingScript::HitParticleSpawnFunction.raise(0, &w.find("Player"));
    EXPECT_EQ(w.pooling[0]->HitEffectParticleIndexCount, 0);
    // Switching on, off and on again would leave a second handler if subscribing and unsubscribing
    // were not paired, and one raise would then advance the counter by 2.
    w.pools->setEnabled(true);
    w.pools->setEnabled(false);
    w.pools->setEnabled(true);
    PoolingScript::HitParticleSpawnFunction.raise(0, &w.find("Player"));
    EXPECT_EQ(w.pooling[0]->HitEffectParticleIndexCount, 1) << "served once, not twice, after re-enabling";
}

}  // namespace
