/*
 * Draws UI elements through the real renderer into a window without a display, reads the pixels
 * back and checks their place, colour and coverage. The fixture creates the screen, the window and
 * then the scene; a test adds elements, activates the scene, and draws on a cleared black frame as
 * often as it needs. Since the background is black, counting bright pixels inside and outside a
 * rectangle shows both what was drawn and what spilled over. The window is 720 x 1280, where one
 * UI unit is one pixel and the centre is (360, 640).
 */
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/png_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_renderer.h"
#include "helpers/headless_window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using engine::SceneObject;

// The real window and GL context under SDL's offscreen driver, drawing only the UI.
class UiRendering : public ::testing::Test {
protected:
    // The order of these members matters when they are destroyed: the scene goes first, then the
    // window, and the runtime that both were created with goes last.
    engine::Runtime runtime;
    engine::Screen* screen = nullptr;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Scene> scene;

    void SetUp() override {
        screen = &runtime.services().emplace<engine::Screen>();
        std::string whyNot;
        window = acre_test::headlessWindow(runtime, whyNot, 720, 1280);
        // Where no GL context can be had, the test is skipped with the reason given, before the
        // scene is made.
        ACRE_SKIP_WITHOUT_GL(window, whyNot);
        scene = std::make_unique<engine::Scene>(runtime, "ui");
    }

    // A rectangle of `size` units centred on the canvas.
    SceneObject& centred(glm::vec2 size) {
        SceneObject& o = scene->createObject("r");
        o.addComponent<engine::ScreenRect>().place({0.5f, 0.5f}, size);
        return o;
    }

    // Clears the frame itself, so what an earlier draw left cannot be counted, then draws and
    // reads back before returning. Changes to a component therefore show in the next call without
    // any other step.
    engine::RgbImage drawOnBlack() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->ui()->draw(*scene, *screen);
        engine::RgbImage img;
        EXPECT_TRUE(window->capture(img));
        return img;
    }

    // Points at the red byte of a pixel, with green and blue after it; rows are packed without
    // padding, three bytes a pixel. The pointer is into the image, so it is valid only as long as
    // that is.
    static const std::uint8_t* at(const engine::RgbImage& img, int x, int y) {
        return &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 3];
    }
};

// The centroid covers the pixels inside the rectangle and stays at (0, 0) when there are none.
struct Stats {
    int inside = 0, outside = 0;
    glm::vec2 centroid{0.0f};
};

// Pixels brighter than `threshold` in any channel, inside and outside [min, max).
Stats lit(const engine::RgbImage& img, glm::ivec2 min, glm::ivec2 max, int threshold = 60) {
    Stats s;
    glm::vec2 sum(0.0f);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 3];
            // Takes the brightest channel, so that pure red or blue text counts as much as white.
            if (std::max({p[0], p[1], p[2]}) <= threshold) continue;
            if (x >= min.x && x < max.x && y >= min.y && y < max.y) {
                ++s.inside;
                sum += glm::vec2(x, y);
            } else {
                ++s.outside;
            }
        }
    // Guards the division when nothing inside was lit.
    if (s.inside) s.centroid = sum / static_cast<float>(s.inside);
    return s;
}

