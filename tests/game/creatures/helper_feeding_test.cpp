#include "helper_world.h"

#include <gtest/gtest.h>

namespace {

using acre_test::HelperWorld;

struct FeedingTest : ::testing::Test, HelperWorld {};

TEST_F(FeedingTest, HungryHelpersEatOnceASecondInListOrderFromTheItemsLyingThere) {
    load({{{-1.5f, 0, 0}}, {{1.5f, 0, 0}}}, 2);
    player->setPosition({0, 0, 3});  // near the station nothing wears the helpers down
    station->GetFoodPoints.push_back(station->GetFoodPoints[0]);
    auto& a = helpers[0];
    auto& b = helpers[1];
    EXPECT_EQ(station->TempObjectStore.size(), 2u);

    runFor(2.9);
    ASSERT_EQ(station->helperaihealthscript.size(), 2u);
    EXPECT_EQ(a.hp(), 0.0f) << "the first meal waits 3 seconds";
    runFor(0.2);
    EXPECT_EQ(a.hp(), 50.0f);
    EXPECT_EQ(b.hp(), 50.0f);
    EXPECT_EQ(storedItems(), 0) << "each meal takes a stored item";
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf());

    // One more item: the first helper in the list eats it, the second waits for the next.
    store->setInt("12Cooked", 1);
    station->Counter = 1;
    food->serve(4, nullptr, {station->GetFoodPoints[0].ParticleMovePoints}, station);
    runFor(1.0);
    EXPECT_EQ(a.hp(), 100.0f);
    EXPECT_EQ(b.hp(), 50.0f);
    EXPECT_EQ(storedItems(), 0);

    // An item paid for but still on its way cannot be eaten: no health comes from nothing.
    store->setInt("12Cooked", 1);
    station->Counter = 1;
    runFor(2.0);
    EXPECT_EQ(b.hp(), 50.0f);
    EXPECT_EQ(storedItems(), 1);
}

TEST_F(FeedingTest, AHelperAt99ReachesFullAndTheRoutineEndsUntilTheNextPaymentRestartsIt) {
    load({{{-1.5f, 0, 0}}}, 2);
    auto& h = helpers[0];
    player->setPosition({0, 0, 3});  // near the station nothing wears the helper down
    h.health->tempcharacterhealth = 99;
    runFor(3.1);
    EXPECT_EQ(h.hp(), 100.0f) << "not 149";
    EXPECT_EQ(station->AllHealCount, 1);
    EXPECT_EQ(storedItems(), 1);
    runFor(3.0);
    EXPECT_EQ(storedItems(), 1) << "a full helper eats nothing more";

    h.health->tempcharacterhealth = 10;  // as if it had worked since
    station->HelperHealCoroutineStart();
    runFor(2.9);
    EXPECT_EQ(h.hp(), 10.0f);
    runFor(0.2);
    EXPECT_EQ(h.hp(), 60.0f);
    EXPECT_EQ(storedItems(), 0);
}

TEST_F(FeedingTest, SeatsAreHandedOutAfterTheDelayAndNoHelperOutsideTheVolumeIsFed) {
    load({{{10, 0, 10}, true}, {{12, 0, 10}, true}}, 2);
    station->AISittingPosition = {seats[1], seats[0]};
    runFor(2.9);
    EXPECT_EQ(helpers[0].move->SittingTarget, seats[0]);
    runFor(0.2);
    EXPECT_EQ(helpers[0].move->SittingTarget, seats[1]);
    EXPECT_EQ(helpers[1].move->SittingTarget, seats[0]);
    EXPECT_EQ(helpers[0].move->Target, seats[0]) << "the walk target stays until the helper next goes to sit";
    runFor(10.0);
    EXPECT_EQ(storedItems(), 2);
}

}  // namespace
