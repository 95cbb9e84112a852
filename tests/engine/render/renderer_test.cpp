/*
 * Draws small scenes through a headless window and checks both the pictures and the renderer's own
 * counts of batches, draws, instances, culled copies and uploads. RenderWorld sets up the screen
 * and the window, place and addCamera fill a scene, and a frame must run before stats or a capture
 * mean anything. The counts describe the latest frame, so tests read them right after the frame
 * they care about. Two last tests cover how the window passes pause and quit events on, and the
 * PNG reading and writing that the screenshots rely on.
 */
#include "engine/platform/png_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using acre_test::TestWorld;

// Names the object after its mesh and returns it, so a caller can go on to set its scale, rotation
// or renderer in the same statement.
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
    // Turning by +45 degrees about x tips the +z view downwards, so from (0, 9, -9) the camera
    // looks straight at the origin.
    cam.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    cam.addComponent<engine::Camera>();
}

// A TestWorld with a screen and a headless window of the given size. The base class is complete
// before this constructor's body runs, so its runtime can take the services, the screen before the
// window. The services own the window; the pointer here is for access.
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
    // The shot is due at 0.05 seconds, which one frame does not reach and the three that follow
    // do.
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
        // Packs the three channels into one number, so that the set counts whole colours and not
        // channel values.
        colours.insert(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
        // The margin of 20 over both other channels keeps greys and faint tints out of the count.
        if (g > r + 20 && g > b + 20) ++greenish;
    }
    EXPECT_GT(colours.size(), 50u) << "a shaded scene, not a cleared frame";
    // A quarter of the view, 19,200 pixels.
    EXPECT_GT(greenish, 240 * 320 / 4) << "the grass covers much of the view";
}

