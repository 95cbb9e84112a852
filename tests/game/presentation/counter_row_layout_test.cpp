/*
 * Checks where a row layout puts its children: in centred rows limited by count, in rows limited
 * by the screen's width, and as a full-width list. A shared fixture builds five children of known
 * sizes; each test changes the layout's settings or hides children, runs a frame so that the
 * layout takes effect, and compares exact positions. Those settings must therefore be made before
 * the frame.
 */
#include "game/presentation/counter_row_layout.h"

#include "engine/platform/screen.h"
#include "engine/ui/screen_rect.h"
#include "game/core/update_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pointers refer to objects in the scene held by w, so they are good only while the fixture
// lives. They are filled by the load callback, which runs after the members' own initialisers.
struct RowFixture {
    acre_test::TestWorld w;
    game::CounterRowLayout* layout = nullptr;
    std::vector<engine::SceneObject*> items;

    RowFixture() {
        w.load([this](engine::Scene& s) {
            s.createObject("Driver").addComponent<game::UpdateScript>();
            auto& row = s.createObject("Row");
            row.addComponent<engine::ScreenRect>();
            layout = &row.addComponent<game::CounterRowLayout>();
            layout->Spacing = 10.0f;
            layout->RowSpacing = 5.0f;
            layout->PerRow = 2;
            // Widths 100, 120, 100, ... and heights 60 (the last one 80).
            for (int i = 0; i < 5; ++i) {
                auto& item = s.createObject("Item" + std::to_string(i), &row);
                auto& rect = item.addComponent<engine::ScreenRect>();
                rect.sizeDelta = {i % 2 ? 120.0f : 100.0f, i == 4 ? 80.0f : 60.0f};
                items.push_back(&item);
            }
        });
    }
    glm::vec2 at(int i) const {
        return items[static_cast<std::size_t>(i)]->getComponent<engine::ScreenRect>()->anchoredPosition;
    }
};

TEST(CounterRowLayout, PacksShownChildrenIntoCentredRowsFromTheTop) {
    RowFixture f;
    f.items[1]->setActive(false);
    // The first row is 100 + 10 + 100 = 210 wide, so it starts at -105 and item 2 follows at -105
    // + 110 = 5. The second is 120 + 10 + 100 = 230 wide, starts at -115, and lies 60 + 5 below
    // the first.
    f.w.frame();
    // Rows of two among the shown ones: (0, 2), (3, 4). Each row is centred on the anchor.
    EXPECT_EQ(f.at(0), glm::vec2(-105.0f, 0.0f));
    EXPECT_EQ(f.at(2), glm::vec2(5.0f, 0.0f));
    EXPECT_EQ(f.at(3), glm::vec2(-115.0f, -65.0f));
    EXPECT_EQ(f.at(4), glm::vec2(15.0f, -65.0f));
    auto* rect = f.items[0]->getComponent<engine::ScreenRect>();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f, 1.0f));
    // With a top-left pivot, the positions above are the child's top-left corner measured from the
    // row's top centre.
    EXPECT_EQ(rect->pivot, glm::vec2(0.0f, 1.0f));

    // A counter that appears takes its place on the next frame and pushes the others on.
    f.items[1]->setActive(true);
    // The rows become (0, 1), (2, 3) and (4). Item 1 lands at -115 + 110 = -5; item 4, 100 wide,
    // starts at -50 and two steps of 65 down.
    f.w.frame();
    EXPECT_EQ(f.at(1), glm::vec2(-5.0f, 0.0f));
    EXPECT_EQ(f.at(2), glm::vec2(-115.0f, -65.0f));
    EXPECT_EQ(f.at(4), glm::vec2(-50.0f, -130.0f)) << "alone in the third row, below the 60-high second";
}

}  // namespace

namespace {

TEST(CounterRowLayout, FittedToTheScreenRowsGoSideBySideInLandscapeAndStackInPortrait) {
    struct Case { int width, height; float secondX, secondY; };
    // Two 600-wide children, 10 apart: side by side in 1280 units, one under the other in 720.
    for (const Case c : {Case{1280, 720, 5.0f, 0.0f}, Case{720, 1280, -300.0f, -65.0f}, Case{2560, 1440, 5.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RowFixture f;
        f.w.runtime.services().findOrEmplace<engine::Screen>().resize(c.width, c.height);
        // Four per row leaves the width as the limit for two children. Together they take 600 + 10
        // + 600 = 1210: within 1280, starting at -605 with the second at 5, but too wide for 720,
        // where each row starts at -300.
        f.layout->PerRow = 4;
        f.layout->FitScreenWidth = true;
        for (int i = 2; i < 5; ++i) f.items[static_cast<std::size_t>(i)]->setActive(false);
        for (int i = 0; i < 2; ++i) f.items[static_cast<std::size_t>(i)]->getComponent<engine::ScreenRect>()->sizeDelta = {600, 60};
        f.w.frame();
        EXPECT_EQ(f.at(1), glm::vec2(c.secondX, c.secondY));
    }
}

}  // namespace

namespace {

TEST(CounterRowLayout, FilledToTheWidthChildrenMakeAListOfTheShownOnes) {
    RowFixture f;
    f.layout->FillWidth = true;
    f.items[1]->setActive(false);
    f.w.frame();
    // Indexed by item number, so the entry for hidden item 1 is a filler that the loop skips. Item
    // 4's height of 80 moves nothing, as no child lies below it.
    const float tops[] = {0.0f, 0.0f, -65.0f, -130.0f, -195.0f};  // 60 high each, 5 apart; item 1 hidden
    for (int i : {0, 2, 3, 4}) {
        const auto* rect = f.items[static_cast<std::size_t>(i)]->getComponent<engine::ScreenRect>();
        EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, tops[i])) << i;
        EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f, 1.0f));
        EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f, 1.0f));
        EXPECT_EQ(rect->sizeDelta.x, 0.0f) << "as wide as the list";
    }
}

}  // namespace
