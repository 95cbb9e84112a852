/*
 * Checks two components that animate a list of objects one after another, one by scale and the
 * other by screen position. Each test loads a small scene, notes the clock at the moment the
 * animation is started, and then runs to chosen times at which one object should be done and the
 * next half way. What is pinned down is the stagger: object i begins i delays after the first. The
 * tests also cover what happens when the owner is hidden, when the slide is reversed and when
 * positions are missing.
 */
#include "engine/core/log.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/screen_rect.h"
#include "game/presentation/assign_multiple_position.h"
#include "game/presentation/assign_multiple_scale_on_start.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using acre_test::TestWorld;

TEST(AssignMultipleScale, ObjectsStartTogetherAndGrowOneAfterAnother) {
    TestWorld world;
    game::AssignMultipleScaleOnStart* scaler = nullptr;
    std::vector<engine::SceneObject*> items;
    world.load([&](engine::Scene& s) {
        auto& owner = s.createObject("Panel");
        // Hidden before the component is added, so enabling does not start the animation during
        // load. The test activates it later, right after reading t0, which makes the sample times
        // exact.
        owner.setActive(false);
        scaler = &owner.addComponent<game::AssignMultipleScaleOnStart>();
        for (int i = 0; i < 3; ++i) items.push_back(&s.createObject("Item" + std::to_string(i)));
        scaler->ObjToScale = items;
        scaler->ScaleStart = glm::vec3(0.2f);
        // The duration of one object's growth in seconds, not a rate.
        scaler->speed = 0.1f;
        scaler->initialDelay = 0.2f;
        scaler->DelayFactor = 0.1f;
        scaler->OnEnableBool = true;
    });
    world.frame();
    const double t0 = world.runtime.clock.time;
    scaler->object().setActive(true);
    for (auto* o : items) EXPECT_EQ(o->localScale, glm::vec3(0.2f)) << "all at the start scale at once";

    // Item i grows from 0.2 + 0.1 i seconds on, for 0.1 seconds.
    struct Sample {
        double at;
        int growing;  // the item half way; those before it are done, those after it untouched
    };
    // Each sample falls 0.05 s into one item's 0.1 s of growth. Item 1, for example, starts at 0.2
    // + 0.1 = 0.3 s and is half way at 0.35 s, with a scale of 0.2 + 0.8 / 2 = 0.6.
    for (const Sample s : {Sample{0.25, 0}, Sample{0.35, 1}, Sample{0.45, 2}}) {
        world.runUntil(t0 + s.at);
        for (int i = 0; i < 3; ++i) {
            const float x = items[static_cast<std::size_t>(i)]->localScale.x;
            if (i < s.growing) EXPECT_FLOAT_EQ(x, 1.0f) << "item " << i << " at " << s.at;
            else if (i > s.growing) EXPECT_FLOAT_EQ(x, 0.2f) << "item " << i << " at " << s.at;
            else EXPECT_NEAR(x, 0.6f, 0.03f) << "item " << i << " at " << s.at;
        }
    }

    // Hiding the owner stops the last one where it stands.
    scaler->object().setActive(false);
    // Item 2 is about half grown at this point, so a tween that kept running would change the
    // value within the next 20 frames.
    const float frozen = items[2]->localScale.x;
    world.run(20);
    EXPECT_FLOAT_EQ(items[2]->localScale.x, frozen);
    EXPECT_EQ(engine::TweenService::of(world.scene()).count(*items[2]), 0u) << "stopped tweens are not kept";
}

TEST(AssignMultiplePosition, SlidesInFromTheStartAndBackOutWithoutReset) {
    TestWorld world;
    game::AssignMultiplePosition* slider = nullptr;
    std::vector<engine::ScreenRect*> rects;
    world.load([&](engine::Scene& s) {
        slider = &s.createObject("Menu").addComponent<game::AssignMultiplePosition>();
        for (int i = 0; i < 2; ++i) rects.push_back(&s.createObject("Button" + std::to_string(i)).addComponent<engine::ScreenRect>());
        slider->ObjToPosition = rects;
        // Positions have three components, but the rect's anchored position has two. The 7 in z is
        // there to show that it has no effect on the result.
        slider->PositionsStart = {{-500.0f, 0.0f, 7.0f}, {-500.0f, -100.0f, 7.0f}};
        slider->PositionsEnd = {{0.0f, 0.0f, 7.0f}, {0.0f, -100.0f, 7.0f}};
        slider->speed = 0.2f;
        slider->DelayFactor = 0.1f;
    });
    world.frame();
    EXPECT_EQ(rects[0]->anchoredPosition, glm::vec2(0.0f)) << "without OnEnableBool nothing slides on enable";

    const double t0 = world.runtime.clock.time;
    world.find("Menu").sendMessage("AssignPosition");
    // The second button jumps to its start position at once, although its slide begins only 0.1 s
    // later. Otherwise it would stand at its old place during the delay.
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(-500.0f, -100.0f));
    // The first slide runs from 0 to 0.2 s and is finished. The second runs from 0.1 to 0.3 s and
    // is half way from -500 to 0.
    world.runUntil(t0 + 0.2);
    EXPECT_EQ(rects[0]->anchoredPosition, glm::vec2(0.0f, 0.0f));
    EXPECT_NEAR(rects[1]->anchoredPosition.x, -250.0f, 10.0f) << "the second starts 0.1 s later";
    world.runUntil(t0 + 0.3);
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(0.0f, -100.0f));

    // Out from where it is: the first half way back, the second starting from its end position.
    world.find("Menu").sendMessage("CloseEverything");
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(0.0f, -100.0f));
    // Closing began at 0.3 s, so the first button is half way through its 0.2 s, and the second is
    // just about to leave.
    world.runUntil(t0 + 0.4);
    EXPECT_NEAR(rects[0]->anchoredPosition.x, -250.0f, 10.0f);
    world.runUntil(t0 + 0.6);
    EXPECT_EQ(rects[0]->anchoredPosition, glm::vec2(-500.0f, 0.0f));
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(-500.0f, -100.0f));
}

TEST(AssignMultiplePosition, ObjectsWithoutPositionsAreLeftAlone) {
    TestWorld world;
    std::vector<std::string> warnings;
    // Records messages of whatever level, so the count at the end also fails on an unrelated
    // message.
    auto previous = engine::log::setSink([&](engine::log::Level, std::string_view m) { warnings.emplace_back(m); });
    game::AssignMultiplePosition* slider = nullptr;
    std::vector<engine::ScreenRect*> rects;
    world.load([&](engine::Scene& s) {
        slider = &s.createObject("Menu").addComponent<game::AssignMultiplePosition>();
        for (int i = 0; i < 3; ++i) rects.push_back(&s.createObject("Button" + std::to_string(i)).addComponent<engine::ScreenRect>());
        rects[2]->anchoredPosition = {5.0f, 5.0f};
        slider->ObjToPosition = rects;
        // Three starts but two ends: the third object has no complete pair.
        slider->PositionsStart = {{-1.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}};
        slider->PositionsEnd = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
        slider->OnEnableBool = true;
    });
    // Speed and delay keep their defaults, with which the first two objects reach their ends
    // within these three frames.
    world.run(3);
    // Put back before the expectations, since the sink refers to the local list and must not stay
    // installed once the test returns.
    engine::log::setSink(previous);
    EXPECT_EQ(rects[0]->anchoredPosition, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(2.0f, 0.0f));
    // Neither moved to its start nor slid: an object without a full pair is not touched at all.
    EXPECT_EQ(rects[2]->anchoredPosition, glm::vec2(5.0f, 5.0f));
    // One warning in total, not one per frame.
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
