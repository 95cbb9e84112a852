/*
 * Loads a small scene of lettered templates over a real store and checks which level is built,
 * which number is shown and which order is stored. Tests fill the store and set the rig's fields
 * before `load`, because the level list reads them while the scene starts. The letters join the
 * results: entry 2 of a stored order means the template with child "C", whatever position it ends
 * up in. The later tests reshuffle a loaded list, or store an order that cannot be used, and look
 * at the same three results.
 */
#include "level_frame_rig.h"

#include "helpers/log_capture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using acre_test::LevelFrameRig;

// GoogleTest makes a new fixture for each test, so a test that stores nothing beforehand starts as
// a first launch.
struct LevelManagerTest : ::testing::Test {
    LevelFrameRig rig;
};

TEST_F(LevelManagerTest, AFirstLaunchStoresTheSetUpOrderAndBuildsTheFirstLevel) {
    rig.load();
    EXPECT_EQ(rig.storedOrder(), R"({"order":[0,1,2]})");
    EXPECT_EQ(rig.built(), "A");
    EXPECT_EQ(rig.shown(), std::vector<int>{1});
    const auto& copy = rig.levels().CurrentLevel->object();
    EXPECT_EQ(copy.parent(), rig.levels().LevelParent);
    EXPECT_EQ(copy.parent()->name, "Level Parent");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.position(), glm::vec3(0.0f));
    std::vector<std::string> names;
    for (const auto* l : rig.levels().Levels) {
        names.push_back(l->object().name);
        EXPECT_FALSE(l->object().activeSelf()) << "templates stay hidden";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(LevelManagerTest, AStoredOrderPutsTheListInThatOrder) {
    // Position 0 takes template 2, position 1 template 0 and position 2 template 1, hence the
    // letters C, A, B.
    rig.store->setString("LevelsRandomizationOrder", R"({"order":[2,0,1]})");
    rig.load();
    EXPECT_EQ(rig.listLetters(), "CAB");
    EXPECT_EQ(rig.built(), "C") << "level index 1 is the first position";
    // The name is the template's number in the set-up order and moves with it; it is not the
    // position in the list.
    EXPECT_EQ(rig.levels().Levels[0]->object().name, "2");
    EXPECT_EQ(rig.storedOrder(), R"({"order":[2,0,1]})");
}

// Which position is built and which number shown; the index is clamped to the list and stored.
struct Pick {
    // The first two are put in the store, the next two in the list's fields; the rest is what must
    // come out.
    int index, level;
    bool test;
    int levelnumber;
    const char* built;
    int shown;
    int storedIndex;  // -1: not stored
};

TEST(LevelStart, BuildsThePositionOfTheIndexAndShowsTheNumber) {
    // The index counts positions from 1 and levelnumber from 0: index 2 and levelnumber 1 both
    // build "B". The smallest int is included because taking 1 from it before clamping would
    // overflow. A test level leaves the stored index at 3.
    const Pick cases[] = {
        {7, 3, false, 0, "E", 3, 5},    // index past the list: the last one, and 5 stored
        {2, 12, false, 0, "B", 12, 2},  // the number keeps counting past the list
        {1, 0, false, 0, "A", 1, 1},    // no number below 1 is shown
        {0, 4, false, 0, "A", 4, 0},    // an index below 1 builds the first position
        {std::numeric_limits<int>::min(), 4, false, 0, "A", 4, std::numeric_limits<int>::min()},
        {3, 1, true, 1, "B", 2, 3},     // a test level builds its position, whatever the index
        {3, 1, true, -1, "A", 1, 3},
        {3, 1, true, 9, "E", 10, 3},    // past the list: the last one, with a warning
    };
    for (const auto& c : cases) {
        LevelFrameRig rig;
        rig.count = 5;
        rig.store->setInt("LevelsIndex", c.index);
        rig.store->setInt("Level", c.level);
        rig.store->setInt("GameVersion1", 1);
        rig.configure = [&](game::LevelManager& m) {
            m.TestLevel = c.test;
            m.levelnumber = c.levelnumber;
        };
        // Made before the load, since the warning comes while the scene starts.
        acre_test::LogCapture log;
        rig.load();
        const std::string what = "index " + std::to_string(c.index) + ", level " + std::to_string(c.level) +
                                 (c.test ? ", test level " + std::to_string(c.levelnumber) : "");
        EXPECT_EQ(rig.built(), c.built) << what;
        EXPECT_EQ(rig.shown(), std::vector<int>{c.shown}) << what;
        // The -1 is only the fallback for a missing key, so it cannot be mistaken for a stored
        // index in these cases.
        EXPECT_EQ(rig.store->getInt("LevelsIndex", -1), c.storedIndex) << what;
        // Clamping index 7 is silent; only a test level past the list warns.
        EXPECT_EQ(log.warnings().size(), c.levelnumber == 9 ? 1u : 0u) << what;
    }
}

TEST(LevelOrderRestore, AnUnusableStoredOrderIsLoggedReplacedAndTheLevelStillBuilt) {
    struct Case {
        const char* stored;
        bool logged;
    };
    // A damaged save's order may nest deeper than any stack or hold a string of a megabyte.
    const std::string deep = R"({"order":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string huge = R"({"order":[")" + std::string(1 << 20, 'x') + R"("]})";
    // The rows keep bare pointers into `deep` and `huge`, so both strings must live until the loop
    // ends.
    const Case cases[] = {
        {"garbage", true},
        {R"({"order":[1,1,0]})", true},
        {R"({"order":[0,1,3]})", true},
        {R"({"order":[2,1,0,3]})", true},
        {deep.c_str(), true},
        {huge.c_str(), true},
        {R"({"order":[1,0]})", false},  // levels were added since: quietly the set-up order
    };
    for (const auto& c : cases) {
        LevelFrameRig rig;
        rig.store->setString("LevelsRandomizationOrder", c.stored);
        // Cut to 40 characters, as a failure would otherwise print up to a megabyte.
        const std::string what = std::string(c.stored).substr(0, 40);
        acre_test::LogCapture log;
        rig.load();
        EXPECT_EQ(rig.storedOrder(), R"({"order":[0,1,2]})") << what;
        EXPECT_EQ(rig.listLetters(), "ABC") << what;
        EXPECT_EQ(rig.built(), "A") << what;
        EXPECT_EQ(rig.shown(), std::vector<int>{1}) << what;
        // An ASSERT, because the next check reads the first error and needs it to exist.
        ASSERT_EQ(log.errors().size(), c.logged ? 1u : 0u) << what;
        if (c.logged) {
            // The message must stay short even when the stored text is huge.
            EXPECT_LT(log.errors()[0].size(), 200u) << what;
        }
    }
    LevelFrameRig rig;
    rig.store->setString("LevelsRandomizationOrder", R"({"order":[0,0,1]})");
    acre_test::LogCapture log;
    rig.load();
    EXPECT_EQ(log.errors(), std::vector<std::string>{
                                "LevelManager: the stored level order is unusable (level 0 comes twice); "
                                "a fresh order is stored"});
}

TEST_F(LevelManagerTest, AShuffleStoresTheOrderItLeavesTheListIn) {
    rig.count = 5;
    rig.load();
    rig.levels().LevelsArrayReshuffle();
    std::string problem;
    const auto stored = game::LevelRandomization::fromJson(rig.storedOrder(), problem);
    ASSERT_TRUE(stored && stored->isOrderOf(5, problem)) << rig.storedOrder() << " " << problem;
    EXPECT_NE(stored->order, (std::vector<int>{0, 1, 2, 3, 4})) << "the seeded draw moves something";
    std::string expected;
    // Entry i names a template and so a letter: an order of 3, 0, 4, 1, 2 would read "DAEBC".
    for (int i : stored->order) expected += static_cast<char>('A' + i);
    EXPECT_EQ(rig.listLetters(), expected);

    // The next launch builds the list in that order.
    rig.world->runtime.loadSceneNow("GamePlay");
    rig.world->frame();
    EXPECT_EQ(rig.listLetters(), expected);
    EXPECT_EQ(rig.built(), expected.substr(0, 1));
}

TEST_F(LevelManagerTest, WithoutShufflingOrWithOneLevelTheOrderIsStoredUnchanged) {
    rig.store->setString("LevelsRandomizationOrder", R"({"order":[2,0,1]})");
    rig.configure = [](game::LevelManager& m) { m.allowLevelsRandomizationOrderAfterAllLevelsPlayed = false; };
    rig.load();
    // With the key gone, the order found below can only have been written by the reshuffle call.
    // It starts as 2, 0, 1 so that an unchanged list differs from a return to the set-up order.
    rig.store->deleteKey("LevelsRandomizationOrder");
    rig.levels().LevelsArrayReshuffle();
    EXPECT_EQ(rig.storedOrder(), R"({"order":[2,0,1]})");

    LevelFrameRig one;
    one.count = 1;
    one.load();
    // A single level has no other order, so repeated calls must settle for the same one.
    for (int i = 0; i < 3; ++i) one.levels().LevelsArrayReshuffle();
    EXPECT_EQ(one.storedOrder(), R"({"order":[0]})");
}

}  // namespace
