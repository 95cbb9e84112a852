/*
 * Renders two pictures through a headless window and saves them as PNGs in the build directory for
 * a person to look at. One is a full HUD over a small 3D world, which also checks that the whole
 * interface is drawn in a single batch; the other is a labelled sheet of the pictures in the
 * shared library. The fixture's helpers create objects and return references, so a test can adjust
 * a piece after placing it. Both tests build the scene, activate it, draw, and then capture the
 * window, in that order.
 */
#include "engine/core/rotation_math.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/platform/png_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/picture_library.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/world_panel.h"
#include "helpers/headless_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::SceneObject;

// Draws a phone-sized HUD over a small world and writes it as a PNG to look at.
class HudMockup : public ::testing::Test {
protected:
    // Declaration order matters: the scene is destroyed first, then the window, and last the
    // runtime that both were made from.
    engine::Runtime runtime;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Scene> scene;

    // Screen is placed in the runtime's services first, and the tests fetch it from there for
    // drawing. Without a window, whyNot carries the reason for the skip.
    void SetUp() override {
        runtime.services().emplace<engine::Screen>();
        std::string whyNot;
        window = acre_test::headlessWindow(runtime, whyNot);
        ACRE_SKIP_WITHOUT_GL(window, whyNot);
        scene = std::make_unique<engine::Scene>(runtime, "hud");
    }

    // The anchor is a fraction of the parent with y upwards, so {0, 1} is its top-left corner and
    // a negative pos.y moves down from there. Siblings created later are drawn on top, so the
    // order of calls sets the layering.
    SceneObject& ui(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 pos = {0, 0}) {
        SceneObject& o = scene->createObject(name, parent);
        o.addComponent<engine::ScreenRect>().place(anchor, size, pos);
        return o;
    }
    engine::IconImage& image(SceneObject& o, const std::string& picture, glm::vec4 color = glm::vec4(1.0f)) {
        auto& i = o.addComponent<engine::IconImage>();
        i.picture = picture;
        i.color = color;
        return i;
    }
    engine::TextLabel& text(SceneObject& o, const std::string& s, float size, engine::TextAlign align,
                            glm::vec4 color = glm::vec4(1.0f), float outline = 3.0f) {
        auto& t = o.addComponent<engine::TextLabel>();
        t.text = s;
        t.fontSize = size;
        t.alignment = align;
        t.color = color;
        t.outlineWidth = outline;
        return t;
    }
    // kind serves as both the object's name and its mesh name.
    SceneObject& mesh(const std::string& kind, glm::vec3 at, const std::string& material = "", glm::vec3 scale = glm::vec3(1)) {
        SceneObject& o = scene->createObject(kind);
        o.localPosition = at;
        o.localScale = scale;
        auto& m = o.addComponent<engine::MeshRenderer>();
        m.mesh = kind;
        m.material = material;
        return o;
    }
    // A bar: dark back, coloured fill.
    engine::IconImage& bar(SceneObject& parent, glm::vec2 size, glm::vec2 pos, float amount, glm::vec4 fill) {
        SceneObject& back = ui("barBack", &parent, {0.5f, 0.5f}, size, pos);
        image(back, "bar", {0.12f, 0.1f, 0.1f, 0.85f});
        // The fill is 8 smaller both ways and centred, which leaves a dark edge of 4 on each side:
        // a 210x40 bar gets a 202x32 fill. Only the fill is cut to amount; the back stays whole.
        SceneObject& f = ui("barFill", &back, {0.5f, 0.5f}, size - glm::vec2(8, 8));
        auto& img = image(f, "bar", fill);
        img.fillMethod = engine::FillMethod::Horizontal;
        img.fillAmount = amount;
        return img;
    }
};

