// The caves of the real worlds. The walk into an opened one: nobody steers it, so whoever stands
// where on the path, the player reaches the gate and every helper the end of the path.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/player/character_movement_script.h"
#include "game/stations/cave_script.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WalkCase {
    const char* name;
    const char* world;
    // Where each stands when the walk begins, from the path's first point (x, z).
    glm::vec2 player;
    std::vector<glm::vec2> helpers;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class CaveWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(CaveWalk, ThePlayerReachesTheGateAndEveryHelperThePathsEnd) {
    const WalkCase c = GetParam();
    acre_test::TempFolder dir;
    acre_test::WorldSession world(dir.path(), c.world);
    auto* controller = game::GameControllerScript::Instance;
    ASSERT_TRUE(controller && controller->cavescript);
    game::CaveScript& cave = *controller->cavescript;
    const std::string next = controller->NextSceneName;
    const std::vector<engine::SceneObject*> path = cave.GoInsideTheCave;
    ASSERT_FALSE(path.empty());
    const glm::vec3 first = path.front()->position();
    // On the ground there (found before anyone stands on it).
    std::vector<glm::vec3> spots;
    for (glm::vec2 offset : c.helpers) spots.push_back({offset.x, 0.0f, offset.y});
    spots.push_back({c.player.x, 0.0f, c.player.y});
    for (glm::vec3& spot : spots) {
        const glm::vec3 above(first.x + spot.x, first.y + 20.0f, first.z + spot.z);
        const auto ground = engine::PhysicsWorld::of(world.scene()).raycast(above, {0, -1, 0}, 40.0f);
        ASSERT_TRUE(ground);
        spot = ground->point;
    }

    // Freed in an earlier run, as on a second round of the world, so none turns back to eat.
    auto& store = world.runtime().services().get<engine::KeyValueStore>();
    std::vector<game::HelperAIMovementScript*> helpers;
    for (std::size_t i = 0; i < c.helpers.size(); ++i) {
        engine::SceneObject& o = world.find("Helpers/Helper" + std::to_string(i + 1));
        auto* helper = o.getComponent<game::HelperAIMovementScript>();
        store.setInt(helper->unlockKey(), 1);
        helper->UnlockCharacter();
        o.setPosition(spots[i]);
        helpers.push_back(helper);
    }
    while (!cave.wallDown()) cave.GetHit(-1);
    // Inside the shown entry: the next physics step starts the walk.
    world.placePlayer(spots.back());
    auto* player = controller->Player->getComponent<game::CharacterMovementScript>();

    // Until the gate has been reached and every helper stands at the path's end, or the next world
    // has replaced this one (and its objects).
    const auto helpersIn = [&] {
        for (auto* h : helpers) {
            const bool walked = !h->GoInsidetheCave && h->CavePositionCounter >= static_cast<int>(path.size());
            if (!walked || glm::distance(h->object().position(), path.back()->position()) > 0.3f) return false;
        }
        return true;
    };
    bool atGate = false, allIn = false;
    std::string stuck;
    for (int frame = 0; frame < 20 * 60 && !(atGate && allIn); ++frame) {
        world.runtime().frame(world.kFrame);
        if (world.scene().name() != c.world) break;
        atGate = !controller->GoToNextScenecheck;
        allIn = helpersIn();
        const glm::vec3 p = player->object().position();
        stuck = "point " + std::to_string(player->CavePositionCounter) + " of " + std::to_string(path.size()) +
                ", at " + std::to_string(p.x) + ", " + std::to_string(p.z);
    }
    EXPECT_TRUE(atGate) << "the player stopped at " << stuck;
    EXPECT_TRUE(allIn) << "every helper walks the whole path";
    EXPECT_EQ(store.getString("SceneName", ""), next);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, CaveWalk,
    testing::Values(
        // Where the built-in player and the helper held each other off for good, each a step short
        // of the first point.
        WalkCase{"HelperBesideThePlayer", "Tutorial", {0.208f, 0.063f}, {{-0.478f, -0.146f}}},
        // The player last, the helper already on the point.
        WalkCase{"HelperOnThePoint", "Tutorial", {0.0f, -1.2f}, {{0.0f, 0.0f}}},
        // The player first, on the point, the helper a step behind.
        WalkCase{"PlayerOnThePoint", "Tutorial", {0.0f, 0.0f}, {{0.0f, -0.7f}}},
        // Two helpers and the player closing round the point from three sides.
        WalkCase{"TwoHelpersAndThePlayerRound", "Orchard", {0.0f, -0.75f}, {{-0.7f, 0.1f}, {0.7f, 0.1f}}},
        // Two helpers a step past the point, the player coming up to it: they meet head on.
        WalkCase{"TwoHelpersBeyondThePoint", "Highlands", {0.0f, -0.6f}, {{-0.45f, 0.5f}, {0.45f, 0.5f}}}),
    [](const testing::TestParamInfo<WalkCase>& i) { return std::string(i.param.name); });

class CaveGround : public testing::TestWithParam<const char*> {};

// Its arch, wall and gate are drawn from its own height: hung over the ground or sunk into it,
// they hang in the air or hide the way in.
TEST_P(CaveGround, TheCaveStandsOnTheGroundAtItsMouth) {
    acre_test::TempFolder dir;
    acre_test::WorldSession world(dir.path(), GetParam());
    const engine::SceneObject& cave = world.find("Props/Main_Cave");
    const glm::vec3 mouth = cave.getComponent<game::CaveScript>()->GoInsideTheCave.front()->position();
    const auto ground = engine::PhysicsWorld::of(world.scene()).raycast(mouth + glm::vec3(0, 20, 0), {0, -1, 0}, 40.0f);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(cave.position().y, ground->point.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, CaveGround, testing::Values("Tutorial", "Orchard", "Highlands"));

}  // namespace

namespace {

// The wall felled while the player is away (a helper's last hit): the character says to walk in,
// says it again while it keeps away, and not while it stands at the way in.
TEST(CaveOpenCall, TheWallDownSaysToWalkInAgainWhileThePlayerKeepsAway) {
    acre_test::TempFolder dir;
    acre_test::WorldSession world(dir.path(), "Tutorial");
    world.run(3.0);  // past what a world's start may say
    auto* cave = world.find("Props/Main_Cave").getComponent<game::CaveScript>();
    while (!cave->seen().entry) cave->GetHit(-1);
    world.run(0.1);
    EXPECT_EQ(world.notice(), "The way is open: walk into the cave");
    world.run(3.0);
    EXPECT_EQ(world.notice(), "") << "the bubble hides itself";
    world.run(6.0);
    EXPECT_EQ(world.notice(), "The way is open: walk into the cave") << "said again: the player is far from the way in";

    world.placePlayer(world.find("Props/Main_Cave/Entry").position() + glm::vec3(0, 0, -2.4f));
    world.run(12.0);
    EXPECT_EQ(world.notice(), "") << "at the way in it is not said again";
}

}  // namespace
