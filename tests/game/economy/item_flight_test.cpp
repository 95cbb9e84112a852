/*
 * Tests the two kinds of item flight that the pools hand out: groups flying to the collect point,
 * and spent items flying along a given path. Each test loads a PoolWorld, raises a static spawn
 * delegate and picks the object from the pool's own store by index. It then steps the physics
 * until the object hides, and checks positions, timing, sounds and the state left for the next
 * use. Sounds are counted from the record kept by the silent audio backend.
 */
#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "game/economy/collected_item_move_script.h"
#include "game/economy/particle_script.h"
#include "game/economy/pool_world.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using acre_test::FrameHook;
using acre_test::PoolSizes;
using acre_test::PoolWorld;
using game::PoolingScript;

constexpr double kStep = PoolWorld::kStep;

// Counts the plays of the "collect" clip whose source name contains the given text. The record
// covers the world's whole life, so tests with earlier sounds take the count before and subtract
// it. The world must have been made with sounds on.
std::size_t playsOf(PoolWorld& w, const std::string& sourcePrefix) {
    const auto& plays = w.world.runtime.services().get<engine::Audio>().silent()->plays();
    return static_cast<std::size_t>(std::count_if(plays.begin(), plays.end(), [&](const engine::AudioPlayRecord& r) {
        return r.source.find(sourcePrefix) != std::string::npos && r.clip == "collect";
    }));
}

struct Flight {
    engine::SceneObject* group;
    game::ParticleScript* script;
};

Flight launch(PoolWorld& w, engine::SceneObject& at) {
    // The group has to be read before the raise, because the raise hands out the group at
    // IndexCount and may move the index on. The ID 0 ties this helper to the first resource.
    auto& p = *w.pooling[0];
    engine::SceneObject* group = p.ParticleStoreObject[static_cast<std::size_t>(p.IndexCount)];
    PoolingScript::ParticleSpawnFunction.raise(0, &at);
    return {group, group->getComponent<game::ParticleScript>()};
}

TEST(FlightGroup, EveryItemTakesItsOwnPathToTheCollectPointAndTheGroupHidesASecondAfterTheLast) {
    PoolWorld w;
    w.load();
    auto& tree = w.scene().createObject("Tree");
    tree.localPosition = {4.0f, 0.0f, 2.0f};

    for (int flight = 0; flight < 3; ++flight) {
        SCOPED_TRACE(flight);
        const std::size_t soundsBefore = playsOf(w, "Collect");
        Flight f = launch(w, tree);
        ASSERT_TRUE(f.group->activeSelf());
        ASSERT_TRUE(f.script->MoveCheck);
        // A set drops duplicates, so three entries mean that the three items chose three different
        // paths.
        const std::set<int> chosen(f.script->IndexStore.begin(), f.script->IndexStore.end());
        EXPECT_EQ(chosen.size(), 3u) << "no two items share a path";
        for (const auto& path : f.script->targets) {
            ASSERT_EQ(path.targetsposition.size(), 3u) << "two set-up points plus the collect point, added once";
            EXPECT_EQ(path.targetsposition.back().TargetPosition, w.collect);
            // The template creates its points with a speed of 0, so the 6 checked next is
            // MoveSpeed filled in by the script, while the last leg uses FinalTargetMoveSpeed, 8.
            EXPECT_FLOAT_EQ(path.targetsposition.back().Speed, 8.0f);
            EXPECT_FLOAT_EQ(path.targetsposition.front().Speed, 6.0f);
        }

        // The moment the last item arrives, then the hide.
        double lastArrival = -1.0;
        auto& items = f.script->MoveObject;
        w.stepUntil([&] { return std::none_of(items.begin(), items.end(), [](auto* i) { return i->activeSelf(); }); });
        lastArrival = w.world.runtime.clock.time;
        // A hidden item keeps its last position, so the arrival point can still be read after the
        // flight.
        for (auto* item : items) EXPECT_NEAR(glm::distance(item->position(), w.collect->position()), 0.0f, 1e-4f);
        EXPECT_EQ(playsOf(w, "Collect") - soundsBefore, 3u) << "one collect sound per item";
        EXPECT_TRUE(f.group->activeSelf());
        w.stepUntil([&] { return !f.group->activeSelf(); });
        // The clock advances in steps of 0.02, so the hide may be seen up to one step away from
        // the full second; the 1e-6 absorbs rounding.
        EXPECT_NEAR(w.world.runtime.clock.time - lastArrival, 1.0, kStep + 1e-6);
        // The group must be left without chosen paths and not moving, since the pool will hand it
        // out again.
        EXPECT_TRUE(f.script->IndexStore.empty());
        EXPECT_FALSE(f.script->MoveCheck);
    }
}

TEST(FlightGroup, TheLastLegFollowsTheCollectPointWhileThePlayerWalks) {
    PoolWorld w;
    w.load();
    auto& rock = w.scene().createObject("Rock");
    Flight f = launch(w, rock);
    auto& walker = w.scene().createObject("Walker").addComponent<FrameHook>();
    // The collect point is a child of the player and moves with it. At 0.05 per 0.02 s it goes 2.5
    // units a second, slower than the last leg's 8, so the items can catch up.
    walker.step = [&] { w.player->localPosition.x += 0.05f; };
    auto& items = f.script->MoveObject;
    const int steps =
        w.stepUntil([&] { return std::none_of(items.begin(), items.end(), [](auto* i) { return i->activeSelf(); }); });
    // 2000 is the default limit of stepUntil, so a smaller count shows that the items really
    // arrived.
    ASSERT_LT(steps, 2000);
    EXPECT_GT(w.player->localPosition.x, 1.0f) << "the player really moved during the flight";
    // The tolerance is wider than in the still case because the player may take one more 0.05 step
    // in the frame in which an item arrives.
    for (auto* item : items) EXPECT_NEAR(glm::distance(item->position(), w.collect->position()), 0.0f, 0.06f);
}

