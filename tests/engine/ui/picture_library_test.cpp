/*
 * Tests the atlas that packs named pictures into equal cells: the built-in shapes, adding
 * pictures, painting them late, and refusing bad ones. Adding only registers a paint function; the
 * first call to pixels() runs them all and closes the library to further additions. The helpers
 * that read pixels call pixels() themselves, so where they stand in a test matters. Refusals and
 * failed paints are checked by counting captured log errors.
 */
#include "engine/ui/picture_library.h"
#include "helpers/log_capture.h"
#include "helpers/picture_cell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::PictureLibrary;

constexpr int kCell = PictureLibrary::kCell;

// A cell-sized picture: a square of one grey, clear of the rim.
PictureLibrary::Paint square(std::uint8_t grey, int* paints = nullptr) {
    // Both values are captured by copy because the library calls this long after square() has
    // returned; the counter behind paints must still exist then.
    return [grey, paints] {
        if (paints) ++*paints;
        // Four bytes per pixel, all zero at first, so the 20 pixel border stays fully transparent.
        std::vector<std::uint8_t> img(static_cast<std::size_t>(kCell) * kCell * 4, 0);
        for (int y = 20; y < kCell - 20; ++y)
            for (int x = 20; x < kCell - 20; ++x)
                for (int c = 0; c < 4; ++c) img[(static_cast<std::size_t>(y) * kCell + x) * 4 + c] = c == 3 ? 255 : grey;
        return img;
    };
}

std::uint8_t redAt(const PictureLibrary& lib, const engine::Picture& p, int x, int y) {
    // Turns the texture coordinate back into a whole pixel. It is rounded because the float
    // product may fall just short, and 127.9999 would be cut to 127. Reading pixels() here also
    // paints the atlas if that has not happened yet.
    const int x0 = static_cast<int>(std::lround(p.uvMin.x * lib.width()));
    const int y0 = static_cast<int>(std::lround(p.uvMin.y * lib.height()));
    return lib.pixels()[(static_cast<std::size_t>(y0 + y) * lib.width() + x0 + x) * 4];
}

int colouredPixels(const PictureLibrary& lib, const engine::Picture& p) {
    int coloured = 0;
    for (int y = 0; y < static_cast<int>(p.sizePx.y); ++y)
        for (int x = 0; x < static_cast<int>(p.sizePx.x); ++x) {
            const int x0 = static_cast<int>(std::lround(p.uvMin.x * lib.width())) + x;
            const int y0 = static_cast<int>(std::lround(p.uvMin.y * lib.height())) + y;
            const std::uint8_t* px = &lib.pixels()[(static_cast<std::size_t>(y0) * lib.width() + x0) * 4];
            // Counts a pixel whose channels differ, or whose colour exceeds its alpha, which
            // premultiplied colour cannot do: (200, 200, 200, 128) counts, (100, 100, 100, 128)
            // does not.
            if (px[0] != px[1] || px[1] != px[2] || px[0] > px[3]) ++coloured;
        }
    return coloured;
}

TEST(PictureLibrary, HoldsTheTintableShapesPaintedWhiteInsideTheirCells) {
    const PictureLibrary lib;
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"white", "panel", "bar", "circle", "ring", "soft_circle"}));
    constexpr int kPerRow = PictureLibrary::kWidth / PictureLibrary::kCell;
    for (std::size_t i = 0; i < lib.names().size(); ++i) {
        const std::string& name = lib.names()[i];
        SCOPED_TRACE(name);
        const engine::Picture* p = lib.find(name);
        ASSERT_NE(p, nullptr);
        const auto cell = acre_test::pictureCell(lib, *p);
        // At least a twentieth of the cell has to be solid; an area of 10000 pixels needs more
        // than 500.
        EXPECT_GT(cell.solid, cell.area / 20) << "too faint to read";
        // The whole cell, also where a picture samples only its middle ("white").
        engine::Picture whole;
        // Cells are filled row by row in the order of names(). With four to a row, index 5 would
        // be column 1, row 1. The cell offset is worked out in whole numbers before the division,
        // so it is exact.
        whole.uvMin = glm::vec2(static_cast<float>(static_cast<int>(i) % kPerRow * PictureLibrary::kCell) / PictureLibrary::kWidth,
                                static_cast<float>(static_cast<int>(i) / kPerRow * PictureLibrary::kCell) / PictureLibrary::kHeight);
        whole.sizePx = glm::vec2(static_cast<float>(PictureLibrary::kCell));
        EXPECT_EQ(acre_test::pictureCell(lib, whole).rim, 0)
            << "paint reaches the cell's edge and would bleed into its neighbour";
        EXPECT_EQ(colouredPixels(lib, *p), 0) << "drawn in greys so a tint shows true";
    }
    EXPECT_GT(lib.find("panel")->borderPx, 0.0f) << "panels are nine-sliced";
    EXPECT_EQ(lib.find("circle")->borderPx, 0.0f);
    EXPECT_EQ(lib.find("no such picture"), nullptr);
}

