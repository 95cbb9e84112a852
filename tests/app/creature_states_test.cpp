#include "app/creature_states.h"

#include "../game/creatures/creature_world.h"
#include "../game/creatures/helper_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A creature through its day: chases, strikes, goes home when the player dies, idles at home,
// waits where it stopped when the player is far, and dies; a locked one is "locked".
TEST(CreatureStates, NameWhatACreatureIsDoing) {
    acre_test::CreatureWorld w;
    w.load({0, 0, 6});
    w.world->frame();
    const auto state = [&] { return app::creatureState(*w.boar.move); };
    std::vector<std::string> seen{state()};
    while (w.boar.distanceTo(*w.player) >= w.boar.move->StopDistance) w.world->frame();
    w.runFor(0.5);
    seen.push_back(state());
    w.playerMove->CharacterDieCheck = true;
    w.player->setPosition({0, 0, 40});
    w.runFor(2.5);
    seen.push_back(state());
    w.runFor(8.0);
    seen.push_back(state());
    w.playerMove->CharacterDieCheck = false;
    w.player->setPosition({0, 0, 6});
    w.runFor(1.0);
    w.player->setPosition({0, 0, 40});
    w.runFor(0.5);
    seen.push_back(state());
    for (int i = 0; i < 10 && w.boar.health->tempHealth > 0; ++i) w.boar.hit(1, 5);
    seen.push_back(state());
    EXPECT_EQ(seen, (std::vector<std::string>{"chasing", "striking", "walking home", "idle at home", "waiting far",
                                              "dead"}));

    acre_test::CreatureWorld locked;
    locked.load({0, 0, 6}, true);
    EXPECT_EQ(app::creatureState(*locked.boar.move), "locked");
}

// A helper from its pen to the cave: held, to its seat, sitting, fed full and waiting, to the
// wall, hitting it, and along the cave's path.
TEST(CreatureStates, NameWhatAHelperIsDoing) {
    acre_test::HelperWorld w;
    w.load({{{3, 0, 6}}, {{5, 0, 5}, true}});
    auto& h = w.helpers[0];
    const auto state = [&] { return app::helperState(*h.move); };
    std::vector<std::string> seen{app::helperState(*w.helpers[1].move), state()};
    ASSERT_TRUE(w.runUntil([&] { return h.state() == "Sitting"; }, 10));
    seen.push_back(state());
    h.health->HealthAddFunction(100);
    seen.push_back(state());
    ASSERT_TRUE(w.runUntil([&] { return h.state() == "Run"; }, 10));
    seen.push_back(state());
    ASSERT_TRUE(w.runUntil([&] { return h.state() == "Attack_Animation"; }, 20));
    seen.push_back(state());
    w.cave->CaveUnlockFunction();
    seen.push_back(state());
    ASSERT_TRUE(w.runUntil([&] { return !h.move->GoInsidetheCave; }, 40));
    seen.push_back(state());
    EXPECT_EQ(seen, (std::vector<std::string>{"locked", "going to sit", "sitting", "waiting", "going to the wall",
                                              "hitting the wall", "walking into the cave", "in the cave"}));
}

}  // namespace
