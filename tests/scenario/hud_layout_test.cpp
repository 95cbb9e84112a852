// The real worlds' HUD, hints and world panels laid out on the phone shapes a player holds, in
// portrait and landscape: nothing overlaps, nothing is cut off by the screen or its safe area,
// hints stay off the character and the ground just ahead of it, world panels stay off the HUD and
// off the character (but for its own bar and words), and every text fits its place. The worlds are brought to the moments that show these things
// (every counter shown, every price for sale, the hints that can stand together, the player beside
// each panel's target on each side of it, inside each upgrade station).
#include "app/game_session.h"
#include "engine/core/rotation_math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/joystick.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/world_panel.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/guidance/on_boarding_script.h"
#include "game/guidance/step_hint.h"
#include "game/player/camera_follow.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/weapon_upgrade_building_script.h"
#include "helpers/headless_window.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

// A phone's screen: its size in pixels and the insets of its safe area (notch, rounded corners,
// home bar) as fractions of the screen.
struct Shape {
    const char* name;
    int width, height;
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
};
const Shape kShapes[] = {
    {"9:16 portrait", 720, 1280},
    {"9:19.5 portrait", 720, 1560, 0.055f, 0.04f},
    {"9:20 portrait", 720, 1600, 0.05f, 0.035f},
    {"3:4 portrait", 768, 1024},
    {"16:9 landscape", 1280, 720},
    {"19.5:9 landscape", 1560, 720, 0.0f, 0.05f, 0.055f, 0.055f},
    {"20:9 landscape", 1600, 720, 0.0f, 0.05f, 0.05f, 0.05f},
    {"4:3 landscape", 1024, 768},
};

void use(engine::Screen& screen, const Shape& s) {
    screen.resize(s.width, s.height);
    const glm::vec2 size = screen.size();
    screen.safeMin = {s.left * size.x, s.top * size.y};
    screen.safeMax = {size.x * (1.0f - s.right), size.y * (1.0f - s.bottom)};
}

std::string pathOf(const SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name;
}

bool under(const SceneObject& o, const char* rootPath) { return pathOf(o).rfind(rootPath, 0) == 0; }

// Pop-ups and the fade come and go over everything, growing and shrinking as they do.
bool transient(const SceneObject& o) { return under(o, "Canvas/Popups") || under(o, "Canvas/FadePanel"); }

struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
    // Overlapping by more than a pixel each way.
    bool overlaps(const Box& o) const {
        return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > 1.0f &&
               std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > 1.0f;
    }
    bool inside(const Box& o) const {
        return min.x >= o.min.x - 1.0f && min.y >= o.min.y - 1.0f && max.x <= o.max.x + 1.0f && max.y <= o.max.y + 1.0f;
    }
};

// What the screen shows: one entry per drawn rectangle (and the joystick).
struct Item {
    std::string path;
    std::string piece;            // what it belongs to: the outermost drawn rectangle above it
    const SceneObject* group;     // its world panel, null for the HUD
    bool hint = false;
    bool overPlayer = false;      // in a world panel over the player itself
    Box box;
};

const engine::WorldPanel* panelOf(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (const auto* p = at->getComponent<engine::WorldPanel>(); p && p->enabled()) return p;
    return nullptr;
}

class Checker {
public:
    explicit Checker(engine::Runtime& runtime) : runtime_(runtime) {
        std::string whyNot;
        window_ = acre_test::headlessWindow(runtime, whyNot, 64, 64);
        if (!window_) std::cerr << "texts not measured: " << whyNot << "\n";
        // CI has offscreen GL; there a layout checked without measured texts is no check.
        if (!window_ && acre_test::inCi()) ADD_FAILURE() << "texts not measured in CI: " << whyNot;
    }

