// A bridge is a wooden deck laid a little above the stream's water, both drawn as ground: from the
// game's camera the deck must show its boards over the whole of its width, with no water in it.
#include "engine/platform/png_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "helpers/headless_window.h"
#include "helpers/test_world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

engine::SceneObject& slab(engine::Scene& s, const char* name, const char* material, glm::vec3 at, glm::vec2 size) {
    auto& o = s.createObject(name);
    o.localPosition = at;
    o.localScale = {size.x, 1.0f, size.y};
    auto& mr = o.addComponent<engine::MeshRenderer>();
    mr.mesh = "ground";
    mr.material = material;
    return o;
}

TEST(BridgeDeck, ShowsItsBoardsOverTheWater) {
    acre_test::TestWorld w;
    w.runtime.services().emplace<engine::Screen>().resize(360, 640);
    std::string whyNot;
    auto window = acre_test::headlessWindow(w.runtime, whyNot, 360, 640);
    ACRE_SKIP_WITHOUT_GL(window, whyNot);
    // The heights and sizes of the worlds' streams and decks, seen as the game's camera sees them.
    w.load([](engine::Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.localPosition = {0, 13, -9.5f};
        cam.localRotation = glm::angleAxis(glm::radians(52.0f), glm::vec3(1, 0, 0));
        cam.addComponent<engine::Camera>();
        slab(s, "Meadow", "grass", {0, 0, 0}, {40, 40});
        slab(s, "Stream", "water", {0, 0.015f, 0}, {52, 3});
        slab(s, "Deck", "wood", {0, 0.03f, 0}, {3.2f, 4.6f});
    });
    w.frame();
    window->renderer().render(&w.scene(), 360, 640, 0.0);
    engine::RgbImage image;
    ASSERT_TRUE(window->capture(image));

    // Where the deck's middle third lies on screen, where the water runs under it.
    const engine::Camera& camera = *engine::Camera::main(w.scene());
    const glm::mat4 viewProj = camera.projection(360.0f / 640.0f) * camera.view();
    auto pixelOf = [&](glm::vec3 p) {
        const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
        return glm::ivec2((c.x / c.w * 0.5f + 0.5f) * 360.0f, (0.5f - c.y / c.w * 0.5f) * 640.0f);
    };
    const glm::ivec2 lo = pixelOf({-1.0f, 0.03f, 1.2f}), hi = pixelOf({1.0f, 0.03f, -1.2f});
    ASSERT_LT(lo.x, hi.x);
    ASSERT_LT(lo.y, hi.y);
    int blue = 0, checked = 0;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = std::min(lo.x, hi.x); x <= std::max(lo.x, hi.x); ++x, ++checked) {
            const std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 3)];
            if (p[2] > p[0]) ++blue;
        }
    ASSERT_GT(checked, 1000);
    EXPECT_EQ(blue, 0) << "water shows through the deck in " << blue << " of " << checked << " pixels";
}

}  // namespace
