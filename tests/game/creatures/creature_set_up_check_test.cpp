/*
 * Writes one scene to a temporary content folder, runs the content validator on it and compares
 * the full list of messages. Faulty and correct set-ups stand side by side in the scene, so the
 * test covers both what is reported and what is passed over.
 */
#include "engine/content/content_scenes.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A world whose creatures, helpers and station break each rule once, beside set-ups that are fine.
const char* kScene = R"({"objects": [
  {"name": "Creatures", "children": [
    {"name": "NoPath", "components": [{"class": "AIHealthScript"}]},
    {"name": "EmptyPath", "components": [{"class": "AIHealthScript", "fields": {
        "enemyresourcepath": [{"EnemyResourceMovePath": ["Creatures/Good/Drop"]}, {"EnemyResourceMovePath": []}]}}]},
    {"name": "Good", "components": [{"class": "AIHealthScript", "fields": {
        "enemyresourcepath": [{"EnemyResourceMovePath": ["Creatures/Good/Drop"]}]}}],
     "children": [{"name": "Drop"}]}
  ]},
  {"name": "Fire", "components": [{"class": "SpendAndGetFoodTriggerScript", "fields": {
      "helperaimovementscript": [{"object": "Helpers/Seated", "class": "HelperAIMovementScript"},
                                 {"object": "Helpers/Unseated", "class": "HelperAIMovementScript"}],
      "AISittingPosition": ["Fire/Seat"]}}],
   "children": [{"name": "Seat"}]},
  {"name": "Helpers", "children": [
    {"name": "Seated", "components": [{"class": "HelperAIMovementScript"}]},
    {"name": "Unseated", "components": [{"class": "HelperAIMovementScript"}]},
    {"name": "OwnSeat", "components": [{"class": "HelperAIMovementScript", "fields": {"SittingTarget": "Fire/Seat"}}]}
  ]}
]})";

// The one missing seat is reported twice: at the station, which has 1 seat for 2 helpers, and at
// the second helper, which is left with none. Seated gets its seat from the station's list and
// OwnSeat from its own field, so neither is named.
TEST(CreatureSetUpCheck, TheValidatorNamesEachCreatureHelperAndStationFaultWithFileAndObject) {
    acre_test::TempFolder dir;
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the validator reads it.
    std::ofstream(dir / "scenes" / "Meadow.json") << kScene;

    std::vector<std::string> found;
    for (const auto& e : engine::validateContent(dir.path())) found.push_back(e.text());
    // The index [1] in the second message counts from zero: the creature's first path has a point,
    // its second is empty.
    const std::vector<std::string> expected{
        "scenes/Meadow.json object Creatures/NoPath, component AIHealthScript, field enemyresourcepath: "
        "a creature needs a drop path",
        "scenes/Meadow.json object Creatures/EmptyPath, component AIHealthScript, field enemyresourcepath[1]: "
        "a drop path needs points, the first one set",
        "scenes/Meadow.json object Fire, component SpendAndGetFoodTriggerScript, field AISittingPosition: "
        "fewer seats (1) than helpers (2)",
        "scenes/Meadow.json object Helpers/Unseated, component HelperAIMovementScript, field SittingTarget: "
        "a helper needs a seat to go to",
    };
    // Compares whole lists, so an extra message, a missing one or a different order fails too.
    EXPECT_EQ(found, expected);
}

}  // namespace