// Builds the world first, then the canvas pieces, then panels attached to world objects, and
// finally draws and checks the frame.
TEST_F(HudMockup, DrawsAReadablePhoneHudInOneBatch) {
    using engine::TextAlign;
    // The world under the HUD.
    SceneObject& cam = scene->createObject("Main Camera");
    cam.localPosition = {0, 11, -10};
    // The direction runs from the camera to the point (0, 0, 4), which gives (0, -11, 14):
    // forwards and down.
    cam.localRotation = engine::lookRotation(glm::vec3(0, 0, 4) - cam.localPosition);
    cam.addComponent<engine::Camera>();
    mesh("ground", {0, 0, 0}, "grass", {40, 1, 40});
    SceneObject& player = mesh("player", {0, 0, 0});
    player.getComponent<engine::MeshRenderer>()->held = "axe";
    SceneObject& tree = mesh("tree", {-2.2f, 0, 3.5f});
    mesh("rock", {4, 0, 3});
    SceneObject& plot = mesh("plot", {1.5f, 0, 8});
    SceneObject& plot2 = mesh("plot", {-4.5f, 0, 9});

    const glm::vec4 dark{0.08f, 0.09f, 0.14f, 0.6f};
    SceneObject& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::ScreenRect>().stretch();

    // Health, top left.
    SceneObject& health = ui("Health", &canvas, {0, 1}, {300, 70}, {24, -28});
    // With the pivot at its own top-left corner, the panel starts exactly 24 in from the left and
    // 28 down.
    health.getComponent<engine::ScreenRect>()->pivot = {0, 1};
    image(health, "panel", dark);
    // Shifted 28 to the right to leave the left end for the heart. The 0.72 fill agrees with the
    // "72" written over it; nothing links the two, so change them together.
    bar(health, {210, 40}, {28, 0}, 0.72f, {0.36f, 0.85f, 0.3f, 1.0f});
    SceneObject& heart = ui("Heart", &health, {0, 0.5f}, {84, 84}, {8, 0});
    image(heart, "heart");
    text(ui("HealthText", &health, {0.5f, 0.5f}, {210, 40}, {28, 0}), "72", 28, TextAlign::MiddleCenter);

    // Coins, top right.
    SceneObject& coins = ui("Coins", &canvas, {1, 1}, {210, 70}, {-24, -28});
    // The pivot matches the top-right anchor, so the offsets measure the gap from the panel's
    // right and top edges.
    coins.getComponent<engine::ScreenRect>()->pivot = {1, 1};
    image(coins, "panel", dark);
    image(ui("CoinIcon", &coins, {0, 0.5f}, {80, 80}, {10, 0}), "coin");
    text(ui("CoinText", &coins, {0.5f, 0.5f}, {120, 60}, {26, 0}), "1250", 34, TextAlign::MiddleCenter,
         {1.0f, 0.86f, 0.35f, 1.0f});

    // Level banner.
    SceneObject& level = ui("Level", &canvas, {0.5f, 1}, {200, 58}, {0, -120});
    image(level, "panel", {1.0f, 0.62f, 0.2f, 1.0f});
    text(ui("LevelText", &level, {0.5f, 0.5f}, {200, 58}), "Level 7", 30, TextAlign::MiddleCenter);

    // Resource counters down the left edge.
    const std::pair<const char*, const char*> resources[] = {
        {"wood", "24"}, {"stone", "12"}, {"metal_ore", "5"}, {"ingot", "2"}, {"apple", "3"}, {"meat_raw", "6"}, {"meat_cooked", "4"}};
    float y = -120;
    for (auto [pic, count] : resources) {
        SceneObject& pill = ui(std::string("Res_") + pic, &canvas, {0, 1}, {150, 62}, {24, y});
        pill.getComponent<engine::ScreenRect>()->pivot = {0, 1};
        image(pill, "panel", dark);
        image(ui("Icon", &pill, {0, 0.5f}, {74, 74}, {0, 0}), pic).preserveAspect = true;
        text(ui("Count", &pill, {0, 0.5f}, {70, 56}, {80, 0}), count, 32, TextAlign::MiddleLeft);
        // Pills are 62 high, so a step of 72 leaves gaps of 10. The seven tops run from 120 to 552
        // below the canvas top.
        y -= 72;
    }

    // Weapon buttons, bottom right, one still locked; a radial cool-down ring on the first.
    const char* weapons[] = {"axe", "pickaxe", "sword"};
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = ui(std::string("Weapon_") + weapons[i], &canvas, {1, 0}, {120, 120},
                            {-90.0f, 110.0f + 140.0f * static_cast<float>(i)});
        // The circle goes on the button object itself, and the icon, ring and lock become its
        // children, so they are drawn over it.
        image(b, "circle", {1.0f, 1.0f, 1.0f, 0.92f});
        auto& button = b.addComponent<engine::Button>();
        image(ui("Icon", &b, {0.5f, 0.5f}, {96, 96}), weapons[i]);
        if (i == 0) {
            // At 136 across, the ring reaches 8 beyond the 120 circle on each side and stays
            // visible around it.
            auto& ring = image(ui("Cooldown", &b, {0.5f, 0.5f}, {136, 136}), "ring", {1.0f, 0.8f, 0.2f, 1.0f});
            ring.fillMethod = engine::FillMethod::Radial;
            ring.fillAmount = 0.65f;
        }
        if (i == 2) {
            button.interactable = false;
            image(ui("Lock", &b, {1, 0}, {54, 54}, {-8, 8}), "lock");
        }
    }

    // A hint above the joystick.
    SceneObject& hint = ui("Hint", &canvas, {0.5f, 1}, {460, 76}, {60, -200});
    image(hint, "panel", {1.0f, 1.0f, 1.0f, 0.94f});
    image(ui("Hand", &hint, {0, 0.5f}, {70, 70}, {20, 6}), "hand");
    // Dark text on a nearly white panel needs no outline, so the default width of 3 is switched
    // off.
    text(ui("HintText", &hint, {1, 0.5f}, {370, 70}, {-14, 0}), "Walk to the plot to build", 26,
         TextAlign::MiddleCenter, {0.2f, 0.16f, 0.14f, 1.0f}, 0.0f);

    // World panels: what a plot still wants, a tree's health, a locked plot.
    SceneObject& need = scene->createObject("PlotNeeds", &plot);
    // This panel is raised by moving its object above the plot, while the ones below leave their
    // object in place and use worldOffset.
    need.localPosition = {0, 2.2f, 0};
    // The parent is a world object without a ScreenRect, so there is nothing to anchor to and only
    // the size is set.
    need.addComponent<engine::ScreenRect>().sizeDelta = {190, 100};
    need.addComponent<engine::WorldPanel>();
    image(need, "panel", {1.0f, 1.0f, 1.0f, 0.95f});
    image(ui("Icon", &need, {0, 0.5f}, {70, 70}, {10, 14}), "wood");
    text(ui("Amount", &need, {1, 0.5f}, {104, 50}, {-10, 14}), "12/30", 30, TextAlign::MiddleCenter,
         {0.25f, 0.18f, 0.12f, 1.0f}, 0.0f);
    // 12 of 30 is 0.4, the amount the label shows. The bar's centre is 30 below the middle of a
    // panel 100 high, so it stays inside the lower edge.
    bar(need, {160, 24}, {0, -30}, 0.4f, {1.0f, 0.72f, 0.2f, 1.0f});

    SceneObject& treeBar = scene->createObject("TreeHealth", &tree);
    treeBar.addComponent<engine::ScreenRect>().sizeDelta = {120, 26};
    treeBar.addComponent<engine::WorldPanel>().worldOffset = {0, 2.4f, 0};
    // The tree's panel has no picture of its own; the bar fills its whole size.
    bar(treeBar, {120, 26}, {0, 0}, 0.6f, {0.95f, 0.3f, 0.25f, 1.0f});

    SceneObject& locked = scene->createObject("Locked", &plot2);
    locked.addComponent<engine::ScreenRect>().sizeDelta = {90, 90};
    locked.addComponent<engine::WorldPanel>().worldOffset = {0, 1.8f, 0};
    image(locked, "lock");
    SceneObject& arrow = scene->createObject("Arrow", &plot);
    arrow.addComponent<engine::ScreenRect>().sizeDelta = {80, 80};
    // The negative z puts the arrow on the camera's side of the plot, since the camera stands at z
    // -10.
    arrow.addComponent<engine::WorldPanel>().worldOffset = {0, 0.2f, -1.8f};
    // About pi radians round z, a half turn that flips the picture upside down.
    arrow.localRotation = glm::angleAxis(3.14159f, glm::vec3(0, 0, 1));
    image(arrow, "arrow");

    SceneObject& stick = scene->createObject("Joystick");
    stick.addComponent<engine::Joystick>();
    scene->activate();
    // No finger touches a headless window, so scripted axes supply the input. They must be set
    // before the frame is drawn.
    runtime.services().get<engine::Input>().setScriptedAxes({0.55f, 0.6f});

    auto& screen = runtime.services().get<engine::Screen>();
    engine::Renderer& world = window->renderer();
    // The world is drawn first and the interface second, so that the HUD ends up over it.
    world.render(scene.get(), screen.width, screen.height, 0.0);
    window->ui()->draw(*scene, screen);
    // Panels, icons, text, bars and world panels must all share one draw call; a piece that needed
    // its own state would raise the count.
    EXPECT_EQ(window->ui()->lastDrawCalls(), 1);
    // Guards the check above, which a nearly empty interface could also pass.
    EXPECT_GT(window->ui()->lastQuadCount(), 100);

    engine::RgbImage img;
    // Stops the test here on failure, so no PNG is written from an image that was never filled.
    ASSERT_TRUE(window->capture(img));
    std::string error;
    EXPECT_TRUE(engine::writePng(std::string(ACRE_BINARY_DIR) + "/ui-hud-mockup.png", img, &error)) << error;
}

