/*
 * Checks the path of animator data from JSON text to a working component. readAnimatorData turns
 * text into data or a single error, AnimatorLibrary lists a folder and loads its files by name,
 * and an Animator takes its data from the library by its controller name. The fixture gives the
 * library tests a temporary folder with one good and one broken file, and captures the log. The
 * last test runs the same checks on the game's own animator files.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_data_reader.h"
#include "engine/animation/animator_library.h"
#include "helpers/log_capture.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Name and length are all that a state needs here. Cases below that leave out either speed, loop
// or events rely on their defaults.
constexpr const char* kGood = R"({"layers": [{"states": [{"name": "Idle", "length": 1}]}]})";

// Each fault must name the file and the exact field.
TEST(AnimatorDataReader, RejectsFaultsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text breaks one rule and is otherwise acceptable, so the one error is predictable. The
    // first text is 12 bytes long, and the parser misses the rest at byte 13. The state whose
    // "next" is itself gives no "loop", yet is refused as looping, so looping is the default.
    const Case cases[] = {
        {R"({"layers": [)", "Bad.json: not valid JSON (byte 13)"},
        {R"([1, 2])", "Bad.json: (top level): must be an object"},
        {R"({})", "Bad.json: layers: is missing"},
        {R"({"layers": []})", "Bad.json: layers: must list at least one layer"},
        {R"({"layers": [{"states": [{"name": "Idle"}]}]})", "Bad.json: layers[0].states[0].length: is missing"},
        {R"({"layers": [{"states": [{"name": "Idle", "length": 0}]}]})",
         "Bad.json: layers[0].states[0].length: must be above 0"},
        {R"({"layers": [{"states": [{"name": "Idle", "length": 1, "lenght": 2}]}]})",
         "Bad.json: layers[0].states[0].lenght: unknown field"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]}]})",
         "Bad.json: layers[0].states[1].name: repeats the state \"A\""},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "loop": false, "next": "B"}]}]})",
         "Bad.json: layers[0].states[0].next: names no state \"B\" of this layer"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "next": "A"}]}]})",
         "Bad.json: layers[0].states[0].next: a looping state has no next state"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "speedParameter": "Fast"}]}]})",
         "Bad.json: layers[0].states[0].speedParameter: names no parameter \"Fast\""},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "function": "F"}]}]}]})",
         "Bad.json: layers[0].states[0].events[0].time: must be within 0..1"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]}]})",
         "Bad.json: layers[0].states[0].events[0].function: is missing"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "function": "F", "int": 0.5}]}]}]})",
         "Bad.json: layers[0].states[0].events[0].int: must be an integer"},
        {R"({"layers": [{"defaultState": "Run", "states": [{"name": "A", "length": 1}]}]})",
         "Bad.json: layers[0].defaultState: names no state \"Run\" of this layer"},
        {R"({"layers": [{"weight": 2, "states": [{"name": "A", "length": 1}]}]})",
         "Bad.json: layers[0].weight: must be within 0..1"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1}]}], "clipSets": {"Weak": {"Fly": {"length": 1}}}})",
         "Bad.json: clipSets.Weak.Fly: names no state of any layer"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1}]}], "clipSets": {"Weak": {"A": {"speed": -1}}}})",
         "Bad.json: clipSets.Weak.A.speed: must not be negative"},
    };
    for (const auto& c : cases) {
        // The second argument is the animator's name and the third the label that opens each
        // error. A fault must yield no data at all, not a partly filled result.
        const auto r = engine::readAnimatorData(c.json, "Bad", "Bad.json");
        EXPECT_FALSE(r.data) << c.json;
        EXPECT_EQ(r.error, c.expected) << c.json;
    }
}

// Both layers have a state "Run", and the set "Weak" gives only a length for it. In layer 0 the
// length goes from 0.5 to 0.8 while speed 2 and the Step event remain; in layer 1 it goes from 3
// to 0.8.
TEST(AnimatorDataReader, ClipSetFillsWhatItDoesNotNameFromTheStatesOwnClips) {
    const auto r = engine::readAnimatorData(R"({
      "layers": [{"states": [{"name": "Run", "length": 0.5, "speed": 2,
                              "events": [{"time": 0.5, "function": "Step"}]}]},
                 {"states": [{"name": "Run", "length": 3}]}],
      "clipSets": {"Weak": {"Run": {"length": 0.8}}}})",
                                            "T", "T.json");
    ASSERT_TRUE(r.data) << r.error;
    const auto* set = r.data->findClipSet("Weak");
    ASSERT_NE(set, nullptr);
    // Clips are indexed by layer and then by state, in the order of the file.
    const auto& base = set->clips[0][0];
    EXPECT_FLOAT_EQ(base.length, 0.8f);
    EXPECT_FLOAT_EQ(base.speed, 2.0f);
    ASSERT_EQ(base.events.size(), 1u);
    EXPECT_FLOAT_EQ(set->clips[1][0].length, 0.8f) << "a state name covers every layer";
}

class AnimatorLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("Hero.json", kGood);
        // This is valid JSON with a length below the limit, so the file is listed like a good one
        // and fails only when it is loaded.
        write("Broken.json", R"({"layers": [{"states": [{"name": "Idle", "length": -1}]}]})");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    acre_test::TempFolder temp;
    // A reference into temp, which must therefore be declared first: members are initialised in
    // order of declaration.
    const fs::path& folder = temp.path();
    acre_test::LogCapture log;
};

TEST_F(AnimatorLibraryTest, LoadsListedFilesOnceAndRefusesNamesOutsideTheListing) {
    engine::AnimatorLibrary library(folder);
    // The names carry no extension and come sorted, though Hero was written first. Broken is among
    // them, so listing a file says nothing about its validity.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"Broken", "Hero"}));
    const auto& hero = library.load("Hero");
    ASSERT_TRUE(hero.data) << hero.error;
    EXPECT_EQ(library.load("Hero").data, hero.data) << "cached, shared";

    write("Outside.json", kGood);
    // A load name must equal a listed one exactly. A path, a name with its extension, an absent
    // name and an empty one all get an error result instead of an exception or a file from
    // elsewhere.
    for (const char* name : {"../Hero", "Hero.json", "Missing", ""}) {
        const auto& r = library.load(name);
        EXPECT_FALSE(r.data) << name;
        EXPECT_NE(r.error.find("no animator"), std::string::npos) << r.error;
    }

    // Hero passes, so the one fault is Broken's, and it opens with the full path of the file.
    const auto faults = library.checkAll();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], (folder / "Broken.json").string() + ": layers[0].states[0].length: must be above 0");
}

// Two animators share the broken file and a third uses the good one. The broken pair must refuse
// to play and report no layers, while the third starts in its Idle state as usual.
TEST_F(AnimatorLibraryTest, AnimatorWithBadFileLogsOnceAndStaysInert) {
    acre_test::TestWorld world{folder};
    std::vector<engine::Animator*> animators;
    world.load([&](engine::Scene& s) {
        for (const char* name : {"A", "B"}) {
            auto& a = s.createObject(name).addComponent<engine::Animator>();
            // The controller is named while the scene is being built, before the world runs and
            // the animator needs its data.
            a.controller = "Broken";
            animators.push_back(&a);
        }
        auto& good = s.createObject("C").addComponent<engine::Animator>();
        good.controller = "Hero";
        animators.push_back(&good);
    });
    world.run(3);
    for (auto* a : {animators[0], animators[1]}) {
        EXPECT_EQ(a->currentState(0), "");
        EXPECT_FALSE(a->play("Idle"));
        EXPECT_EQ(a->layerCount(), 0);
    }
    EXPECT_EQ(animators[2]->currentState(0), "Idle");
    int fileErrors = 0;
    // Each matching message adds one. Two animators ask for the same file, so a message for each
    // of them would make 2 and fail the check below.
    for (const auto& m : log.texts()) fileErrors += m.find("Broken.json: layers[0].states[0].length") != std::string::npos;
    EXPECT_EQ(fileErrors, 1);
}

TEST_F(AnimatorLibraryTest, AnAnimatorWhereNoLibraryIsSaysSoAndStaysInert) {
    // An empty path gives a world without a library. This is a different fault from a missing
    // file, with an error that names the object and the controller it asked for.
    acre_test::TestWorld world{fs::path()};
    engine::Animator* animator = nullptr;
    world.load([&](engine::Scene& s) {
        animator = &s.createObject("A").addComponent<engine::Animator>();
        animator->controller = "Hero";
    });
    world.run(3);
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"A: animator \"Hero\" but no animator library to read it from"});
}

TEST(AnimatorContent, ShippedAnimatorFilesAreValid) {
    engine::AnimatorLibrary library(acre_test::gameAnimators());
    // An empty listing would also give no faults, so this check keeps the next one from passing on
    // a wrong folder.
    EXPECT_FALSE(library.names().empty());
    EXPECT_TRUE(library.checkAll().empty());
    const auto& player = library.load("Player");
    ASSERT_TRUE(player.data) << player.error;
    // The find calls return an index, so 0 or more means found. States are looked up within one
    // layer: Run is needed in layer 0, Cut_Wool in layer 1, and Idle in both.
    EXPECT_GE(player.data->layers[0].findState("Run"), 0);
    EXPECT_GE(player.data->layers[0].findState("Idle"), 0);
    EXPECT_GE(player.data->layers[1].findState("Cut_Wool"), 0);
    EXPECT_GE(player.data->layers[1].findState("Idle"), 0);
    EXPECT_GE(player.data->findParameter("AttackAnimationSpeed"), 0);
}

}  // namespace
