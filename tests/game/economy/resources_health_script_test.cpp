/*
 * Tests how a harvestable loses health to weapon hits, what it reports, and how it regrows,
 * unlocks or stays gone. A test sets the shared tuning data, loads a world, strikes with hit() and
 * then compares the script's fields, the collider and the events gathered by the listener. Damage
 * is a stage size worked out from health and stage count, plus extra for a weapon level above the
 * requirement. Regrowth tests move the clock to either side of a deadline, and one test loads
 * twice to see what the save keeps.
 */
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/economy/scale_data.h"
#include "harvest_world.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using acre_test::Harvestable;
using acre_test::HarvestWorld;

struct HarvestableTest : ::testing::Test, HarvestWorld {
    game::ResourcesHealthData data;
    game::ScaleData scale;
    Harvestable tree;

    // Health must be set before this call: once the closing frame has run, the stage size and
    // first threshold have been worked out from it.
    void load(int stages, int worldNumber = 1) {
        world->load([this, stages, worldNumber](engine::Scene& s) {
            base(s, worldNumber);
            tree = Harvestable::build(s, "Tree", data, &scale, stages);
        });
        world->frame();
    }
};

TEST_F(HarvestableTest, StagesSplitTheHealthAndTwoHitsAtTheRequiredLevelUseTenHealthUp) {
    data.Health = 10;
    data.RegenerationCheck = false;
    load(3);
    EXPECT_EQ(tree.health->PerBodyCounter, 5);
    EXPECT_EQ(tree.health->valueCountBodyPart, 5);

    tree.hit(1);
    EXPECT_EQ(tree.health->tempHealth, 5);
    EXPECT_EQ(tree.shownStage(), 1) << "health at the threshold shows the next stage";
    EXPECT_TRUE(tree.collider->enabled());

    // Takes the part of the index that a reach list would have assigned. The removal event must
    // carry this number.
    tree.health->TempResourceID = 4;
    tree.hit(1);
    EXPECT_EQ(tree.health->tempHealth, 0);
    EXPECT_EQ(tree.shownStage(), 2);
    EXPECT_FALSE(tree.collider->enabled());
    EXPECT_FALSE(tree.health->InnerBody->activeSelf());
    EXPECT_EQ(listener->removed, std::vector<int>{4}) << "the used-up harvestable leaves the reach list by its place";
}

TEST_F(HarvestableTest, StageArithmeticAcrossSetUps) {
    // The stage size is health / (stages - 1) in whole numbers, and the first threshold is health
    // minus that. So 10 over 4 stages gives 10 / 3 = 3 and 10 - 3 = 7, while 7 over 2 stages goes
    // in one step. One stage or none leaves no positive divisor, which gives a size of 0 and a
    // threshold at full health.
    struct Case {
        int health, stages, perStage, firstThreshold;
    } cases[] = {{10, 3, 5, 5}, {10, 4, 3, 7}, {7, 2, 7, 0}, {9, 1, 0, 9}, {9, 0, 0, 9}};
    for (const auto& c : cases) {
        HarvestWorld w;
        game::ResourcesHealthData d;
        d.Health = c.health;
        Harvestable h;
        w.world->load([&](engine::Scene& s) {
            w.base(s, 1);
            h = Harvestable::build(s, "H", d, &scale, c.stages);
        });
        w.world->frame();
        EXPECT_EQ(h.health->PerBodyCounter, c.perStage) << c.health << "/" << c.stages;
        EXPECT_EQ(h.health->valueCountBodyPart, c.firstThreshold) << c.health << "/" << c.stages;
    }
}

TEST_F(HarvestableTest, OneStageAtTheExactLevelNeverWearsDownButAHigherLevelDoes) {
    data.Health = 3;
    data.WeaponLevelRequired = 2;
    load(1);
    // With one stage the stage size is 0, and a weapon at the exact level adds nothing, so health
    // stays at 3 however many hits land. The amount still alternates between 1 and its double.
    for (int i = 0; i < 5; ++i) tree.hit(2);
    EXPECT_EQ(tree.health->tempHealth, 3);
    EXPECT_TRUE(tree.collider->enabled());
    EXPECT_EQ(listener->amounts(), (std::vector<int>{1, 2, 1, 2, 1})) << "it still counts at every hit";

    tree.hit(5);  // three above: 0 + 3 damage
    EXPECT_EQ(tree.health->tempHealth, 0);
    EXPECT_FALSE(tree.collider->enabled());
}

