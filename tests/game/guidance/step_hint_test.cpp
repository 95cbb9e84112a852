#include "game/guidance/hint_arrow.h"
#include "game/guidance/step_hint.h"

#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"
#include "game/core/update_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::HintArrow;
using game::StepHint;

// A way of two plots and a wall: the bridge hint while the bridge is for sale, then the gate's,
// then the wall's; two hints in a row, the player with its arrow, and another guide's arrow.
struct Way : ::testing::Test {
    acre_test::TestWorld world;
    StepHint* way = nullptr;
    StepHint* earlier = nullptr;
    HintArrow* arrow = nullptr;
    engine::SceneObject *bridgeForSale = nullptr, *gateForSale = nullptr, *wall = nullptr;
    engine::SceneObject *bridgeMarker = nullptr, *gateMarker = nullptr, *shape = nullptr, *otherGuide = nullptr;
    engine::SceneObject *player = nullptr, *pen = nullptr, *bridge = nullptr;
    engine::TextLabel* label = nullptr;
    engine::IconImage* icon = nullptr;

    void SetUp() override {
        world.load([this](engine::Scene& s) {
            s.createObject("Driver").addComponent<game::UpdateScript>();
            bridgeForSale = &s.createObject("BridgeBuy");
            bridgeForSale->localPosition = {0, 0, 20};
            gateForSale = &s.createObject("GateBuy");
            gateForSale->localPosition = {0, 0, 35};
            gateForSale->setActive(false);
            wall = &s.createObject("Wall");
            wall->localPosition = {0, 0, 47};
            pen = &s.createObject("Pen");
            pen->localPosition = {-8, 0, 0};
            bridgeMarker = &s.createObject("BridgeMarker");
            gateMarker = &s.createObject("GateMarker");
            bridgeMarker->setActive(false);
            gateMarker->setActive(false);

            auto& hints = s.createObject("Hints");
            auto& first = s.createObject("Pen hint", &hints);
            earlier = &first.addComponent<StepHint>();
            earlier->Stages = {{"Free the helper", "lock", nullptr, pen, nullptr}};
            first.setActive(false);
            auto& banner = s.createObject("Way hint", &hints);
            label = &s.createObject("Label", &banner).addComponent<engine::TextLabel>();
            icon = &s.createObject("Icon", &banner).addComponent<engine::IconImage>();
            way = &banner.addComponent<StepHint>();
            way->Label = label;
            way->Icon = icon;
            way->Stages = {{"Cross the stream", "coin", bridgeForSale, bridgeForSale, bridgeMarker},
                           {"Open the gate", "coin", gateForSale, gateForSale, gateMarker},
                           {"Break the cave wall", "pickaxe", nullptr, wall, nullptr}};

            player = &s.createObject("Player");
            auto& at = s.createObject("HintArrow", player);
            shape = &s.createObject("Shape", &at);
            otherGuide = &s.createObject("GuideArrow", player);
            otherGuide->setActive(false);
            arrow = &at.addComponent<HintArrow>();
            arrow->Hints = &hints;
            arrow->Shape = shape;
            arrow->GivesWayTo = otherGuide;
            arrow->NearDistance = 3.0f;

            // Built once the bridge is bought: over the stream at z 20..23, a deck from 18.8 to 24.2.
            bridge = &s.createObject("Bridge");
            bridge->setActive(false);
            auto& south = s.createObject("South", bridge);
            south.localPosition = {0, 0, 18.8f};
            auto& north = s.createObject("North", bridge);
            north.localPosition = {0, 0, 24.2f};
            arrow->Crossings = {{&south, &north}};
        });
        world.frame();
    }
    // Which way the arrow points, in degrees from +z towards +x.
    float heading() const {
        const glm::vec3 f = arrow->object().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(Way, SaysTheFirstStageThatHoldsWithItsMarkerAndMovesOnAsTheWorldOpens) {
    EXPECT_EQ(label->text, "Cross the stream");
    EXPECT_EQ(icon->picture, "coin");
    EXPECT_TRUE(bridgeMarker->activeSelf());
    EXPECT_FALSE(gateMarker->activeSelf());
    EXPECT_EQ(way->target(), bridgeForSale);

    // The bridge is bought: its buy pad goes, the gate's comes.
    bridgeForSale->setActive(false);
    gateForSale->setActive(true);
    world.frame();
    EXPECT_EQ(label->text, "Open the gate");
    EXPECT_FALSE(bridgeMarker->activeSelf());
    EXPECT_TRUE(gateMarker->activeSelf());

    // Nothing left for sale: the stage without a condition.
    gateForSale->setActive(false);
    world.frame();
    EXPECT_EQ(label->text, "Break the cave wall");
    EXPECT_EQ(icon->picture, "pickaxe");
    EXPECT_FALSE(gateMarker->activeSelf());
    EXPECT_EQ(way->target(), wall);
}

TEST_F(Way, AHiddenHintTakesItsMarkerWithIt) {
    way->object().setActive(false);
    EXPECT_FALSE(bridgeMarker->activeSelf());
    EXPECT_EQ(way->target(), nullptr);
    way->object().setActive(true);
    EXPECT_TRUE(bridgeMarker->activeSelf()) << "shown again at once";
}

TEST_F(Way, TheArrowPointsAtTheFirstShownHintsTargetAndHidesNearItOrForAnotherGuide) {
    EXPECT_TRUE(shape->activeSelf());
    EXPECT_NEAR(heading(), 0.0f, 0.5f) << "up the way to the bridge";

    // An earlier hint shown again comes first.
    earlier->object().setActive(true);
    world.frame();
    EXPECT_EQ(arrow->target(), pen);
    EXPECT_NEAR(heading(), -90.0f, 0.5f);
    earlier->object().setActive(false);

    // Another guide's arrow has the say while it shows.
    otherGuide->setActive(true);
    world.frame();
    EXPECT_FALSE(shape->activeSelf());
    otherGuide->setActive(false);
    world.frame();
    EXPECT_TRUE(shape->activeSelf());

    // Near the target it has nothing more to show; height does not count.
    player->localPosition = {1.5f, 5.0f, 18.0f};
    world.frame();
    EXPECT_FALSE(shape->activeSelf());

    // No hint shown, no arrow.
    player->localPosition = {0, 0, 0};
    way->object().setActive(false);
    world.frame();
    EXPECT_FALSE(shape->activeSelf());
    EXPECT_EQ(arrow->target(), nullptr);
}

// With a stream between the player and the target the arrow leads over the bridge: to its near
// end, from there (or on it) to its far end, and past it to the target. A bridge not yet built
// leads nowhere.
TEST_F(Way, TheArrowLeadsOverTheBridgeWhenTheTargetIsAcrossTheStream) {
    bridgeForSale->setActive(false);
    player->localPosition = {-8, 0, 10};
    world.frame();
    ASSERT_EQ(arrow->target(), wall);
    EXPECT_NEAR(heading(), glm::degrees(std::atan2(8.0f, 37.0f)), 0.5f) << "no bridge yet: straight at the wall";

    bridge->setActive(true);
    const struct {
        glm::vec3 at;
        glm::vec3 to;
        const char* where;
    } cases[] = {
        {{-8, 0, 10}, {0, 0, 18.8f}, "on the bank: to the bridge's end"},
        {{8, 0, 16}, {0, 0, 18.8f}, "from the other hand, too"},
        {{0.6f, 0, 18.2f}, {0, 0, 24.2f}, "at its end: over it"},
        {{0.5f, 0, 21}, {0, 0, 24.2f}, "on it: on over it"},
        {{5, 0, 25}, {0, 0, 47}, "across: straight at the wall"},
        {{-8, 0, 30}, {0, 0, 47}, "across and aside, too"},
    };
    for (const auto& c : cases) {
        player->localPosition = c.at;
        world.frame();
        const glm::vec3 way = c.to - c.at;
        EXPECT_NEAR(heading(), glm::degrees(std::atan2(way.x, way.z)), 0.5f) << c.where;
    }

    // Back on the near side with the target there too, the bridge does not count.
    wall->localPosition = {-6, 0, 2};
    player->localPosition = {4, 0, 12};
    world.frame();
    EXPECT_NEAR(heading(), glm::degrees(std::atan2(-10.0f, -10.0f)), 0.5f);
}

}  // namespace