// Lays out the library's pictures in a grid, each with its name beneath. No 3D world is rendered,
// so the tinted canvas serves as the background.
TEST_F(HudMockup, PictureSheet) {
    SceneObject& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::ScreenRect>().stretch();
    image(canvas, "white", {0.42f, 0.62f, 0.35f, 1.0f});
    const auto& names = engine::PictureLibrary::shared().names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Four cells to a row. i / 4 is divided as whole numbers before the cast, which gives the
        // row: i = 5 is column 1, row 1, at (190, -220). Cells of 160x190 on steps of 170 and 200
        // leave gaps of 10.
        const float x = 20.0f + static_cast<float>(i % 4) * 170.0f, y = -20.0f - static_cast<float>(i / 4) * 200.0f;
        SceneObject& cell = ui(names[i], &canvas, {0, 1}, {160, 190}, {x, y});
        cell.getComponent<engine::ScreenRect>()->pivot = {0, 1};
        SceneObject& pic = ui("pic", &cell, {0.5f, 1}, {150, 150}, {0, -4});
        auto& img = image(pic, names[i]);
        // These two are shown wider than tall instead of in the square used for the rest. The size
        // is changed after placing, so anchor and offset stay as they were.
        if (names[i] == "panel" || names[i] == "bar") pic.getComponent<engine::ScreenRect>()->sizeDelta = {150, 90};
        (void)img;
        text(ui("name", &cell, {0.5f, 0}, {160, 36}, {0, 18}), names[i], 22, engine::TextAlign::MiddleCenter);
    }
    scene->activate();
    auto& screen = runtime.services().get<engine::Screen>();
    window->ui()->draw(*scene, screen);
    engine::RgbImage img;
    ASSERT_TRUE(window->capture(img));
    EXPECT_TRUE(engine::writePng(std::string(ACRE_BINARY_DIR) + "/ui-pictures.png", img));
}

}  // namespace