TEST(Renderer, DrawsOncePerMeshKindAndMaterialWhateverTheCount) {
    // Each count gets a world of its own, so nothing sent or cached for the few copies can affect
    // the many. The stats are returned by value because the world ends with the call.
    auto countDraws = [](int copies) {
        RenderWorld w(160, 120);
        w.load([&](engine::Scene& s) {
            addCamera(s);
            place(s, "ground", {0, 0, 0}, 0, "grass").localScale = {8, 1, 8};
            place(s, "ground", {0, 0.01f, 0}, 0, "path").localScale = {2, 1, 8};
            for (int i = 0; i < copies; ++i) {
                // The spacing of 0.15 keeps even 60 copies between x = -4.5 and 4.35, inside the
                // view, so that the culled count can be expected to be 0.
                place(s, "tree", {i * 0.15f - 4.5f, 0, 2}, 2);
                place(s, "rock", {i * 0.15f - 4.5f, 0, -2}, 0);
                place(s, "player", {i * 0.15f - 4.5f, 0, 0}).getComponent<engine::MeshRenderer>()->held = "axe";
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
    // grass, path, tree, rock, the four player parts and the axe; plus the shadows, and the sky
    // when any of it is in view.
    EXPECT_EQ(few.batches, 9);
    // The shadows add one draw, and the sky a second when some of it shows.
    EXPECT_GE(few.drawCalls, few.batches + 1);
    EXPECT_LE(few.drawCalls, few.batches + 2);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    EXPECT_EQ(many.culled, 0);
    // Two grounds, a tree and a rock per copy, and seven per player, its six parts and the axe: 2
    // + 120 + 420 = 542.
    EXPECT_EQ(many.instances, 2 + 60 * 2 + 60 * 7);
}

// What draws is what is enabled now: meshes and cameras come and go with their objects.
TEST(Renderer, DrawsWhatIsEnabledAsItComesAndGoes) {
    RenderWorld w(160, 120);
    engine::SceneObject *rock = nullptr, *tree = nullptr;
    engine::Camera *first = nullptr, *second = nullptr;
    w.load([&](engine::Scene& s) {
        addCamera(s);
        first = s.find("Main Camera")->getComponent<engine::Camera>();
        auto& other = s.createObject("Other Camera");
        other.localPosition = {0, 9, 9};
        second = &other.addComponent<engine::Camera>();
        rock = &place(s, "rock", {0, 0, 0});
        tree = &place(s, "tree", {1, 0, 0}, 2);
    });
    // Runs a frame before reading, since the counts still describe the frame before until a new
    // one is drawn.
    auto drawn = [&] {
        w.frame();
        return w.window->renderer().stats().instances;
    };
    EXPECT_EQ(drawn(), 2);
    rock->setActive(false);
    EXPECT_EQ(drawn(), 1);
    rock->setActive(true);
    tree->getComponent<engine::MeshRenderer>()->setEnabled(false);
    EXPECT_EQ(drawn(), 1);
    // The tree's renderer is still disabled, so with the rock gone nothing is left to draw. The
    // rock pointer must not be used after this.
    w.scene().destroy(*rock);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(engine::Camera::main(w.scene()), first);
    first->object().setActive(false);
    // With the first camera's object inactive, the next enabled one takes over as the main camera.
    EXPECT_EQ(engine::Camera::main(w.scene()), second);
}

TEST(Renderer, LeavesOutWhatLiesOutsideTheView) {
    RenderWorld w(160, 120);
    w.load([](engine::Scene& s) {
        addCamera(s);  // at (0, 9, -9), looking down towards +z
        place(s, "tree", {0, 0, 0}, 2);
        place(s, "player", {1, 0, 0});
        place(s, "tree", {0, 0, -30}, 2);    // behind the camera
        place(s, "rock", {60, 0, 5});        // far off to the side
        place(s, "boar", {0, 0, -25});   // a character: left out whole
        place(s, "tree", {0, 0, 500}, 2);    // past the far plane
    });
    w.frame();
    const engine::RenderStats& st = w.window->renderer().stats();
    // Two trees, the rock and the boar. The boar counts once, not once for each of its parts,
    // because a character is tested as a whole.
    EXPECT_EQ(st.culled, 4);
    EXPECT_EQ(st.instances, 1 + 6) << "the near tree and the player's six parts";
}

TEST(Renderer, SendsInstancesOnlyWhenTheyChange) {
    RenderWorld w(96, 96);
    engine::SceneObject* rock = nullptr;
    w.load([&](engine::Scene& s) {
        addCamera(s);
        place(s, "ground", {0, 0, 0}, 0, "grass").localScale = {8, 1, 8};
        place(s, "tree", {-1, 0, 1}, 2);
        rock = &place(s, "rock", {1, 0, 1});
    });
    w.frame();
    // ground, tree, rock and the shadows.
    EXPECT_EQ(w.window->renderer().stats().uploads, 4);
    w.run(2);
    // The count is for the second of the two still frames.
    EXPECT_EQ(w.window->renderer().stats().uploads, 0) << "nothing moved";
    rock->localPosition.x += 0.5f;
    w.frame();
    // Uploads go by batch: the ground and the tree keep what was sent before, while the shared
    // shadow batch has to follow the rock.
    EXPECT_EQ(w.window->renderer().stats().uploads, 2) << "the rock and the shadows";
}

// After a frame standing still, copies are drawn from world-space meshes with their light worked
// out ahead: the picture, the draw count and the culling must not change with that.
TEST(Renderer, StillCopiesLookTheSameAndStayCulled) {
    RenderWorld w(160, 120);
    engine::SceneObject* cam = nullptr;
    w.load([&](engine::Scene& s) {
        addCamera(s);
        cam = s.find("Main Camera");
        place(s, "ground", {0, 0, 0}, 0, "grass").localScale = {20, 1, 20};
        auto& b = place(s, "building", {-2, 0, 3}, 1);
        b.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
        b.localScale = {1.3f, 0.8f, 1.1f};  // unequal scale: the normals need the inverse transpose
        for (int i = 0; i < 6; ++i) place(s, "tree", {i * 1.2f - 3.0f, 0, 0}, 2).localRotation =
                                            glm::angleAxis(glm::radians(i * 50.0f), glm::vec3(0, 1, 0));
        // The tint makes the copy's own colour part of what has to survive the change to
        // world-space meshes.
        place(s, "rock", {2.5f, 0, 1.5f}).getComponent<engine::MeshRenderer>()->color = {1.0f, 0.6f, 0.6f, 1.0f};
    });
    engine::RgbImage first, later;
    w.frame();
    // Copied before more frames run, because the numbers of this first, instanced frame are
    // compared with the later ones.
    const engine::RenderStats instanced = w.window->renderer().stats();
    ASSERT_TRUE(w.window->capture(first));
    w.run(2);
    const engine::RenderStats still = w.window->renderer().stats();
    ASSERT_TRUE(w.window->capture(later));
    EXPECT_EQ(still.uploads, 0);
    EXPECT_EQ(still.drawCalls, instanced.drawCalls);
    EXPECT_EQ(still.instances, instanced.instances);
    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) {
        // Counts channels, not pixels: a pixel that is off in all three adds three. The bytes
        // widen to int before the subtraction, so a negative difference is not wrapped.
        const int d = std::abs(first.pixels[i] - later.pixels[i]);
        worst = std::max(worst, d);
        differing += d > 2 ? 1 : 0;
    }
    EXPECT_LE(differing, 12) << "only a few facet-edge pixels may round the other way; worst " << worst;

    // Moving the camera aside leaves some of the still copies out of view; then they come back.
    cam->localPosition.x = -7.0f;
    w.frame();
    const engine::RenderStats panned = w.window->renderer().stats();
    EXPECT_GT(panned.culled, still.culled);
    EXPECT_LT(panned.instances, still.instances);
    // Some copies must still be drawn, which shows that they are culled one by one and not dropped
    // as a group.
    EXPECT_GT(panned.instances, 0);
    cam->localPosition.x = 0.0f;
    w.frame();
    EXPECT_EQ(w.window->renderer().stats().instances, still.instances);
}

TEST(Renderer, LaysLargeGroundAsTilesOfBoundedSize) {
    // A tiled field has its soil sides once round the whole of it, never between two tiles.
    struct Case {
        glm::vec3 scale;
        int copies;
    };
    for (const Case c : {Case{{8, 1, 8}, 1}, Case{{3.2f, 1, 40}, 5 + 1}, Case{{56, 1, 76}, 7 * 10 + 1}}) {
        RenderWorld w(64, 64);
        w.load([&](engine::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.localPosition = {0, 120, 0};
            cam.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
            // The camera hangs 120 units up looking straight down, so the far plane is set well
            // beyond the ground.
            cam.addComponent<engine::Camera>().farClip = 400.0f;
            place(s, "ground", {0, 0, 0}, 0, "grass").localScale = c.scale;
        });
        w.frame();
        const engine::RenderStats& st = w.window->renderer().stats();
        // Drawn and culled are added up, so the tile count holds even for tiles that fall outside
        // this small view.
        EXPECT_EQ(st.instances + st.culled, c.copies) << c.scale.x << "x" << c.scale.z;
    }
}

TEST(Renderer, SkyRunsFromLightBlueAboveToAWarmHorizon) {
    RenderWorld w(90, 160);
    w.load([](engine::Scene& s) {
        // Looking a little down, as the title screens do: only a strip of sky shows.
        auto& cam = s.createObject("Main Camera");
        cam.localPosition = {0, 6, -10};
        cam.localRotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
        cam.addComponent<engine::Camera>();
        place(s, "ground", {0, 0, 10}, 0, "grass").localScale = {40, 1, 40};
    });
    w.frame();
    engine::RgbImage image;
    ASSERT_TRUE(w.window->capture(image));
    auto at = [&](int x, int y) {
        // Rows run from the top with three bytes to a pixel. The cast comes first so that the
        // product is worked out in size_t.
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
        return glm::ivec3(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]);
    };
    int groundTop = 0;  // the first row from the top that is grass
    auto grass = [&](int y) { return at(45, y).g > at(45, y).r + 20 && at(45, y).g > at(45, y).b + 20; };
    while (groundTop < image.height && !grass(groundTop)) ++groundTop;
    // More than 8 rows of sky also keeps groundTop - 2 below inside the image and apart from row
    // 0. If no grass was found, groundTop equals the height and the next check stops the test.
    ASSERT_GT(groundTop, 8) << "some sky is in view";
    ASSERT_LT(groundTop, image.height / 2);
    // Two rows above the first grass row, so that the sample is sky near the horizon and not the
    // edge of the ground.
    const glm::ivec3 top = at(45, 0), foot = at(45, groundTop - 2);
    EXPECT_GT(top.b, top.r + 25) << "blue at the top";
    EXPECT_GT(foot.r, foot.b) << "warm at the horizon";
    EXPECT_GT(top.b + top.g, 300) << "a light blue, not a dull one";
}

// A figure with a silhouette colour shows through what stands between it and the camera, over the
// very pixels it covers in plain view, flat in that colour and blended once however its parts
// overlap; in plain view, its soles sunk a little into the ground as on a bump, the picture is the
// one without a silhouette.
TEST(Renderer, SilhouetteShowsAFigureWhereSomethingHidesItAndNowhereElse) {
    const glm::vec4 blue(0.3f, 0.5f, 1.0f, 0.5f);
    // Draws the same scene in a fresh world each time, so two pictures can differ only through the
    // arguments. sunk lowers the figure so that its soles go into the ground.
    auto shoot = [&](bool wall, bool figure, glm::vec4 silhouette, float sunk = 0.0f) {
        RenderWorld w(120, 120);
        w.load([&](engine::Scene& s) {
            addCamera(s);  // at (0, 9, -9), looking down towards +z
            place(s, "ground", {0, 0, 0}, 0, "grass").localScale = {20, 1, 20};
            // A marker crate drawn as a wall 3 m high, 1.5 m in front of the figure.
            if (wall) place(s, "no such kind", {0, 0, 0.5f}).localScale = {8, 6, 0.5f};
            if (figure) {
                auto& mr = *place(s, "player", {0, -sunk, 2}).getComponent<engine::MeshRenderer>();
                mr.held = "axe";  // an arm and its tool over the body
                // A shadow on the ground would also differ between the pictures with and without
                // the figure, and would be counted as part of its outline.
                mr.castShadow = false;
                mr.silhouette = silhouette;
            }
        });
        w.frame();
        engine::RgbImage image;
        // EXPECT and not ASSERT: a failing ASSERT returns nothing, which a function that returns
        // pixels cannot do.
        EXPECT_TRUE(w.window->capture(image));
        return image.pixels;
    };
    // Gives the byte offset of the first channel of each pixel that differs, in rising order. Both
    // pictures must have the same size.
    auto differing = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < a.size(); i += 3)
            if (std::memcmp(&a[i], &b[i], 3) != 0) at.push_back(i);
        return at;
    };
    const auto hidden = shoot(true, true, blue), hiddenPlain = shoot(true, true, {});
    // With the figure wholly behind the wall, hiddenPlain equals the wall alone, which makes it a
    // sound baseline for finding the silhouette's pixels.
    EXPECT_EQ(differing(hiddenPlain, shoot(true, false, {})).size(), 0u) << "without a silhouette nothing shows through";
    // The figure's outline in plain view: the pixels that change when it is added to a scene
    // without the wall.
    const auto figure = differing(shoot(false, true, {}), shoot(false, false, {}));
    const auto silhouette = differing(hidden, hiddenPlain);
    EXPECT_GT(figure.size(), 40u);
    // Both lists are in rising order, so they are equal just when they name the same pixels, with
    // none missing and none extra.
    EXPECT_TRUE(silhouette == figure) << "the figure's outline, whole: " << silhouette.size() << " pixels of "
                                      << figure.size();
    std::set<std::uint32_t> shades;
    for (const std::size_t i : silhouette) {
        shades.insert(static_cast<std::uint32_t>(hidden[i] << 16 | hidden[i + 1] << 8 | hidden[i + 2]));
        // Blending with (0.3, 0.5, 1.0) at half strength pulls red down and blue up from the
        // wall's colours.
        EXPECT_LT(hidden[i], hiddenPlain[i]) << "towards the silhouette's colour";
        EXPECT_GT(hidden[i + 2], hiddenPlain[i + 2]);
    }
    // Were the arm or the axe blended over the body a second time, the overlap would add further
    // shades to the set.
    EXPECT_LE(shades.size(), 2u) << "one shade for each face of the wall it shows through";

    // The sunk soles lie below the ground's surface, the one place in this view where something
    // covers the figure, and even they must not light up.
    EXPECT_EQ(differing(shoot(false, true, blue, 0.15f), shoot(false, true, {}, 0.15f)).size(), 0u)
        << "in plain view no silhouette";
}

TEST(Window, FocusAndBackgroundPauseOnceAndQuitRequestsQuit) {
    // Records each onAppPause call in order, so that repeated calls show up as well as missing
    // ones.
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
    // Two events for going away and two for coming back lead to one pause and one resume.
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
    // 3 x 2 pixels of three channels make 18 bytes, with different values in every pixel so that
    // swapped rows or channels would show.
    in.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 251, 252, 7, 8, 9};
    ASSERT_TRUE(engine::writePng(dir / "a.png", in));
    engine::RgbImage out;
    ASSERT_TRUE(engine::readPng(dir / "a.png", out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, in.pixels);

    // 17 bytes no longer match 3 x 2 pixels, so the write must fail and say why.
    in.pixels.pop_back();
    std::string error;
    EXPECT_FALSE(engine::writePng(dir / "b.png", in, &error));
    EXPECT_FALSE(error.empty());
    // Writes the intact image read back above, so that the missing folder is the sole reason to
    // fail.
    EXPECT_FALSE(engine::writePng(dir / "missing-folder" / "c.png", out, &error));
}

}  // namespace