TEST_F(HarvestableTest, LevelsAboveTheRequirementAddDamageAndAmountAndEveryOtherCountDoubles) {
    data.Health = 40;
    data.HealthDetect = 3;
    data.WeaponLevelRequired = 1;
    data.RegenerationCheck = false;
    load(5);  // 10 per stage
    // Level 3 is two above the requirement. Damage is 10 + 2 = 12, so health goes 40, 28, 16. The
    // amount is 3 + 2 = 5, and the second counted hit doubles it to 10.
    tree.hit(3);
    EXPECT_EQ(tree.health->tempHealth, 28);
    EXPECT_EQ(tree.health->calculatevalue, 5);
    tree.hit(3);
    EXPECT_EQ(tree.health->tempHealth, 16);
    EXPECT_EQ(listener->amounts(), (std::vector<int>{5, 10}));
    EXPECT_EQ(listener->added.front().first, data.ResourceID);
    EXPECT_EQ(listener->drops.size(), 2u) << "each counted hit sends a drop flight";
}

// A stored level near the int limit (an edited or damaged save) must not wrap the sums round:
// every count stays positive, so gathering never takes away.
TEST_F(HarvestableTest, ALevelAtTheIntLimitSaturatesTheExtraDamageAndAmount) {
    data.Health = 40;
    data.HealthDetect = 3;
    data.WeaponLevelRequired = 1;
    data.RegenerationCheck = false;
    load(5);
    // The weapon is INT_MAX - 1 levels above the requirement. Adding the stage size 10 or the
    // amount 3 to that would pass the limit, so both sums stop at INT_MAX. Health is not clamped
    // at 0, and 40 - INT_MAX still fits an int.
    tree.hit(INT_MAX);
    EXPECT_EQ(tree.health->calculatevalue, INT_MAX);
    EXPECT_EQ(tree.health->tempHealth, 40 - INT_MAX);
    EXPECT_EQ(listener->amounts(), (std::vector<int>{INT_MAX}));
}

TEST_F(HarvestableTest, ARequiredWeaponAtLevelZeroFallsBackOnTheLevelInHandWithoutExtra) {
    data.Health = 20;
    data.HealthDetect = 2;
    data.WeaponLevelRequired = 1;
    load(3);  // 10 per stage
    // The first argument is the level of the required weapon, the second the level in hand, which
    // counts when the first is 0. Level 4 meets the requirement of 1, but the three levels above
    // it add nothing to the damage of 10 or the amount of 2.
    tree.hit(0, 4);
    EXPECT_EQ(tree.health->tempHealth, 10) << "no extra damage for the level in hand";
    EXPECT_EQ(listener->amounts(), std::vector<int>{2});

    // Too low in hand as well: only the message.
    data.WeaponLevelRequired = 5;
    // The raised requirement applies without a reload, because the script reads the shared data at
    // the time of the hit.
    tree.hit(0, 4);
    EXPECT_EQ(tree.health->tempHealth, 10);
    EXPECT_EQ(listener->requiredTexts, std::vector<int>{data.ResourceID});
}

