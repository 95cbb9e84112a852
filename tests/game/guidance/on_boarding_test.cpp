/*
 * Drives two pieces of tutorial guidance and checks what they leave visible. The Tutorial fixture
 * loads a list of steps, runs one frame, then switches steps on and off by index and reads the
 * active flag of a step's object. The metal guide test raises a static event with a number and a
 * flag, then reads which arrows are on and where the player arrow points. In both, the component's
 * fields are filled while the scene loads, before the frame that starts it.
 */
#include "game/guidance/arrow_look_at_target.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/guidance/on_boarding_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

namespace {

using game::MetalOnBoardingScript;
using game::OnBoardingScript;

struct Tutorial : ::testing::Test {
    acre_test::TestWorld world;
    OnBoardingScript* steps = nullptr;

    void SetUp() override {
        world.load([this](engine::Scene& s) {
            steps = &s.createObject("Onboarding").addComponent<OnBoardingScript>();
            // Filled inside the load callback so that the script finds its entries when the first
            // frame starts it.
            for (int i = 0; i < 7; ++i) steps->onboarding.push_back({&s.createObject("Step" + std::to_string(i)), false});
            steps->onboarding[0].OnBoardingStepComplete = true;  // shown at start all the same
        });
        world.frame();
    }
    bool shown(int i) const { return steps->onboarding[i].OnBoardingObject->activeSelf(); }
};

TEST_F(Tutorial, StepZeroAloneIsShownAtStartEvenWhenMarkedComplete) {
    EXPECT_TRUE(shown(0));
    for (int i = 1; i < 7; ++i) EXPECT_FALSE(shown(i)) << i;
}

TEST_F(Tutorial, ARetiredStepIsNeverShownAgainAndMayBeRetiredUnseen) {
    steps->OnBoardingArrowDisable(1);  // a creature died before the player moved
    EXPECT_TRUE(steps->onboarding[1].OnBoardingStepComplete);
    steps->OnBoardingArrowActive(2);
    // Step 1 was retired without being shown, so this call must be refused, while the same call
    // for step 2 took effect.
    steps->OnBoardingArrowActive(1);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    steps->OnBoardingArrowDisable(2);
    steps->OnBoardingArrowDisable(2);
    EXPECT_FALSE(shown(2));
}

TEST_F(Tutorial, AStepOutsideTheListChangesNothing) {
    // With entries 0 to 6, 9 lies past the end and -1 before the start; both must be turned down
    // before they index the vector.
    steps->OnBoardingArrowActive(9);
    steps->OnBoardingArrowDisable(-1);
    EXPECT_TRUE(shown(0));
}

TEST(MetalGuide, CommandTable) {
    acre_test::TestWorld world;
    MetalOnBoardingScript* guide = nullptr;
    engine::SceneObject *playerArrow = nullptr, *buildingArrow = nullptr, *metalArrow = nullptr;
    engine::SceneObject *building = nullptr, *metal = nullptr;
    game::Arrow_Look_At_Target* pointer = nullptr;
    world.load([&](engine::Scene& s) {
        building = &s.createObject("Station");
        metal = &s.createObject("Metal");
        playerArrow = &s.createObject("PlayerArrow");
        pointer = &playerArrow->addComponent<game::Arrow_Look_At_Target>();
        playerArrow->setActive(false);
        buildingArrow = &s.createObject("BuildingArrow");
        buildingArrow->setActive(false);
        metalArrow = &s.createObject("MetalArrow");
        metalArrow->setActive(false);
        guide = &s.createObject("Guide").addComponent<MetalOnBoardingScript>();
        guide->PlayerArrow = playerArrow;
        guide->BuildingTarget = building;
        guide->BuildingArrow = buildingArrow;
        guide->MetalTarget = metal;
        guide->MetalArrow = metalArrow;
    });
    world.frame();

    struct Row { int value; bool check; bool player, buildingShown, metalShown; engine::SceneObject* aim; };
    // The rows share one world, so a row starts from the state the row before it left. Row two
    // keeps the player arrow on because row one switched it on; reordering the rows changes what
    // they should expect.
    const Row rows[] = {
        {0, true, true, true, false, building},
        {0, false, true, false, false, building},  // the player arrow stays
        {1, true, true, false, true, metal},
        {7, true, true, false, true, metal},       // unknown values do nothing
        {1, false, false, false, false, metal},
    };
    for (const auto& r : rows) {
        MetalOnBoardingScript::arrowset.raise(r.value, r.check);
        SCOPED_TRACE(std::to_string(r.value) + (r.check ? " true" : " false"));
        EXPECT_EQ(playerArrow->activeSelf(), r.player);
        EXPECT_EQ(buildingArrow->activeSelf(), r.buildingShown);
        EXPECT_EQ(metalArrow->activeSelf(), r.metalShown);
        // The aim outlives the arrow: the last row hides the player arrow and still expects it to
        // point at the metal.
        EXPECT_EQ(pointer->Target, r.aim) << "the arrow was switched on before it was aimed";
    }
}

}  // namespace