TEST(PictureLibrary, PaintsAnAddedPictureOnceWhenThePixelsAreFirstAskedFor) {
    PictureLibrary lib;
    int paints = 0;
    ASSERT_TRUE(lib.add("tile", square(90, &paints), 12.0f));
    ASSERT_TRUE(lib.add("other", square(200)));
    EXPECT_EQ(paints, 0) << "adding must not paint";
    const engine::Picture* tile = lib.find("tile");
    const engine::Picture* other = lib.find("other");
    ASSERT_TRUE(tile && other);
    EXPECT_EQ(lib.names().back(), "other");
    EXPECT_EQ(tile->sizePx, glm::vec2(kCell));
    EXPECT_EQ(tile->borderPx, 12.0f);
    EXPECT_FLOAT_EQ((tile->uvMax.x - tile->uvMin.x) * lib.width(), static_cast<float>(kCell));
    EXPECT_NE(tile->uvMin, other->uvMin) << "each picture has its own cell";

    EXPECT_EQ(redAt(lib, *tile, kCell / 2, kCell / 2), 90);
    // Inside the square's transparent border, so this also shows that the cell was clear before
    // painting.
    EXPECT_EQ(redAt(lib, *tile, 5, 5), 0);
    EXPECT_EQ(redAt(lib, *other, kCell / 2, kCell / 2), 200);
    EXPECT_EQ(acre_test::pictureCell(lib, *lib.find("circle")).rim, 0) << "a neighbour painted over a shape";
    // Asking again must reuse the finished atlas, which the count of one paint confirms.
    lib.pixels();
    EXPECT_EQ(paints, 1);
}

TEST(PictureLibrary, RefusesWhatCannotBeAddedAndSaysWhy) {
    PictureLibrary lib;
    ASSERT_TRUE(lib.add("tile", square(90)));
    // Starts after the good addition, so the count covers only the four refusals that follow.
    acre_test::LogCapture log;
    EXPECT_FALSE(lib.add("tile", square(10))) << "taken";
    EXPECT_FALSE(lib.add("circle", square(10))) << "a built-in shape's name";
    EXPECT_FALSE(lib.add("", square(10)));
    EXPECT_FALSE(lib.add("unpainted", {}));
    EXPECT_EQ(log.errors().size(), 4u);
    // This read paints the atlas, which is what makes the next addition too late. The four
    // refusals have to be tried before it, while the library is still open.
    EXPECT_EQ(redAt(lib, *lib.find("tile"), kCell / 2, kCell / 2), 90) << "the first picture of a name stays";
    EXPECT_EQ(lib.find("unpainted"), nullptr);

    EXPECT_FALSE(lib.add("late", square(10))) << "the atlas is already painted";
    EXPECT_EQ(lib.find("late"), nullptr);
    EXPECT_EQ(log.errors().size(), 5u);
}

TEST(PictureLibrary, ThePicturesThatDoNotFitOrArePaintedAtTheWrongSizeAreReported) {
    PictureLibrary lib;
    acre_test::LogCapture log;
    // The built-in shapes take cells too, so only the rest of the capacity can be filled.
    const int room = PictureLibrary::kCapacity - static_cast<int>(lib.names().size());
    for (int i = 0; i < room; ++i) ASSERT_TRUE(lib.add("p" + std::to_string(i), square(50)));
    EXPECT_FALSE(lib.add("one too many", square(50)));
    EXPECT_EQ(log.errors().size(), 1u);

    PictureLibrary small;
    // Sixteen bytes are four pixels, not a whole cell. add() accepts it because the size is known
    // only once the function runs, so the error comes with the read below and is the second in the
    // same log.
    ASSERT_TRUE(small.add("tiny", [] { return std::vector<std::uint8_t>(16, 255); }));
    EXPECT_EQ(redAt(small, *small.find("tiny"), kCell / 2, kCell / 2), 0) << "left empty";
    EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