    // Lays the scene out on the shapes (every one unless named) and notes what is wrong.
    void check(const std::string& moment, const Shape* only = nullptr) {
        engine::Scene& scene = *runtime_.scene();
        auto& screen = runtime_.services().get<engine::Screen>();
        const engine::Screen kept = screen;
        for (const Shape& shape : kShapes) {
            if (only && only != &shape) continue;
            use(screen, shape);
            layout_.compute(scene, screen);
            const std::vector<Item> items = itemsOf(scene, screen);
            const std::string where = moment + ", " + shape.name;
            checkItems(items, screen, where);
            checkHints(items, scene, screen, where);
            if (window_) {
                window_->ui()->draw(scene, screen);
                for (const SceneObject* o : window_->ui()->overflowingLabels())
                    if (!transient(*o)) note(where, "text spills out of " + pathOf(*o));
            }
        }
        screen = kept;
    }

    bool clean() const { return problems_.empty(); }
    // Each problem once, with how often and one place where it shows.
    std::string report() const {
        std::ostringstream out;
        for (const Problem& p : problems_)
            out << p.what << "  (" << p.count << " times; first: " << p.firstWhere << ")\n";
        return out.str();
    }

private:
    struct Problem {
        std::string what, firstWhere;
        int count = 0;
    };
    void note(const std::string& where, const std::string& what) {
        auto it = std::find_if(problems_.begin(), problems_.end(), [&](const Problem& p) { return p.what == what; });
        if (it == problems_.end()) it = problems_.insert(problems_.end(), Problem{what, where, 0});
        ++it->count;
    }

    std::vector<Item> itemsOf(engine::Scene& scene, const engine::Screen& screen) const {
        std::vector<Item> items;
        const Box whole{{0.0f, 0.0f}, screen.size()}, safe{screen.safeMin, screen.safeMax};
        for (const engine::UiNode& n : layout_.nodes()) {
            if (!n.draws()) continue;
            if (transient(*n.object)) continue;
            const Box box{n.pixelMin(), n.pixelMax()};
            if (glm::all(glm::lessThanEqual(box.min, safe.min + 1.0f)) && glm::all(glm::greaterThanEqual(box.max, safe.max - 1.0f)))
                continue;  // a backdrop over the whole screen
            if (!box.overlaps(whole)) continue;  // off the screen: not shown
            Item item;
            item.path = pathOf(*n.object);
            const engine::WorldPanel* panel = panelOf(*n.object);
            item.group = panel ? &panel->object() : nullptr;
            item.overPlayer = panel && panel->target && panel->target->name == "Player";
            item.hint = under(*n.object, "Canvas/Hints");
            item.box = box;
            item.piece = item.path;
            for (const SceneObject* up = n.object->parent(); up; up = up->parent())
                if (const engine::UiNode* u = layout_.find(*up); u && u->draws()) item.piece = pathOf(*up);
            items.push_back(item);
        }
        scene.forEachComponent<engine::Joystick>([&](engine::Joystick& j) {
            if (!j.isActiveAndEnabled()) return;
            const float r = j.coveredRadiusPixels();
            items.push_back({"joystick", "joystick", nullptr, false, false, {j.baseCenter() - r, j.baseCenter() + r}});
        });
        return items;
    }