TEST(FlightGroup, AGroupWithFewerPathsThanItemsFliesWhatItCanAndStillHides) {
    PoolSizes sizes;
    sizes.itemsPerFlight = 3;
    sizes.pathsPerFlight = 2;
    PoolWorld w(sizes);
    w.load();
    Flight f = launch(w, w.find("Player"));
    // Three items but two paths: two items fly and the third stays hidden, so the group must not
    // wait for it before hiding.
    EXPECT_EQ(f.script->flyingItems(), 2);
    EXPECT_EQ(std::count_if(f.script->MoveObject.begin(), f.script->MoveObject.end(),
                            [](auto* i) { return i->activeSelf(); }),
              2);
    EXPECT_LT(w.stepUntil([&] { return !f.group->activeSelf(); }), 2000);
}

TEST(FlightGroup, HandingOutAGroupStillInFlightMovesItWithoutRestartingTheFlight) {
    PoolSizes sizes;
    // With a single group in the pool, the second launch has to hand out the one still flying.
    sizes.flights = 1;
    PoolWorld w(sizes);
    w.load();
    auto& here = w.scene().createObject("Here");
    Flight f = launch(w, here);
    w.world.run(5, kStep);
    // This is a copy; a reference would compare the list with itself after the second launch and
    // prove nothing.
    const std::vector<int> paths = f.script->IndexStore;
    auto& there = w.scene().createObject("There");
    there.localPosition = {5.0f, 0.0f, 5.0f};
    Flight again = launch(w, there);
    ASSERT_EQ(again.group, f.group);
    EXPECT_EQ(f.group->position(), there.position());
    EXPECT_EQ(f.script->IndexStore, paths) << "the shown group keeps its flight";
}

TEST(SpentItem, FliesToTheLaterPointsOfItsPathAndVanishesWithTheCollectSound) {
    PoolWorld w;
    w.load();
    auto points = PoolWorld::line(w.scene(), "Way", 3, {0.0f, 1.0f, 4.0f}, {2.0f, 0.0f, 0.0f});
    // The first point is skipped by design. From the collect point at (0, 1, -6), a straight
    // flight to point 1 at (2, 1, 4) comes no nearer to it than about 6.3, well over the 3 checked
    // below.
    points[0]->localPosition = {-3.0f, 5.0f, 4.0f};  // far from the item's flight: it must never go there

    PoolingScript::CollectItemSpawnFunction.raise(0, w.collect, points);
    engine::SceneObject* item = w.pooling[0]->CollectedItemStoreObject[0];
    auto* move = item->getComponent<game::CollectedItemMoveScript>();
    ASSERT_TRUE(item->activeSelf());
    // The counter starts at 1, so the item heads for the second point first.
    EXPECT_EQ(move->Counter, 1);
    EXPECT_EQ(item->position(), w.collect->position()) << "the flight starts where the pool put it";
    // The path is a copy of where the points stood: later moves of the points are not followed.
    const glm::vec3 last = points[2]->position();
    // If the script followed live points, the item would end 3 units above `last` and miss the
    // 0.05 tolerance below.
    points[2]->localPosition.y += 3.0f;

    float nearestToStart = 1e9f;
    bool passedPoint1 = false;
    auto& watch = w.scene().createObject("Watch").addComponent<FrameHook>();
    watch.step = [&] {
        if (!item->activeSelf()) return;
        nearestToStart = std::min(nearestToStart, glm::distance(item->position(), points[0]->position()));
        // The flag stays set once true, because the item is this close to the point just briefly.
        passedPoint1 = passedPoint1 || glm::distance(item->position(), points[1]->position()) < 0.06f;
    };
    const std::size_t before = playsOf(w, "Use");
    ASSERT_LT(w.stepUntil([&] { return !item->activeSelf(); }), 2000);
    EXPECT_TRUE(passedPoint1);
    EXPECT_GT(nearestToStart, 3.0f);
    EXPECT_LT(glm::distance(item->position(), last), 0.05f);
    EXPECT_EQ(playsOf(w, "Use") - before, 1u) << "the collect clip on a source of the use pool";
    // The path is cleared and the counter is back at 1, ready for the next use of this pooled
    // item.
    EXPECT_TRUE(move->movepointlist.empty());
    EXPECT_EQ(move->Counter, 1);
}

TEST(SpentItem, APathWithoutALaterPointHidesTheItemInsteadOfLeavingItInTheAir) {
    PoolWorld w;
    w.load();
    // An empty path and one with nothing but the skipped first point; neither leaves a target to
    // fly to.
    const std::vector<std::vector<engine::SceneObject*>> paths = {{}, {w.player}};
    for (std::size_t k = 0; k < paths.size(); ++k) {
        PoolingScript::CollectItemSpawnFunction.raise(0, w.collect, paths[k]);
        // Each raise takes the next item of the pool, so raise k matches store index k. No frame
        // runs in between: the item must be hidden as soon as the raise returns.
        engine::SceneObject* item = w.pooling[0]->CollectedItemStoreObject[k];
        EXPECT_FALSE(item->activeSelf()) << "path of " << paths[k].size() << " points";
    }
    EXPECT_EQ(playsOf(w, "Use"), 0u);
}

}  // namespace
