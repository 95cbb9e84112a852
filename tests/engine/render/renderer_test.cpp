#include "engine/platform/png_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using acre_test::TestWorld;

engine::SceneObject& place(engine::Scene& s, const std::string& mesh, glm::vec3 at, int variant = 0,
                           const std::string& material = "") {
    auto& o = s.createObject(mesh);
    o.localPosition = at;
    auto& mr = o.addComponent<engine::MeshRenderer>();
    mr.mesh = mesh;
    mr.variant = variant;
    mr.material = material;
    return o;
}

void addCamera(engine::Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.localPosition = {0, 9, -9};
    cam.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    cam.addComponent<engine::Camera>();
}

struct RenderWorld : TestWorld {
    engine::Window* window = nullptr;
    RenderWorld(int width, int height) {
        runtime.services().emplace<engine::Screen>().resize(width, height);
        engine::WindowSettings settings;
        settings.headless = true;
        settings.width = width;
        settings.height = height;
        window = &runtime.services().emplace<engine::Window>(runtime, settings);
    }
};

TEST(Renderer, ScreenshotIsWrittenAndShowsTheScene) {
    acre_test::TempFolder dir;
    RenderWorld w(240, 320);
    w.load([](engine::Scene& s) {
        addCamera(s);
        auto& g = place(s, "ground", {0, 0, 0}, 0, "grass");
        g.localScale = {30, 1, 30};
        place(s, "tree", {-1.5f, 0, 0}, 2);
        place(s, "player", {1.5f, 0, 0}).getComponent<engine::MeshRenderer>()->held = "sword";
    });
    const auto file = dir / "shot.png";
    w.window->addScreenshot(file.string(), 0.05);
    w.frame();
    EXPECT_EQ(w.window->pendingScreenshots(), 1) << "not before its time";
    w.run(3);
    EXPECT_EQ(w.window->pendingScreenshots(), 0);

    engine::RgbImage image;
    std::string error;
    ASSERT_TRUE(engine::readPng(file, image, &error)) << error;
    ASSERT_EQ(image.width, 240);
    ASSERT_EQ(image.height, 320);
    std::set<std::uint32_t> colours;
    int greenish = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        const int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
        colours.insert(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
        if (g > r + 20 && g > b + 20) ++greenish;
    }
    EXPECT_GT(colours.size(), 50u) << "a shaded scene, not a cleared frame";
    EXPECT_GT(greenish, 240 * 320 / 4) << "the grass covers much of the view";
}

TEST(Renderer, DrawsOncePerMeshKindAndMaterialWhateverTheCount) {
    auto countDraws = [](int copies) {
        RenderWorld w(160, 120);
        w.load([&](engine::Scene& s) {
            addCamera(s);
            place(s, "ground", {0, 0, 0}, 0, "grass").localScale = {20, 1, 20};
            place(s, "ground", {0, 0.01f, 0}, 0, "path").localScale = {2, 1, 20};
            for (int i = 0; i < copies; ++i) {
                place(s, "tree", {i * 0.3f - 5, 0, 2}, 2);
                place(s, "rock", {i * 0.3f - 5, 0, -2}, 0);
                place(s, "player", {i * 0.3f - 5, 0, 0}).getComponent<engine::MeshRenderer>()->held = "axe";
            }
            // Hidden and disabled ones cost nothing.
            place(s, "gate", {0, 0, 4}).setActive(false);
            place(s, "building", {0, 0, 4}).getComponent<engine::MeshRenderer>()->setEnabled(false);
        });
        w.frame();
        return w.window->renderer().stats();
    };
    const engine::RenderStats few = countDraws(2);
    const engine::RenderStats many = countDraws(60);
    // grass, path, tree, rock, the four player parts and the axe; plus the sky and the shadows.
    EXPECT_EQ(few.batches, 9);
    EXPECT_EQ(few.drawCalls, few.batches + 2);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    EXPECT_EQ(many.instances, 2 + 60 * 2 + 60 * 7);
}

TEST(Renderer, BuildsEveryKindAndMaterial) {
    for (const auto& kind : engine::MeshLibrary::kinds())
        for (int v = 0; v < engine::MeshLibrary::variantCount(kind); ++v) {
            if (engine::MeshLibrary::isCharacter(kind)) continue;
            EXPECT_FALSE(engine::MeshLibrary::build(kind, v, "").vertices.empty()) << kind << " " << v;
        }
    for (const auto& material : engine::MeshLibrary::groundMaterials())
        EXPECT_FALSE(engine::MeshLibrary::build("ground", 0, material).vertices.empty()) << material;
}

TEST(Window, FocusAndBackgroundPauseOnceAndQuitRequestsQuit) {
    struct PauseProbe : engine::Component {
        std::vector<bool> calls;
        void onAppPause(bool paused) override { calls.push_back(paused); }
    };
    RenderWorld w(64, 64);
    PauseProbe* probe = nullptr;
    w.load([&](engine::Scene& s) { probe = &s.createObject("p").addComponent<PauseProbe>(); });
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    w.window->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    w.window->handleEvent(background);  // already paused: no second call
    w.window->handleEvent(foreground);
    w.window->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    EXPECT_FALSE(w.runtime.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    w.window->handleEvent(quit);
    EXPECT_TRUE(w.runtime.quitRequested());
}

TEST(PngFile, RoundTripsAndRejectsDamage) {
    acre_test::TempFolder dir;
    engine::RgbImage in;
    in.width = 3;
    in.height = 2;
    in.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 251, 252, 7, 8, 9};
    ASSERT_TRUE(engine::writePng(dir / "a.png", in));
    engine::RgbImage out;
    ASSERT_TRUE(engine::readPng(dir / "a.png", out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, in.pixels);

    in.pixels.pop_back();
    std::string error;
    EXPECT_FALSE(engine::writePng(dir / "b.png", in, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::writePng(dir / "missing-folder" / "c.png", out, &error));
}

}  // namespace