TEST_F(UiRendering, TextLabelDrawsItsColourInsideItsRectangleAndFollowsAlignment) {
    SceneObject& o = centred({500, 160});  // pixels 110..610 x 560..720
    auto& label = o.addComponent<engine::TextLabel>();
    label.text = "Hello Acre";
    label.color = {1.0f, 0.1f, 0.1f, 1.0f};
    label.fontSize = 48;
    label.wrap = false;
    scene->activate();

    struct Case {
        engine::TextAlign align;
        bool left, top;
    };
    // With the short text in a 500 x 160 rectangle, the centre of its lit pixels tells which
    // corner or side it was set against.
    for (const Case c : {Case{engine::TextAlign::UpperLeft, true, true}, Case{engine::TextAlign::LowerRight, false, false},
                         Case{engine::TextAlign::MiddleLeft, true, false}}) {
        label.alignment = c.align;
        const engine::RgbImage img = drawOnBlack();
        const Stats s = lit(img, {110, 560}, {610, 720});
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_GT(s.inside, 800) << "text pixels inside the rectangle";
        EXPECT_EQ(s.outside, 0) << "nothing drawn outside it";
        EXPECT_EQ(s.centroid.x < 360.0f, c.left);
        // Text set in the middle has its centroid close to row 640, on either side of it, so the
        // vertical check would mean nothing there.
        if (c.align != engine::TextAlign::MiddleLeft) {
            EXPECT_EQ(s.centroid.y < 640.0f, c.top);
        }
        // The lit pixels carry the label's colour, not white.
        int red = 0;
        for (int y = 560; y < 720; ++y)
            for (int x = 110; x < 610; ++x)
                if (at(img, x, y)[0] > 200) {
                    ++red;
                    EXPECT_LT(at(img, x, y)[1], 80);
                }
        EXPECT_GT(red, 300);
    }

    // Taken after the three alignments have been drawn; two more frames of the same text must not
    // add to it.
    const int rasterised = window->ui()->glyphsRasterised();
    EXPECT_GT(rasterised, 0);
    drawOnBlack();
    drawOnBlack();
    EXPECT_EQ(window->ui()->glyphsRasterised(), rasterised) << "glyphs are cached, not redrawn each frame";
}

TEST_F(UiRendering, WrappedTextIsBalancedSoNoWordIsLeftAloneOnTheLastLine) {
    SceneObject& o = centred({490, 200});  // pixels 115..605 x 540..740
    auto& label = o.addComponent<engine::TextLabel>();
    label.text = "Stand on the plot to buy it";
    label.fontSize = 34;
    label.bold = true;
    label.wrap = true;
    scene->activate();
    const engine::RgbImage img = drawOnBlack();
    // The lit extent of each of the two lines (split at the block's middle row).
    int top = 740, bottom = 540;
    for (int y = 540; y < 740; ++y)
        for (int x = 115; x < 605; ++x)
            if (at(img, x, y)[0] > 60) top = std::min(top, y), bottom = std::max(bottom, y);
    const int middle = (top + bottom) / 2;
    // Measures from the leftmost to the rightmost lit pixel of the rows [y0, y1), spaces between
    // words included. With nothing lit it gives 115 - 605 = -490, which fails the checks for a
    // positive width below.
    auto extent = [&](int y0, int y1) {
        int lo = 605, hi = 115;
        for (int y = y0; y < y1; ++y)
            for (int x = 115; x < 605; ++x)
                if (at(img, x, y)[0] > 60) lo = std::min(lo, x), hi = std::max(hi, x);
        return hi - lo;
    };
    const int first = extent(top, middle), second = extent(middle, bottom + 1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0) << "two lines";
    EXPECT_GT(second, first * 2 / 3) << "the lines share the words: " << first << " and " << second << " pixels";
}

TEST_F(UiRendering, TextTooBigForItsRectangleShrinksToItsSmallestSizeOrIsReportedAsSpillingOver) {
    SceneObject& o = centred({300, 60});  // pixels 210..510 x 610..670
    auto& label = o.addComponent<engine::TextLabel>();
    label.text = "Stand by the fire to cook meat";
    label.fontSize = 40;
    label.wrap = true;
    scene->activate();

    drawOnBlack();
    // The label has no smallest size set yet, so it is drawn at 40 and reported instead of being
    // shrunk.
    ASSERT_EQ(window->ui()->overflowingLabels().size(), 1u) << "two lines of 40 do not fit 60 high";
    EXPECT_EQ(window->ui()->overflowingLabels()[0], &o);
    EXPECT_GT(lit(drawOnBlack(), {210, 610}, {510, 670}).outside, 0) << "and spill over";

    // Allows the renderer to go from 40 down to 20. The report describes the latest draw, so it
    // has to be empty again after the next one.
    label.minFontSize = 20;
    const engine::RgbImage img = drawOnBlack();
    EXPECT_TRUE(window->ui()->overflowingLabels().empty());
    const Stats s = lit(img, {210, 610}, {510, 670});
    EXPECT_EQ(s.outside, 0) << "shrunk to fit";
    EXPECT_GT(s.inside, 300);

    // Two lines of 36 already need 72 of the 60 units, so the label is reported once more.
    label.minFontSize = 36;  // still too big at its smallest
    drawOnBlack();
    EXPECT_EQ(window->ui()->overflowingLabels().size(), 1u);
}