    void checkItems(const std::vector<Item>& items, const engine::Screen& screen, const std::string& where) {
        const Box safe{screen.safeMin, screen.safeMax};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& a = items[i];
            if (!a.box.inside(safe)) note(where, a.path + " is cut off by the safe area");
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& b = items[j];
                if (a.piece == b.piece || (a.group && a.group == b.group) || !a.box.overlaps(b.box)) continue;
                if (!a.group && !b.group)
                    note(where, "HUD pieces " + a.piece + " and " + b.piece + " overlap");
                else if (!a.group || !b.group)
                    note(where, "world panel " + (a.group ? a.piece : b.piece) + " lies under HUD " + (a.group ? b.piece : a.piece));
                else
                    note(where, "world panels " + a.piece + " and " + b.piece + " overlap");
            }
        }
    }

    // The character, and the ground just ahead of it (4 m on, 2 m wide, 2 m up), on the screen.
    void checkHints(const std::vector<Item>& items, engine::Scene& scene, const engine::Screen& screen,
                    const std::string& where) {
        SceneObject* player = scene.find("Player");
        engine::Camera* camera = engine::Camera::main(scene);
        if (!player || !camera) return;
        const glm::vec3 feet = player->position();
        glm::vec3 ahead = player->forward();
        ahead.y = 0.0f;
        ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
        const glm::vec3 side(ahead.z, 0.0f, -ahead.x);
        auto project = [&](std::initializer_list<glm::vec3> corners) {
            Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const glm::vec3& c : corners) {
                const glm::vec3 p = camera->worldToScreenPoint(c, screen.size());
                b.min = glm::min(b.min, glm::vec2(p));
                b.max = glm::max(b.max, glm::vec2(p));
            }
            return b;
        };
        const glm::vec3 up(0, 1.9f, 0), x(0.45f, 0, 0), z(0, 0, 0.45f);
        const Box character = project({feet - x - z, feet + x + z, feet - x + z + up, feet + x - z + up, feet - x - z + up,
                                       feet + x + z + up});
        const glm::vec3 near = feet + ahead * 0.5f, far = feet + ahead * 4.0f, lift(0, 2.0f, 0);
        const Box front = project({near - side, near + side, far - side, far + side, far - side + lift, far + side + lift,
                                   near - side + lift, near + side + lift});
        for (const Item& it : items) {
            if (it.group && !it.overPlayer && it.box.overlaps(character))
                note(where, "world panel " + it.piece + " covers the character");
            if (!it.hint || it.group) continue;
            if (it.box.overlaps(character)) note(where, "hint " + it.piece + " covers the character");
            else if (it.box.overlaps(front)) note(where, "hint " + it.piece + " covers the ground ahead of the character");
        }
    }

    engine::Runtime& runtime_;
    engine::UiLayout layout_;
    std::unique_ptr<engine::Window> window_;
    std::vector<Problem> problems_;
};

// A headless game on a fresh save, in one world.
struct World {
    acre_test::TempFolder dir;
    app::GameSession session;
    engine::Scene* scene = nullptr;

    explicit World(const std::string& name, const std::vector<std::pair<const char*, int>>& saved = {})
        : session(options(dir)) {
        auto& store = runtime().services().get<engine::KeyValueStore>();
        for (const auto& [key, value] : saved) store.setInt(key, value);
        runtime().loadSceneNow(name);
        run(0.1);
        scene = runtime().scene();
    }
    engine::Runtime& runtime() { return session.runtime(); }
    void run(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) runtime().frame(1.0 / 60.0);
    }
    SceneObject& player() { return *scene->find("Player"); }

    // Puts the player at `at` facing `towards`, with the camera where its follow brings it.
    void stand(glm::vec3 at, glm::vec3 towards) {
        SceneObject& p = player();
        p.localPosition = at;
        glm::vec3 facing = towards - at;
        facing.y = 0.0f;
        if (glm::length(facing) > 1e-3f) p.localRotation = engine::lookRotation(glm::normalize(facing));
        scene->forEachComponent<game::CameraFollow>([](game::CameraFollow& follow) {
            if (!follow.target) return;
            SceneObject& cam = follow.object();
            cam.localPosition = follow.target->position() + follow.tempOffSet;
            cam.localRotation = engine::lookRotation(follow.target->position() - cam.localPosition);
        });
        run(0.05);
    }

private:
    static app::Options options(const acre_test::TempFolder& dir) {
        app::Options o;
        o.headless = true;
        o.saveDir = dir.path().string();
        return o;
    }
};

// The hint steps that can show at the same time: each alone, the helper and the fire together,
// the cave wall's step early beside any other (a cave-yard rock broken before the plots), and the
// second step before the first is retired (a creature beaten before the first move).
const std::vector<std::vector<int>> kHintSets = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {4, 5}, {4, 5, 6}, {0, 2}, {1, 6}, {3, 6}};

