/*
 * Checks that the game's icons are registered and legible. The list of names below serves both
 * tests: it fixes the contents and order of the library, and it picks the icons whose painted
 * atlas cells are measured for coverage and for paint at the edge.
 */
#include "game/presentation/game_pictures.h"

#include "engine/ui/picture_library.h"
#include "helpers/log_capture.h"
#include "helpers/picture_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PictureLibrary;

// The order matters, because the test below compares whole name lists: a new icon belongs at the
// place where it is registered.
const std::vector<std::string> kGamePictures = {
    "wood", "stone", "metal_ore", "ingot", "apple", "meat_raw", "meat_cooked", "coin", "heart", "shoe",
    "lock", "arrow", "hand",  "star",      "check", "axe",   "pickaxe",  "sword",
    "sound_on", "sound_off", "vibration_on", "vibration_off",
};

// The shared library the UI draws from holds every game icon after the shapes, at start-up.
TEST(GamePictures, AreInTheSharedLibraryAfterTheShapes) {
    const PictureLibrary& shared = PictureLibrary::shared();
    // A newly made library supplies the names that come before the game's, so a change to the
    // built-in shapes needs no edit here.
    std::vector<std::string> expected = PictureLibrary().names();
    expected.insert(expected.end(), kGamePictures.begin(), kGamePictures.end());
    EXPECT_EQ(shared.names(), expected);
    acre_test::LogCapture log;
    PictureLibrary fresh;
    EXPECT_TRUE(game::registerGamePictures(fresh));
    EXPECT_FALSE(game::registerGamePictures(fresh)) << "registering twice takes no name twice";
    EXPECT_EQ(fresh.names(), expected);
}

// Every icon has a clear body and stays inside its atlas cell.
TEST(GamePictures, EveryIconIsPaintedInsideItsCell) {
    const PictureLibrary& lib = PictureLibrary::shared();
    for (const std::string& name : kGamePictures) {
        SCOPED_TRACE(name);
        const engine::Picture* p = lib.find(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->borderPx, 0.0f);
        const auto cell = acre_test::pictureCell(lib, *p);
        // More than a twentieth of the cell, 5%, must be solidly painted.
        EXPECT_GT(cell.solid, cell.area / 20) << "too faint to read";
        EXPECT_EQ(cell.rim, 0) << "paint reaches the cell's edge and would bleed into its neighbour";
    }
}

}  // namespace
