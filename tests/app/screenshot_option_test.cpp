// A headless run draws only the frames it shoots; the others are worked out without being drawn,
// so the picture is the one a run that drew every frame gives.
#include "engine/platform/png_file.h"
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::RgbImage read(const std::filesystem::path& file) {
    engine::RgbImage image;
    std::string error;
    EXPECT_TRUE(engine::readPng(file, image, &error)) << error;
    return image;
}

TEST(ScreenshotOption, ALoneShotIsThePictureOfARunThatDrewEveryFrame) {
    acre_test::TempFolder dir;
    // The splash, the loading and a second and a half of the built-in player in the first world:
    // the character walks, creatures roam, the still scenery is laid out ahead once it stands.
    constexpr int kFrames = 300;
    auto at = [](int frame) { return std::to_string((frame - 0.5) / 60.0); };  // between two frames' times
    const std::string run = "--headless --autoplay --seed 3 --screen-size 180x320 --seconds 5 --save-dir ";
    std::string everyFrame;
    for (int k = 1; k <= kFrames; ++k) everyFrame += " --screenshot '" + (dir / ("f" + std::to_string(k) + ".png")).string() + "@" + at(k) + "'";
    const auto all = acre_test::runAcre(dir, run + "'" + (dir / "all").string() + "'" + everyFrame);
    ASSERT_EQ(all.exitCode, 0) << all.err;
    const auto lone = acre_test::runAcre(dir, run + "'" + (dir / "lone").string() + "' --screenshot '" +
                                                  (dir / "lone.png").string() + "@" + at(kFrames) + "'");
    ASSERT_EQ(lone.exitCode, 0) << lone.err;

    const engine::RgbImage drawn = read(dir / ("f" + std::to_string(kFrames) + ".png")), shot = read(dir / "lone.png");
    ASSERT_EQ(drawn.width, 180);
    ASSERT_EQ(shot.width, drawn.width);
    ASSERT_EQ(shot.height, drawn.height);
    EXPECT_TRUE(shot.pixels == drawn.pixels) << "the same picture, byte for byte";
}

}  // namespace
