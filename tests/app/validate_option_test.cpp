/*
 * Runs the game with --validate on spoiled copies of its content and compares the exit code and
 * the exact lines on stderr. copyContent copies the whole tree into a temporary folder, lets a
 * callback edit one parsed scene and writes it back, so the source content is never changed. The
 * callbacks use child to reach the object they spoil.
 */
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The game's content with one world changed by `edit`.
void copyContent(const fs::path& to, const std::string& scene, const std::function<void(nlohmann::json&)>& edit) {
    // The target lies in a fresh temporary folder for each test, so no earlier edit is carried
    // over.
    fs::copy(fs::path(ACRE_SOURCE_DIR) / "content", to, fs::copy_options::recursive);
    const auto file = to / "scenes" / (scene + ".json");
    auto doc = nlohmann::json::parse(acre_test::slurp(file));
    edit(doc);
    std::ofstream(file) << doc.dump(1);
}

// Returns a reference into the document, so edits through it reach the file that copyContent
// writes. It searches one level only; deeper objects need a call per level on "children". A
// missing name throws, so a renamed object fails the test by name.
nlohmann::json& child(nlohmann::json& objects, const std::string& name) {
    for (auto& o : objects)
        if (o["name"] == name) return o;
    throw std::runtime_error("no " + name);
}

// World 2's first plot numbered 1 writes what world 1's plot 2 writes: 2 + 1 = 1 + 2.
TEST(ValidateOption, NamesBothObjectsOfAStoredKeyThatTwoWorldsShare) {
    acre_test::TempFolder dir;
    copyContent(dir / "content", "Orchard", [](nlohmann::json& doc) {
        auto& plot = child(child(doc["objects"], "Plots")["children"], "FirstPlot");
        for (auto& c : plot["components"])
            if (c["class"] == "GroundBuildScript") c["fields"]["GroundID"] = 1;
    });
    const auto r = acre_test::runAcre(dir, "--validate --content '" + (dir / "content").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "scenes/Tutorial.json object Plots/Storehouse, component GroundBuildScript: stored key "
                     "\"3PlotUnlocked\" is also written by scenes/Orchard.json object Plots/FirstPlot\n");
    EXPECT_NE(r.out.find(" 1 problem"), std::string::npos) << "one line for the plot, not one per key it shares";
}

// Every contact was routed twice while each world's player carried two trigger routers.
TEST(ValidateOption, NamesAComponentAnObjectCarriesTwiceButNotASecondCollider) {
    acre_test::TempFolder dir;
    // Without --content the game's own content is checked. It has to pass first, so that the
    // faults expected below can come only from the edit.
    const auto own = acre_test::runAcre(dir, "--validate");
    EXPECT_EQ(own.exitCode, 0) << own.err;
    EXPECT_EQ(own.err, "") << "the game's own content";

    copyContent(dir / "content", "Tutorial", [](nlohmann::json& doc) {
        auto& components = child(doc["objects"], "Player")["components"];
        // The loop walks a copy because push_back on the array being walked could invalidate its
        // iterators. It also keeps the added components from being visited and doubled again.
        for (const auto& c : nlohmann::json(components))
            if (c["class"] == "CharacterTriggerScript" || c["class"] == "CharacterController") components.push_back(c);
        // With two added, the player surely has more than one BoxCollider, yet the expected text
        // has no line for them.
        components.push_back({{"class", "BoxCollider"}});
        components.push_back({{"class", "BoxCollider"}});
    });
    const auto r = acre_test::runAcre(dir, "--validate --content '" + (dir / "content").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "scenes/Tutorial.json object Player, component CharacterController: carried 2 times; one is expected\n"
                     "scenes/Tutorial.json object Player, component CharacterTriggerScript: carried 2 times; one is expected\n");
}

}  // namespace