TEST_F(HarvestableTest, TooLowALevelOnMetalShowsOnlyTheMessageAndPointsToTheStationUntilTheFirstUpgrade) {
    data.ResourceID = 2;
    data.Health = 10;
    data.WeaponLevelRequired = 3;
    load(3);
    const glm::vec3 rest = tree.object->position();
    tree.hit(2);
    world->run(10);
    EXPECT_EQ(listener->requiredTexts, std::vector<int>{2});
    EXPECT_EQ(listener->arrows, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_TRUE(listener->added.empty());
    EXPECT_TRUE(listener->drops.empty());
    EXPECT_EQ(tree.health->tempHealth, 10);
    EXPECT_EQ(tree.object->position(), rest);

    // After the first upgrade ever: a low hit raises no arrow, the first good hit hides the guide once.
    listener->arrows.clear();
    // This stored flag decides which way the guide goes. While it is unset a low hit shows the
    // arrow; once it is 1 a low hit leaves it alone and a good hit hides it.
    store->setInt("FirstTimeWeaponUpgrade", 1);
    tree.hit(2);
    tree.hit(3);
    tree.hit(3);
    EXPECT_EQ(listener->arrows, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(HarvestableTest, MetalHitHardEnoughBeforeAnyUpgradeRaisesNoGuide) {
    data.ResourceID = 2;
    data.WeaponLevelRequired = 1;
    load(3);
    tree.hit(1);
    EXPECT_TRUE(listener->arrows.empty());
}

TEST_F(HarvestableTest, TheSecondHitStartsTheEarlyRegrowthAndUsingItUpCancelsIt) {
    data.Health = 30;
    data.RegenerateT_Delay = 15.0f;
    data.AfterHitRegenerate = 2;
    load(4);  // 10 per stage

    // Left alone after two hits: whole again 15 seconds after the second.
    tree.hit(1);
    // The gap shows which hit starts the delay. Counted from the first, regrowth would come about
    // 14 seconds after the second hit, before the check at 14.9.
    world->runUntil(1.0);
    tree.hit(1);
    EXPECT_EQ(tree.health->tempHealth, 10);
    const double second = world->runtime.clock.time;
    world->runUntil(second + 14.9);
    EXPECT_EQ(tree.health->tempHealth, 10);
    world->runUntil(second + 15.1);
    EXPECT_EQ(tree.health->tempHealth, 30);
    EXPECT_EQ(tree.shownStage(), 0);
    EXPECT_EQ(tree.health->HitCountForRegenerate, 0);
    EXPECT_EQ(listener->pops.size(), 1u);

    // Two hits start the timer again; the third uses it up, so only the used-up regrowth runs.
    tree.hit(1);
    tree.hit(1);
    const double start = world->runtime.clock.time;
    // The early timer would end at start + 15. The third hit, at start + 5, begins the used-up
    // one, which ends at start + 20. The check at 15.5 falls between them, so an early timer left
    // running would show.
    world->runUntil(start + 5.0);
    tree.hit(1);
    EXPECT_FALSE(tree.collider->enabled());
    world->runUntil(start + 15.5);
    EXPECT_FALSE(tree.collider->enabled()) << "the early timer was cancelled";
    EXPECT_EQ(tree.health->tempHealth, 0);
    world->runUntil(start + 20.5);
    EXPECT_TRUE(tree.collider->enabled());
    EXPECT_TRUE(tree.health->InnerBody->activeSelf());
    EXPECT_EQ(tree.health->tempHealth, 30);
    EXPECT_EQ(listener->pops.size(), 2u);
}

TEST_F(HarvestableTest, TheAmountAlternationRunsOnAcrossRegrowth) {
    data.Health = 10;
    data.RegenerateT_Delay = 1.0f;
    load(2);  // one hit uses it up
    tree.hit(1);
    world->runUntil(1.5);
    tree.hit(1);
    world->runUntil(3.0);
    tree.hit(1);
    // Regrowth restores the health but not the alternation, so the second hit gives the doubled
    // amount although it strikes a regrown tree.
    EXPECT_EQ(listener->amounts(), (std::vector<int>{1, 2, 1}));
}

TEST_F(HarvestableTest, LockedHarvestableIgnoresHitsUntilUnlocked) {
    data.Health = 10;
    // The lock is set inside the build callback because the fixture's load() runs a frame before
    // it returns, and the tree would start unlocked.
    world->load([this](engine::Scene& s) {
        base(s, 1);
        tree = Harvestable::build(s, "Tree", data, &scale, 3);
        tree.health->ResourcesNotCutCheck = true;
    });
    world->frame();
    EXPECT_FALSE(tree.collider->enabled());
    tree.hit(1);
    EXPECT_EQ(tree.health->tempHealth, 10);
    tree.health->UnLockResource();
    EXPECT_TRUE(tree.collider->enabled());
    tree.hit(1);
    EXPECT_EQ(tree.health->tempHealth, 5);
}

TEST(UsedUpKey, IsTheSumOfWorldAndResourceThenTheSuffix) {
    struct Case {
        int world, resource;
        // The numbers are added, not joined: 3 and 4 give 7, not 34. Pairs with equal sums, such
        // as 1 + 3 and 2 + 2, get the same number, so only the suffix can keep their saved states
        // apart.
        const char* key;
    } cases[] = {{3, 4, "7Gone"}, {1, 3, "4Gone"}, {2, 2, "4Gone"}, {0, 0, "0Gone"}};
    for (const auto& c : cases) {
        HarvestWorld w;
        game::ResourcesHealthData d;
        d.ResourceID = c.resource;
        game::ResourcesHealthScript* h = nullptr;
        w.world->load([&](engine::Scene& s) {
            w.base(s, c.world);
            h = &s.createObject("H").addComponent<game::ResourcesHealthScript>();
            h->resourcehealthdata = &d;
            h->ObjectDataStoreString = "Gone";
        });
        EXPECT_EQ(h->usedUpKey(), c.key);
    }
}

TEST_F(HarvestableTest, WithoutRegrowthItStaysGoneAcrossLoadsAndFreesItsLinkEachTime) {
    data.ResourceID = 3;
    data.Health = 5;
    data.RegenerationCheck = false;
    game::ResourcesHealthData barrierData;
    Harvestable barrier;
    // Both loads use this, so each starts with a locked barrier and a full tree, and a difference
    // after the second comes from the save. The barrier is built first because the tree's link
    // needs its object.
    auto build = [&](engine::Scene& s) {
        base(s, 1);
        barrier = Harvestable::build(s, "Barrier", barrierData, &scale, 1, {5, 0, 0});
        barrier.health->ResourcesNotCutCheck = true;
        tree = Harvestable::build(s, "Tree", data, &scale, 2);
        tree.health->ObjectDataStoreString = "Gone";
        tree.health->AICharacter = barrier.object;
    };
    world->load(build);
    world->frame();
    EXPECT_TRUE(barrier.health->ResourcesNotCutCheck);
    tree.hit(1);
    world->frame();
    EXPECT_FALSE(barrier.health->ResourcesNotCutCheck);
    EXPECT_TRUE(barrier.collider->enabled());
    {
        // A second store opened on the same file sees what has been written there, not what the
        // first still holds in memory. The 4 is world 1 plus resource 3.
        engine::KeyValueStore reopened(folder / "save.sqlite");
        EXPECT_EQ(reopened.getInt("4Gone", 0), 1) << "saved at once";
    }

    world->load(build, "Again");
    world->frame();
    EXPECT_FALSE(tree.object->activeSelf());
    EXPECT_FALSE(barrier.health->ResourcesNotCutCheck) << "the link is freed again at the next start";
}

TEST_F(HarvestableTest, FruitTreeKnocksOffOneFruitPerHitAndCountsNothing) {
    data.Health = 6;
    data.HealthDetect = 2;
    data.RegenerateT_Delay = 2.0f;
    std::vector<engine::SceneObject*> fruits, places;
    world->load([&](engine::Scene& s) {
        base(s, 1);
        tree = Harvestable::build(s, "FruitTree", data, &scale, 0);
        for (int i = 0; i < 4; ++i) {
            auto& p = s.createObject("Place" + std::to_string(i), tree.object);
            // The places stand one unit apart, so two fruits hung in the same place would show up
            // as equal positions.
            p.localPosition = {static_cast<float>(i), 2.0f, 0.0f};
            places.push_back(&p);
        }
        for (int i = 0; i < 3; ++i) fruits.push_back(&s.createObject("Fruit" + std::to_string(i), tree.object));
        tree.health->AppleTreeRequired = true;
        tree.health->AppleObject = fruits;
        tree.health->AppleTreePosition = places;
    });
    world->frame();
    std::vector<glm::vec3> taken;
    for (auto* f : fruits) {
        EXPECT_TRUE(f->activeSelf());
        for (const auto& t : taken) EXPECT_NE(f->position(), t) << "two fruits share a place";
        taken.push_back(f->position());
    }

    // One hit for each fruit, in the order of AppleObject. After the third the collider is off
    // until regrowth 2 seconds later.
    for (int i = 0; i < 3; ++i) tree.hit(1);
    EXPECT_EQ(listener->fruits, fruits) << "each hit knocks off the next fruit";
    for (auto* f : fruits) EXPECT_FALSE(f->activeSelf());
    EXPECT_TRUE(listener->added.empty());
    EXPECT_TRUE(listener->drops.empty());
    EXPECT_FALSE(tree.collider->enabled());
    EXPECT_TRUE(tree.health->InnerBody->activeSelf()) << "a fruit tree stays visible";

    world->runUntil(2.5);
    for (auto* f : fruits) EXPECT_TRUE(f->activeSelf()) << "fruits hang again after regrowth";
    EXPECT_TRUE(tree.collider->enabled());
}

TEST_F(HarvestableTest, MoreFruitsThanPlacesDoesNotHang) {
    data.Health = 3;
    std::vector<engine::SceneObject*> fruits;
    world->load([&](engine::Scene& s) {
        base(s, 1);
        tree = Harvestable::build(s, "FruitTree", data, &scale, 0);
        auto& place = s.createObject("Place", tree.object);
        for (int i = 0; i < 3; ++i) fruits.push_back(&s.createObject("Fruit" + std::to_string(i), tree.object));
        tree.health->AppleTreeRequired = true;
        tree.health->AppleObject = fruits;
        // With one place for three fruits, the search for a free place has to end when none is
        // left. The first fruit takes it and the others are hidden.
        tree.health->AppleTreePosition = {&place};
    });
    world->frame();
    EXPECT_TRUE(fruits[0]->activeSelf());
    EXPECT_FALSE(fruits[1]->activeSelf());
    EXPECT_FALSE(fruits[2]->activeSelf());
}

}  // namespace
