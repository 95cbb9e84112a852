/*
 * These tests show amount pop-ups through the static SpawnAmount event and step the clock to watch
 * them grow, drift and hide. The catalogue holds 30 pooled pop-ups, and successive requests take
 * them in list order. Hiding a pop-up resets its scale and ends the running showing, so the next
 * one starts afresh with its own time.
 */
#include "catalogue_scene.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::ResourcesDataScript;

class AmountPopUp : public ::testing::Test {
protected:
    void SetUp() override {
        world.load([&](engine::Scene& s) { scene.build(s, 30); });
    }
    // Declared before the world, so it is destroyed after it and the catalogue's helper data
    // outlasts the scene built from it.
    acre_test::CatalogueScene scene;
    acre_test::TestWorld world;
};

TEST_F(AmountPopUp, GrowsFromNothingDriftsWithinItsRangeAndHidesAfterItsTime) {
    auto& pool = scene.catalogue->TempResourcesAmountShow;
    EXPECT_EQ(pool[0]->localScale, glm::vec3(0.0f)) << "copies of a hidden template start shrunk";
    std::vector<glm::vec3> start;
    // Thirty showings use each pool entry once, which gives thirty separate drifts to check
    // against the range.
    for (int i = 0; i < 30; ++i) {
        ResourcesDataScript::SpawnAmount.raise(0, i, scene.tree);
        start.push_back(pool[i]->localPosition);
    }
    world.runUntil(0.1);
    // The loose bounds only require that growth is under way at this moment, neither finished nor
    // at its start.
    EXPECT_GT(pool[0]->localScale.x, 0.1f);
    EXPECT_LT(pool[0]->localScale.x, 0.9f);
    world.runUntil(0.6);
    std::set<int> distinct;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pool[i]->localScale, glm::vec3(1.0f));
        const glm::vec3 moved = pool[i]->localPosition - start[i];
        EXPECT_GE(moved.x, 30.0f);
        EXPECT_LE(moved.x, 60.0f);
        EXPECT_GE(moved.y, -30.0f);
        EXPECT_LE(moved.y, 70.0f);
        EXPECT_FLOAT_EQ(moved.z, 0.0f);
        // Cut to whole units, so tiny differences do not count as distinct drifts.
        distinct.insert(static_cast<int>(moved.y));
    }
    EXPECT_GT(distinct.size(), 5u) << "the drift is drawn anew for each showing";

    world.runUntil(2.9);
    EXPECT_TRUE(pool[0]->activeSelf());
    world.runUntil(3.05);
    EXPECT_FALSE(pool[0]->activeSelf());
    EXPECT_EQ(pool[0]->localScale, glm::vec3(0.0f));
}

TEST_F(AmountPopUp, HiddenEarlyItStopsGrowingAndDriftingAndGrowsAgainWhenShownNext) {
    engine::SceneObject* popup = scene.catalogue->TempResourcesAmountShow[0];
    ResourcesDataScript::SpawnAmount.raise(0, 1, scene.tree);
    world.runUntil(0.1);
    popup->setActive(false);
    // No frame has run since the hide, so the scale is reset by the deactivation itself.
    EXPECT_EQ(popup->localScale, glm::vec3(0.0f));
    const glm::vec3 held = popup->localPosition;
    world.runUntil(0.7);
    EXPECT_EQ(popup->localScale, glm::vec3(0.0f));
    EXPECT_EQ(popup->localPosition, held);

    popup->setActive(true);
    world.runUntil(0.8);
    EXPECT_GT(popup->localScale.x, 0.0f);
    EXPECT_LT(popup->localScale.x, 1.0f);
    // Shown again at 0.7, it should hide near 0.7 + 3.0 = 3.7. A timer left over from the first
    // showing would have hidden it near 3.0, before this check.
    world.runUntil(3.65);
    EXPECT_TRUE(popup->activeSelf()) << "the new showing has its own full time";
    world.runUntil(3.75);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