void showHints(engine::Scene& scene, const std::vector<int>& steps) {
    scene.forEachComponent<game::OnBoardingScript>([&](game::OnBoardingScript& guide) {
        for (std::size_t i = 0; i < guide.onboarding.size(); ++i)
            if (SceneObject* o = guide.onboarding[i].OnBoardingObject)
                o->setActive(std::find(steps.begin(), steps.end(), static_cast<int>(i)) != steps.end());
    });
}

std::string named(const std::vector<int>& steps) {
    std::string s = "hints";
    for (int i : steps) s += " " + std::to_string(i);
    return s;
}

class HudLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(HudLayout, NothingOverlapsOrIsCutOffOnAnyPhoneShape) {
    World world(GetParam());
    ASSERT_TRUE(world.scene);
    Checker checker(world.runtime());
    engine::Scene& scene = *world.scene;
    checker.check("the world as it opens");

    // Every counter, with a long count; every plot for sale.
    for (int id = 0; id < 6; ++id) game::ResourcesCurrencyScript::addcurrency.raise(id, 9500);
    scene.forEachComponent<game::GroundBuildScript>([](game::GroundBuildScript& plot) {
        if (plot.BuyTrigger) plot.BuyTrigger->setActive(true);
    });
    world.run(0.5);
    const bool hasHints = scene.find("Canvas/Hints") != nullptr;
    if (hasHints)
        for (const auto& steps : kHintSets) {
            showHints(scene, steps);
            world.run(0.05);
            checker.check(named(steps));
        }

    // Beside every world panel's point, on each side of it, facing it; hints shown in turn.
    std::vector<glm::vec3> points;
    scene.forEachComponent<engine::WorldPanel>([&](engine::WorldPanel& panel) {
        if (panel.target && panel.target->name == "Player") return;
        const glm::vec3 p = panel.worldPoint();
        for (const glm::vec3& q : points)
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) < 2.0f) return;
        points.push_back(p);
    });
    std::size_t turn = 0;
    for (const glm::vec3& p : points)
        for (const glm::vec3 side : {glm::vec3(0, 0, -4), glm::vec3(4, 0, 0), glm::vec3(-4, 0, 0), glm::vec3(0, 0, 4)}) {
            const glm::vec3 ground(p.x, 0.0f, p.z);
            if (hasHints) showHints(scene, kHintSets[turn++ % kHintSets.size()]);
            world.stand(ground + side, ground);
            std::ostringstream at;
            at << "player at (" << ground.x + side.x << ", " << ground.z + side.z << ")";
            checker.check(at.str());
        }

    // Inside each upgrade station, with its price and the UPGRADE button up.
    scene.forEachComponent<game::WeaponUpgradeBuildingScript>([&](game::WeaponUpgradeBuildingScript& station) {
        world.stand(station.object().position(), station.object().parent()->position());
        world.run(0.3);
        checker.check("in " + pathOf(*station.object().parent()));
    });
    EXPECT_TRUE(checker.clean()) << checker.report();
}