TEST_F(UiRendering, FillAmountShowsOnlyThatPartOfTheImage) {
    SceneObject& o = centred({400, 400});  // pixels 160..560 x 440..840
    auto& img = o.addComponent<engine::IconImage>();
    img.picture = "white";
    scene->activate();

    struct Case {
        engine::FillMethod method;
        float amount;
        bool reversed;
        glm::ivec2 min, max;  // where it must be lit, within the rectangle
    };
    // The image covers 400 x 400, so a quarter is 100 pixels across. Horizontal fills start at the
    // left, vertical ones at the bottom, and radial ones at the top going clockwise; reversing the
    // horizontal one starts it at the right. Without a fill method the amount is ignored and the
    // whole image shows.
    const Case cases[] = {
        {engine::FillMethod::None, 0.3f, false, {160, 440}, {560, 840}},
        {engine::FillMethod::Horizontal, 0.25f, false, {160, 440}, {260, 840}},
        {engine::FillMethod::Horizontal, 0.25f, true, {460, 440}, {560, 840}},
        {engine::FillMethod::Vertical, 0.5f, false, {160, 640}, {560, 840}},
        {engine::FillMethod::Radial, 0.25f, false, {360, 440}, {560, 640}},  // 12 to 3 o'clock
        {engine::FillMethod::Radial, 0.5f, false, {360, 440}, {560, 840}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount));
        img.fillMethod = c.method;
        img.fillAmount = c.amount;
        img.fillReversed = c.reversed;
        const engine::RgbImage shot = drawOnBlack();
        // One pixel of anti-aliasing slack at each edge.
        const Stats s = lit(shot, c.min - 1, c.max + 1, 128);
        const int area = (c.max.x - c.min.x) * (c.max.y - c.min.y);
        // Asks for nearly the whole area to be lit, not just for nothing outside it: a 200 x 200
        // quarter needs more than 38000 of its 40000 pixels.
        EXPECT_GT(s.inside, area * 95 / 100);
        EXPECT_EQ(s.outside, 0);
    }
    img.fillMethod = engine::FillMethod::Radial;
    img.fillAmount = 0.0f;
    // The rectangle passed in is empty, so a lit pixel anywhere in the frame counts as outside.
    EXPECT_EQ(lit(drawOnBlack(), {0, 0}, {0, 0}).outside, 0) << "an empty fill draws nothing";
}

TEST_F(UiRendering, OpacityAndHierarchyOrderBlendOverEachOther) {
    SceneObject& back = centred({200, 200});
    auto& b = back.addComponent<engine::IconImage>();
    b.color = {0, 0, 1, 1};
    // Being a child, it is drawn after its parent and so blends over it. Half of red over blue
    // gives about 128 in both channels; in the opposite order the opaque blue would cover the red.
    SceneObject& front = scene->createObject("front", &back);
    front.addComponent<engine::ScreenRect>().stretch();
    auto& f = front.addComponent<engine::IconImage>();
    f.color = {1, 0, 0, 0.5f};
    scene->activate();

    const engine::RgbImage img = drawOnBlack();
    const std::uint8_t* p = at(img, 360, 640);
    EXPECT_NEAR(p[0], 128, 6);
    EXPECT_NEAR(p[2], 128, 6);
    EXPECT_EQ(window->ui()->lastDrawCalls(), 1) << "all quads go out in one batch";
}

}  // namespace