// Where each step of the first world begins, what its hint is about is not hidden under the hints
// in portrait or landscape: it is in sight, or off the screen where the arrow at the feet leads.
TEST(HudLayout, TheFirstWorldsHintsNeverHideWhatTheyAreAbout) {
    struct Moment {
        const char* what;
        std::vector<int> steps;
        glm::vec3 stand;
        std::vector<std::pair<const char*, int>> saved;
        int metalGuide = -1;  // which arrow of the metal guide is up
    };
    const Moment moments[] = {
        {"the first move", {1}, {0, 0, 1}, {}},
        {"the boar beaten", {2, 3}, {-3, 0, 7}, {}},
        {"the old oak chopped", {3}, {1.5f, 0, -1}, {}},
        {"the first plot bought", {4}, {4.6f, 0, 6.8f}, {{"2PlotUnlocked", 1}}},
        {"the fire's step too", {4, 5}, {4.6f, 0, 6.8f}, {{"2PlotUnlocked", 1}}},
        {"cooked at the fire", {4, 6}, {2.5f, 0, 10.1f}, {{"2PlotUnlocked", 1}}},
        {"over the bridge", {6}, {0, 0, 24}, {{"2PlotUnlocked", 1}, {"6Tutorial Bridge open", 1}}},
        {"at the metal, too hard", {6}, {-2.6f, 0, 27.5f}, {{"2PlotUnlocked", 1}, {"6Tutorial Bridge open", 1}}, 0},
        {"upgraded", {6}, {4.5f, 0, 26.7f}, {{"2PlotUnlocked", 1}, {"6Tutorial Bridge open", 1}}, 1},
        {"metal mined", {6}, {-2.6f, 0, 27.5f}, {{"2PlotUnlocked", 1}, {"6Tutorial Bridge open", 1}, {"1Metal", 3}}},
        {"the gate open", {6}, {0, 0, 34.8f}, {{"2PlotUnlocked", 1}, {"6Tutorial Bridge open", 1}, {"7Tutorial YardGate open", 1}}},
    };
    std::vector<std::string> hidden;
    engine::UiLayout layout;
    for (const Moment& m : moments) {
        World world("Tutorial", m.saved);
        engine::Scene& scene = *world.scene;
        if (m.metalGuide >= 0) game::MetalOnBoardingScript::arrowset.raise(m.metalGuide, true);
        showHints(scene, m.steps);
        world.stand(m.stand, m.stand + glm::vec3(0, 0, 1));
        auto& screen = world.runtime().services().get<engine::Screen>();
        const engine::Screen kept = screen;
        for (const Shape& shape : {kShapes[0], kShapes[4]}) {
            use(screen, shape);
            layout.compute(scene, screen);
            for (const int step : m.steps) {
                const SceneObject* banner = scene.find("Canvas/Hints/Step" + std::to_string(step));
                const auto* hint = banner ? banner->getComponent<game::StepHint>() : nullptr;
                const SceneObject* target = hint ? hint->target() : nullptr;
                if (!target) continue;
                const glm::vec3 p = engine::Camera::main(scene)->worldToScreenPoint(target->position() + glm::vec3(0, 1, 0),
                                                                                   screen.size());
                for (int other = 0; other <= 6; ++other) {
                    const SceneObject* over = scene.find("Canvas/Hints/Step" + std::to_string(other));
                    const engine::UiNode* node = over ? layout.find(*over) : nullptr;
                    if (!node) continue;
                    const glm::vec2 min = node->pixelMin(), max = node->pixelMax();
                    if (p.z > 0 && p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y)
                        hidden.push_back(std::string(m.what) + ", " + shape.name + ": " + target->path() +
                                         " (step " + std::to_string(step) + ") under the hint of step " +
                                         std::to_string(other));
                }
            }
        }
        screen = kept;
    }
    EXPECT_TRUE(hidden.empty()) << testing::PrintToString(hidden);
}

INSTANTIATE_TEST_SUITE_P(Worlds, HudLayout, ::testing::Values("Tutorial", "Orchard", "Highlands"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The level frame's four screens. Its canvas fits the safe area once, as it starts, so each shape
// starts the scene afresh.
TEST(HudLayout, TheLevelFramesScreensFitEveryPhoneShape) {
    World world("GamePlay");
    Checker checker(world.runtime());
    for (const Shape& shape : kShapes) {
        use(world.runtime().services().get<engine::Screen>(), shape);
        world.runtime().loadSceneNow("GamePlay");
        world.run(1.2);  // the level and coin panels slide in
        SceneObject* canvas = world.runtime().scene()->find("Canvas");
        ASSERT_TRUE(canvas);
        std::vector<SceneObject*> screens;
        for (const char* name : {"MainMenu", "GamePlay", "LevelComplete", "GameOver"})
            for (const auto& child : canvas->children())
                if (child->name == name) screens.push_back(child.get());
        ASSERT_EQ(screens.size(), 4u);
        for (SceneObject* shown : screens) {
            for (SceneObject* o : screens) o->setActive(o == shown);
            world.run(0.05);
            checker.check(shown->name, &shape);
        }
    }
    EXPECT_TRUE(checker.clean()) << checker.report();
}

}  // namespace
